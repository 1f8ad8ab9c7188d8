// A maximum-weight perfect matching of a graph given by its edges: LEMON's
// weighted perfect matching behind a plain interface. LEMON 1.3's maps
// still call allocator members that C++20 removed, so PerfectMatching.cpp
// is the one source compiled as C++17, and this header shows nothing of
// LEMON to the rest of the program.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class CPerfectMatching {
public:
    static constexpr size_t kNone = static_cast<size_t>(-1);

    // A graph of vertices 0..vertices-1 without edges.
    explicit CPerfectMatching(size_t vertices);
    virtual ~CPerfectMatching();

    // An edge between a and b (a != b, both vertices of the graph).
    // Weights up to about 2^56 keep the computation exact.
    void AddEdge(size_t a, size_t b, int64_t weight);
    // True when some matching covers every vertex; Mate then gives one of
    // the greatest total weight. The same graph, edges added in the same
    // order, always gives the same matching.
    bool Run();
    // v's partner after a successful Run, otherwise kNone.
    size_t Mate(size_t v) const;

private:
    struct SEdge {
        size_t a;
        size_t b;
        int64_t weight;
    };
    size_t m_vertices;
    std::vector<SEdge> m_edges;
    std::vector<size_t> m_mates;
};
