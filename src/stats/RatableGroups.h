// Which players have a finite maximum-likelihood rating, and why the
// others have none.
//
// In the logistic model (a draw half a win for each side) the ratings of a
// set of players have a finite maximum exactly when, for every split of
// the set in two, each part scored at least half a point against the
// other: when the graph with an arrow from i to j whenever i scored
// against j is strongly connected. Adding a player to a strongly connected
// group keeps it so only when he is in its strongly connected component,
// so the largest set that can be rated is the largest component (of two
// players at least; of equal ones, the one with the first player). Those
// players are rated among themselves; every other player gets a reason:
// no games, every game won or lost, or where his component lies: ahead of
// the rated players (they scored no point against it, not even through
// others), behind them, or not linked with them by any chain of results.
#pragma once

#include <cstddef>
#include <vector>

#include "stats/PairResults.h"

// Why a player gets no rating.
enum class EUnratable {
    kNone = 0,      // rated
    kNoGames,       // no game with a result
    kWonAll,        // won every game
    kLostAll,       // lost every game
    kAheadOfRated,  // the rated players scored no point against him, even through others
    kBehindRated,   // he scored no point against the rated players, even through others
    kNotLinked,     // no chain of results links him with the rated players (or none is rated)
};

class CRatableGroups {
public:
    // pairs: the summed games of each pair of players (each pair once).
    CRatableGroups(size_t players, const std::vector<SPairResults>& pairs);
    virtual ~CRatableGroups() = default;

    // By player: kNone when rated.
    const std::vector<EUnratable>& Reasons() const { return m_reasons; }

private:
    // Strongly connected components of the players with games, by player
    // (others kOut); returns their number.
    size_t FindComponents(std::vector<size_t>& component) const;
    // The players reached from the members of component along the arrows.
    std::vector<bool> Reached(const std::vector<size_t>& component, size_t from,
                              bool backwards) const;

    size_t m_players;
    std::vector<std::vector<size_t>> m_arrows;    // by player: whom he scored against
    std::vector<std::vector<size_t>> m_backward;  // by player: who scored against him
    std::vector<EUnratable> m_reasons;
};
