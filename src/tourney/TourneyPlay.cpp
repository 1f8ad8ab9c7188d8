// What the runner asks of the tourney and tells it (the next game, a game
// started and ended, and what followed), the guard of the games in play,
// taking games back from the runner and giving them to it again, simulated
// results, and the end of a Swiss round.
#include <algorithm>
#include <string>

#include "io/Output.h"
#include "settings/Settings.h"
#include "tourney/Tourney.h"

void CTourney::Unspool() {
    for (CGame& game : m_games) {
        if (game.Status != kStatusSpooled) continue;
        game.Status = kStatusNothingDone;
        auto playing = m_inPlay.find(game.Number);
        if (playing == m_inPlay.end()) {
            DeleteGameFiles(game.Number);
        } else {
            // Its GUI plays on from its batch file: the files go when it
            // ends, and what it played with them.
            playing->second = true;
            game.BatFile.clear();
            game.PgnFile.clear();
        }
        g_pOutput->Printf("Game %u %s - %s unspooled.\n", game.Number, game.WhiteName.c_str(),
                          game.BlackName.c_str());
        if (playing != m_inPlay.end())
            g_pOutput->Print("Its GUI plays on; what it plays is not counted.\n");
    }
    GameFolder().RemoveIfEmpty();
}

void CTourney::ReSpool() {
    // A game being played keeps the batch file its GUI was started from.
    InPlayAmong("spool again", [](const CGame& game) { return game.Status == kStatusSpooled; });
    for (size_t k = 0; k < m_games.size(); ++k) {
        if (m_games[k].Status == kStatusSpooled && MayTouch(m_games[k]))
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
    InPlayAmong("simulate results",
                [](const CGame& game) { return game.Status == kStatusSpooled; });
    for (CGame& game : m_games) {
        if (game.Status != kStatusSpooled || !MayTouch(game)) continue;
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

void CTourney::TakeRoundEnd(SAfterGame& after) {
    if (m_vars.type != kTypeSwiss || m_players.empty()) return;
    after.roundEnded = TakeEndedRound();
    if (after.roundEnded == 0) return;
    const uint32_t half = static_cast<uint32_t>(m_players.size() / 2);
    if (m_vars.rounds > half) {
        after.notices += "Amount of rounds can't be more than half of players in the tourney.\n";
        after.notices += "Setting Rounds to " + std::to_string(half) + ".\n";
        m_vars.rounds = half;
    }
    FindCurrentRound();
    // The tourney is finished when the round that ended was its last; the
    // current round says nothing then, as it already stands on the last
    // round while the one before it ends.
    if (after.roundEnded >= m_vars.rounds) {
        after.notices += "Tourney finished.\n";
        after.autoRunDone = true;
        return;
    }
    after.roundBegins = m_round;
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

SNextGame CTourney::NextGameToStart(bool autoRun) {
    SNextGame next;
    if (m_sprt.Decision() != ESprtDecision::kNone) {
        next.why = SNextGame::kSprtDecided;
        return next;
    }
    for (;;) {
        const CGame* found = nullptr;
        bool nothingDone = false;
        for (const CGame& game : m_games) {
            if (!MayTouch(game)) continue;
            nothingDone = nothingDone || game.Status == kStatusNothingDone;
            if (game.Status == kStatusSpooled &&
                (found == nullptr || game.SpoolOrder < found->SpoolOrder))
                found = &game;
        }
        if (found != nullptr) {
            next.why = SNextGame::kGame;
            next.number = found->Number;
            return next;
        }
        // What the games in play end in decides what comes next: a Swiss
        // round is paired once its last game is in, open games are played
        // again and AutoRun is switched off only when nothing plays.
        if (!m_inPlay.empty() && !nothingDone) {
            next.why = SNextGame::kWaitForGamesInPlay;
            return next;
        }
        if (!autoRun) {
            next.why = SNextGame::kNothingToPlay;
            return next;
        }
        if (SpoolGame(0)) continue;
        // A Swiss tourney goes on with its next round, or plays its open
        // games again when no round can be paired: the caller's to do.
        next.why = m_vars.type == kTypeSwiss ? SNextGame::kPairRound : SNextGame::kNothingToPlay;
        next.autoRunDone = next.why == SNextGame::kNothingToPlay;
        return next;
    }
}

void CTourney::GameStarted(uint32_t number) { m_inPlay[number] = false; }

bool CTourney::IsTakenBack(uint32_t number) const {
    const auto playing = m_inPlay.find(number);
    return playing != m_inPlay.end() && playing->second;
}

std::vector<uint32_t> CTourney::GamesInPlay() const {
    std::vector<uint32_t> numbers;
    for (const auto& entry : m_inPlay) numbers.push_back(entry.first);
    return numbers;
}

SGamesLeft CTourney::GamesLeft() const {
    SGamesLeft left;
    uint32_t lastPaired = 0;
    for (const CGame& game : m_games) {
        left.ready += game.IsReady() ? 1 : 0;
        lastPaired = std::max(lastPaired, game.Round);
    }
    // A Swiss tourney counts the games of its rounds not paired yet too:
    // half the players a round, SubRounds games a pairing, up to Rounds.
    if (m_vars.type == kTypeSwiss && m_vars.rounds > lastPaired) {
        const uint64_t aRound =
            uint64_t{m_players.size() / 2} * std::max<uint32_t>(1, m_vars.subRounds);
        left.unpaired = uint64_t{m_vars.rounds - lastPaired} * aRound;
    }
    left.total = m_games.size() + left.unpaired;
    return left;
}

SAfterGame CTourney::EndGame(const SEndedGame& ended, bool autoRun) {
    SAfterGame after;
    const auto playing = m_inPlay.find(ended.number);
    const bool inPlay = playing != m_inPlay.end();
    const bool takenBack = inPlay && playing->second;
    // The tourney had ended before (the SPRT decided, nothing in play):
    // its end is not announced again.
    const bool endedBefore = m_sprt.Decision() != ESprtDecision::kNone && m_inPlay.empty();
    if (inPlay) m_inPlay.erase(playing);
    CGame* game = MutableGame(ended.number);
    const bool ours =
        game != nullptr && !game->IsReady() &&
        (ended.played ? inPlay && !takenBack : !inPlay && game->Status == kStatusSpooled);
    if (!ours) return after;
    game->Result = ended.result;
    game->Status = kStatusReady;
    // Its files are deleted once a save holds the game.
    game->BatFile.clear();
    game->PgnFile.clear();
    StampEnd(*game, ended.end);
    if (ended.pgnText != nullptr)
        after.missedOpening = CheckOpeningPlayed(ended.number, *ended.pgnText);
    ResultsChanged();
    after.taken = true;
    after.result = ended.result;
    Settle(after, autoRun);
    after.ended = after.ended && !endedBefore;
    return after;
}

SAfterGame CTourney::SettleResults(bool autoRun, bool withRoundEnd) {
    SAfterGame after;
    const bool decidedBefore = m_sprt.Decision() != ESprtDecision::kNone;
    Settle(after, autoRun, withRoundEnd);
    // Results given by hand end the tourney only with a new decision.
    after.ended = after.ended && !decidedBefore && after.over == ETourneyOver::kSprtDecided;
    return after;
}

void CTourney::Settle(SAfterGame& after, bool autoRun, bool withRoundEnd) {
    if (withRoundEnd) TakeRoundEnd(after);
    // The decision ends the tourney as its last round ends a Swiss one.
    std::string decision;
    if (m_sprt.DecideNow(SprtSubject(), decision)) {
        after.autoRunDone = true;
        after.notices += decision;
    }
    if (m_sprt.Decision() != ESprtDecision::kNone) {
        after.over = ETourneyOver::kSprtDecided;
    } else if (AllPlayed(autoRun)) {
        after.over = ETourneyOver::kAllPlayed;
    }
    after.ended = after.over != ETourneyOver::kNo && m_inPlay.empty();
}

bool CTourney::AllPlayed(bool autoRun) const {
    // Every game READY is the end even when some has no result (a crashed
    // engine, a game broken off): nothing plays those again by itself, and
    // an unattended run that waits for TourneyEnd would wait for ever. Only
    // a Swiss tourney goes on: with rounds left, or, with AutoRun on, to
    // play its open games again.
    if (m_state != kStateComplete && m_state != kStateOpenResults) return false;
    if (m_vars.type != kTypeSwiss) return true;
    return AllRoundsFinished() && !(m_state == kStateOpenResults && autoRun);
}

void CTourney::GameLeftPlay(uint32_t number) { m_inPlay.erase(number); }

bool CTourney::RefuseInFlight(const std::string& what,
                              const std::function<bool(const CGame&)>& touches) const {
    std::vector<uint32_t> games;
    for (const auto& entry : m_inPlay) {
        const CGame* game = FindGame(entry.first);
        if (!touches || game == nullptr || touches(*game)) games.push_back(entry.first);
    }
    if (games.empty()) return false;
    PrintInFlight(what, games);
    return true;
}

std::vector<uint32_t> CTourney::InPlayAmong(
    const std::string& what, const std::function<bool(const CGame&)>& touches) const {
    std::vector<uint32_t> games;
    for (const auto& entry : m_inPlay) {
        const CGame* game = FindGame(entry.first);
        if (game != nullptr && touches(*game)) games.push_back(entry.first);
    }
    if (!games.empty()) PrintInFlight(what, games);
    return games;
}

void CTourney::PrintInFlight(const std::string& what, const std::vector<uint32_t>& numbers) const {
    std::string games;
    for (size_t k = 0; k < numbers.size(); ++k) {
        if (k > 0) games += k + 1 == numbers.size() ? " and " : ", ";
        games += std::to_string(numbers[k]);
    }
    const bool one = numbers.size() == 1;
    g_pOutput->Printf("Can't %s while %s %s %s being played.\n", what.c_str(),
                      one ? "game" : "games", games.c_str(), one ? "is" : "are");
    g_pOutput->Print(
        "Stop the runner and wait until they have ended (Progress shows them), then try again.\n");
}
