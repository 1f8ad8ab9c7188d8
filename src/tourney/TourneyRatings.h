// The tourney's games as the statistics see them (stats/): every READY
// game with a real result, 1-0, 0-1 or a draw; UNKNOWN, UNFINISHED, 0-0 and
// unplayed games are left out. Players are named by their tourney numbers.
//
// REQUIRES: the state lock is held while the object is built; it keeps no
// reference to the tourney.
#pragma once

#include <cstdint>
#include <vector>

#include "stats/RatingFit.h"
#include "stats/ResultCounts.h"

class CTourney;

class CTourneyRatings {
public:
    explicit CTourneyRatings(const CTourney& tourney);
    virtual ~CTourneyRatings() = default;

    // The number of games counted.
    uint32_t Games() const { return static_cast<uint32_t>(m_games.size()); }
    // Fits the ratings: the players' mean at 0, or with anchor (a player
    // number) that player's rating at anchorElo. False, nobody rated, when
    // the anchor has no rating.
    bool Fit(uint32_t anchor = 0, double anchorElo = 0);
    // After Fit. REQUIRES: 1 <= player <= the number of players.
    const SRating& RatingOf(uint32_t player) const;
    // After Fit: the players (numbers) in the order of the rating list,
    // the rated ones by rating, highest first, then the others by number.
    std::vector<uint32_t> ListOrder() const;
    // Every counted game of the player, from his side. REQUIRES: as RatingOf.
    SResultCounts RecordOf(uint32_t player) const;
    // The counted games of player against opponent, from player's side.
    SResultCounts Between(uint32_t player, uint32_t opponent) const;
    // The players met in counted games, by number.
    std::vector<uint32_t> OpponentsOf(uint32_t player) const;

private:
    struct SCountedGame {
        uint32_t white;
        uint32_t black;
        int32_t result;
    };

    uint32_t m_players;
    std::vector<SCountedGame> m_games;
    std::vector<SResultCounts> m_records;  // by player number - 1
    CRatingFit m_fit;
};
