/*
 * Fits maximum-likelihood ratings to the games and gives each a 95% error. AddGame collects single
 * games; Fit sums them by pair with the prior draws, lets CRatableGroups choose who can be rated
 * and renumbers those players from 0. On that reduced set Maximise runs Newton's method in logits,
 * and Variances then inverts the weighted Laplacian at the maximum. Results determine only
 * differences of ratings, so Fit sets the origin last, from the anchor or the mean, and converts
 * to Elo.
 */
#include "stats/RatingFit.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "stats/EloScale.h"
#include "stats/SparseCholesky.h"

namespace {

// Newton stops when no rating moves by more than this many logits, or when
// no player's gradient (points scored less points expected) exceeds this
// share of his games: both far below anything shown, and above the
// rounding noise of the sums.
constexpr double kStepTolerance = 1e-10;
constexpr double kGradientTolerance = 1e-10;
constexpr int kMaxNewtonSteps = 100;
// Conjugate gradients stop at this share of the first residual.
constexpr double kSolveTolerance = 1e-10;

double Sigmoid(double x) { return 1 / (1 + std::exp(-x)); }

// ln of the sigmoid, without overflow for large |x|.
double LogSigmoid(double x) {
    // At x = -1000 the plain formula would take the logarithm of 0; the second branch gives -1000.
    return x >= 0 ? -std::log1p(std::exp(-x)) : x - std::log1p(std::exp(x));
}

double LogLikelihood(const std::vector<SPairResults>& pairs, const std::vector<double>& theta) {
    double sum = 0;
    for (const SPairResults& pair : pairs) {
        const double x = theta[pair.first] - theta[pair.second];
        sum += pair.points * LogSigmoid(x) + (pair.games - pair.points) * LogSigmoid(-x);
    }
    return sum;
}

// The Laplacian of the pairs with these weights times p.
std::vector<double> Times(const std::vector<SPairResults>& pairs, const std::vector<double>& weight,
                          const std::vector<double>& p) {
    std::vector<double> q(p.size(), 0.0);
    for (size_t k = 0; k < pairs.size(); ++k) {
        // What one player gains the other loses, so q sums to 0. Working pair by pair avoids
        // building the matrix.
        const double d = weight[k] * (p[pairs[k].first] - p[pairs[k].second]);
        q[pairs[k].first] += d;
        q[pairs[k].second] -= d;
    }
    return q;
}

double Dot(const std::vector<double>& a, const std::vector<double>& b) {
    double sum = 0;
    for (size_t i = 0; i < a.size(); ++i) sum += a[i] * b[i];
    return sum;
}

// Solves L x = b for the weighted Laplacian L by conjugate gradients with
// its diagonal as preconditioner. b sums to 0, so the system is consistent
// although L is singular; x is found up to a constant. A step that would
// not lower the error (rounding, at the very end) ends the search.
std::vector<double> SolveLaplacian(const std::vector<SPairResults>& pairs,
                                   const std::vector<double>& weight,
                                   const std::vector<double>& b) {
    const size_t n = b.size();
    // Each player needs a pair of positive weight, or the divisions by his diagonal entry fail.
    // Fit meets this by passing a strongly connected group of two or more.
    std::vector<double> diagonal(n, 0.0);
    for (size_t k = 0; k < pairs.size(); ++k) {
        diagonal[pairs[k].first] += weight[k];
        diagonal[pairs[k].second] += weight[k];
    }
    std::vector<double> x(n, 0.0);
    std::vector<double> r = b;
    std::vector<double> z(n);
    for (size_t i = 0; i < n; ++i) z[i] = r[i] / diagonal[i];
    std::vector<double> p = z;
    double rz = Dot(r, z);
    const double tolerance = kSolveTolerance * std::sqrt(Dot(b, b));
    // In exact arithmetic n steps suffice; the larger bound leaves room for rounding. A zero b
    // skips the loop and returns zeros.
    for (size_t step = 0; step < 2 * n + 100 && std::sqrt(Dot(r, r)) > tolerance; ++step) {
        const std::vector<double> q = Times(pairs, weight, p);
        const double pq = Dot(p, q);
        // Written as negated comparisons so that a NaN ends the search too, before either value is
        // used as a divisor.
        if (!(pq > 0) || !(rz > 0)) break;
        const double alpha = rz / pq;
        for (size_t i = 0; i < n; ++i) {
            x[i] += alpha * p[i];
            r[i] -= alpha * q[i];
            z[i] = r[i] / diagonal[i];
        }
        const double next = Dot(r, z);
        // The share next / rz of the old direction keeps the new one conjugate to it.
        for (size_t i = 0; i < n; ++i) p[i] = z[i] + next / rz * p[i];
        rz = next;
    }
    return x;
}

// The weight of each pair at these ratings: games E (1 - E).
std::vector<double> Weights(const std::vector<SPairResults>& pairs,
                            const std::vector<double>& theta) {
    std::vector<double> weight(pairs.size());
    for (size_t k = 0; k < pairs.size(); ++k) {
        const double e = Sigmoid(theta[pairs[k].first] - theta[pairs[k].second]);
        // This is the curvature of the pair's log-likelihood, greatest between equals: four games
        // at E = 1/2 weigh 1.
        weight[k] = pairs[k].games * e * (1 - e);
    }
    return weight;
}

}  // namespace

