// The tourney-level commands: Save, the creation of round-robin and
// gauntlet games, and Sprt.
#include "tourney/TourneyCommands.h"

#include "base/ArgList.h"
#include "base/TourneySaver.h"
#include "io/Output.h"
#include "settings/Settings.h"
#include "tourney/Tourney.h"

void CmdSave(SCommandContext& context) {
    g_pOutput->Print(context.saver->Save(context.args.Arg(1)) ? "Tourney saved.\n"
                                                              : "Saving tourney failed!\n");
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
