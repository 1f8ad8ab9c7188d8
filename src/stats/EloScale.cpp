/*
 * Maps an Elo difference to an expected score and back: 400 points give 10/11.
 */
#include "stats/EloScale.h"

#include <cmath>

double ExpectedScore(double eloDifference) {
    return 1.0 / (1.0 + std::pow(10.0, -eloDifference / 400.0));
}

double EloDifference(double score) { return -400.0 * std::log10(1.0 / score - 1.0); }
