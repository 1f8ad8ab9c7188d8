// Batch runs: the program reads its commands from a pipe or a file and,
// at the end of its input, finishes the work in hand (the games being
// played, AutoRun's games, a start time set) before it quits as Quit does.
#include <gtest/gtest.h>

#include <string>

#include "GameSession.h"
#include "base/TextUtil.h"
#include "platform/Platform.h"

namespace {

class CEndOfInputSessionTest : public CGameSession {
protected:
    // The transcript to the program's end; fails the test when it does not
    // end with status 1 within a minute.
    std::string RunToTheEnd() {
        session.CloseInput();
        std::string rest;
        EXPECT_EQ(session.Wait(&rest, 60000), 1);
        return rest;
    }

    // What a new session, loading the tourney file the run left, says of it.
    std::string StatsOfTheSavedTourney() {
        session.Start();
        session.ReadUntilPrompt();
        session.Command("Load");
        const std::string stats = Query("Stats");
        session.Send("quit\n");
        session.Wait();
        return stats.substr(0, stats.find('\n', stats.find('\n') + 1) + 1);
    }

    static constexpr const char* kEnd =
        "End of input: Zorvane quits once the games in hand are done.\n";
};

// The script ends with Run; the games take a while each. The program
// plays all three, runs their hooks, and ends; AutoSave has kept them.
TEST_F(CEndOfInputSessionTest, AScriptEndingWithRunPlaysItsGamesThenEnds) {
    session.WriteFile("fakegui.cfg", "* delay 400\n");
    session.Send(
        "ReadPlayers engines.ini\nAddAllPlayers\nSet type r\nCreateRRGames\nSet ar on\n"
        "Set as on\n!alias GameEnd com hook of game GameENumber\nRun\n");
    const std::string run = RunToTheEnd();
    // AutoRun spools the games in the order of the schedule: 3, 1, 2.
    EXPECT_TRUE(InOrder(
        run, {"Runner started.", kEnd, ResultBox(3, "Beta", "Gamma", "1 - 0"), "hook of game 3\n",
              ResultBox(1, "Alpha", "Beta", "1 - 0"), "hook of game 1\n",
              ResultBox(2, "Gamma", "Alpha", "1 - 0"), "hook of game 2\n"}))
        << run;
    EXPECT_EQ(StatsOfTheSavedTourney(), "Stats\nGames: 3 of 3 READY.\n");
}

// A start time to come keeps the program: at that time the runner starts,
// plays the games, and then the program ends.
TEST_F(CEndOfInputSessionTest, AStartTimeToComeKeepsTheProgramUntilItsGamesAreDone) {
    const platform::SCalendarTime start = platform::LocalTime(platform::Now() + 2);
    const std::string at = FormatText("%02d:%02d:%02d", start.hour, start.minute, start.second);
    session.Send(
        "ReadPlayers engines.ini\nAddAllPlayers\nSet type r\nCreateRRGames\nSet ar on\n"
        "Set as on\nRun " +
        at + "\n");
    const std::string run = RunToTheEnd();
    EXPECT_TRUE(InOrder(run, {"Start time set to ", kEnd, "Runner started.",
                              ResultBox(2, "Gamma", "Alpha", "1 - 0")}))
        << run;
    EXPECT_EQ(StatsOfTheSavedTourney(), "Stats\nGames: 3 of 3 READY.\n");
}

}  // namespace
