// The statistics of src/stats: head-to-head figures, maximum-likelihood
// ratings with their errors, the peeling of unratable players, the sparse
// and dense factorisations behind the errors, and the SPRT.
//
// The expected numbers come from tests/unit/ratings_expected.py, a plain
// Python computation independent of this code (dense matrices, its own
// Newton iteration and Gauss-Jordan inverse); its output is pasted here.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "stats/DenseMatrix.h"
#include "stats/HeadToHead.h"
#include "stats/RatingFit.h"
#include "stats/SparseCholesky.h"
#include "stats/Sprt.h"

namespace {

TEST(HeadToHeadTest, FiguresOfAMatch) {
    // ratings_expected.py: "head to head +30 =40 -20" and "+3 =1 -0".
    const CHeadToHead match({30, 40, 20});
    EXPECT_NEAR(match.Score(), 0.555556, 1e-6);
    ASSERT_TRUE(match.HasEloDifference());
    EXPECT_NEAR(match.EloDifference(), 38.764005, 1e-5);
    ASSERT_TRUE(match.HasEloError());
    EXPECT_NEAR(match.EloError(), 54.011913, 1e-5);
    EXPECT_NEAR(match.Los(), 0.921350, 1e-6);
    EXPECT_NEAR(match.DrawRatio(), 0.444444, 1e-6);
    // From the other side everything turns round.
    const CHeadToHead reversed(SResultCounts{30, 40, 20}.Reversed());
    EXPECT_NEAR(reversed.EloDifference(), -38.764005, 1e-5);
    EXPECT_NEAR(reversed.Los(), 1 - 0.921350, 1e-6);

    // The 95% interval of 3.5 / 4 reaches past 1: no finite error.
    const CHeadToHead few({3, 1, 0});
    EXPECT_NEAR(few.EloDifference(), 338.039216, 1e-5);
    EXPECT_FALSE(few.HasEloError());
    EXPECT_NEAR(few.Los(), 0.958368, 1e-6);
}

TEST(HeadToHeadTest, ScoresWithoutAFiniteDifference) {
    struct {
        SResultCounts counts;
        double score;
        double los;
    } cases[] = {
        {{5, 0, 0}, 1.0, 0.5 * (1 + std::erf(5 / std::sqrt(10.0)))},
        {{0, 0, 4}, 0.0, 0.5 * (1 - std::erf(4 / std::sqrt(8.0)))},
        {{0, 0, 0}, 0.5, 0.5},
        {{0, 6, 0}, 0.5, 0.5},  // every game drawn: 0 Elo, error 0
    };
    for (const auto& c : cases) {
        const CHeadToHead figures(c.counts);
        SCOPED_TRACE(c.counts.Games());
        EXPECT_DOUBLE_EQ(figures.Score(), c.score);
        EXPECT_NEAR(figures.Los(), c.los, 1e-12);
        EXPECT_EQ(figures.HasEloDifference(), c.counts.draws > 0);
    }
    EXPECT_DOUBLE_EQ(CHeadToHead({0, 6, 0}).EloDifference(), 0);
    EXPECT_DOUBLE_EQ(CHeadToHead({0, 6, 0}).EloError(), 0);
}

// Adds the games of a pair: points of first over games (whole and half
// points as wins, draws and losses).
void AddPair(CRatingFit& fit, size_t first, size_t second, double points, int games) {
    int wins = static_cast<int>(points);
    const bool draw = points - wins > 0;
    for (int k = 0; k < games; ++k) {
        if (k < wins) {
            fit.AddGame(first, second, 1);
        } else if (k == wins && draw) {
            fit.AddGame(second, first, 0.5);
        } else {
            fit.AddGame(second, first, 1);
        }
    }
}

// ratings_expected.py: "rr", a double round robin of four players; with
// priorDraws 0 the plain maximum likelihood.
CRatingFit DoubleRoundRobin(double priorDraws) {
    CRatingFit fit(4, priorDraws);
    AddPair(fit, 0, 1, 1.5, 2);
    AddPair(fit, 0, 2, 1.0, 2);
    AddPair(fit, 0, 3, 2.0, 2);
    AddPair(fit, 1, 2, 1.0, 2);
    AddPair(fit, 1, 3, 1.5, 2);
    AddPair(fit, 2, 3, 0.5, 2);
    return fit;
}

struct SExpectedRating {
    double elo;
    double error;
};

void ExpectRatings(const CRatingFit& fit, const std::vector<SExpectedRating>& expected,
                   size_t first = 0) {
    for (size_t k = 0; k < expected.size(); ++k) {
        SCOPED_TRACE("player " + std::to_string(first + k));
        const SRating& rating = fit.Ratings()[first + k];
        ASSERT_TRUE(rating.Rated());
        EXPECT_NEAR(rating.elo, expected[k].elo, 1e-4);
        EXPECT_NEAR(rating.error, expected[k].error, 1e-4);
    }
}

TEST(RatingFitTest, RoundRobinWithTheMeanAtZero) {
    CRatingFit fit = DoubleRoundRobin(0);
    ASSERT_TRUE(fit.Fit());
    ExpectRatings(fit, {{144.729094, 242.157980},
                        {-1.382930, 217.724384},
                        {-47.812892, 219.864546},
                        {-95.533273, 226.994422}});
    // The prior's virtual draws pull the ratings a little towards each
    // other ("round robin with the prior").
    CRatingFit prior = DoubleRoundRobin(CRatingFit::kPriorDraws);
    ASSERT_TRUE(prior.Fit());
    ExpectRatings(prior, {{131.318811, 226.918623},
                          {-1.034579, 207.637363},
                          {-43.430665, 209.394243},
                          {-86.853567, 215.157274}});
}

TEST(RatingFitTest, RoundRobinWithAnAnchor) {
    CRatingFit fit = DoubleRoundRobin(0);
    ASSERT_TRUE(fit.Fit(3, 2000));
    ExpectRatings(fit, {{2240.262367, 392.112335},
                        {2094.150342, 360.223035},
                        {2047.720381, 358.475151},
                        {2000.0, 0.0}});
    CRatingFit prior = DoubleRoundRobin(CRatingFit::kPriorDraws);
    ASSERT_TRUE(prior.Fit(3, 2000));
    ExpectRatings(prior, {{2218.172379, 368.174003},
                          {2085.818988, 342.955822},
                          {2043.422902, 341.677853},
                          {2000.0, 0.0}});
}

// The games of the unratable case: players 0 and 1 drew each other and
// beat 2, 3 and 4; 5 lost to 2 and 3; 6 played nobody; 7 and 8 drew each
// other only.
CRatingFit UnratableCase(double priorDraws) {
    CRatingFit fit(9, priorDraws);
    AddPair(fit, 0, 1, 0.5, 1);
    for (size_t winner : {0, 1}) {
        for (size_t loser : {2, 3, 4}) AddPair(fit, winner, loser, 1, 1);
    }
    AddPair(fit, 2, 3, 1.5, 2);
    AddPair(fit, 2, 4, 0.5, 1);
    AddPair(fit, 3, 4, 1.0, 2);
    AddPair(fit, 2, 5, 1, 1);
    AddPair(fit, 3, 5, 1, 1);
    AddPair(fit, 7, 8, 0.5, 1);
    return fit;
}

TEST(RatingFitTest, UnratablePlayersAreLeftOutWithTheirReason) {
    // Without the prior 2, 3 and 4, the largest group that scored against
    // each other every way, are rated from their own games
    // (ratings_expected.py: "sub").
    CRatingFit fit = UnratableCase(0);
    ASSERT_TRUE(fit.Fit());
    const EUnratable expected[] = {
        EUnratable::kAheadOfRated, EUnratable::kAheadOfRated, EUnratable::kNone,
        EUnratable::kNone,         EUnratable::kNone,         EUnratable::kLostAll,
        EUnratable::kNoGames,      EUnratable::kNotLinked,    EUnratable::kNotLinked};
    for (size_t k = 0; k < 9; ++k) EXPECT_EQ(fit.Ratings()[k].reason, expected[k]) << k;
    ExpectRatings(fit,
                  {{75.580425, 281.618820}, {-60.157455, 236.569924}, {-15.422970, 271.654842}}, 2);
    // An unratable anchor rates nobody.
    EXPECT_FALSE(fit.Fit(5, 2000));
    for (const SRating& rating : fit.Ratings()) EXPECT_FALSE(rating.Rated());
}

TEST(RatingFitTest, ThePriorRatesEveryPlayerLinkedByGames) {
    // The same games with the prior: 0 to 5, linked by games, are all
    // rated, 0 and 1 who only won and 5 who only lost included; 6 has no
    // games, and 7 and 8 no link with them ("unratable case with the
    // prior").
    CRatingFit fit = UnratableCase(CRatingFit::kPriorDraws);
    ASSERT_TRUE(fit.Fit());
    ExpectRatings(fit, {{426.044600, 525.611033},
                        {426.044600, 525.611033},
                        {-40.375541, 342.673557},
                        {-150.266978, 329.013700},
                        {-110.402279, 371.747729},
                        {-551.044402, 766.051874}});
    EXPECT_EQ(fit.Ratings()[6].reason, EUnratable::kNoGames);
    EXPECT_EQ(fit.Ratings()[7].reason, EUnratable::kNotLinked);
    EXPECT_EQ(fit.Ratings()[8].reason, EUnratable::kNotLinked);
    // The player who lost every game can hold the scale.
    ASSERT_TRUE(fit.Fit(5, 1000));
    EXPECT_NEAR(fit.Ratings()[5].elo, 1000, 1e-9);
    EXPECT_NEAR(fit.Ratings()[0].elo, 1000 + 426.044600 + 551.044402, 1e-4);
}

TEST(RatingFitTest, OneUnbeatenPlayerLeavesTheOthersRated) {
    // Player 0 beat everybody; 1, 2 and 3 played the same games among
    // themselves as 2, 3 and 4 above. Without the prior they are rated the
    // same: the group that lost every game to 0 is not left out with him.
    // With it, 0 is rated too, far ahead, with a wide error ("one unbeaten
    // player with the prior").
    auto games = [](double priorDraws) {
        CRatingFit fit(4, priorDraws);
        for (size_t loser : {1, 2, 3}) AddPair(fit, 0, loser, 1, 1);
        AddPair(fit, 1, 2, 1.5, 2);
        AddPair(fit, 1, 3, 0.5, 1);
        AddPair(fit, 2, 3, 1.0, 2);
        return fit;
    };
    CRatingFit fit = games(0);
    ASSERT_TRUE(fit.Fit());
    EXPECT_EQ(fit.Ratings()[0].reason, EUnratable::kWonAll);
    ExpectRatings(fit,
                  {{75.580425, 281.618820}, {-60.157455, 236.569924}, {-15.422970, 271.654842}}, 1);
    CRatingFit prior = games(CRatingFit::kPriorDraws);
    ASSERT_TRUE(prior.Fit());
    ExpectRatings(prior, {{358.377589, 574.213728},
                          {-55.939605, 309.523221},
                          {-171.322042, 295.534228},
                          {-131.115941, 316.824740}});
}

TEST(RatingFitTest, NobodyIsRatedWithoutTwoWhoScoredAgainstEachOther) {
    // A beat B beat C: without the prior A won every game, C lost every
    // game, and B, alone between them, is linked to nobody rated.
    CRatingFit chain(3, 0);
    chain.AddGame(0, 1, 1);
    chain.AddGame(1, 2, 1);
    ASSERT_TRUE(chain.Fit());
    EXPECT_EQ(chain.Ratings()[0].reason, EUnratable::kWonAll);
    EXPECT_EQ(chain.Ratings()[1].reason, EUnratable::kNotLinked);
    EXPECT_EQ(chain.Ratings()[2].reason, EUnratable::kLostAll);
    // With it all three are rated, in order, finite ("a beat b beat c with
    // the prior").
    CRatingFit prior(3);
    prior.AddGame(0, 1, 1);
    prior.AddGame(1, 2, 1);
    ASSERT_TRUE(prior.Fit());
    ExpectRatings(prior, {{320.652938, 630.652389}, {0.0, 398.859592}, {-320.652938, 630.652389}});
    // Two players who only drew: equal, with a finite error.
    CRatingFit draws(2, 0);
    draws.AddGame(0, 1, 0.5);
    draws.AddGame(1, 0, 0.5);
    ASSERT_TRUE(draws.Fit());
    EXPECT_NEAR(draws.Ratings()[0].elo, 0, 1e-9);
    EXPECT_GT(draws.Ratings()[0].error, 0);
    EXPECT_NEAR(draws.Ratings()[0].error, draws.Ratings()[1].error, 1e-9);
}

// A random symmetric positive definite matrix with the sparsity of a Swiss
// tourney's information matrix: rounds random pairings, one player tied to
// the ground.
void SwissLikeMatrix(size_t size, int rounds, uint32_t seed, std::vector<double>& diagonal,
                     std::vector<CSparseCholesky::SEntry>& entries) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> weight(0.05, 0.25);
    diagonal.assign(size, 0.0);
    entries.clear();
    std::vector<size_t> order(size);
    for (size_t k = 0; k < size; ++k) order[k] = k;
    for (int round = 0; round < rounds; ++round) {
        std::shuffle(order.begin(), order.end(), random);
        for (size_t k = 0; k + 1 < size; k += 2) {
            const double w = weight(random);
            diagonal[order[k]] += w;
            diagonal[order[k + 1]] += w;
            entries.push_back(
                {std::min(order[k], order[k + 1]), std::max(order[k], order[k + 1]), -w});
        }
    }
    diagonal[0] += 0.3;
}

