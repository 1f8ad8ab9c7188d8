/*
 * Keeps a compatibility graph as rows of bits together with a maximum matching in m_match, and
 * repairs that matching as pairs are taken out of the graph. Reset or Resize sizes the rows,
 * Connect fills them, and Start must then succeed before Take is of use. Start and Take hand
 * exposed vertices to Augment, which has FindPath grow an alternating tree and then flips the path
 * found. Partner changes and departures after Start go through SetMatch and Deactivate onto one
 * undo log, so Rollback can return to a checkpoint without copying the graph.
 */
#include "swiss/BracketMatching.h"

#include <algorithm>

void CBracketMatching::Reset(size_t n) {
    m_n = n;
    // Rounded up to whole 64-bit words: 70 vertices need 2 words per row.
    m_words = (n + 63) / 64;
    m_adjacency.assign(n * m_words, 0);
    m_active.assign(m_words, 0);
    m_match.assign(n, -1);
    m_undo.clear();
}

// The row width may change with n, so the kept rows are copied one by one into a new array. Active
// set, witness and undo log are emptied, so Start has to run again.
void CBracketMatching::Resize(size_t keep, size_t n) {
    keep = std::min({keep, n, m_n});
    const size_t words = (n + 63) / 64;
    std::vector<uint64_t> adjacency(n * words, 0);
    const size_t fullWords = keep / 64;
    // Keeps the bits below keep in the last, partly used word and drops edges to higher vertices.
    // With keep 70, one word is copied whole and the mask is 63, for vertices 64 to 69. With keep
    // 64 the mask is 0 and that word is not touched, since it may lie past the end of the row.
    const uint64_t lastMask = (uint64_t{1} << (keep % 64)) - 1;
    for (size_t v = 0; v < keep; ++v) {
        const uint64_t* from = &m_adjacency[v * m_words];
        uint64_t* to = &adjacency[v * words];
        std::copy(from, from + fullWords, to);
        if (lastMask != 0) to[fullWords] = from[fullWords] & lastMask;
    }
    m_adjacency = std::move(adjacency);
    m_n = n;
    m_words = words;
    m_active.assign(words, 0);
    m_match.assign(n, -1);
    m_undo.clear();
}

void CBracketMatching::Connect(size_t a, size_t b) {
    m_adjacency[a * m_words + b / 64] |= uint64_t{1} << (b % 64);
    m_adjacency[b * m_words + a / 64] |= uint64_t{1} << (a % 64);
}

bool CBracketMatching::Adjacent(size_t a, size_t b) const {
    return (m_adjacency[a * m_words + b / 64] >> (b % 64) & 1) != 0;
}

bool CBracketMatching::Start(const std::vector<bool>& active,
                             const std::vector<std::pair<size_t, size_t>>& likelyPairs) {
    std::fill(m_active.begin(), m_active.end(), 0);
    std::fill(m_match.begin(), m_match.end(), -1);
    m_undo.clear();
    for (size_t v = 0; v < m_n; ++v) {
        if (active[v]) m_active[v / 64] |= uint64_t{1} << (v % 64);
    }
    // The likely pairs and a greedy matching first; then every exposed
    // vertex looks for an augmenting path. One without stays exposed under
    // any larger matching, so the first such vertex settles the question.
    for (const auto& [a, b] : likelyPairs) {
        if (active[a] && active[b] && m_match[a] < 0 && m_match[b] < 0 && Adjacent(a, b)) {
            m_match[a] = static_cast<int32_t>(b);
            m_match[b] = static_cast<int32_t>(a);
        }
    }
    for (size_t v = 0; v < m_n; ++v) {
        for (size_t u = v + 1; active[v] && m_match[v] < 0 && u < m_n; ++u) {
            if (active[u] && m_match[u] < 0 && Adjacent(v, u)) {
                m_match[v] = static_cast<int32_t>(u);
                m_match[u] = static_cast<int32_t>(v);
            }
        }
    }
    for (size_t v = 0; v < m_n; ++v) {
        if (active[v] && m_match[v] < 0 && !Augment(v)) return false;
    }
    // The finished witness becomes checkpoint 0; the steps that built it are never undone.
    m_undo.clear();
    return true;
}

void CBracketMatching::SetMatch(size_t v, int32_t partner) {
    m_undo.push_back({v, m_match[v]});
    m_match[v] = partner;
}

void CBracketMatching::Deactivate(size_t v) {
    m_undo.push_back({v, kDeactivated});
    m_active[v / 64] &= ~(uint64_t{1} << (v % 64));
}

