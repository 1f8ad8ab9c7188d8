// winboard: the stand-in for WinBoard on systems without it. XBoard plays
// the game.
//
// ## How the runner talks to XBoard
//
// Each game's batch file starts WinBoard with the engines, the time control
// and the game's PGN file on its command line, and the runner then watches
// "winboard.debug" until a line beginning with "gameends" appears. Where
// WinBoard does not run, set WinboardPath to this program, `winboard` (built
// beside `zorv`). It reads WinBoard's command line (the "/name=value" and
// "/name value" forms, quoted values, the "/x..." switches), and has XBoard
// (Debian package xboard) play the one game in match mode:
//
// - "winboard.debug" is written by the stand-in alone: four header lines at
//   once (the runner skips four), then XBoard's debug output, copied with
//   every "gameends" broken up ("GameEnds" becomes "Game-Ends"), because
//   XBoard writes such lines before the first move. The one real
//   "gameends <result>" line comes last, after XBoard has exited and the
//   PGN file has been checked; then the stand-in exits and the file is free
//   for the next game.
// - Before XBoard starts, each engine's program (the first word of /fcp and
//   /scp) must be an executable: an absolute path, a file in the engine's
//   directory (/fd, /sd; the current directory when missing), or on PATH.
//   XBoard would show an error window and never exit otherwise.
// - The game's PGN file always ends up holding a game with a Result tag.
//   When XBoard leaves none (an engine failed the check, XBoard was ended
//   by the watchdog, or the game ended before the first move, which XBoard
//   does not save), a game without moves and with the result "*" is
//   appended, and the runner records the game as unfinished.
// - Watchdog. A game that XBoard has not finished within its budget, or
//   during which XBoard's debug output stays silent too long, is ended
//   together with its engines (XBoard's whole process group):
//     budget  = 2 x (base time + 200 x increment) + 60 s, or with /mps
//               2 x session time x sessions needed for 200 moves + 60 s;
//     silence = the longest one move may take (the base or session time
//               plus one increment) + 30 s, never more than the budget.
//   For "/tc 5 /inc 0" that is 11 minutes and 5.5 minutes; for "/tc 0:05",
//   70 and 35 seconds.
// - Ending the stand-in with SIGTERM or SIGINT ends the game the same way.
// - Options the stand-in does not use itself go to XBoard only when XBoard
//   knows them (it refuses to start otherwise; the stand-in asks XBoard
//   about each such name once per game), in XBoard's form ("/name" of a
//   boolean becomes "-name true"); others are dropped with a line in
//   "winboard.debug".
// - XBoard runs on $DISPLAY when that display is there, otherwise on a
//   private Xvfb started for the game and ended with it. Nothing is shown
//   on the console; XBoard's own messages are added to "winboard.debug".
// - XBoard always gets -saveSettingsOnExit false (settings would otherwise
//   pass from one game to the next) and -soundMove "".
// - The View command's line ("/ncp /td 0 <pgn>") shows the file in XBoard
//   and waits until its window is closed; without a display the stand-in
//   says so and exits.
// - Nothing of the command line reaches a shell: XBoard and Xvfb are
//   started with argument vectors; XBoard starts the engines itself.
// - While it runs, the stand-in keeps a few private files beside the game
//   files: "winboard.xboard.debug", "winboard.xboard.out",
//   "winboard.xvfb.out" and "winboard.probe.out". It removes them when done.
//
// Packages: xboard, xvfb and xauth, and engines such as fairymax or phalanx
// (scripts/lib/packages.sh, set "xboard"). Debian installs XBoard and those
// engines in /usr/games; the stand-in finds XBoard there even when
// /usr/games is not on PATH, but engines must be named by path, placed in
// the engine's directory, or be on PATH.

#include "platform/Platform.h"
#include "tools/winboard/CommandLine.h"
#include "tools/winboard/StandIn.h"

int main(int argc, char** argv) {
    std::string commandLine = CCommandLine::Join(argc, argv);
    platform::InstallQuitHandler([] { CStandIn::RequestQuit(); });
    CStandIn standIn;
    return standIn.Run(commandLine);
}
