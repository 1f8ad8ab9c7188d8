/*
 * Lays out the rating list and the head-to-head lines as plain text in columns of fixed width.
 * PrintList() fits the ratings first and then reads order, ratings and records from m_ratings;
 * PrintHeadToHead() needs no fit, as it works from the counts between two players. Both measure
 * the names before writing the heading, gather the whole text and print it at once. PairsOf()
 * supplies pairs in the form PrintHeadToHead() takes.
 */
#include "tables/RatingsReport.h"

#include <algorithm>

#include "base/TextUtil.h"
#include "io/Output.h"
#include "stats/HeadToHead.h"
#include "tables/EloFormat.h"
#include "tourney/Tourney.h"

namespace {

// "55.6%", or "-" without games.
std::string ScoreText(const SResultCounts& counts) {
    if (counts.Games() == 0) return "-";
    // Half points are set against two per game: 10 half points in 9 games give 10 / 18, or 55.6%.
    // The 2.0 keeps the division from being done in integers.
    return FormatPercent(counts.HalfPoints() / (2.0 * counts.Games()));
}

std::string DrawsText(const SResultCounts& counts) {
    if (counts.Games() == 0) return "-";
    return FormatPercent(static_cast<double>(counts.draws) / counts.Games());
}

}  // namespace

// Nothing is fitted here. Games(), PairsOf() and PrintHeadToHead() can be used right away, and
// PrintList() does its own fit.
CRatingsReport::CRatingsReport(const CTourney& tourney) : m_tourney(tourney), m_ratings(tourney) {}

// The report page puts these texts into its HTML unescaped, so they must stay free of markup
// characters. The return after the switch covers a value outside the enumerators.
const char* CRatingsReport::ReasonText(EUnratable reason) {
    switch (reason) {
        case EUnratable::kNone:
            return "";
        case EUnratable::kNoGames:
            return "no games";
        case EUnratable::kWonAll:
            return "won every game";
        case EUnratable::kLostAll:
            return "lost every game";
        case EUnratable::kAheadOfRated:
            return "the rated players scored no point against him, even through others";
        case EUnratable::kBehindRated:
            return "he scored no point against the rated players, even through others";
        case EUnratable::kNotLinked:
            return "no results link him with rated players";
    }
    return "";
}

std::string CRatingsReport::Name(uint32_t player) const {
    const CPlayer* found = m_tourney.FindPlayer(player);
    return found != nullptr ? found->Name : std::string("?");
}

bool CRatingsReport::PrintList(uint32_t anchor, double anchorElo) {
    // Comes before the reads of order and ratings below. When it fails, the anchor's own entry
    // still gives the reason for the message.
    if (!m_ratings.Fit(anchor, anchorElo)) {
        g_pOutput->Printf("%s has no rating and can't fix the scale: %s.\n", Name(anchor).c_str(),
                          ReasonText(m_ratings.RatingOf(anchor).reason));
        return false;
    }
    const std::vector<uint32_t> order = m_ratings.ListOrder();
    // 4 is the length of the heading "Name", so the column is never narrower than its title.
    size_t width = 4;
    for (uint32_t number : order) width = std::max(width, Name(number).size());
    // The star in the printf format takes an int, not a size_t.
    const int nameWidth = static_cast<int>(width);
    std::string text = FormatText("Ratings from %u games, ", Games());
    text += anchor == 0 ? std::string("the players' mean at 0:\n")
                        : Name(anchor) + " at " + FormatElo(anchorElo) + ":\n";
    text += FormatText("%4s %-*s %6s %5s %6s %6s %6s\n", "Rank", nameWidth, "Name", "Elo", "+/-",
                       "Games", "Score", "Draws");
    uint32_t rank = 0;
    for (uint32_t number : order) {
        const SRating& rating = m_ratings.RatingOf(number);
        const SResultCounts record = m_ratings.RecordOf(number);
        // An unrated player gets a blank rank and doesn't move the counter, with the reason after
        // the last column. The widths repeat those of the heading and of the rated line, so change
        // the three together.
        if (!rating.Rated()) {
            text += FormatText("%4s %-*s %6s %5s %6u %6s %6s  %s\n", "", nameWidth,
                               Name(number).c_str(), "-", "-", record.Games(),
                               ScoreText(record).c_str(), DrawsText(record).c_str(),
                               ReasonText(rating.reason));
            continue;
        }
        // With the mean at 0 a rating is a distance from that mean and carries a sign; on an
        // anchored scale it is a plain level.
        const std::string elo = anchor == 0 ? FormatSignedElo(rating.elo) : FormatElo(rating.elo);
        text += FormatText("%4u %-*s %6s %5s %6u %6s %6s\n", ++rank, nameWidth,
                           Name(number).c_str(), elo.c_str(), FormatElo(rating.error).c_str(),
                           record.Games(), ScoreText(record).c_str(), DrawsText(record).c_str());
    }
    text += m_tourney.MissedOpeningsNote();
    // One call, so that no runner message lands inside the list.
    g_pOutput->Print(text);
    return true;
}

void CRatingsReport::PrintHeadToHead(
    const std::vector<std::pair<uint32_t, uint32_t>>& pairs) const {
    std::vector<std::string> labels;
    // 12 is the length of "Head to head". The labels are made in a first pass because the heading
    // needs the final width; labels[k] belongs to pairs[k].
    size_t width = 12;
    for (const auto& [first, second] : pairs) {
        labels.push_back(Name(first) + " - " + Name(second));
        width = std::max(width, labels.back().size());
    }
    const int labelWidth = static_cast<int>(width);
    std::string text =
        FormatText("%-*s %6s %5s %5s %5s %7s %8s %7s %7s %7s\n", labelWidth, "Head to head",
                   "Games", "W", "D", "L", "Score", "Elo", "+/-", "LOS", "Draws");
    for (size_t k = 0; k < pairs.size(); ++k) {
        const SResultCounts counts = m_ratings.Between(pairs[k].first, pairs[k].second);
        const CHeadToHead figures(counts);
        std::string elo = "-";
        std::string error = "-";
        std::string los = "-";
        // The figures can fail separately. Without an Elo difference both Elo columns stay "-", a
        // difference without a usable error shows "inf", and LOS needs just one game.
        if (figures.HasEloDifference()) {
            elo = FormatSignedEloTenths(figures.EloDifference());
            error = figures.HasEloError() ? FormatEloTenths(figures.EloError()) : "inf";
        }
        if (counts.Games() > 0) los = FormatPercent(figures.Los());
        text += FormatText("%-*s %6u %5u %5u %5u %7s %8s %7s %7s %7s\n", labelWidth,
                           labels[k].c_str(), counts.Games(), counts.wins, counts.draws,
                           counts.losses, ScoreText(counts).c_str(), elo.c_str(), error.c_str(),
                           los.c_str(), DrawsText(counts).c_str());
    }
    g_pOutput->Print(text);
}

// The player comes first in each pair, so the lines read from his side. Without opponents the list
// is empty, which CmdRatings() tests before printing a named player's lines.
std::vector<std::pair<uint32_t, uint32_t>> CRatingsReport::PairsOf(uint32_t player) const {
    std::vector<std::pair<uint32_t, uint32_t>> pairs;
    for (uint32_t opponent : m_ratings.OpponentsOf(player)) pairs.emplace_back(player, opponent);
    return pairs;
}
