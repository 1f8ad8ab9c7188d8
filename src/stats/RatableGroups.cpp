/*
 * Builds a directed graph of who scored against whom and derives each player's reason from it. The
 * constructor does all the work: it stores the arrows in both directions, splits the players into
 * strongly connected components, picks the one to rate, then walks the graph from it both ways to
 * place the others. FindComponents and Reached read the arrow lists, so these must be complete
 * before either runs.
 */
#include "stats/RatableGroups.h"

#include <algorithm>

namespace {

// Stands for "none": no component, not yet visited, or no group to rate.
constexpr size_t kOut = static_cast<size_t>(-1);

}  // namespace

CRatableGroups::CRatableGroups(size_t players, const std::vector<SPairResults>& pairs)
    : m_players(players),
      m_arrows(players),
      m_backward(players),
      m_reasons(players, EUnratable::kNoGames) {
    std::vector<bool> played(players, false);
    std::vector<bool> wonAll(players, true);
    std::vector<bool> lostAll(players, true);
    for (const SPairResults& pair : pairs) {
        if (pair.games <= 0) continue;
        played[pair.first] = played[pair.second] = true;
        // Both this test and the next hold unless one side took every point. Half a point from two
        // games gives arrows both ways and clears all four flags; 2 from 2 gives a single arrow.
        if (pair.points > 0) {
            m_arrows[pair.first].push_back(pair.second);
            m_backward[pair.second].push_back(pair.first);
            lostAll[pair.first] = wonAll[pair.second] = false;
        }
        if (pair.points < pair.games) {
            m_arrows[pair.second].push_back(pair.first);
            m_backward[pair.first].push_back(pair.second);
            wonAll[pair.first] = lostAll[pair.second] = false;
        }
    }
    std::vector<size_t> component;
    const size_t components = FindComponents(component);
    std::vector<size_t> size(components, 0);
    std::vector<size_t> first(components, kOut);
    for (size_t player = 0; player < players; ++player) {
        if (component[player] == kOut) continue;
        // Players are visited in ascending order, so the one who finds the size at 0 has the
        // lowest index of the component.
        if (size[component[player]]++ == 0) first[component[player]] = player;
    }
    size_t rated = kOut;
    for (size_t c = 0; c < components; ++c) {
        if (size[c] < 2) continue;
        // Components are numbered in the order the search finishes them, not by player, so a tie
        // in size needs the first player to decide.
        if (rated == kOut || size[c] > size[rated] ||
            (size[c] == size[rated] && first[c] < first[rated])) {
            rated = c;
        }
    }
    std::vector<bool> behind(players, false);  // reached from the rated players
    std::vector<bool> ahead(players, false);   // reaching them
    if (rated != kOut) {
        behind = Reached(component, rated, false);
        ahead = Reached(component, rated, true);
    }
    for (size_t player = 0; player < players; ++player) {
        // wonAll and lostAll are still true for someone without games, so he must keep kNoGames
        // before they are looked at.
        if (!played[player]) continue;
        if (rated != kOut && component[player] == rated) {
            // The order of the tests matters: a player who won every game may also be ahead of the
            // rated ones, and gets the more specific reason.
            m_reasons[player] = EUnratable::kNone;
        } else if (wonAll[player]) {
            m_reasons[player] = EUnratable::kWonAll;
        } else if (lostAll[player]) {
            m_reasons[player] = EUnratable::kLostAll;
        } else if (ahead[player]) {
            m_reasons[player] = EUnratable::kAheadOfRated;
        } else if (behind[player]) {
            m_reasons[player] = EUnratable::kBehindRated;
        } else {
            m_reasons[player] = EUnratable::kNotLinked;
        }
    }
}

std::vector<bool> CRatableGroups::Reached(const std::vector<size_t>& component, size_t from,
                                          bool backwards) const {
    const std::vector<std::vector<size_t>>& arrows = backwards ? m_backward : m_arrows;
    std::vector<bool> reached(m_players, false);
    std::vector<size_t> queue;
    for (size_t player = 0; player < m_players; ++player) {
        if (component[player] == from) {
            reached[player] = true;
            queue.push_back(player);
        }
    }
    // Taken from the back, so the walk is depth first; the order does not affect the resulting
    // set.
    while (!queue.empty()) {
        const size_t player = queue.back();
        queue.pop_back();
        for (size_t other : arrows[player]) {
            if (!reached[other]) {
                reached[other] = true;
                queue.push_back(other);
            }
        }
    }
    return reached;
}

size_t CRatableGroups::FindComponents(std::vector<size_t>& component) const {
    // Tarjan's strongly connected components, without recursion.
    const size_t n = m_players;
    component.assign(n, kOut);
    std::vector<size_t> index(n, kOut);
    std::vector<size_t> low(n, 0);
    std::vector<bool> onStack(n, false);
    std::vector<size_t> stack;
    std::vector<std::pair<size_t, size_t>> frames;  // player, next arrow
    size_t counter = 0;
    size_t components = 0;
    auto enter = [&](size_t player) {
        index[player] = low[player] = counter++;
        stack.push_back(player);
        onStack[player] = true;
        frames.emplace_back(player, 0);
    };
    for (size_t root = 0; root < n; ++root) {
        // Players without an arrow either way keep kOut and form no component of their own.
        if (m_arrows[root].empty() && m_backward[root].empty()) continue;
        if (index[root] != kOut) continue;
        enter(root);
        while (!frames.empty()) {
            const size_t player = frames.back().first;
            const size_t next = frames.back().second;
            if (next < m_arrows[player].size()) {
                // The position moves on before enter is called, because enter appends to frames
                // and may relocate them; on return the player resumes at his next arrow.
                ++frames.back().second;
                const size_t other = m_arrows[player][next];
                if (index[other] == kOut) {
                    enter(other);
                } else if (onStack[other]) {
                    // A visited player no longer on the stack belongs to a finished component and
                    // must not lower this value.
                    low[player] = std::min(low[player], index[other]);
                }
                continue;
            }
            // Nothing below reaches an earlier player, so this one and all above him on the stack
            // form a component.
            if (low[player] == index[player]) {
                size_t member = kOut;
                do {
                    member = stack.back();
                    stack.pop_back();
                    onStack[member] = false;
                    component[member] = components;
                } while (member != player);
                ++components;
            }
            frames.pop_back();
            if (!frames.empty()) {
                const size_t parent = frames.back().first;
                // Hands the result up to the parent, as the return of a recursive call would.
                low[parent] = std::min(low[parent], low[player]);
            }
        }
    }
    return components;
}
