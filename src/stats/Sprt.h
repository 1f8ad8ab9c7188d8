// The sequential probability ratio test of the engine-testing frameworks
// (the generalised SPRT in the logistic model): H0 says the tested side is
// elo0 Elo stronger, H1 that it is elo1 stronger.
//
// With s0 = E(elo0), s1 = E(elo1) (EloScale.h), s the observed mean score
// per game and sigma^2 its variance per unit (a game, or a pair of games
// with the colours reversed, each pair scored per game):
//     LLR = N (s1 - s0) (2 s - s0 - s1) / (2 sigma^2)
// where N counts the units. H1 is accepted when LLR >= ln((1 - beta) /
// alpha), H0 when LLR <= ln(beta / (1 - alpha)).
//
// Trinomial form: units are games scored 0, 1/2, 1. Pentanomial form: units
// are game pairs scored 0, 1/4, 1/2, 3/4, 1 (the pair's points / 2).
//
// Degenerate counts: without any unit the LLR is 0. Otherwise every outcome
// that has not occurred yet counts as half a unit, so that the variance is
// never 0 (every game won, or every game drawn) and a side that wins every
// game still needs a few dozen games for H1.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "stats/ResultCounts.h"

struct SSprtParameters {
    double elo0 = 0;
    double elo1 = 5;
    double alpha = 0.05;
    double beta = 0.05;

    // Finite values, elo0 below elo1, alpha and beta above 0 with a sum
    // below 1 (so that the lower bound is below 0 and the upper above).
    bool Valid() const;
};

enum class ESprtDecision { kNone = 0, kAcceptH0 = 1, kAcceptH1 = 2 };

// Game pairs by the tested side's points in the pair: 0, 1/2, 1, 3/2, 2.
using CPairCounts = std::array<uint32_t, 5>;

class CSprt {
public:
    // REQUIRES: parameters.Valid().
    explicit CSprt(const SSprtParameters& parameters);
    virtual ~CSprt() = default;

    // ln(beta / (1 - alpha)) and ln((1 - beta) / alpha).
    double LowerBound() const;
    double UpperBound() const;
    // The LLR of the games, from the tested side.
    double Llr(const SResultCounts& games) const;
    // The LLR of the game pairs, from the tested side.
    double Llr(const CPairCounts& pairs) const;
    ESprtDecision Decide(double llr) const;

private:
    // The LLR of units with the given scores, counted by counts.
    template <size_t K>
    double LlrOf(const std::array<double, K>& scores, const std::array<double, K>& counts) const;

    SSprtParameters m_parameters;
    double m_s0;
    double m_s1;
};
