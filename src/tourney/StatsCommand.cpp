// The Stats command: how the tourney's games ended, per player and in all.
#include <algorithm>

#include "base/ArgList.h"
#include "base/Format.h"
#include "base/TextUtil.h"
#include "io/Output.h"
#include "tourney/Tourney.h"
#include "tourney/TourneyCommands.h"
#include "tourney/TourneyStats.h"

namespace {

// Names are cut as the tables cut them.
constexpr uint32_t kLongestName = 20;

// The widths here and in Row have to agree column by column, or the figures slide out from under
// their headings. The star takes nameWidth, and the minus sets the names to the left.
std::string Header(int nameWidth) {
    return FormatText("%-*s %5s %4s %4s %4s %6s %5s %8s %6s %8s %8s %6s %8s\n", nameWidth, "Player",
                      "Games", "W", "D", "L", "Score", "Time", "Illegal", "Crash", "UNKNOWN",
                      "Opening", "Moves", "Seconds");
}

// Cutting the name is what keeps the columns in line, because the format pads a short text to the
// width but doesn't shorten a long one. With nameWidth 20, a name of 25 letters would push the
// rest of its row 5 places to the right.
std::string Row(const SPlayerStats& stats, int nameWidth) {
    return FormatText("%-*s %5u %4u %4u %4u %6s %5u %8u %6u %8u %8u %6s %8s\n", nameWidth,
                      stats.name.substr(0, kLongestName).c_str(), stats.games, stats.wins,
                      stats.draws, stats.losses, stats.ScoreText().c_str(), stats.timeLosses,
                      stats.illegalMoves, stats.crashes, stats.unknown, stats.missedOpenings,
                      stats.MovesText().c_str(), stats.SecondsText().c_str());
}

const char* const kLegend =
    "Time: lost on time. Illegal: illegal moves and forfeits. Crash: the engine crashed\n"
    "or exited. UNKNOWN: no result. Opening: not started from its opening. Moves and\n"
    "Seconds: the average game played.\n";

std::string PairsLine(const SPairFigures& figures) {
    // Figures not to be shown give an empty string, so callers append the line without asking.
    if (!figures.shown) return std::string();
    return "Game pairs with the colours reversed, " + figures.side + " against " + figures.against +
           ": " + CTourneyStats::PairCountsText(figures.pairs) + ".\n";
}

// "Lost on time: games 4 (Black wins on time), 9 (...)." for the player's
// games of kind charged to him; empty when there are none.
std::string ChargedGames(const CTourney& tourney, uint32_t player, EGameEnd kind,
                         const char* heading) {
    std::string list;
    size_t count = 0;
    for (const CGame& game : tourney.Games()) {
        if (!game.IsReady() || game.End.kind != kind) continue;
        const EGameSide side = game.White == player   ? EGameSide::kWhite
                               : game.Black == player ? EGameSide::kBlack
                                                      : EGameSide::kNone;
        // The side is tested for kNone first, because a game charged to nobody could carry kNone
        // as well and would then match a player who was not in it. A game charged to both counts
        // for either player.
        if (side == EGameSide::kNone ||
            (game.End.charged != side && game.End.charged != EGameSide::kBoth)) {
            continue;
        }
        list += (list.empty() ? "" : ", ") + std::to_string(game.Number);
        if (!game.End.text.empty()) list += " (" + game.End.text + ")";
        ++count;
    }
    if (count == 0) return std::string();
    return std::string(heading) + (count == 1 ? ": game " : ": games ") + list + ".\n";
}

// The player's games without a result.
std::string OpenGames(const CTourney& tourney, uint32_t player) {
    std::string list;
    size_t count = 0;
    for (const CGame& game : tourney.Games()) {
        // Both players of an open game list it, whomever its end was charged to. The entry gives
        // the kind of end, not the game's own end text as ChargedGames does.
        if (!game.IsOpen() || (game.White != player && game.Black != player)) continue;
        list += (list.empty() ? "" : ", ") + std::to_string(game.Number) + " (" +
                GameEndName(game.End.kind) + ")";
        ++count;
    }
    if (count == 0) return std::string();
    return std::string("Without a result: ") + (count == 1 ? "game " : "games ") + list + ".\n";
}

void ShowAll(const CTourney& tourney, const CTourneyStats& stats) {
    // At least 6, the length of the heading "Player", and at most 20, where Row cuts the names:
    // longest names of 3, 12 and 25 letters give widths of 6, 12 and 20.
    const int width = static_cast<int>(std::max<uint32_t>(6, tourney.LongestNameLength(20)));
    std::string text = FormatText("Games: %u of %u READY.\n", stats.ReadyGames(), stats.Games());
    text += "How they ended: " + stats.EndCountsText() + ".\n";
    text += Header(width);
    for (const SPlayerStats& player : stats.Players()) text += Row(player, width);
    text += kLegend;
    text += PairsLine(stats.Pairs(tourney));
    for (const auto& other : stats.OtherEnds()) {
        if (other.text.empty()) continue;
        text += FormatText("Game %u ended otherwise: \"%s\" (%s).\n", other.number,
                           other.text.c_str(), Trim(FormatResult(other.result)).c_str());
    }
    const std::string untold = stats.UntoldEndsText();
    if (!untold.empty()) text += untold + "\n";
    text += tourney.MissedOpeningsNote();
    g_pOutput->Print(text);
}

void ShowPlayer(const CTourney& tourney, const CTourneyStats& stats, uint32_t number) {
    // Players are numbered from 1 in list order, so player 3 is element 2. The caller must have
    // made sure that the number exists, since the index is not checked here.
    const SPlayerStats& player = stats.Players()[number - 1];
    const int width =
        static_cast<int>(std::max<size_t>(6, std::min<size_t>(kLongestName, player.name.size())));
    std::string text = Header(width) + Row(player, width);
    text += ChargedGames(tourney, number, EGameEnd::kTime, "Lost on time");
    text += ChargedGames(tourney, number, EGameEnd::kIllegalMove, "Illegal moves and forfeits");
    text += ChargedGames(tourney, number, EGameEnd::kCrash, "Crashes and exits");
    text += OpenGames(tourney, number);
    text += PairsLine(stats.Pairs(tourney, number));
    g_pOutput->Print(text);
}

}  // namespace

void CmdStats(SCommandContext& context) {
    const CTourney& tourney = *context.tourney;
    const CTourneyStats stats(tourney);
    // Arg(1) is the player, so fewer than two words means that none was named.
    if (context.args.Count() < 2) {
        ShowAll(tourney, stats);
        return;
    }
    const std::string text = context.args.Arg(1);
    const uint32_t number = tourney.ResolvePlayer(text);
    // 0 means that ResolvePlayer has printed its message already.
    if (number == 0) return;
    // ResolvePlayer returns a positive number as it was typed, so 99 comes back even with 8
    // players, and ShowPlayer would index past the end.
    if (tourney.FindPlayer(number) == nullptr) {
        g_pOutput->Printf("Can't find player %s.\n", text.c_str());
        return;
    }
    ShowPlayer(tourney, stats, number);
}
