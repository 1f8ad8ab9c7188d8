// A zorv session that plays games: the test GUI stand-in beside zorv as
// WinboardPath, short runner pauses, and three engines in "engines.ini"
// (Alpha, Beta with a directory and an argument, Gamma).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ZorvSession.h"

// The "engines.ini" of these sessions: WinBoard's engine list naming Alpha,
// Beta (with a directory and an argument) and Gamma.
extern const char* const kThreeEnginesIni;

class CGameSession : public testing::Test {
protected:
    CGameSession();
    // Writes the settings, starts zorv and reads its banner.
    void SetUp() override;

    // Reads the players, adds them, and creates a round robin: games 1 to
    // 3 are Alpha-Beta (round 2), Gamma-Alpha (round 3), Beta-Gamma
    // (round 1).
    void CreateRoundRobin();
    // Sends line and returns what was printed up to and including text.
    std::string SendUntil(const std::string& line, const std::string& text);
    // Runs line and returns what it printed, its echo first, wherever the
    // prompts fall around the runner's boxes (they are left out).
    std::string Query(const std::string& line);
    // Polls condition for up to 20 seconds; false when it never held.
    static bool WaitFor(const std::function<bool()>& condition);
    // The "Starting game no." box of the runner.
    static std::string StartBox(int number, const std::string& white, const std::string& black,
                                const std::string& bat, const std::string& pgn);
    // The box of a harvested game ("1 - 0", "*", ...).
    static std::string ResultBox(int number, const std::string& white, const std::string& black,
                                 const std::string& result);
    // The lines of a file.
    std::vector<std::string> Lines(const std::string& name) const;
    // A file of the game folder of the tourney whose files directory is
    // filesDir (as CZorvSession::GameFolder), as zorv names it.
    std::string GameFile(const std::string& name, const std::string& filesDir = "") const;
    // Processes whose executable is the session's copy of the GUI stand-in.
    std::vector<int> GuiProcesses() const;

    CZorvSession session;
};

// The settings file of a session that plays games with the test GUI at gui
// (its path as zorv sees it): short runner pauses, then the lines of extra.
std::string FastRunnerSettings(const std::string& gui, const std::string& extra = "");

// Runs line in session and returns what it printed, its echo first,
// wherever the prompts fall around the runner's boxes (they are left out).
std::string QueryDuringRun(CZorvSession& session, const std::string& line);

// True when every piece occurs in text, in this order.
::testing::AssertionResult InOrder(const std::string& text, const std::vector<std::string>& pieces);
