/*
 * Sums up a tourney's games by player and by kind of ending, and words the sums for display. The
 * constructor makes one entry per player before it passes the games to Count, which finds the
 * entries by player number. Averages without any data are -1, which Figure turns into "-". Pairs
 * works apart from these sums: it has the SPRT evaluate the tourney on each call, so it shows the
 * games as they stand then, while the sums stay as they were when the object was built.
 */
#include "tourney/TourneyStats.h"

#include <algorithm>
#include <cmath>

#include "base/TextUtil.h"
#include "tourney/Tourney.h"

namespace {

// With kBoth the game is charged to White and to Black alike.
bool Charged(EGameSide charged, bool white) {
    return charged == EGameSide::kBoth ||
           charged == (white ? EGameSide::kWhite : EGameSide::kBlack);
}

// The same pairs from the other side.
CPairCounts Mirrored(const CPairCounts& pairs) {
    // A pair is worth 4 half points, so h for one side is 4 - h for the other, and reversing the
    // array swaps the sides: 1, 0, 2, 1, 0 becomes 0, 1, 2, 0, 1.
    CPairCounts mirrored = pairs;
    std::reverse(mirrored.begin(), mirrored.end());
    return mirrored;
}

std::string Figure(double value, const char* format) {
    // Any negative value stands for "not known"; real figures here are zero or more.
    return value < 0 ? std::string("-") : FormatText(format, value);
}

std::string NameOf(const CTourney& tourney, uint32_t number) {
    const CPlayer* player = tourney.FindPlayer(number);
    return player != nullptr ? player->Name : std::string("?");
}

}  // namespace

double SPlayerStats::ScorePercent() const {
    if (Decided() == 0) return -1;
    // A win counts 2 and a draw 1 out of 2 per game: 2 wins, 1 draw and 1 loss give 100 * 5 / 8 =
    // 62.5.
    return 100.0 * (2.0 * wins + draws) / (2.0 * Decided());
}

double SPlayerStats::AverageMoves() const {
    // Two plies make a move, so one game of 83 plies averages 41.5.
    return gamesWithPlies == 0 ? -1 : static_cast<double>(plies) / 2.0 / gamesWithPlies;
}

double SPlayerStats::AverageSeconds() const {
    return gamesWithSeconds == 0 ? -1 : static_cast<double>(seconds) / gamesWithSeconds;
}

std::string SPlayerStats::ScoreText() const { return Figure(ScorePercent(), "%.1f%%"); }

std::string SPlayerStats::MovesText() const { return Figure(AverageMoves(), "%.1f"); }

std::string SPlayerStats::SecondsText() const {
    // std::round takes halves away from zero, so 18.5 shows as 19, where "%.0f" alone would
    // usually give 18. The -1 for unknown passes through unchanged.
    return Figure(std::round(AverageSeconds()), "%.0f");
}

CTourneyStats::CTourneyStats(const CTourney& tourney) {
    for (const CPlayer& player : tourney.Players()) {
        SPlayerStats stats;
        stats.player = player.Number;
        stats.name = player.Name;
        m_players.push_back(stats);
    }
    for (const CGame& game : tourney.Games()) Count(game);
}

void CTourneyStats::Count(const CGame& game) {
    ++m_games;
    // Games not READY count towards m_games only.
    if (!game.IsReady()) return;
    ++m_readyGames;
    const SGameEnd& end = game.End;
    ++m_endCounts[static_cast<size_t>(end.kind)];
    if (end.kind == EGameEnd::kOther) m_otherEnds.push_back({game.Number, game.Result, end.text});
    // Only games played on the board tell how long a game takes.
    const bool played = end.kind != EGameEnd::kNotPlayed && end.kind != EGameEnd::kCluster;
    for (const bool white : {true, false}) {
        const uint32_t number = white ? game.White : game.Black;
        // Entries lie at number - 1, which relies on the tourney listing its players in number
        // order from 1. A number outside the list is skipped, while the other side of the game
        // still counts.
        if (number < 1 || number > m_players.size()) continue;
        SPlayerStats& stats = m_players[number - 1];
        ++stats.games;
        const uint32_t quarters = game.ScoreOf(number);
        // Scores are in quarter points: 4 a win, 2 a draw, 0 a loss. Without this condition a game
        // with an open result could slip in as a loss through a score of 0.
        if (game.IsDecided() || game.Result == kResultBothLose) {
            stats.wins += quarters == 4;
            stats.draws += quarters == 2;
            stats.losses += quarters == 0;
        }
        if (IsOpenResult(game.Result)) ++stats.unknown;
        if (game.OpeningMissed) ++stats.missedOpenings;
        if (Charged(end.charged, white)) {
            stats.timeLosses += end.kind == EGameEnd::kTime;
            stats.illegalMoves += end.kind == EGameEnd::kIllegalMove;
            stats.crashes += end.kind == EGameEnd::kCrash;
        }
        if (played && end.plies > 0) {
            stats.plies += end.plies;
            ++stats.gamesWithPlies;
        }
        // Zero seconds is a known length, while zero plies above is not.
        if (played && end.seconds >= 0) {
            stats.seconds += end.seconds;
            ++stats.gamesWithSeconds;
        }
    }
}

