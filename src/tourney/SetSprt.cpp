// Set sprt: the SPRT's parameters, or off. Its values are several words,
// unlike those of the other Set keys, so Set hands the key over whole.
#include <cmath>
#include <string>

#include "base/ArgList.h"
#include "base/TextUtil.h"
#include "io/Output.h"
#include "tourney/Tourney.h"
#include "tourney/TourneyCommands.h"

namespace {

// Elo differences beyond this give expected scores that a test of engines
// never distinguishes (and, far enough, scores of exactly 0 or 1).
constexpr double kMostElo = 1000;

void Usage() {
    g_pOutput->Print(
        "Set sprt <elo0> <elo1> [<alpha> <beta>], or Set sprt off: elo0 below elo1,\n"
        "alpha and beta above 0 with a sum below 1 (without them 0.05 and 0.05).\n");
}

// Why the parameters can't be used, or null.
const char* Refusal(const SSprtParameters& parameters) {
    if (std::fabs(parameters.elo0) > kMostElo || std::fabs(parameters.elo1) > kMostElo)
        return "elo0 and elo1 must lie between -1000 and 1000";
    if (parameters.elo0 >= parameters.elo1) return "elo0 must be below elo1";
    if (!parameters.Valid()) return "alpha and beta must be above 0, with a sum below 1";
    return nullptr;
}

}  // namespace

bool IsSetSprt(const SCommandContext& context) { return EqualsNoCase(context.args.Arg(1), "sprt"); }

void SetSprt(SCommandContext& context) {
    const CArgList& args = context.args;
    CTourney& tourney = *context.tourney;
    if (args.Count() == 3 && EqualsNoCase(args.Arg(2), "off")) {
        tourney.StopSprt();
        g_pOutput->Printf("Parameter %s set.\n", args.Arg(1).c_str());
        return;
    }
    SSprtParameters parameters;
    double* values[] = {&parameters.elo0, &parameters.elo1, &parameters.alpha, &parameters.beta};
    if (args.Count() != 4 && args.Count() != 6) {
        Usage();
        return;
    }
    for (int i = 2; i < args.Count(); ++i) {
        if (!CTourneySprt::ReadNumber(args.Arg(i), *values[i - 2])) {
            Usage();
            return;
        }
    }
    const char* refusal = Refusal(parameters);
    // A tourney that is no match or gauntlet would never decide.
    if (refusal == nullptr) refusal = tourney.Sprt().Evaluate(tourney.SprtSubject()).refusal;
    if (refusal != nullptr) {
        std::string why = refusal;
        if (why.back() == '.') why.pop_back();
        g_pOutput->Printf("Set sprt refused: %s.\n", why.c_str());
        return;
    }
    tourney.StartSprt(parameters);
    g_pOutput->Printf("Parameter %s set.\n", args.Arg(1).c_str());
}