CRatingFit::CRatingFit(size_t players, double priorDraws)
    : m_players(players), m_priorDraws(priorDraws), m_ratings(players) {}

void CRatingFit::AddGame(size_t first, size_t second, double scoreOfFirst) {
    if (first == second) return;
    // The lower index goes first, so that games of the same two players meet in one pair whichever
    // way round they were added. A win of 5 over 2 is stored as 0 points for 2 against 5.
    if (first > second) {
        std::swap(first, second);
        scoreOfFirst = 1 - scoreOfFirst;
    }
    m_games.push_back({first, second, 1.0, scoreOfFirst});
}

std::vector<SPairResults> CRatingFit::SumPairs() const {
    std::vector<SPairResults> games = m_games;
    // Sorting puts the games of a pair next to each other, so comparing with the last sum is
    // enough to merge them.
    std::sort(games.begin(), games.end(), [](const SPairResults& a, const SPairResults& b) {
        return a.first != b.first ? a.first < b.first : a.second < b.second;
    });
    std::vector<SPairResults> pairs;
    for (const SPairResults& game : games) {
        if (!pairs.empty() && pairs.back().first == game.first &&
            pairs.back().second == game.second) {
            pairs.back().games += game.games;
            pairs.back().points += game.points;
        } else {
            pairs.push_back(game);
        }
    }
    if (m_priorDraws <= 0) return pairs;
    std::vector<double> played(m_players, 0.0);
    for (const SPairResults& pair : pairs) {
        played[pair.first] += pair.games;
        played[pair.second] += pair.games;
    }
    // Each player spreads half of m_priorDraws over his opponents in proportion to the games. With
    // a prior of 2, a pair with 5 games, out of 10 for one player and 5 for the other, gets 0.5 +
    // 1 = 1.5 draws, worth 0.75 points. Both sides of each pair then have points, so winning or
    // losing every game no longer rules out a rating.
    for (SPairResults& pair : pairs) {
        const double virtualDraws =
            m_priorDraws / 2 * (pair.games / played[pair.first] + pair.games / played[pair.second]);
        pair.games += virtualDraws;
        pair.points += virtualDraws / 2;
    }
    return pairs;
}

