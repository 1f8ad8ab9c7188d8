// Results of large simulated tourneys for the benches, drawn from the
// players' hidden strengths with a fixed seed, so that ratings spread as in
// a real event.
#pragma once

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "TourneyTestAccess.h"
#include "stats/EloScale.h"
#include "tourney/Tourney.h"

// Every game's result drawn anew from the players' hidden strengths
// (normal, 200 Elo wide): a third of the expected score of the weaker side
// and of the stronger side each become a draw.
inline void PlayByStrength(CTourney& tourney, uint32_t seed) {
    std::mt19937 random(seed);
    std::normal_distribution<double> spread(0, 200);
    std::vector<double> strength(tourney.Players().size() + 1);
    for (double& value : strength) value = spread(random);
    std::uniform_real_distribution<double> draw(0, 1);
    for (CGame& game : CTourneyTestAccess::Games(tourney)) {
        const double white = ExpectedScore(strength[game.White] - strength[game.Black]);
        const double u = draw(random);
        const double drawShare = 2.0 / 3.0 * std::min(white, 1 - white);
        game.Status = kStatusReady;
        game.Result = u < white - drawShare / 2   ? kResultWhiteWins
                      : u < white + drawShare / 2 ? kResultDraw
                                                  : kResultBlackWins;
    }
    tourney.ComputeStandings();
}
