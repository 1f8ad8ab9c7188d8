// What the Ratings command prints: the rating list of the tourney's
// players, and head-to-head lines of pairs of players.
//
// REQUIRES: the state lock is held for the object's whole life.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "stats/RatableGroups.h"
#include "tourney/TourneyRatings.h"

class CTourney;

class CRatingsReport {
public:
    explicit CRatingsReport(const CTourney& tourney);
    virtual ~CRatingsReport() = default;

    // The games with a result that the figures count.
    uint32_t Games() const { return m_ratings.Games(); }
    // The rated players by rating, then the unratable ones with the
    // reason; the scale: the players' mean at 0, or player anchor (a
    // number) at anchorElo. False, after a message, when the anchor has no
    // rating.
    bool PrintList(uint32_t anchor = 0, double anchorElo = 0);
    // One line per pair: games, wins, draws and losses of the first player,
    // score, Elo difference with its 95% error, LOS and draw ratio.
    void PrintHeadToHead(const std::vector<std::pair<uint32_t, uint32_t>>& pairs) const;
    // The pairs of player with each opponent he met.
    std::vector<std::pair<uint32_t, uint32_t>> PairsOf(uint32_t player) const;

    // How a reason for having no rating reads.
    static const char* ReasonText(EUnratable reason);

private:
    std::string Name(uint32_t player) const;

    const CTourney& m_tourney;
    CTourneyRatings m_ratings;
};