bool CRatingFit::Fit(size_t anchor, double anchorElo) {
    const std::vector<SPairResults> all = SumPairs();
    const CRatableGroups groups(m_players, all);
    m_ratings.assign(m_players, SRating());
    // From player index to position among the rated, kNoAnchor for the others: if 1, 4 and 7 are
    // rated they become 0, 1 and 2.
    std::vector<size_t> local(m_players, kNoAnchor);
    std::vector<size_t> rated;
    for (size_t player = 0; player < m_players; ++player) {
        m_ratings[player].reason = groups.Reasons()[player];
        if (m_ratings[player].Rated()) {
            local[player] = rated.size();
            rated.push_back(player);
        }
    }
    if (anchor != kNoAnchor && (anchor >= m_players || !m_ratings[anchor].Rated())) {
        // Without a rated anchor the scale has no origin, so the players who could have been rated
        // get a reason instead.
        for (SRating& rating : m_ratings) {
            if (rating.Rated()) rating.reason = EUnratable::kNotLinked;
        }
        return false;
    }
    if (rated.empty()) return true;
    std::vector<SPairResults> pairs;
    for (const SPairResults& pair : all) {
        // Games against unrated players are dropped, since they would pull the ratings without
        // limit or say nothing about them.
        if (local[pair.first] != kNoAnchor && local[pair.second] != kNoAnchor) {
            pairs.push_back({local[pair.first], local[pair.second], pair.games, pair.points});
        }
    }
    std::vector<double> theta(rated.size(), 0.0);
    Maximise(pairs, theta);
    const size_t localAnchor = anchor == kNoAnchor ? kNoAnchor : local[anchor];
    const std::vector<double> variance = Variances(pairs, theta, localAnchor);
    double origin = 0;
    if (localAnchor != kNoAnchor) {
        // Chosen so that the anchor comes out at anchorElo; otherwise the origin is the mean and
        // the ratings average 0.
        origin = theta[localAnchor] - anchorElo / kEloPerLogit;
    } else {
        for (double value : theta) origin += value / static_cast<double>(theta.size());
    }
    for (size_t i = 0; i < rated.size(); ++i) {
        SRating& rating = m_ratings[rated[i]];
        rating.elo = (theta[i] - origin) * kEloPerLogit;
        // Rounding in the variance can leave a tiny negative value, whose root would be NaN.
        rating.error = kZ95 * std::sqrt(std::max(0.0, variance[i])) * kEloPerLogit;
    }
    // Replaces the computed value, which may differ by rounding, with the exact one.
    if (localAnchor != kNoAnchor) m_ratings[anchor].elo = anchorElo;
    return true;
}

void CRatingFit::Maximise(const std::vector<SPairResults>& pairs,
                          std::vector<double>& theta) const {
    const size_t n = theta.size();
    std::vector<double> games(n, 0.0);
    for (const SPairResults& pair : pairs) {
        games[pair.first] += pair.games;
        games[pair.second] += pair.games;
    }
    double likelihood = LogLikelihood(pairs, theta);
    for (int step = 0; step < kMaxNewtonSteps; ++step) {
        std::vector<double> gradient(n, 0.0);
        for (const SPairResults& pair : pairs) {
            // With 3 points from 4 games and equal ratings, g = 1 and the weight is 1, so the
            // first step is +0.5 and -0.5: a difference of 1 logit, on the way to ln 3 = 1.0986.
            const double e = Sigmoid(theta[pair.first] - theta[pair.second]);
            const double g = pair.points - pair.games * e;
            gradient[pair.first] += g;
            gradient[pair.second] -= g;
        }
        // The gradient sums to 0 but for rounding, which the solver must
        // not chase along the constant direction.
        double mean = 0;
        bool converged = true;
        for (size_t i = 0; i < n; ++i) {
            mean += gradient[i] / static_cast<double>(n);
            converged = converged && std::fabs(gradient[i]) <= kGradientTolerance * games[i];
        }
        if (converged) break;
        for (double& value : gradient) value -= mean;
        const std::vector<double> direction =
            SolveLaplacian(pairs, Weights(pairs, theta), gradient);
        // The likelihood is concave: a step that would lower it is halved.
        double scale = 1;
        std::vector<double> next(n);
        for (;;) {
            for (size_t i = 0; i < n; ++i) next[i] = theta[i] + scale * direction[i];
            const double nextLikelihood = LogLikelihood(pairs, next);
            // The floor ends the halving after 20 rounds, when rounding hides any gain; that tiny
            // step is then taken even if the likelihood seems lower. Keeping the maximum stops the
            // bar from sinking.
            if (nextLikelihood >= likelihood || scale < 1e-6) {
                likelihood = std::max(likelihood, nextLikelihood);
                break;
            }
            scale /= 2;
        }
        double largest = 0;
        for (size_t i = 0; i < n; ++i) largest = std::max(largest, std::fabs(next[i] - theta[i]));
        theta = next;
        if (largest < kStepTolerance) break;
    }
}