SPairFigures CTourneyStats::Pairs(const CTourney& tourney, uint32_t player) const {
    SPairFigures figures;
    const CTourneySprt& sprt = tourney.Sprt();
    SSprtStatus status = sprt.Evaluate(tourney.SprtSubject());
    // Evaluate fills the pairs even while the test is off, so only the tourney's type and schedule
    // decide whether they can be shown.
    if (status.refusal != nullptr || !status.pentanomial) return figures;
    const bool gauntlet = tourney.Type() == kTypeGauntlet;
    if (player == 0 || player == status.tested) {
        figures.side = NameOf(tourney, status.tested);
        figures.against =
            gauntlet ? std::string("the gauntlet's opponents") : NameOf(tourney, status.opponent);
        figures.pairs = status.pairs;
    } else if (gauntlet || player == status.opponent) {
        // The first evaluation holds the pairs against all opponents, so a gauntlet needs a second
        // one limited to this player. In a match the first already covers just the two players.
        if (gauntlet) status = sprt.Evaluate(tourney.SprtSubject(), player);
        figures.side = NameOf(tourney, player);
        figures.against = NameOf(tourney, status.tested);
        figures.pairs = Mirrored(status.pairs);
    } else {
        return figures;
    }
    figures.shown = true;
    return figures;
}

std::string CTourneyStats::PairCountsText(const CPairCounts& pairs) {
    // The index is the side's half points in the pair, so a draw twice and a win with a loss share
    // entry 2. The names must match CPairCounts in number and order.
    static const char* const kNames[] = {"LL", "LD", "DD/WL", "WD", "WW"};
    std::string text;
    for (size_t k = 0; k < pairs.size(); ++k) {
        text += (k == 0 ? "" : ", ") + std::string(kNames[k]) + " " + std::to_string(pairs[k]);
    }
    return text;
}

std::string CTourneyStats::EndCountsText() const {
    std::string text;
    // The remainder turns the last step into kind 0, so the loop visits 1, 2 and so on, then 0.
    for (int kind = 1; kind <= kGameEndKinds; ++kind) {
        // Games of older files, whose end is not known, come last.
        const EGameEnd end = static_cast<EGameEnd>(kind % kGameEndKinds);
        const uint32_t count = EndCount(end);
        if (count == 0) continue;
        text += (text.empty() ? "" : ", ") + std::string(GameEndName(end)) + " " +
                std::to_string(count);
    }
    return text.empty() ? "none" : text;
}

std::string CTourneyStats::UntoldEndsText() const {
    constexpr size_t kNamed = 10;
    std::vector<uint32_t> numbers;
    for (const SOtherEnd& other : m_otherEnds) {
        if (other.text.empty()) numbers.push_back(other.number);
    }
    if (numbers.empty()) return std::string();
    std::string list;
    const size_t named = std::min(numbers.size(), kNamed);
    for (size_t k = 0; k < named; ++k) {
        // " and " comes before the last number only when every number is named. With 12 games the
        // ten named ones are parted by commas and " and 2 more" follows.
        const char* separator = k == 0 ? "" : k + 1 == numbers.size() ? " and " : ", ";
        list += separator + std::to_string(numbers[k]);
    }
    if (numbers.size() > named) list += " and " + std::to_string(numbers.size() - named) + " more";
    return std::string(numbers.size() == 1 ? "Game " : "Games ") + list +
           " ended otherwise, without a reason from the GUI.";
}
