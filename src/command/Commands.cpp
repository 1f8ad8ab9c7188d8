// The interpreter's own commands.
#include "command/Commands.h"

#include <algorithm>

#include "base/ArgList.h"
#include "base/MatchCommand.h"
#include "base/TextUtil.h"
#include "base/TourneySaver.h"
#include "command/Help.h"
#include "command/InputWait.h"
#include "io/Output.h"
#include "platform/Platform.h"
#include "settings/Settings.h"
#include "tourney/Tourney.h"

void CmdAlias(SCommandContext& context) {
    if (context.args.Count() < 2) {
        g_pSettings->Aliases().List();
        return;
    }
    std::string name = context.args.Arg(1);
    std::string value = TextAfterWords(context.line, 2);
    if (g_pSettings->AddAlias(name, value)) {
        g_pOutput->Print("Added alias: \n");
        g_pOutput->Printf("    %s = %s\n", name.c_str(), value.c_str());
    }
}

void CmdUnalias(SCommandContext& context) {
    if (context.args.Count() < 2) {
        g_pSettings->Aliases().List();
        return;
    }
    std::string name = context.args.Arg(1);
    if (MatchCommand(name, "-All", -1)) {
        g_pSettings->Aliases().RemoveAll();
        g_pOutput->Print("Removed all aliases.\n");
    } else if (g_pSettings->Aliases().RemoveAlias(name)) {
        g_pOutput->Printf("Removed alias '%s'\n", name.c_str());
    } else {
        g_pOutput->Printf("Can't find alias '%s'\n", name.c_str());
    }
}

void CmdAddLogFile(SCommandContext& context) {
    // Silent when the log is open; an operator who asked for a transcript
    // must learn that there is none.
    const std::string name = context.args.Arg(1);
    if (!g_pOutput->AddLog(name)) g_pOutput->Printf("Can't open log file '%s'.\n", name.c_str());
}

void CmdRemoveLogFile(SCommandContext& context) {
    std::string name = context.args.Arg(1);
    if (!g_pOutput->RemoveLog(name)) {
        g_pOutput->Printf("Could not find file '%s'.\n", name.c_str());
    }
}

void CmdSys(SCommandContext& context) {
    std::string command = TextAfterFirstWord(context.line);
    if (command.empty()) return;
    context.stateLock.unlock();
    platform::RunShell(command);
    context.stateLock.lock();
}

void CmdCom(SCommandContext& context) {
    g_pOutput->Printf("%s\n", TextAfterFirstWord(context.line).c_str());
}

void CmdSleep(SCommandContext& context) {
    int64_t remaining = ReadDecimal(context.args.Arg(1));
    context.stateLock.unlock();
    // A negative time sleeps not at all. A long sleep ends early when the
    // program is asked to quit (Ctrl-C), which it could not otherwise do
    // for up to 24 days.
    while (remaining > 0 && !CInputWait::QuitRequested()) {
        const int64_t slice = std::min<int64_t>(remaining, 100);
        platform::SleepMilliseconds(slice);
        remaining -= slice;
    }
    context.stateLock.lock();
}

void CmdQuit(SCommandContext& context) {
    // A command loop may run without a tourney (the tests of the loop).
    if (context.saver != nullptr) context.saver->AutoSave();
    context.running = false;
}

void CmdView(SCommandContext& context) {
    // The PGN file name comes from the tourney file: it is passed to WinBoard
    // as one argument, never through a shell.
    const std::string winboard = g_pSettings->WinboardPath;
    const std::vector<std::string> arguments = {"/ncp", "/td", "0", context.tourney->PgnFilePath()};
    context.stateLock.unlock();
    std::string whyNot;
    const bool started = g_pOutput->RunProgram(winboard, arguments, &whyNot);
    context.stateLock.lock();
    if (!started) {
        g_pOutput->Printf("Can't start WinBoard '%s': %s.\n", winboard.c_str(), whyNot.c_str());
        g_pOutput->Print("Check the Winboard path (Get general, Set WinboardPath <path>).\n");
    }
}

void CmdCd(SCommandContext& context) {
    std::string directory = TrimEnd(TextAfterFirstWord(context.line), " \t\n");
    // A relative FilesPath or PgnFile would name other files: the games in
    // play would be harvested into another PGN file.
    const CTourney* tourney = context.tourney;
    if (!directory.empty() && tourney != nullptr &&
        (!platform::IsAbsolutePath(tourney->FilesPath()) ||
         !platform::IsAbsolutePath(tourney->PgnFilePath())) &&
        tourney->RefuseInFlight("change the current directory"))
        return;
    // Shell commands that follow run in the current directory, so a cd that
    // failed must not pass unnoticed.
    if (!directory.empty() && !platform::ChangeDirectory(directory)) {
        g_pOutput->Printf("Can't change directory to '%s'.\n", directory.c_str());
    }
}

void CmdHelp(SCommandContext& context) { ShowHelp(context.line); }
