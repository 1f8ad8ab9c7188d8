#include "stats/RatableGroups.h"

#include <algorithm>

namespace {

constexpr size_t kOut = static_cast<size_t>(-1);

}  // namespace

CRatableGroups::CRatableGroups(size_t players, const std::vector<SPairResults>& pairs)
    : m_players(players),
      m_pairs(pairs),
      m_in(players, false),
      m_reasons(players, EUnratable::kNoGames),
      m_wonAll(players, true),
      m_lostAll(players, true) {
    for (const SPairResults& pair : pairs) {
        if (pair.games <= 0) continue;
        m_in[pair.first] = m_in[pair.second] = true;
        if (pair.points < pair.games) m_wonAll[pair.first] = m_lostAll[pair.second] = false;
        if (pair.points > 0) m_lostAll[pair.first] = m_wonAll[pair.second] = false;
    }
    while (Peel()) {
    }
    for (size_t player = 0; player < players; ++player) {
        if (m_in[player]) m_reasons[player] = EUnratable::kNone;
    }
}

bool CRatableGroups::Peel() {
    std::vector<size_t> group;
    const size_t groups = FindGroups(group);
    std::vector<size_t> size(groups, 0);
    for (size_t player = 0; player < m_players; ++player) {
        if (group[player] != kOut) ++size[group[player]];
    }
    // Arrows between groups: out of a group that scored, into the group
    // that conceded.
    std::vector<bool> scored(groups, false);
    std::vector<bool> conceded(groups, false);
    for (const SPairResults& pair : m_pairs) {
        const size_t a = group[pair.first];
        const size_t b = group[pair.second];
        if (pair.games <= 0 || a == kOut || b == kOut || a == b) continue;
        if (pair.points > 0) scored[a] = conceded[b] = true;
        if (pair.points < pair.games) scored[b] = conceded[a] = true;
    }
    bool peeled = false;
    for (size_t player = 0; player < m_players && groups > 1; ++player) {
        const size_t g = group[player];
        if (g == kOut || scored[g] == conceded[g]) continue;
        m_in[player] = false;
        peeled = true;
        if (scored[g]) {
            m_reasons[player] =
                m_wonAll[player] ? EUnratable::kWonAll : EUnratable::kWonAgainstRest;
        } else {
            m_reasons[player] =
                m_lostAll[player] ? EUnratable::kLostAll : EUnratable::kLostAgainstRest;
        }
    }
    if (peeled) return true;
    // Only groups without games between them are left (or one group): the
    // largest is rated, the first of equal ones; a lone player, who has no
    // game left, is not.
    size_t kept = kOut;
    for (size_t g = 0; g < groups; ++g) {
        if (size[g] >= 2 && (kept == kOut || size[g] > size[kept])) kept = g;
    }
    for (size_t player = 0; player < m_players; ++player) {
        if (group[player] == kOut || group[player] == kept) continue;
        m_in[player] = false;
        m_reasons[player] = EUnratable::kNotLinked;
    }
    return false;
}

size_t CRatableGroups::FindGroups(std::vector<size_t>& group) const {
    // Tarjan's strongly connected components, without recursion. The groups
    // are numbered in the order they are completed.
    const size_t n = m_players;
    std::vector<std::vector<size_t>> arrows(n);
    for (const SPairResults& pair : m_pairs) {
        if (pair.games <= 0 || !m_in[pair.first] || !m_in[pair.second]) continue;
        if (pair.points > 0) arrows[pair.first].push_back(pair.second);
        if (pair.points < pair.games) arrows[pair.second].push_back(pair.first);
    }
    group.assign(n, kOut);
    std::vector<size_t> index(n, kOut);
    std::vector<size_t> low(n, 0);
    std::vector<bool> onStack(n, false);
    std::vector<size_t> stack;
    std::vector<std::pair<size_t, size_t>> frames;  // player, next arrow
    size_t counter = 0;
    size_t groups = 0;
    for (size_t root = 0; root < n; ++root) {
        if (!m_in[root] || index[root] != kOut) continue;
        auto enter = [&](size_t player) {
            index[player] = low[player] = counter++;
            stack.push_back(player);
            onStack[player] = true;
            frames.emplace_back(player, 0);
        };
        enter(root);
        while (!frames.empty()) {
            auto& [player, next] = frames.back();
            if (next < arrows[player].size()) {
                const size_t other = arrows[player][next++];
                if (index[other] == kOut) {
                    enter(other);
                } else if (onStack[other]) {
                    low[player] = std::min(low[player], index[other]);
                }
                continue;
            }
            const size_t done = player;
            if (low[done] == index[done]) {
                size_t member = kOut;
                do {
                    member = stack.back();
                    stack.pop_back();
                    onStack[member] = false;
                    group[member] = groups;
                } while (member != done);
                ++groups;
            }
            frames.pop_back();
            if (!frames.empty()) {
                const size_t parent = frames.back().first;
                low[parent] = std::min(low[parent], low[done]);
            }
        }
    }
    return groups;
}
