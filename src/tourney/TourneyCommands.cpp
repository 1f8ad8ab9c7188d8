// The tourney-level commands: Reset, Load, Save and the creation of
// round-robin and gauntlet games.
#include "tourney/TourneyCommands.h"

#include "base/ArgList.h"
#include "io/Output.h"
#include "settings/Settings.h"
#include "tourney/Tourney.h"

void CmdReset(SCommandContext& context) {
    context.tourney->AutoSave();
    g_pOutput->Print(context.tourney->Reset() ? "Tourney reseted.\n" : "Tourney reset failed!\n");
}

void CmdLoad(SCommandContext& context) {
    CTourney& tourney = *context.tourney;
    if (tourney.Load(context.args.Arg(1))) {
        g_pOutput->Print("Tourney loaded.\n");
    } else if (tourney.LoadError().empty()) {
        g_pOutput->Print("Loading tourney failed!\n");
    } else {
        g_pOutput->Print("Loading tourney failed: " + tourney.LoadError() + ".\n");
    }
}

void CmdSave(SCommandContext& context) {
    g_pOutput->Print(context.tourney->Save(context.args.Arg(1)) ? "Tourney saved.\n"
                                                                : "Saving tourney failed!\n");
}

void CmdCreateRRGames(SCommandContext& context) {
    if (context.tourney->Type != kTypeRoundRobin) {
        g_pOutput->Print("This command has only effect on Round robin tourneys.\n");
        g_pOutput->Print("Try Pair or CreateGauntletGames instead.\n");
        return;
    }
    context.tourney->AutoSave();
    context.tourney->CreateRRGames();
}

void CmdCreateGauntletGames(SCommandContext& context) {
    context.tourney->CreateGauntletGames(context.args.Arg(1));
}
