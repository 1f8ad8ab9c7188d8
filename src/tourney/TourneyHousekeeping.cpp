// Taking games back from the runner and giving them to it again, simulated
// results, and the housekeeping after every game.
#include "app/Output.h"
#include "command/Interpreter.h"
#include "settings/Settings.h"
#include "tourney/Tourney.h"

void CTourney::Unspool() {
    GetAllResults();
    for (CGame& game : m_games) {
        if (game.Status != kStatusSpooled)
            continue;
        game.Status = kStatusNothingDone;
        DeleteGameFiles(game.Number);
        g_pOutput->Printf("Game %u %s - %s unspooled.\n", game.Number, game.WhiteName.c_str(),
                          game.BlackName.c_str());
    }
}

void CTourney::ReSpool() {
    GetAllResults();
    for (size_t k = 0; k < m_games.size(); ++k) {
        if (m_games[k].Status == kStatusSpooled)
            SpoolGame(m_games[k].Number);
    }
}

bool CTourney::Replay() {
    bool spooled = false;
    for (size_t k = 0; k < m_games.size(); ++k) {
        CGame& game = m_games[k];
        if (!game.IsOpen())
            continue;
        game.Status = kStatusNothingDone;
        spooled = SpoolGame(game.Number) || spooled;
    }
    return spooled;
}

void CTourney::SimulateSpooledGames() {
    for (CGame& game : m_games) {
        if (game.Status != kStatusSpooled)
            continue;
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

void CTourney::Housekeep() {
    g_pOutput->HalveMainLog(g_pSettings->LogFileSize);
    if (g_pSettings->AutoSave)
        Save();
    // A round ends when every player has finished it; without players
    // there is no round to end.
    if (Type != kTypeSwiss || m_players.empty())
        return;
    // The table written after each harvested game computes the standings,
    // which move Round on as soon as a round is complete: by the time the
    // housekeeping after its last game runs, the round that has ended may
    // be the one before Round.
    uint32_t ended = Round;
    for (const CPlayer& player : m_players) {
        if (!player.HasFinishedRound(Round))
            ended = m_closedRound;
    }
    m_closedRound = 0;
    if (ended == 0)
        return;
    QueueHook({{"RoundENumber", std::to_string(ended)}}, "RoundEnd");
    const uint32_t half = static_cast<uint32_t>(m_players.size() / 2);
    if (Rounds > half) {
        g_pOutput->Print("Amount of rounds can't be more than half of players in the tourney.\n");
        g_pOutput->Printf("Setting Rounds to %u.\n", half);
        Rounds = half;
    }
    FindCurrentRound();
    QueueHook({{"RoundBNumber", std::to_string(Round)}}, "RoundBegin");
    // The tourney is over when its last round has ended, not when the
    // last round has merely begun.
    if (ended >= Rounds) {
        g_pOutput->Print("Tourney finished.\n");
        g_pSettings->AutoRun = false;
    } else if (g_pSettings->AutoRun) {
        PairSwissRoundBasic();
    }
}

CGame* CTourney::NextGameToRun() {
    for (;;) {
        CGame* next = nullptr;
        for (CGame& game : m_games) {
            if (game.Status == kStatusSpooled &&
                (next == nullptr || game.SpoolOrder < next->SpoolOrder))
                next = &game;
        }
        if (next != nullptr) {
            CurrentGame = next->Number;
            return next;
        }
        CurrentGame = 0;
        if (!g_pSettings->AutoRun || !SpoolMoreGames()) {
            if (g_pSettings->AutoRun)
                g_pSettings->AutoRun = false;
            return nullptr;
        }
    }
}

bool CTourney::SpoolMoreGames() {
    if (SpoolGame(0))
        return true;
    if (Type != kTypeSwiss)
        return false;
    // A Swiss tourney goes on with its next round, or plays its open games
    // again when no round can be paired.
    if (PairSwissRoundBasic())
        return SpoolGame(0);
    return Replay();
}
