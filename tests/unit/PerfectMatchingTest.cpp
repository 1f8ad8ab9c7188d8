// The weighted perfect matching behind the relaxed pairing, checked against
// an exhaustive search on many small random graphs: whether a perfect
// matching exists, that the one found is one, and that none weighs more.
// Weights reach the size the relaxed pairing uses.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <vector>

#include "swiss/PerfectMatching.h"

namespace {

// weights[a][b], or none where there is no edge.
using Weights = std::vector<std::vector<std::optional<int64_t>>>;

// The greatest weight of a perfect matching of the vertices in mask, by
// the lowest vertex's partner; none when there is no perfect matching.
std::optional<int64_t> Heaviest(const Weights& weights, unsigned mask,
                                std::vector<std::optional<std::optional<int64_t>>>& memo) {
    if (mask == 0) return int64_t{0};
    if (memo[mask]) return *memo[mask];
    const unsigned first = static_cast<unsigned>(__builtin_ctz(mask));
    std::optional<int64_t> best;
    for (unsigned other = first + 1; other < weights.size(); ++other) {
        if ((mask >> other & 1) == 0 || !weights[first][other]) continue;
        const auto rest = Heaviest(weights, mask & ~(1u << first) & ~(1u << other), memo);
        if (rest && (!best || *rest + *weights[first][other] > *best))
            best = *rest + *weights[first][other];
    }
    memo[mask] = best;
    return best;
}

TEST(PerfectMatchingTest, AgreesWithExhaustiveSearchOnRandomGraphs) {
    std::mt19937_64 random(2024);
    int withMatching = 0;
    for (int trial = 0; trial < 1500; ++trial) {
        const size_t n = 1 + random() % 14;
        const unsigned density = 30 + random() % 70;  // percent of edges
        // Small weights with many ties, or large ones as the pairing makes.
        const int64_t spread = trial % 2 == 0 ? 4 : int64_t{1} << 54;
        Weights weights(n, std::vector<std::optional<int64_t>>(n));
        CPerfectMatching matching(n);
        for (size_t a = 0; a < n; ++a) {
            for (size_t b = a + 1; b < n; ++b) {
                if (random() % 100 >= density) continue;
                const int64_t weight = 1 + static_cast<int64_t>(random() % spread);
                weights[a][b] = weights[b][a] = weight;
                matching.AddEdge(a, b, weight);
            }
        }
        std::vector<std::optional<std::optional<int64_t>>> memo(size_t{1} << n);
        const std::optional<int64_t> expected = Heaviest(weights, (1u << n) - 1, memo);
        SCOPED_TRACE(trial);
        ASSERT_EQ(matching.Run(), expected.has_value());
        if (!expected) {
            EXPECT_EQ(matching.Mate(0), CPerfectMatching::kNone);
            continue;
        }
        ++withMatching;
        int64_t total = 0;
        for (size_t v = 0; v < n; ++v) {
            const size_t mate = matching.Mate(v);
            ASSERT_LT(mate, n);
            ASSERT_EQ(matching.Mate(mate), v);
            ASSERT_TRUE(weights[v][mate].has_value());
            if (v < mate) total += *weights[v][mate];
        }
        EXPECT_EQ(total, *expected);
    }
    // Both answers occur often enough to mean something.
    EXPECT_GT(withMatching, 300);
    EXPECT_LT(withMatching, 1200);
}

}  // namespace
