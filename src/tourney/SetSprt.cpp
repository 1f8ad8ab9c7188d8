// Set sprt: the SPRT's parameters, or off. Its values are several words,
// unlike those of the other Set keys, so Set hands the key over whole.
#include "base/ArgList.h"
#include "base/TextUtil.h"
#include "io/Output.h"
#include "tourney/Tourney.h"
#include "tourney/TourneyCommands.h"

namespace {

void Usage() {
    g_pOutput->Print(
        "Set sprt <elo0> <elo1> [<alpha> <beta>], or Set sprt off: elo0 below elo1,\n"
        "alpha and beta above 0 with a sum below 1 (without them 0.05 and 0.05).\n");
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
    if (!parameters.Valid()) {
        Usage();
        return;
    }
    tourney.StartSprt(parameters);
    g_pOutput->Printf("Parameter %s set.\n", args.Arg(1).c_str());
    // A tourney that has its games already but is no match or gauntlet
    // would never decide; say so now rather than after the last game.
    const SSprtStatus status = tourney.Sprt().Evaluate(tourney);
    if (status.refusal != nullptr && !tourney.Games().empty()) {
        g_pOutput->Printf("%s\n", status.refusal);
    }
}
