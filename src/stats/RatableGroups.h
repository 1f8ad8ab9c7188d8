// Which players have a finite maximum-likelihood rating, and why the
// others have none.
//
// In the logistic model (a draw half a win for each side) the ratings of a
// set of players have a finite maximum exactly when, for every split of
// the set in two, each part scored at least half a point against the
// other: when the graph with an arrow from i to j whenever i scored
// against j is strongly connected. The players are peeled until that
// holds: of the strongly connected groups, a group that scored against the
// rest but conceded nothing to it ("only won against the rest") has no
// finite rating, nor has a group that only lost; both are taken away and
// the rest is looked at again. When only groups without a game between
// them are left, the largest is rated and the others are not linked to it.
#pragma once

#include <cstddef>
#include <vector>

#include "stats/PairResults.h"

// Why a player gets no rating.
enum class EUnratable {
    kNone = 0,         // rated
    kNoGames,          // no game with a result
    kWonAll,           // won every game
    kLostAll,          // lost every game
    kWonAgainstRest,   // his group only won against the other players left
    kLostAgainstRest,  // his group only lost against the other players left
    kNotLinked,        // no games linking him with the rated players
};

class CRatableGroups {
public:
    // pairs: the summed games of each pair of players (each pair once).
    CRatableGroups(size_t players, const std::vector<SPairResults>& pairs);
    virtual ~CRatableGroups() = default;

    // By player: kNone when rated.
    const std::vector<EUnratable>& Reasons() const { return m_reasons; }

private:
    // Strongly connected groups of the players still in, by player (or
    // kOut), and their number.
    size_t FindGroups(std::vector<size_t>& group) const;
    // One round of peeling; false when nothing more changes.
    bool Peel();

    size_t m_players;
    const std::vector<SPairResults>& m_pairs;
    std::vector<bool> m_in;  // still a candidate
    std::vector<EUnratable> m_reasons;
    // By player: every game won, every game lost.
    std::vector<bool> m_wonAll;
    std::vector<bool> m_lostAll;
};
