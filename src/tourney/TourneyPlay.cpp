// What the runner asks of the tourney and tells it (the next game, a game
// started and ended), taking games back from the runner and giving them to
// it again, simulated results, and the end of a Swiss round.
#include <algorithm>
#include <string>

#include "io/Output.h"
#include "settings/Settings.h"
#include "tourney/Tourney.h"

void CTourney::Unspool() {
    for (CGame& game : m_games) {
        if (game.Status != kStatusSpooled) continue;
        game.Status = kStatusNothingDone;
        DeleteGameFiles(game.Number);
        g_pOutput->Printf("Game %u %s - %s unspooled.\n", game.Number, game.WhiteName.c_str(),
                          game.BlackName.c_str());
    }
}

void CTourney::ReSpool() {
    for (size_t k = 0; k < m_games.size(); ++k) {
        // A game being played keeps the batch file its GUI was started from.
        if (m_games[k].Status == kStatusSpooled && !IsInPlay(m_games[k].Number))
            SpoolGame(m_games[k].Number);
    }
}

bool CTourney::Replay() {
    bool spooled = false;
    for (size_t k = 0; k < m_games.size(); ++k) {
        CGame& game = m_games[k];
        if (!game.IsOpen()) continue;
        game.Status = kStatusNothingDone;
        spooled = SpoolGame(game.Number) || spooled;
    }
    UpdateState();
    return spooled;
}

void CTourney::SimulateSpooledGames() {
    for (CGame& game : m_games) {
        if (game.Status != kStatusSpooled || IsInPlay(game.Number)) continue;
        g_pOutput->Printf("Game %4u. %2u %-12s - %2u %-12s result: ", game.Number, game.White,
                          game.WhiteName.c_str(), game.Black, game.BlackName.c_str());
        const int draw = Random();
        if (draw < 13106) {
            game.Result = kResultWhiteWins;
            g_pOutput->Print("1 - 0\n");
        } else if (draw < 16384) {
            game.Result = kResultDraw;
            g_pOutput->Print("1 / 2\n");
        } else {
            game.Result = kResultBlackWins;
            g_pOutput->Print("0 - 1\n");
        }
        game.Status = kStatusReady;
        StampEnd(game, GameEndOf(EGameEnd::kNotPlayed));
    }
    ResultsChanged();
}

SRoundEnd CTourney::TakeRoundEnd() {
    SRoundEnd end;
    if (m_vars.type != kTypeSwiss || m_players.empty()) return end;
    end.ended = TakeEndedRound();
    if (end.ended == 0) return end;
    const uint32_t half = static_cast<uint32_t>(m_players.size() / 2);
    if (m_vars.rounds > half) {
        g_pOutput->Print("Amount of rounds can't be more than half of players in the tourney.\n");
        g_pOutput->Printf("Setting Rounds to %u.\n", half);
        m_vars.rounds = half;
    }
    FindCurrentRound();
    // The tourney is finished when the round that ended was its last; the
    // current round says nothing then, as it already stands on the last
    // round while the one before it ends.
    if (end.ended >= m_vars.rounds) {
        g_pOutput->Print("Tourney finished.\n");
        end.tourneyFinished = true;
        return end;
    }
    end.begins = m_round;
    return end;
}

uint32_t CTourney::TakeEndedRound() {
    // Results move the current round on as soon as it is complete; the
    // round they completed is the one that ended.
    if (m_endedRound != 0) {
        const uint32_t ended = m_endedRound;
        m_endedRound = 0;
        return ended;
    }
    // A round that results did not move on from (the last one, or one
    // completed by hand) has ended when every player has finished it.
    for (const CPlayer& player : m_players) {
        if (!HasFinishedRound(player, m_round)) return 0;
    }
    return m_round;
}

bool CTourney::AllRoundsFinished() const {
    for (const CPlayer& player : m_players) {
        if (!HasFinishedRound(player, m_vars.rounds)) return false;
    }
    return true;
}

bool CTourney::PairRoundAutomatically() {
    return m_vars.type == kTypeSwiss && m_links.pairRound && m_links.pairRound(*this);
}

SNextGame CTourney::NextGameToStart(bool autoRun) {
    SNextGame next;
    if (m_sprt.Decision() != ESprtDecision::kNone) {
        m_currentGame = 0;
        next.why = SNextGame::kSprtDecided;
        return next;
    }
    for (;;) {
        const CGame* found = nullptr;
        bool nothingDone = false;
        for (const CGame& game : m_games) {
            nothingDone = nothingDone || game.Status == kStatusNothingDone;
            if (game.Status == kStatusSpooled && !IsInPlay(game.Number) &&
                (found == nullptr || game.SpoolOrder < found->SpoolOrder))
                found = &game;
        }
        if (found != nullptr) {
            m_currentGame = found->Number;
            next.why = SNextGame::kGame;
            next.number = found->Number;
            return next;
        }
        m_currentGame = 0;
        // What the games in play end in decides what comes next: a Swiss
        // round is paired once its last game is in, open games are played
        // again and AutoRun is switched off only when nothing plays.
        if (!m_inPlay.empty() && !nothingDone) {
            next.why = SNextGame::kWaitForGamesInPlay;
            return next;
        }
        if (!autoRun || !SpoolMoreGames()) {
            next.why = SNextGame::kNothingToPlay;
            next.autoRunDone = autoRun;
            return next;
        }
    }
}

bool CTourney::SpoolMoreGames() {
    if (SpoolGame(0)) return true;
    if (m_vars.type != kTypeSwiss) return false;
    // A Swiss tourney goes on with its next round, or plays its open games
    // again when no round can be paired.
    if (PairRoundAutomatically()) return SpoolGame(0);
    return Replay();
}

void CTourney::GameStarted(uint32_t number) { m_inPlay.insert(number); }

uint64_t CTourney::GamesScheduled() const {
    const uint64_t created = m_games.size();
    if (m_vars.type != kTypeSwiss) return created;
    uint32_t lastPaired = 0;
    for (const CGame& game : m_games) lastPaired = std::max(lastPaired, game.Round);
    if (m_vars.rounds <= lastPaired) return created;
    const uint64_t aRound =
        uint64_t{m_players.size() / 2} * std::max<uint32_t>(1, m_vars.subRounds);
    return created + uint64_t{m_vars.rounds - lastPaired} * aRound;
}

void CTourney::GameEnded(uint32_t number, int32_t result, const SGameEnd* end) {
    m_inPlay.erase(number);
    if (m_currentGame == number) m_currentGame = 0;
    CGame* game = MutableGame(number);
    if (game == nullptr) return;
    game->Result = result;
    game->Status = kStatusReady;
    if (end != nullptr) StampEnd(*game, *end);
    ResultsChanged();
}

void CTourney::GameLeftPlay(uint32_t number) {
    m_inPlay.erase(number);
    if (m_currentGame == number) m_currentGame = 0;
}

bool CTourney::RefuseWhilePlaying(const char* what) const {
    if (m_inPlay.empty()) return false;
    std::string games;
    size_t k = 0;
    for (uint32_t number : m_inPlay) {
        if (k > 0) games += k + 1 == m_inPlay.size() ? " and " : ", ";
        games += std::to_string(number);
        ++k;
    }
    g_pOutput->Printf("Can't %s while %s %s being played.\n", what,
                      m_inPlay.size() == 1 ? ("game " + games).c_str() : ("games " + games).c_str(),
                      m_inPlay.size() == 1 ? "is" : "are");
    g_pOutput->Print(
        "Stop the runner and wait until they have ended (Progress shows them), then try again.\n");
    return true;
}
