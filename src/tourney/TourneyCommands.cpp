// The tourney-level commands: Save, the creation of round-robin and
// gauntlet games, and Sprt.
#include "tourney/TourneyCommands.h"

#include "base/ArgList.h"
#include "base/TourneySaver.h"
#include "io/Output.h"
#include "io/WriteFailure.h"
#include "settings/Settings.h"
#include "tourney/Tourney.h"

void CmdSave(SCommandContext& context) {
    // The file is named before the save: a failed save changes nothing.
    const std::string path = context.args.Arg(1);
    const std::string file = path.empty() ? context.saver->FileInUse() : path;
    if (context.saver->Save(path)) {
        g_pOutput->Print("Tourney saved.\n");
        return;
    }
    g_pOutput->Print("Saving tourney failed!\n");
    g_pOutput->Printf("'%s' can't be written: %s.\n", file.c_str(),
                      WriteFailureReason(file).c_str());
}

void CmdCreateRRGames(SCommandContext& context) {
    if (context.tourney->Type() != kTypeRoundRobin) {
        g_pOutput->Print("This command has only effect on Round robin tourneys.\n");
        g_pOutput->Print("Try Pair or CreateGauntletGames instead.\n");
        return;
    }
    if (context.tourney->RefuseInFlight("create new games")) return;
    context.saver->AutoSave();
    context.tourney->CreateRRGames();
}

void CmdCreateGauntletGames(SCommandContext& context) {
    context.tourney->CreateGauntletGames(context.args.Arg(1));
}
