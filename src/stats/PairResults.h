// The games between two players, summed: how many, and the first player's
// points.
#pragma once

#include <cstddef>

struct SPairResults {
    size_t first = 0;   // player index
    size_t second = 0;  // player index, above first
    double games = 0;
    double points = 0;  // of the first player: a win 1, a draw 1/2
};
