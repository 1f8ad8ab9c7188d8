// The perfect-matching witness the pairing search uses to skip subtrees
// without a pairing, checked against an exhaustive search on many small
// random graphs: whether the whole graph has a perfect matching, whether
// the rest has one after pairs are taken, and going back to a checkpoint.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "swiss/BracketMatching.h"

namespace {

using Graph = std::vector<std::vector<bool>>;

bool HasPerfectMatching(const Graph& graph, std::vector<bool> active) {
    size_t first = 0;
    while (first < active.size() && !active[first]) ++first;
    if (first == active.size()) return true;
    active[first] = false;
    for (size_t other = first + 1; other < active.size(); ++other) {
        if (active[other] && graph[first][other]) {
            active[other] = false;
            if (HasPerfectMatching(graph, active)) return true;
            active[other] = true;
        }
    }
    return false;
}

TEST(BracketMatchingTest, AgreesWithExhaustiveSearchOnRandomGraphs) {
    std::mt19937 random(12345);
    for (int trial = 0; trial < 3000; ++trial) {
        const size_t n = 2 + random() % 13;
        const unsigned density = 20 + random() % 70;  // percent of edges
        Graph graph(n, std::vector<bool>(n, false));
        CBracketMatching matching;
        matching.Reset(n);
        for (size_t a = 0; a < n; ++a) {
            for (size_t b = a + 1; b < n; ++b) {
                if (random() % 100 < density) {
                    graph[a][b] = graph[b][a] = true;
                    matching.Connect(a, b);
                }
            }
        }
        std::vector<bool> active(n);
        for (size_t v = 0; v < n; ++v) active[v] = random() % 8 != 0;
        SCOPED_TRACE(trial);
        const bool perfect = HasPerfectMatching(graph, active);
        ASSERT_EQ(matching.Start(active, {}), perfect);
        if (!perfect) continue;
        // Take random pairs; after a refusal go back and try another pair.
        for (int step = 0; step < 20; ++step) {
            std::vector<std::pair<size_t, size_t>> edges;
            for (size_t a = 0; a < n; ++a) {
                for (size_t b = a + 1; b < n; ++b) {
                    if (active[a] && active[b] && graph[a][b]) edges.emplace_back(a, b);
                }
            }
            if (edges.empty()) break;
            const auto [a, b] = edges[random() % edges.size()];
            const size_t checkpoint = matching.Checkpoint();
            active[a] = active[b] = false;
            const bool rest = HasPerfectMatching(graph, active);
            ASSERT_EQ(matching.Take(a, b), rest);
            // Going back also after a pair that was fine, as the search
            // does when the rest of its tree fails.
            if (!rest || random() % 4 == 0) {
                matching.Rollback(checkpoint);
                active[a] = active[b] = true;
            }
        }
    }
}

}  // namespace
