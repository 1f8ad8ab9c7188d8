// Wins, draws and losses of one side.
#pragma once

#include <cstdint>

struct SResultCounts {
    uint32_t wins = 0;
    uint32_t draws = 0;
    uint32_t losses = 0;

    uint32_t Games() const { return wins + draws + losses; }
    // In half points: a win 2, a draw 1.
    uint32_t HalfPoints() const { return 2 * wins + draws; }
    // The same games from the other side.
    SResultCounts Reversed() const { return {losses, draws, wins}; }
};
