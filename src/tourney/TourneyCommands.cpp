// The tourney-level commands: Reset, Save, the creation of round-robin
// and gauntlet games, and Sprt.
#include "tourney/TourneyCommands.h"

#include "base/ArgList.h"
#include "io/Output.h"
#include "settings/Settings.h"
#include "tourney/Tourney.h"

void CmdReset(SCommandContext& context) {
    // The games in play belong to this tourney: nothing is touched.
    if (context.tourney->RefuseWhilePlaying("reset the tourney")) return;
    context.tourney->AutoSave();
    g_pOutput->Print(context.tourney->Reset() ? "Tourney reseted.\n" : "Tourney reset failed!\n");
}

void CmdSave(SCommandContext& context) {
    g_pOutput->Print(context.tourney->Save(context.args.Arg(1)) ? "Tourney saved.\n"
                                                                : "Saving tourney failed!\n");
}

void CmdCreateRRGames(SCommandContext& context) {
    if (context.tourney->Type() != kTypeRoundRobin) {
        g_pOutput->Print("This command has only effect on Round robin tourneys.\n");
        g_pOutput->Print("Try Pair or CreateGauntletGames instead.\n");
        return;
    }
    if (context.tourney->RefuseWhilePlaying("create new games")) return;
    context.tourney->AutoSave();
    context.tourney->CreateRRGames();
}

void CmdCreateGauntletGames(SCommandContext& context) {
    context.tourney->CreateGauntletGames(context.args.Arg(1));
}
