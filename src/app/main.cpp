// The program's entry point: start-up, the command loop, shutdown.
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "BuildCommit.h"
#include "app/Application.h"
#include "app/Banner.h"
#include "app/ProgramOptions.h"
#include "base/StateLock.h"
#include "command/InputWait.h"
#include "command/Interpreter.h"
#include "io/Output.h"
#include "platform/Platform.h"
#include "settings/Settings.h"
#include "tourney/Tourney.h"

namespace {

// The first argument that does not begin with "-" is the first command
// line; all others are ignored.
std::string InitialCommandLine(const std::vector<std::string>& arguments) {
    for (const std::string& argument : arguments) {
        if (argument.empty() || argument[0] != '-') return argument;
    }
    return std::string();
}

// Saves the tourney to "emergency.ini" after an exception escaped the
// command loop. The messages bypass the output so that they reach the
// console even when the output is what failed.
void EmergencySave() {
    platform::WriteStandardOutput("An exception has occurred and tourney will be closed.\n");
    platform::WriteStandardOutput(
        "Trying to save current tourney to file 'emergency.ini' in current directory.\n");
    try {
        std::lock_guard<std::mutex> lock(StateMutex());
        // A save to a named file makes it the default file; the emergency
        // file must not become the target of later saves.
        const std::string saveFile = g_pSettings->SaveFile;
        g_pApp->Tourney()->Save("emergency.ini");
        g_pSettings->SaveFile = saveFile;
    } catch (...) {
        platform::WriteStandardOutput("Saving failed, exiting.\n");
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments = platform::ProgramArguments(argc, argv);
    const SProgramOptions options = ReadProgramOptions(arguments);
    // Answered before anything is read or written: no settings file, no
    // log, no thread.
    if (options.help || options.version) {
        platform::WriteStandardOutput(options.help ? UsageText() : VersionText(ZORV_BUILD_COMMIT));
        return 0;
    }

    // Before any thread starts, so that every thread inherits the blocked
    // quit signals and only the quit handler's thread receives them.
    platform::InstallQuitHandler([] { CInputWait::RequestQuit(); });

    auto output = std::make_unique<COutput>();
    g_pOutput = output.get();
    g_pOutput->AddLog("ZORV.log");

    auto settings = std::make_unique<CSettings>();
    g_pSettings = settings.get();
    if (!g_pSettings->ReadSettingsFile()) g_pSettings->WriteSettingsFile();

    std::unique_ptr<CApplication> application;
    {
        // The runner and schedule threads start with the tourney and work
        // under the state lock; they wait here until the application is
        // wired. The console reader starts later, with the command loop.
        std::lock_guard<std::mutex> state(StateMutex());
        application = std::make_unique<CApplication>(true);
        g_pApp = application.get();
    }

    PrintBanner();
    for (const std::string& option : options.unknown) g_pOutput->Print(UnknownOptionText(option));

    try {
        g_pApp->Interpreter().CommandLoop(g_pApp->Targets(), InitialCommandLine(arguments));
    } catch (...) {
        EmergencySave();
    }

    // Nothing may print or prepare lines once the output and the settings
    // are gone, so the threads that use them end (or let go) first.
    g_pApp->StopBackgroundThreads();
    output.reset();
    g_pOutput = nullptr;
    settings.reset();  // writes the settings file
    g_pSettings = nullptr;
    application.reset();
    g_pApp = nullptr;
    return 1;
}