std::vector<double> CRatingFit::Variances(const std::vector<SPairResults>& pairs,
                                          const std::vector<double>& theta, size_t anchor) const {
    const size_t n = theta.size();
    const std::vector<double> weight = Weights(pairs, theta);
    // The grounded player: the anchor, or for the mean the one with the
    // most weight (any would do).
    std::vector<double> total(n, 0.0);
    for (size_t k = 0; k < pairs.size(); ++k) {
        total[pairs[k].first] += weight[k];
        total[pairs[k].second] += weight[k];
    }
    // Adding a constant to all ratings changes no expectation, so the full Laplacian has no
    // inverse. Holding one player at 0 and leaving out his row and column makes it positive
    // definite for a connected group.
    const size_t ground =
        anchor != kNoAnchor
            ? anchor
            : static_cast<size_t>(std::max_element(total.begin(), total.end()) - total.begin());
    // Reduced indices: the players but the grounded one.
    auto reduced = [ground](size_t i) { return i < ground ? i : i - 1; };
    std::vector<double> diagonal;
    for (size_t i = 0; i < n; ++i) {
        // The total still includes the weight against the grounded player, which is what makes the
        // reduced matrix invertible.
        if (i != ground) diagonal.push_back(total[i]);
    }
    std::vector<CSparseCholesky::SEntry> entries;
    for (size_t k = 0; k < pairs.size(); ++k) {
        if (pairs[k].first == ground || pairs[k].second == ground) continue;
        entries.push_back({reduced(pairs[k].first), reduced(pairs[k].second), -weight[k]});
    }
    std::vector<double> variance(n, 0.0);
    if (n < 2) return variance;
    CSparseCholesky factor;
    if (!factor.Factor(diagonal, entries)) {
        // A failed factorisation shows as an infinite error rather than as a plausible number.
        std::fill(variance.begin(), variance.end(), std::numeric_limits<double>::infinity());
        return variance;
    }
    std::vector<double> rowSums;  // Z 1
    double sum = 0;               // 1^T Z 1
    if (anchor == kNoAnchor) {
        rowSums = factor.Solve(std::vector<double>(n - 1, 1.0));
        for (double value : rowSums) sum += value;
    }
    const std::vector<double> inverse = factor.TakeInverseDiagonal();
    const double count = static_cast<double>(n);
    for (size_t i = 0; i < n; ++i) {
        const double own = i == ground ? 0 : inverse[reduced(i)];
        // With an anchor, the diagonal of the inverse already is the variance of the difference
        // from him, and his own is 0.
        if (anchor != kNoAnchor) {
            variance[i] = own;
            continue;
        }
        const double row = i == ground ? 0 : rowSums[reduced(i)];
        // Variance of the rating less the mean of all, which does not depend on who was grounded.
        // For two players and a weight of 1, the grounded one gets 0 - 0 + 1/4 and the other 1 - 1
        // + 1/4, the same.
        variance[i] = own - 2 * row / count + sum / (count * count);
    }
    return variance;
}