bool CBracketMatching::Take(size_t a, size_t b) {
    const int32_t mateA = m_match[a];
    const int32_t mateB = m_match[b];
    // Both leave before any search, because FindPath masks neighbours with m_active and must not
    // route a path through them.
    Deactivate(a);
    Deactivate(b);
    SetMatch(a, -1);
    SetMatch(b, -1);
    if (mateA == static_cast<int32_t>(b)) return true;
    // The old partners of a and b are left exposed, and only they: one
    // augmenting path joins them, or there is none.
    for (int32_t mate : {mateA, mateB}) {
        if (mate >= 0) SetMatch(static_cast<size_t>(mate), -1);
    }
    // When the first mate's path ends at the second, the second is matched by then and is skipped.
    // With witness pairs 0-3 and 1-2, taking 0 and 1 exposes 3 and 2; an edge 2-3 is enough to
    // repair it.
    for (int32_t mate : {mateA, mateB}) {
        if (mate >= 0 && m_match[static_cast<size_t>(mate)] < 0 &&
            !Augment(static_cast<size_t>(mate)))
            return false;
    }
    return true;
}

void CBracketMatching::Rollback(size_t checkpoint) {
    // Newest first, as a vertex can be logged several times and its oldest value must be the one
    // that remains.
    while (m_undo.size() > checkpoint) {
        const SChange change = m_undo.back();
        m_undo.pop_back();
        if (change.before == kDeactivated) {
            m_active[change.vertex / 64] |= uint64_t{1} << (change.vertex % 64);
        } else {
            m_match[change.vertex] = change.before;
        }
    }
}

bool CBracketMatching::Augment(size_t root) {
    int32_t v = FindPath(root);
    if (v < 0) return false;
    while (v >= 0) {
        const int32_t pv = m_parent[static_cast<size_t>(v)];
        // Read before SetMatch overwrites it. For the path 0-1=2-3 from root 0, with 1-2 matched,
        // the walk pairs 3 with 2, goes on to 1, pairs it with 0 and stops at the root's old -1.
        const int32_t next = m_match[static_cast<size_t>(pv)];
        SetMatch(static_cast<size_t>(v), pv);
        SetMatch(static_cast<size_t>(pv), v);
        v = next;
    }
    return true;
}

// The blossom search from one exposed root: a tree of alternating paths
// whose odd cycles are contracted into their base. Returns the exposed
// vertex an augmenting path reaches, with m_parent leading back, or -1.
int32_t CBracketMatching::FindPath(size_t root) {
    m_used.assign(m_n, false);
    m_parent.assign(m_n, -1);
    m_base.resize(m_n);
    for (size_t v = 0; v < m_n; ++v) m_base[v] = v;
    m_queue.clear();
    m_used[root] = true;
    m_queue.push_back(root);
    for (size_t head = 0; head < m_queue.size(); ++head) {
        const size_t v = m_queue[head];
        for (size_t word = 0; word < m_words; ++word) {
            uint64_t bits = m_adjacency[v * m_words + word] & m_active[word];
            while (bits != 0) {
                const size_t to = word * 64 + static_cast<size_t>(__builtin_ctzll(bits));
                bits &= bits - 1;
                if (m_base[v] == m_base[to] || m_match[v] == static_cast<int32_t>(to)) continue;
                const int32_t mate = m_match[to];
                // The root, or a vertex whose mate already has a parent, lies at even distance in
                // the tree, so this edge closes an odd cycle.
                if (to == root || (mate >= 0 && m_parent[static_cast<size_t>(mate)] >= 0)) {
                    const size_t base = CommonBase(v, to);
                    m_blossom.assign(m_n, false);
                    MarkPath(v, base, to);
                    MarkPath(to, base, v);
                    for (size_t i = 0; i < m_n; ++i) {
                        if (m_blossom[m_base[i]]) {
                            m_base[i] = base;
                            // Contraction makes the cycle's odd vertices reachable at even
                            // distance too, so their edges must now be searched as well.
                            if (!m_used[i]) {
                                m_used[i] = true;
                                m_queue.push_back(i);
                            }
                        }
                    }
                } else if (m_parent[to] < 0) {
                    m_parent[to] = static_cast<int32_t>(v);
                    if (mate < 0) return static_cast<int32_t>(to);
                    m_used[static_cast<size_t>(mate)] = true;
                    m_queue.push_back(static_cast<size_t>(mate));
                }
            }
        }
    }
    return -1;
}

// Marks the bases from a up to the root, the only exposed one on the way, then climbs from b to
// the first marked base. Both must be in the same tree, or the second loop would not end.
size_t CBracketMatching::CommonBase(size_t a, size_t b) {
    m_onPath.assign(m_n, false);
    for (;;) {
        a = m_base[a];
        m_onPath[a] = true;
        if (m_match[a] < 0) break;
        a = static_cast<size_t>(m_parent[static_cast<size_t>(m_match[a])]);
    }
    for (;;) {
        b = m_base[b];
        if (m_onPath[b]) return b;
        b = static_cast<size_t>(m_parent[static_cast<size_t>(m_match[b])]);
    }
}

void CBracketMatching::MarkPath(size_t v, size_t base, size_t child) {
    while (m_base[v] != base) {
        const size_t mate = static_cast<size_t>(m_match[v]);
        m_blossom[m_base[v]] = true;
        m_blossom[m_base[mate]] = true;
        // Parents are pointed across the closing edge, so that Augment can trace a path round the
        // cycle in either direction.
        m_parent[v] = static_cast<int32_t>(child);
        child = mate;
        v = static_cast<size_t>(m_parent[mate]);
    }
}
