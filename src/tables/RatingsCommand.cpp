// The Ratings command: the rating list with errors, head-to-head figures.
//     Ratings [-anchor <player> <elo>]   the list; in a gauntlet also the
//                                        gauntlet player against each opponent
//     Ratings <player>                   the player against each opponent
//     Ratings <player> <player>          the two against each other
#include <cmath>

#include "base/ArgList.h"
#include "base/MatchCommand.h"
#include "io/Output.h"
#include "tables/RatingsReport.h"
#include "tables/TableCommands.h"
#include "tourney/Tourney.h"

namespace {

// The anchor's rating fits the list's Elo column with room for the others'.
constexpr double kMostAnchorElo = 10000;

void Usage() {
    g_pOutput->Print("Ratings [-anchor <player> <elo>] | Ratings <player> [<player>]\n");
}

// The tourney player named by text (a number or the beginning of a name),
// or 0 after a message.
uint32_t FindNamedPlayer(CTourney& tourney, const std::string& text) {
    const uint32_t number = tourney.ResolvePlayer(text);
    if (number == 0) return 0;
    if (tourney.FindPlayer(number) == nullptr) {
        g_pOutput->Printf("Can't find player %s.\n", text.c_str());
        return 0;
    }
    return number;
}

}  // namespace

void CmdRatings(SCommandContext& context) {
    CTourney& tourney = *context.tourney;
    const CArgList& args = context.args;
    if (tourney.Players().empty()) {
        g_pOutput->Print("No players in the tourney.\n");
        return;
    }
    uint32_t anchor = 0;
    double anchorElo = 0;
    std::vector<uint32_t> named;
    for (int i = 1; i < args.Count(); ++i) {
        const std::string word = args.Arg(i);
        if (MatchCommand(word, "-anchor", 2)) {
            if (i + 2 >= args.Count() || !CTourneySprt::ReadNumber(args.Arg(i + 2), anchorElo)) {
                Usage();
                return;
            }
            if (std::fabs(anchorElo) > kMostAnchorElo) {
                g_pOutput->Printf("The anchor's Elo must lie between %.0f and %.0f.\n",
                                  -kMostAnchorElo, kMostAnchorElo);
                return;
            }
            anchor = FindNamedPlayer(tourney, args.Arg(i + 1));
            if (anchor == 0) return;
            i += 2;
            continue;
        }
        const uint32_t player = FindNamedPlayer(tourney, word);
        if (player == 0) return;
        named.push_back(player);
    }
    if (named.size() > 2 || (anchor != 0 && !named.empty())) {
        Usage();
        return;
    }
    if (named.size() == 2 && named[0] == named[1]) {
        g_pOutput->Printf("%s can't be compared with himself: name two players.\n",
                          tourney.FindPlayer(named[0])->Name.c_str());
        return;
    }
    CRatingsReport report(tourney);
    if (report.Games() == 0) {
        g_pOutput->Print("No games with a result yet.\n");
        return;
    }
    if (named.size() == 2) {
        report.PrintHeadToHead({{named[0], named[1]}});
    } else if (named.size() == 1) {
        const auto pairs = report.PairsOf(named[0]);
        if (pairs.empty()) {
            g_pOutput->Printf("%s has no games with a result yet.\n",
                              tourney.FindPlayer(named[0])->Name.c_str());
            return;
        }
        report.PrintHeadToHead(pairs);
    } else if (report.PrintList(anchor, anchorElo) && tourney.Type() == kTypeGauntlet &&
               tourney.FindPlayer(tourney.GauntletPlayer()) != nullptr) {
        g_pOutput->Print("\n");
        report.PrintHeadToHead(report.PairsOf(tourney.GauntletPlayer()));
    }
}
