// Whether the players a bracket still has to pair can all be paired with
// each other, kept up to date while the pairing search pairs them one by
// one. A perfect matching of the compatibility graph serves as witness; when
// the search takes a pair the witness did not have, one augmenting path
// (Edmonds' blossom algorithm) repairs it, or shows that no perfect
// matching is left. The search uses it to skip subtrees that hold no
// pairing, which it would otherwise walk through to the end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

class CBracketMatching {
public:
    CBracketMatching() = default;
    virtual ~CBracketMatching() = default;

    // Starts over for a graph of n vertices without edges.
    void Reset(size_t n);
    // n vertices, keeping the edges among the first keep of the old ones.
    void Resize(size_t keep, size_t n);
    size_t Size() const { return m_n; }
    // An edge between a and b (a != b).
    void Connect(size_t a, size_t b);
    // Makes a witness for the active vertices, built around likelyPairs
    // (those that are edges): the closer it is to the pairs the search
    // will take, the less Take has to repair. True when the active
    // vertices have a perfect matching.
    bool Start(const std::vector<bool>& active,
               const std::vector<std::pair<size_t, size_t>>& likelyPairs);
    // a and b (an edge between active vertices) are paired and leave the
    // graph. True when the rest still has a perfect matching, which is then
    // the witness; on false, Rollback before going on.
    bool Take(size_t a, size_t b);
    // The state to go back to, and going back to it.
    size_t Checkpoint() const { return m_undo.size(); }
    void Rollback(size_t checkpoint);

    bool Adjacent(size_t a, size_t b) const;

private:
    void SetMatch(size_t v, int32_t partner);
    void Deactivate(size_t v);
    // An augmenting path from the exposed vertex root, applied; false when
    // there is none.
    bool Augment(size_t root);
    int32_t FindPath(size_t root);
    size_t CommonBase(size_t a, size_t b);
    void MarkPath(size_t v, size_t base, size_t child);

    // One change, undone by Rollback: a vertex's partner, or (partner
    // kDeactivated) a vertex that left the graph.
    static constexpr int32_t kDeactivated = -2;
    struct SChange {
        size_t vertex;
        int32_t before;
    };

    size_t m_n = 0;
    size_t m_words = 0;
    std::vector<uint64_t> m_adjacency;  // m_words per vertex
    std::vector<uint64_t> m_active;
    std::vector<int32_t> m_match;  // the witness: partner or -1
    std::vector<SChange> m_undo;
    // Working arrays of FindPath.
    std::vector<int32_t> m_parent;
    std::vector<size_t> m_base;
    std::vector<bool> m_used;
    std::vector<bool> m_blossom;
    std::vector<bool> m_onPath;
    std::vector<size_t> m_queue;
};
