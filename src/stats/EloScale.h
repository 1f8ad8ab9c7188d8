// The logistic Elo scale that every figure of this folder uses: a rating
// difference d gives the stronger side the expected score
//     E(d) = 1 / (1 + 10^(-d/400)),
// a draw counting as half a win for each side.
#pragma once

// Elo points per natural logistic unit: 400 / ln 10. A logit x (the
// argument of 1 / (1 + e^-x)) is x * kEloPerLogit Elo points.
constexpr double kEloPerLogit = 173.71779276130071;
// The two-sided 95% quantile of the normal distribution: a 95% error is
// this many standard errors.
constexpr double kZ95 = 1.959963984540054;

// E(d) above.
double ExpectedScore(double eloDifference);
// The inverse of ExpectedScore: -400 * log10(1/s - 1).
// REQUIRES: 0 < score < 1.
double EloDifference(double score);
