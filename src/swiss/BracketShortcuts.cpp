// The bracket's part in the search's shortcuts (see BracketSearch.cpp):
// the compatibility graph and its perfect matching, the pairs the search
// is likely to take, and a received floater who was floated on again.
#include <algorithm>

#include "swiss/Bracket.h"
#include "swiss/PairingSearch.h"
#include "tourney/Tourney.h"

bool CBracket::PrepareMatching() {
    // The compatibility of two entries depends only on their players, the
    // colour mode and the games, so the rows of entries whose players are
    // where they were last time are kept; usually only the floaters at the
    // end of the bracket have changed.
    const uint64_t generation = pSearch->MeetingsGeneration();
    size_t keep = 0;
    if (generation == m_graphGeneration && nColourMode == m_graphMode) {
        const size_t common = std::min(m_graphPlayers.size(), Entries.size());
        while (keep < common && m_graphPlayers[keep] == Entries[keep].nPlayer) ++keep;
    }
    m_matching.Resize(keep, Entries.size());
    const bool coloursMatter = Tourney().SubRounds() <= 1;
    for (size_t b = keep; b < Entries.size(); ++b) {
        const BracketEntry& other = Entries[b];
        for (size_t a = 0; a < b; ++a) {
            if (coloursMatter && !ColoursAllow(Entries[a].nColour, other.nColour)) continue;
            if (!HaveMet(Entries[a].nPlayer, other.nPlayer)) m_matching.Connect(a, b);
        }
    }
    m_graphGeneration = generation;
    m_graphMode = nColourMode;
    m_graphPlayers.resize(Entries.size());
    for (size_t index = 0; index < Entries.size(); ++index) {
        m_graphPlayers[index] = Entries[index].nPlayer;
    }
    // Absent and paired entries keep their edges but take no part.
    std::vector<bool> active(Entries.size());
    for (size_t index = 0; index < Entries.size(); ++index) active[index] = IsUnpaired(index);
    return m_matching.Start(active, FirstChoices(active));
}

// The pairs PairWithin takes when its first choices work out: each received
// floater with the first player who fits, then top against middle with the
// next candidates in cyclic order.
std::vector<std::pair<size_t, size_t>> CBracket::FirstChoices(std::vector<bool> open) const {
    std::vector<std::pair<size_t, size_t>> pairs;
    for (size_t e : m_floaterEntries) {
        if (e == kNone || !open[e]) continue;
        for (size_t c = 0; c < open.size(); ++c) {
            if (c != e && open[c] && m_matching.Adjacent(e, c)) {
                pairs.emplace_back(e, c);
                open[e] = open[c] = false;
                break;
            }
        }
    }
    // The open entries in index order; the first is the top player, the
    // one half-way down the middle.
    std::vector<size_t> rest;
    for (size_t c = 0; c < open.size(); ++c) {
        if (open[c]) rest.push_back(c);
    }
    while (rest.size() >= 2) {
        const size_t a = rest.front();
        const size_t half = rest.size() / 2;
        size_t found = 0;
        for (size_t step = 0; step + 1 < rest.size() && found == 0; ++step) {
            const size_t position = 1 + (half - 1 + step) % (rest.size() - 1);
            if (m_matching.Adjacent(a, rest[position])) found = position;
        }
        if (found != 0) {
            pairs.emplace_back(a, rest[found]);
            rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(found));
        }
        rest.erase(rest.begin());
    }
    return pairs;
}

// A received floater who has been floated on again is absent here, and
// nobody can pair with him: PairWithin fails when it comes to him with four
// or more players still to pair. Each floater before him takes at most one
// pair, so that is certain when enough players are left.
bool CBracket::FloatedOnAgainBlocks() const {
    for (size_t j = 0; j < m_floaterEntries.size(); ++j) {
        const size_t e = m_floaterEntries[j];
        if (e != kNone && Entries[e].bAbsent && Entries[e].nPartner < 0)
            return int64_t{nPlayersToBePaired} - 2 * static_cast<int64_t>(j) >= 4;
    }
    return false;
}

// PairWithin succeeds only with a pairing of every player left to pair,
// so a pair after which none is left is not followed up: the subtree it
// opens holds nothing to find. The first pairing in the order of trial
// stays the one found.
bool CBracket::FollowsUp(size_t a, size_t b) { return m_matching.Take(a, b); }
