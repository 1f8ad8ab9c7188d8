// Ratings with their errors by maximum likelihood in the logistic model:
// the expected score of A against B is 1 / (1 + 10^((R_B - R_A)/400)), a
// draw counting as half a win for each side, and the ratings maximise
//     sum over games of  s ln E + (1 - s) ln (1 - E)
// (s the first player's score, E his expected score). Only differences
// count, so the scale is fixed by holding the players' mean at 0, or one
// player's rating at a given value.
//
// Fitting: Newton's method on the ratings in logits (Elo / (400 / ln 10)),
// from all zeros. The gradient of player i is the sum over his games of
// s - E, the information matrix H the Laplacian of the games weighted by
// E (1 - E); each step solves H d = gradient by conjugate gradients (H is
// sparse: a Swiss player meets a dozen opponents) and is halved until the
// likelihood does not fall.
//
// Errors: the 95% error of a rating is 1.96 times its standard error, the
// square root of the diagonal of H^-1 taken with the mean (or the anchor)
// held fixed. With the anchor a: H without row and column a, inverted
// (SparseCholesky.h), the anchor's own error 0. With the mean: any player g
// is grounded the same way, giving Z, and the covariance with the mean held
// fixed is P Z P with P = I - 11^T/n, whose diagonal is
//     Z(i, i) - 2 (Z 1)(i) / n + (1^T Z 1) / n^2.
//
// Players without a finite rating (RatableGroups.h) are left out; the
// others are rated among themselves, from their games with each other.
#pragma once

#include <cstddef>
#include <vector>

#include "stats/PairResults.h"
#include "stats/RatableGroups.h"

struct SRating {
    EUnratable reason = EUnratable::kNoGames;
    double elo = 0;
    double error = 0;  // 95%, in Elo

    bool Rated() const { return reason == EUnratable::kNone; }
};

class CRatingFit {
public:
    static constexpr size_t kNoAnchor = static_cast<size_t>(-1);

    explicit CRatingFit(size_t players);
    virtual ~CRatingFit() = default;

    // One game between two players (indices below the player count);
    // scoreOfFirst is 1, 1/2 or 0.
    void AddGame(size_t first, size_t second, double scoreOfFirst);
    // Rates every ratable player: their mean at 0, or with an anchor its
    // rating at anchorElo. False, with nobody rated, when the anchor has
    // no rating.
    bool Fit(size_t anchor = kNoAnchor, double anchorElo = 0);
    // By player, after Fit.
    const std::vector<SRating>& Ratings() const { return m_ratings; }

private:
    // The games summed by pair.
    std::vector<SPairResults> SumPairs() const;
    // Newton's method on the rated players' pairs (local indices); theta
    // in logits.
    void Maximise(const std::vector<SPairResults>& pairs, std::vector<double>& theta) const;
    // The variances of the ratings in logits^2, the scale held by anchor
    // (a local index) or by the mean.
    std::vector<double> Variances(const std::vector<SPairResults>& pairs,
                                  const std::vector<double>& theta, size_t anchor) const;

    size_t m_players;
    std::vector<SPairResults> m_games;  // one game each
    std::vector<SRating> m_ratings;
};
