// The codes of games and tourneys, as they are stored in the tourney file.
#pragma once

#include <cstdint>

// Game status (CGame::Status).
enum EGameStatus : int32_t {
    kStatusNothingDone = 1,
    kStatusSpooled = 2,
    kStatusReady = 4,
};

// Game result (CGame::Result). The codes are distinct bits; UNFINISHED is
// 16 combined with UNKNOWN. A READY game with result UNKNOWN or UNFINISHED
// is "open": it gives no points and Replay plays it again.
enum EGameResult : int32_t {
    kResultUnknown = 1,
    kResultWhiteWins = 2,
    kResultBlackWins = 4,
    kResultDraw = 8,
    kResultUnfinished = 17,
    kResultBothLose = 32,
};

// Tourney type (CTourney::Type).
enum ETourneyType : int32_t {
    kTypeSwiss = 0,
    kTypeRoundRobin = 1,
    kTypeGauntlet = 2,
};

// Tourney state (CTourney::State).
enum ETourneyState : int32_t {
    kStateNoGames = 0,
    kStatePending = 1,      // some game is not READY
    kStateOpenResults = 2,  // every game READY, some result UNKNOWN or UNFINISHED
    kStateComplete = 3,
};

inline bool IsOpenResult(int32_t result) {
    return result == kResultUnknown || result == kResultUnfinished;
}
