#include "RealGames.h"

#include "platform/Platform.h"
#include "tools/winboard/Display.h"
#include "tools/winboard/EngineCheck.h"

std::string FindGameProgram(const std::string& name) {
    std::string path = CEngineCheck::SearchPath(name);
    if (path.empty() && platform::IsProgramFile("/usr/games/" + name)) path = "/usr/games/" + name;
    return path;
}

std::string DirectoryOf(const std::string& path) { return path.substr(0, path.rfind('/')); }

bool DisplayAvailable() { return CDisplay::UserDisplayUsable() || !CDisplay::FindXvfb().empty(); }

std::string RealGameSettings(const std::string& winboard, const std::string& extra) {
    return "WinboardPath " + winboard +
           "\nRunnerInterval 200\nRunnerEndPause 0\nRunnerIdlePause 200\n" + extra;
}
