/*
 * Finds programs and builds command lines and settings as text for the tests; the one lasting
 * effect is on the process's own personality, which has to be set before the programs are started.
 */
#include "RealGames.h"

#include <sys/personality.h>

#include "platform/Platform.h"
#include "tools/winboard/Display.h"
#include "tools/winboard/EngineCheck.h"

std::string FindGameProgram(const std::string& name) {
    std::string path = CEngineCheck::SearchPath(name);
    // A copy found by the search wins over the one in /usr/games.
    if (path.empty() && platform::IsProgramFile("/usr/games/" + name)) path = "/usr/games/" + name;
    return path;
}

// "/usr/games/xboard" gives "/usr/games", with no slash at the end; a name without a slash comes
// back whole.
std::string DirectoryOf(const std::string& path) { return path.substr(0, path.rfind('/')); }

std::string HeadlessChromium(const std::string& profileDir) {
    // Without the flags for background work Chromium tries the closed
    // network at every start.
    return FindGameProgram("chromium") +
           " --headless --no-sandbox --disable-gpu --disable-quic --no-first-run "
           "--disable-background-networking --disable-component-update --disable-sync "
           "--user-data-dir=" +
           profileDir;
}

void StartProgramsWithFixedAddresses() {
    // The setting passes from a process to the programs it starts.
    const int current = ::personality(0xffffffff);
    // The 0xffffffff call only reads the current value; OR keeps its other flags, and a failed
    // read (-1) changes nothing.
    if (current != -1) ::personality(static_cast<unsigned long>(current) | ADDR_NO_RANDOMIZE);
}

bool DisplayAvailable() { return CDisplay::UserDisplayUsable() || !CDisplay::FindXvfb().empty(); }

std::string RealGameSettings(const std::string& winboard, const std::string& extra) {
    return "WinboardPath " + winboard +
           "\nRunnerInterval 200\nRunnerEndPause 0\nRunnerIdlePause 200\n" + extra;
}
