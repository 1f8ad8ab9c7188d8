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
// The prior: a player who won (or lost) every game has no finite maximum,
// nor has a group that only won against the rest. So each pair of players
// who met also gets virtual draws: every player gives, in all, priorDraws
// virtual games drawn, shared among his opponents in proportion to his
// games against each, and a pair takes the mean of what its two players
// give it (priorDraws / 2 * (n / N_first + n / N_second) for n games
// between them and N games of each in all; in a round robin exactly
// priorDraws per player). The draws pull the ratings towards each other,
// the less the more games there are, and link every player with every
// opponent both ways: every player of the largest group linked by games,
// directly or through others, is rated, a perfect or a zero score
// included. The errors are those of the same likelihood, the virtual
// draws counted (the curvature of the posterior at its mode).
//
// Players without a finite rating (RatableGroups.h: no games, or no link
// with the rated group; without the prior also every won or lost game)
// are left out; the others are rated among themselves, from their games
// with each other.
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
    // The virtual draws each player is given (see above): half a game. In
    // the simulated round robins of bench/ratings_prior.py (4 and 6
    // players, 2 to 10 games a pair, up to 1200 Elo apart) the 95% errors
    // held the true ratings at least 96 times in 100; with two games they
    // fell to 92 and, 600 Elo from the mean, to none.
    static constexpr double kPriorDraws = 0.5;

    // priorDraws 0 gives the plain maximum likelihood.
    explicit CRatingFit(size_t players, double priorDraws = kPriorDraws);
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
    // The games summed by pair, with the prior's virtual draws.
    std::vector<SPairResults> SumPairs() const;
    // Newton's method on the rated players' pairs (local indices); theta
    // in logits.
    void Maximise(const std::vector<SPairResults>& pairs, std::vector<double>& theta) const;
    // The variances of the ratings in logits^2, the scale held by anchor
    // (a local index) or by the mean.
    std::vector<double> Variances(const std::vector<SPairResults>& pairs,
                                  const std::vector<double>& theta, size_t anchor) const;

    size_t m_players;
    double m_priorDraws;
    std::vector<SPairResults> m_games;  // one game each
    std::vector<SRating> m_ratings;
};
