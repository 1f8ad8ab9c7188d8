/*
 * Takes one pass over the tourney's games in the constructor and keeps three things from it: a
 * list of the counted games, a win, draw and loss record for each player, and the input of the
 * rating fit. Fit has to run before RatingOf and ListOrder, which read its ratings, while
 * RecordOf, Between and OpponentsOf work from the counted games alone. Player numbers start at 1
 * but the records and the fit are indexed from 0, so the code subtracts 1 whenever it goes from
 * one to the other.
 */
#include "tourney/TourneyRatings.h"

#include <algorithm>

#include "tourney/Tourney.h"

namespace {

// The counts of one game from player's side.
SResultCounts CountFor(uint32_t player, uint32_t white, int32_t result) {
    if (result == kResultDraw) return {0, 1, 0};
    const bool whiteWon = result == kResultWhiteWins;
    // The player wins when both tests agree: White with a white win, or Black (false) with no
    // white win (false). If they differ, it is a loss.
    return (player == white) == whiteWon ? SResultCounts{1, 0, 0} : SResultCounts{0, 0, 1};
}

void Add(SResultCounts& sum, const SResultCounts& counts) {
    sum.wins += counts.wins;
    sum.draws += counts.draws;
    sum.losses += counts.losses;
}

}  // namespace

CTourneyRatings::CTourneyRatings(const CTourney& tourney)
    : m_players(static_cast<uint32_t>(tourney.Players().size())),
      m_records(m_players),
      m_fit(m_players) {
    for (const CGame& game : tourney.Games()) {
        const bool real = game.Result == kResultWhiteWins || game.Result == kResultBlackWins ||
                          game.Result == kResultDraw;
        // A game of a player against himself would put a win and a loss into the same record.
        if (!game.IsReady() || !real || game.White == game.Black) continue;
        // The bounds guard the subtractions below: number 0 would wrap round to a huge index.
        if (game.White < 1 || game.White > m_players || game.Black < 1 || game.Black > m_players)
            continue;
        m_games.push_back({game.White, game.Black, game.Result});
        Add(m_records[game.White - 1], CountFor(game.White, game.White, game.Result));
        Add(m_records[game.Black - 1], CountFor(game.Black, game.White, game.Result));
        const double whiteScore = game.Result == kResultWhiteWins ? 1.0
                                  : game.Result == kResultDraw    ? 0.5
                                                                  : 0.0;
        m_fit.AddGame(game.White - 1, game.Black - 1, whiteScore);
    }
}

bool CTourneyRatings::Fit(uint32_t anchor, double anchorElo) {
    // Anchor 0 means no anchor; player 1 is index 0 of the fit.
    return m_fit.Fit(anchor == 0 ? CRatingFit::kNoAnchor : anchor - 1, anchorElo);
}

const SRating& CTourneyRatings::RatingOf(uint32_t player) const {
    return m_fit.Ratings()[player - 1];
}

std::vector<uint32_t> CTourneyRatings::ListOrder() const {
    std::vector<uint32_t> rated;
    std::vector<uint32_t> unratable;
    for (uint32_t number = 1; number <= m_players; ++number)
        (RatingOf(number).Rated() ? rated : unratable).push_back(number);
    // Both lists were filled by ascending number, and the stable sort keeps that order among equal
    // ratings.
    std::stable_sort(rated.begin(), rated.end(),
                     [this](uint32_t a, uint32_t b) { return RatingOf(a).elo > RatingOf(b).elo; });
    rated.insert(rated.end(), unratable.begin(), unratable.end());
    return rated;
}

SResultCounts CTourneyRatings::RecordOf(uint32_t player) const { return m_records[player - 1]; }

SResultCounts CTourneyRatings::Between(uint32_t player, uint32_t opponent) const {
    SResultCounts sum;
    for (const SCountedGame& game : m_games) {
        // Either colour matches, and the game's own White tells CountFor which side the player
        // had.
        if ((game.white == player && game.black == opponent) ||
            (game.white == opponent && game.black == player)) {
            Add(sum, CountFor(player, game.white, game.result));
        }
    }
    return sum;
}

std::vector<uint32_t> CTourneyRatings::OpponentsOf(uint32_t player) const {
    std::vector<uint32_t> opponents;
    for (const SCountedGame& game : m_games) {
        if (game.white == player) opponents.push_back(game.black);
        if (game.black == player) opponents.push_back(game.white);
    }
    // unique drops only neighbouring duplicates, hence the sort first: 3, 2, 3 becomes 2, 3, 3 and
    // then 2, 3.
    std::sort(opponents.begin(), opponents.end());
    opponents.erase(std::unique(opponents.begin(), opponents.end()), opponents.end());
    return opponents;
}
