// The commands of game execution: Run, Stop and Progress, Load (through the
// keeper of the tourney file), and those that go through the game
// finisher: GetAllResults, Unspool, ReSpool, Housekeep and
// SimulateSpooledGames.
#include "execution/ExecutionCommands.h"

#include "base/ArgList.h"
#include "base/TextUtil.h"
#include "execution/GameFinisher.h"
#include "execution/Runner.h"
#include "execution/Schedule.h"
#include "execution/ScheduleTime.h"
#include "execution/TourneyKeeper.h"
#include "io/Output.h"
#include "platform/Platform.h"
#include "settings/Settings.h"
#include "tourney/Tourney.h"

namespace {

// Run and Stop: at once without arguments; "c..." clears the time; a time
// of day, or a date and a time, sets it.
void SwitchRunner(SCommandContext& context, bool start) {
    CRunner& runner = *context.runner;
    CSchedule& schedule = runner.Schedule();
    const CArgList& args = context.args;
    const char* const which = start ? "start" : "stop";
    if (args.Count() < 2) {
        start ? runner.Start() : runner.Stop();
        // A runner switched on after the SPRT's decision would start nothing,
        // silently.
        if (start) g_pOutput->Print(context.tourney->Sprt().StopNote());
        return;
    }
    if (args.Count() == 2 && LowerAscii(args.Arg(1)[0]) == 'c') {
        start ? schedule.SetStartTime(0) : schedule.SetStopTime(0);
        g_pOutput->Printf("Runner %s time cleared.\n", which);
        return;
    }
    const bool withDate = args.Count() >= 3;
    int64_t time = 0;
    if (!ParseScheduleTime(withDate ? args.Arg(1) : std::string(), args.Arg(withDate ? 2 : 1),
                           platform::Now(), time)) {
        g_pOutput->Printf("No such time; the %s time stays as it was.\n", which);
        return;
    }
    start ? schedule.SetStartTime(time) : schedule.SetStopTime(time);
}

}  // namespace

void CmdRun(SCommandContext& context) { SwitchRunner(context, true); }

void CmdStop(SCommandContext& context) { SwitchRunner(context, false); }

void CmdProgress(SCommandContext& context) { context.runner->ShowProgress(); }

void CmdLoad(SCommandContext& context) {
    CTourney& tourney = *context.tourney;
    // The games in play belong to this tourney: nothing is touched.
    if (tourney.RefuseInFlight("load a tourney")) return;
    if (!context.keeper->Load(context.args.Arg(1))) {
        if (tourney.LoadError().empty()) {
            g_pOutput->Print("Loading tourney failed!\n");
        } else {
            g_pOutput->Print("Loading tourney failed: " + tourney.LoadError() + ".\n");
        }
        return;
    }
    g_pOutput->Print("Tourney loaded.\n");
    // The games the file does not know the end of yet: the runner watches
    // those still played. Then other tourneys' games in FilesPath.
    context.runner->Watch(context.finisher->Recover(context.runner->Launcher()));
    tourney.TellOfOtherTourneys();
}

void CmdGetAllResults(SCommandContext& context) { context.finisher->GetAllResults(); }

void CmdUnSpool(SCommandContext& context) {
    context.finisher->GetAllResults();
    context.tourney->Unspool();
}

void CmdReSpool(SCommandContext& context) {
    context.finisher->GetAllResults();
    context.tourney->ReSpool();
}

void CmdHousekeep(SCommandContext& context) { context.finisher->Housekeep(); }

void CmdSimulateSpooledGames(SCommandContext& context) {
    context.tourney->SimulateSpooledGames();
    context.finisher->Housekeep();
}
