// Taking games back from the runner and giving them to it again, simulated
// results, and the housekeeping after every game.
#include "io/Output.h"
#include "settings/Settings.h"
#include "tourney/Tourney.h"

void CTourney::Unspool() {
    GetAllResults();
    for (CGame& game : m_games) {
        if (game.Status != kStatusSpooled) continue;
        game.Status = kStatusNothingDone;
        DeleteGameFiles(game.Number);
        g_pOutput->Printf("Game %u %s - %s unspooled.\n", game.Number, game.WhiteName.c_str(),
                          game.BlackName.c_str());
    }
}

void CTourney::ReSpool() {
    GetAllResults();
    for (size_t k = 0; k < m_games.size(); ++k) {
        if (m_games[k].Status == kStatusSpooled) SpoolGame(m_games[k].Number);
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
    return spooled;
}

void CTourney::SimulateSpooledGames() {
    for (CGame& game : m_games) {
        if (game.Status != kStatusSpooled) continue;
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
    }
    Housekeep();
}

void CTourney::QueueHook(const SHook& hook) {
    if (m_hookSink) {
        m_hookSink(hook);
        return;
    }
    for (const SVariable& variable : hook.variables)
        g_pSettings->AddAlias(variable.name, variable.value);
}

void CTourney::Housekeep() {
    g_pOutput->HalveMainLog(g_pSettings->LogFileSize);
    AutoSave();
    if (Type != kTypeSwiss || m_players.empty()) return;
    const uint32_t ended = TakeEndedRound();
    if (ended == 0) return;
    QueueHook({"RoundEnd", {{"RoundENumber", std::to_string(ended)}}});
    const uint32_t half = static_cast<uint32_t>(m_players.size() / 2);
    if (Rounds > half) {
        g_pOutput->Print("Amount of rounds can't be more than half of players in the tourney.\n");
        g_pOutput->Printf("Setting Rounds to %u.\n", half);
        Rounds = half;
    }
    FindCurrentRound();
    // The tourney is finished when the round that ended was its last; the
    // current round says nothing then, as it already stands on the last
    // round while the one before it ends.
    if (ended >= Rounds) {
        g_pOutput->Print("Tourney finished.\n");
        g_pSettings->AutoRun = false;
        return;
    }
    QueueHook({"RoundBegin", {{"RoundBNumber", std::to_string(Round)}}});
    if (g_pSettings->AutoRun) PairSwissRoundBasic();
}

uint32_t CTourney::TakeEndedRound() {
    // The standings move the current round on as soon as it is complete,
    // usually while the table is written after a game, before the
    // housekeeping looks; the round they completed is the one that ended.
    if (m_endedRound != 0) {
        const uint32_t ended = m_endedRound;
        m_endedRound = 0;
        return ended;
    }
    // A round that the standings did not move on from (the last one, or one
    // completed by hand) has ended when every player has finished it.
    for (const CPlayer& player : m_players) {
        if (!HasFinishedRound(player, Round)) return 0;
    }
    return Round;
}

bool CTourney::AllRoundsFinished() const {
    for (const CPlayer& player : m_players) {
        if (!HasFinishedRound(player, Rounds)) return false;
    }
    return true;
}

CGame* CTourney::NextGameToRun() {
    if (m_sprt.Decision() != ESprtDecision::kNone) {
        CurrentGame = 0;
        return nullptr;
    }
    for (;;) {
        CGame* next = nullptr;
        bool nothingDone = false;
        for (CGame& game : m_games) {
            nothingDone = nothingDone || game.Status == kStatusNothingDone;
            if (game.Status == kStatusSpooled && !IsInPlay(game.Number) &&
                (next == nullptr || game.SpoolOrder < next->SpoolOrder))
                next = &game;
        }
        if (next != nullptr) {
            CurrentGame = next->Number;
            return next;
        }
        CurrentGame = 0;
        // What the games in play end in decides what comes next: a Swiss
        // round is paired once its last game is in, open games are played
        // again and AutoRun is switched off only when nothing plays.
        if (!m_inPlay.empty() && !nothingDone) return nullptr;
        if (!g_pSettings->AutoRun || !SpoolMoreGames()) {
            if (g_pSettings->AutoRun) g_pSettings->AutoRun = false;
            return nullptr;
        }
    }
}

void CTourney::MarkInPlay(uint32_t number, bool inPlay) {
    if (inPlay) {
        m_inPlay.insert(number);
    } else {
        m_inPlay.erase(number);
    }
}

bool CTourney::SpoolMoreGames() {
    if (SpoolGame(0)) return true;
    if (Type != kTypeSwiss) return false;
    // A Swiss tourney goes on with its next round, or plays its open games
    // again when no round can be paired.
    if (PairSwissRoundBasic()) return SpoolGame(0);
    return Replay();
}