TEST(SparseCholeskyTest, InverseDiagonalAndSolveAgreeWithTheMatrix) {
    // Sizes around the switch from sparse rows to the dense block, and
    // through the blocks of the dense code (32 rows) and its tiles (4).
    struct {
        size_t size;
        int rounds;
    } cases[] = {{1, 0}, {2, 1}, {7, 3}, {33, 5}, {150, 4}, {301, 11}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        std::vector<double> diagonal;
        std::vector<CSparseCholesky::SEntry> entries;
        SwissLikeMatrix(c.size, c.rounds, static_cast<uint32_t>(c.size), diagonal, entries);
        if (c.size == 1) diagonal[0] = 2;
        // The dense matrix, and its inverse by the dense operations.
        CDenseMatrix a(c.size);
        for (size_t i = 0; i < c.size; ++i) a(i, i) = diagonal[i];
        for (const auto& entry : entries) {
            a(entry.row, entry.column) += entry.value;
            a(entry.column, entry.row) += entry.value;
        }
        CDenseMatrix inverse = a;
        ASSERT_TRUE(inverse.FactorCholesky());
        inverse.InvertUpper();
        inverse.MultiplyByOwnTranspose();
        // A times the inverse (mirrored from its upper triangle) is I.
        double worst = 0;
        for (size_t i = 0; i < c.size; ++i) {
            for (size_t j = 0; j < c.size; ++j) {
                double sum = 0;
                for (size_t k = 0; k < c.size; ++k) {
                    sum += a(i, k) * (k <= j ? inverse(k, j) : inverse(j, k));
                }
                worst = std::max(worst, std::fabs(sum - (i == j ? 1.0 : 0.0)));
            }
        }
        EXPECT_LT(worst, 1e-9);

        CSparseCholesky sparse;
        ASSERT_TRUE(sparse.Factor(diagonal, entries));
        std::vector<double> rhs(c.size);
        for (size_t i = 0; i < c.size; ++i) rhs[i] = static_cast<double>(i % 7) - 3;
        const std::vector<double> x = sparse.Solve(rhs);
        for (size_t i = 0; i < c.size; ++i) {
            double sum = 0;
            for (size_t k = 0; k < c.size; ++k) sum += a(i, k) * x[k];
            EXPECT_NEAR(sum, rhs[i], 1e-9) << i;
        }
        const std::vector<double> diagonalOfInverse = sparse.TakeInverseDiagonal();
        for (size_t i = 0; i < c.size; ++i) {
            EXPECT_NEAR(diagonalOfInverse[i], inverse(i, i), 1e-9 * inverse(i, i)) << i;
        }
    }
}

