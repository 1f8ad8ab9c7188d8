// What the tests in which XBoard plays real games share: finding Debian's
// game programs, whether XBoard can get a display, and the settings of a
// zorv that plays through the WinBoard stand-in.
#pragma once

#include <string>

// A program on PATH or in /usr/games (where Debian puts XBoard's engines);
// empty when it is in neither.
std::string FindGameProgram(const std::string& name);
// The directory of a program's path.
std::string DirectoryOf(const std::string& path);
// Headless Chromium's command line as it runs here, without the network and
// with a profile of its own in profileDir; the action (--dump-dom <url>,
// --screenshot=<file> <url>) follows.
std::string HeadlessChromium(const std::string& profileDir);
// Debian's Fairy-Max 5.0b crashes now and then on a command it does not
// know (XBoard sends it "computer" in every game), depending on where the
// kernel places its memory: on some machines in about every second game.
// Started without address randomisation it does not. After this call the
// programs the test starts (zorv, the stand-in, XBoard and the engines)
// are started so; the tests that play Fairy-Max call it.
void StartProgramsWithFixedAddresses();
// True when XBoard can get a display: the user's, or an Xvfb to start.
bool DisplayAvailable();
// The settings file of a zorv whose games XBoard plays through the
// stand-in at winboard: runner pauses short enough for tests, then the
// lines of extra.
std::string RealGameSettings(const std::string& winboard, const std::string& extra = "");
