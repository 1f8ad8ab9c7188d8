// The tourney's data as unit tests set it up directly: a situation posed
// for the code under test (the points and colour codes the pairing reads, a
// game's result as a table shows it), without playing the games that would
// lead there. Only tests use it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tourney/Tourney.h"

class CTourneyTestAccess {
public:
    static std::vector<CPlayer>& Players(CTourney& tourney) { return tourney.m_players; }
    static std::vector<CGame>& Games(CTourney& tourney) { return tourney.m_games; }
    static CGame& Game(CTourney& tourney, size_t position) { return tourney.m_games[position]; }
    static void SetRound(CTourney& tourney, uint32_t round) { tourney.m_round = round; }
    static void SetGauntletPlayer(CTourney& tourney, uint32_t number) {
        tourney.m_gauntletPlayer = number;
    }
    static void SetState(CTourney& tourney, int32_t state) { tourney.m_state = state; }
    static void SetNameWidth(CTourney& tourney, uint32_t width) { tourney.m_nameWidth = width; }
    static void SetGameCounter(CTourney& tourney, uint32_t counter) {
        tourney.m_gameCounter = counter;
    }
    static uint32_t SpoolCounter(const CTourney& tourney) { return tourney.m_spoolCounter; }
    static void UpdateState(CTourney& tourney) { tourney.UpdateState(); }
    // After results set directly: standings, the Swiss round, the state.
    static void ResultsChanged(CTourney& tourney) { tourney.ResultsChanged(); }
    // The type by its code, as Set takes it (s, r or g).
    static void SetType(CTourney& tourney, int32_t type) {
        tourney.SetVariable("Type", type == kTypeGauntlet     ? "g"
                                    : type == kTypeRoundRobin ? "r"
                                                              : "s");
    }
    // Game number ends with result and end, as the harvest of its finished
    // PGN file ends it (made SPOOLED first, as such a game is).
    static SAfterGame EndGame(CTourney& tourney, uint32_t number, int32_t result,
                              const SGameEnd& end = SGameEnd()) {
        if (CGame* game = tourney.MutableGame(number)) game->Status = kStatusSpooled;
        SEndedGame ended;
        ended.number = number;
        ended.played = false;
        ended.result = result;
        ended.end = end;
        return tourney.EndGame(ended, false);
    }
    // The game at position READY with result, as a harvest leaves it,
    // standings and all.
    static void SetResult(CTourney& tourney, size_t position, int32_t result) {
        CGame& game = tourney.m_games[position];
        game.Status = kStatusReady;
        game.Result = result;
        tourney.ResultsChanged();
    }
};

// The tourney file written to path and read from it, as Save and Load do
// without what the keeper adds (the runner's state, the file in use).
inline bool SaveTourney(CTourney& tourney, const std::string& path) {
    return tourney.Write(path, SRunState());
}
inline bool LoadTourney(CTourney& tourney, const std::string& path) {
    SRunState run;
    return tourney.Read(path, run);
}