TEST(SparseCholeskyTest, RefusesAMatrixThatIsNotPositiveDefinite) {
    // Two separate pairs and nothing tied to the ground: singular.
    CSparseCholesky sparse;
    EXPECT_FALSE(sparse.Factor({1, 1, 1, 1}, {{0, 1, -1}, {2, 3, -1}}));
    CDenseMatrix dense(2);
    dense(0, 0) = 1;
    dense(0, 1) = 2;
    dense(1, 1) = 1;
    EXPECT_FALSE(dense.FactorCholesky());
}

TEST(SprtTest, LogLikelihoodRatiosAndDecisions) {
    // ratings_expected.py: "bounds", "trinomial" and "pentanomial".
    const CSprt test({0, 10, 0.05, 0.05});
    EXPECT_NEAR(test.LowerBound(), -2.944439, 1e-6);
    EXPECT_NEAR(test.UpperBound(), 2.944439, 1e-6);
    const CSprt wide({0, 20, 0.05, 0.05});
    struct {
        const char* name;
        const CSprt& sprt;
        double llr;
        ESprtDecision decision;
        double actual;
    } cases[] = {
        {"clearly stronger, games", test, 3.771888, ESprtDecision::kAcceptH1,
         test.Llr(SResultCounts{170, 100, 80})},
        {"equal, games", wide, -2.975742, ESprtDecision::kAcceptH0,
         wide.Llr(SResultCounts{400, 400, 400})},
        {"stronger, game pairs", test, 2.996048, ESprtDecision::kAcceptH1,
         test.Llr(CPairCounts{10, 60, 160, 90, 20})},
        {"equal, game pairs", wide, -3.306380, ESprtDecision::kAcceptH0,
         wide.Llr(CPairCounts{20, 80, 200, 80, 20})},
        {"no games yet", test, 0, ESprtDecision::kNone, test.Llr(SResultCounts{})},
        {"no pairs yet", test, 0, ESprtDecision::kNone, test.Llr(CPairCounts{})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.actual, c.llr, 1e-6);
        EXPECT_EQ(c.sprt.Decide(c.actual), c.decision);
    }
}

