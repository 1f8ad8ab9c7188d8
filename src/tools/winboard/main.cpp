// winboard: the stand-in for WinBoard on systems without it. It takes the
// command line of a game batch file and has XBoard play the one game, or
// the run of games of one pairing that /mg asks for, writing
// "winboard.debug" with its single "gameends" line last and leaving a game
// with a Result tag in the PGN file for every game played or begun; a
// watchdog ends games that hang.
// README.md ("How games are played") describes what it does for the
// runner, its limits and its private files; the classes here hold the
// contracts of each piece.

#include "platform/Platform.h"
#include "tools/winboard/CommandLine.h"
#include "tools/winboard/StandIn.h"

int main(int argc, char** argv) {
    std::string commandLine = CCommandLine::Join(argc, argv);
    platform::InstallQuitHandler([] { CStandIn::RequestQuit(); });
    CStandIn standIn;
    return standIn.Run(commandLine);
}