// The number of units after which the test decides, and how.
template <typename Counts>
std::pair<int, ESprtDecision> FirstDecision(const CSprt& sprt, Counts (*make)(uint32_t)) {
    for (uint32_t k = 1; k < 10000; ++k) {
        const ESprtDecision decision = sprt.Decide(sprt.Llr(make(k)));
        if (decision != ESprtDecision::kNone) return {static_cast<int>(k), decision};
    }
    return {0, ESprtDecision::kNone};
}

TEST(SprtTest, DegenerateResultsDecideWithoutDividingByZero) {
    // ratings_expected.py: "every game won", "every game drawn", "every
    // pair won".
    const CSprt small({0, 5, 0.05, 0.05});
    const CSprt large({0, 50, 0.05, 0.05});
    auto won = [](uint32_t k) { return SResultCounts{k, 0, 0}; };
    auto drawn = [](uint32_t k) { return SResultCounts{0, k, 0}; };
    auto pairsWon = [](uint32_t k) { return CPairCounts{0, 0, 0, 0, k}; };
    EXPECT_EQ(FirstDecision<SResultCounts>(small, won),
              std::make_pair(23, ESprtDecision::kAcceptH1));
    EXPECT_EQ(FirstDecision<SResultCounts>(small, drawn),
              std::make_pair(168, ESprtDecision::kAcceptH0));
    EXPECT_EQ(FirstDecision<CPairCounts>(small, pairsWon),
              std::make_pair(27, ESprtDecision::kAcceptH1));
    EXPECT_EQ(FirstDecision<SResultCounts>(large, won),
              std::make_pair(7, ESprtDecision::kAcceptH1));
    EXPECT_EQ(FirstDecision<CPairCounts>(large, pairsWon),
              std::make_pair(8, ESprtDecision::kAcceptH1));
}

TEST(SprtTest, ParametersMustMakeATest) {
    struct {
        SSprtParameters parameters;
        bool valid;
    } cases[] = {
        {{0, 5, 0.05, 0.05}, true},
        {{-3, 2, 0.01, 0.2}, true},
        {{5, 5, 0.05, 0.05}, false},
        {{5, 0, 0.05, 0.05}, false},
        {{0, 5, 0, 0.05}, false},
        {{0, 5, 0.5, 0.5}, false},
        {{0, 5, 0.05, -0.1}, false},
        {{0, NAN, 0.05, 0.05}, false},
        {{-INFINITY, 5, 0.05, 0.05}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(c.parameters.Valid(), c.valid);
}

}  // namespace
