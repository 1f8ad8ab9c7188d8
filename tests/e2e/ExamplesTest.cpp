// The batch files of examples/ run end to end with the test GUI stand-in:
// the demo's round robin, the gauntlet, the overnight Swiss (its times
// moved to the next few seconds), the hook that logs every result, and the
// round robin of the Windows examples.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "GameSession.h"
#include "TextLines.h"
#include "ZorvSession.h"

namespace {

namespace fs = std::filesystem;

// A session directory holding zorv, the test GUI and every file of
// examples/, with short runner pauses.
class CExamplesTest : public testing::Test {
protected:
    CExamplesTest() : session({FAKE_WINBOARD_BINARY}) {}

    void SetUp() override {
        for (const fs::directory_entry& entry :
             fs::directory_iterator(std::string(ZORV_SOURCE_DIR) + "/examples")) {
            // The Windows examples (examples/windows) have a test of
            // their own.
            if (!entry.is_regular_file()) continue;
            fs::copy_file(entry.path(), session.PathOf(entry.path().filename().string()));
        }
        session.WriteFile("ZORV.ini", FastRunnerSettings(session.PathOf("fakewinboard"),
                                                         "ScheduleInterval 1000\n"));
    }

    // Replaces the first occurrence of from in the example file name.
    void Rewrite(const std::string& name, const std::string& from, const std::string& to) {
        std::string text = session.ReadFile(name);
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from << " in " << name;
        session.WriteFile(name, text.replace(at, from.size(), to));
    }

    // Starts zorv, runs the lines typed and waits until it has quit.
    std::string RunToQuit(const std::vector<std::string>& lines, int timeoutMilliseconds = 120000) {
        session.Start();
        session.ReadUntilPrompt();
        for (const std::string& line : lines) session.Send(line + "\n");
        std::string output;
        EXPECT_EQ(session.Wait(&output, timeoutMilliseconds), 1);
        return output;
    }

    CZorvSession session;
};

// The demo: the batch file named on the command line creates the round
// robin, plays it unattended and quits from TourneyEnd after the table and
// Stats, also when the last game ends without a result.
TEST_F(CExamplesTest, DemoPlaysTheRoundRobinAndQuitsAfterTheTable) {
    session.WriteFile("fakegui.cfg",
                      "g7.PGN result 0-1\n"
                      "g1.PGN result 1/2-1/2\n"
                      "g10.PGN result *\n");
    session.Start({"demo"});
    std::string output;
    ASSERT_EQ(session.Wait(&output, 120000), 1);
    // AutoRun spools round by round, each round's games in list order.
    std::vector<std::string> order;
    for (int number : {5, 6, 7, 8, 1, 2, 11, 12, 3, 4, 9, 10}) {
        order.push_back("Starting game no. " + std::to_string(number) + "\n");
    }
    EXPECT_TRUE(InOrder(output, order));
    EXPECT_EQ(CountOccurrences(output, "Starting game no."), 12u);
    // Points: Phalanx 3.5, HoiChess 3, Toga II 3 (one game open), Fairy-Max
    // 1.5; the grid's columns follow the ranks.
    // The runner's last look may say that nothing is left while the hook
    // runs: it does not wait for the hook.
    EXPECT_TRUE(InOrder(output, {"Game 10: TogaII - Phalanx : *\n",
                                 "TextTable\n"
                                 "Rank|No  |Name     | 1| 2| 3| 4|Pts     |S-B  |\n"
                                 "----|----|---------|--|--|--|--|--------|-----|\n"
                                 "  1.|  2.|Phalanx  |XX|10|1*|=1|*3.5 / 6|*8.25||###\\ \n"
                                 "  2.|  3.|HoiChess |01|XX|01|10| 3.0 / 6| 8.00||### \n"
                                 "  3.|  4.|TogaII   |0*|10|XX|11|*3.0 / 6|*6.00||### \n"
                                 "  4.|  1.|Fairy-Max|=0|01|00|XX| 1.5 / 6| 4.75||#\\ \n",
                                 "Stats\nGames: 12 of 12 READY.\n"
                                 "How they ended: GUI failure (UNKNOWN) 1, other 11.\n",
                                 "quit\n"}));
    // Every game is in the tourney's PGN file once, the open one too.
    const std::string pgn = session.ReadFile("default.pgn");
    for (int number = 1; number <= 12; ++number) {
        EXPECT_EQ(CountOccurrences(pgn, "[Number \"" + std::to_string(number) + "\"]\n"), 1u)
            << number;
    }
    EXPECT_EQ(CountOccurrences(pgn, "[Event \"Debian round robin\"]\n"), 12u);
    EXPECT_EQ(SplitLines(session.ReadFile("tourney.ini")).front(), "TOURNEY_FILE");
    EXPECT_NE(session.ReadFile("table.htm").find("<title>Debian round robin</title>"),
              std::string::npos);
    // The demo turns the report page on.
    EXPECT_NE(session.ReadFile("report.htm").find("Ended: every game is played."),
              std::string::npos);
    // The demo's runner pauses are kept in the settings file.
    const std::string settings = session.ReadFile("ZORV.ini");
    for (const char* setting :
         {"RunnerInterval +100\n", "RunnerEndPause +0\n", "RunnerIdlePause +500\n"}) {
        EXPECT_TRUE(std::regex_search(settings, std::regex(setting))) << setting;
    }
}

TEST_F(CExamplesTest, GauntletGivesFairyMaxBothColoursAgainstEveryone) {
    const std::string output = RunToQuit({"!alias TourneyEnd ShowGames\\nquit", "gauntlet"});
    EXPECT_TRUE(InOrder(
        output, {"ShowGames\n"
                 "  1. Round  1    1.Fairy-Max -   2.Phalanx     -READY          1 - 0    \n"
                 "  2. Round  2    2.Phalanx   -   1.Fairy-Max   -READY          1 - 0    \n"
                 "  3. Round  1    1.Fairy-Max -   3.HoiChess    -READY          1 - 0    \n"
                 "  4. Round  2    3.HoiChess  -   1.Fairy-Max   -READY          1 - 0    \n"
                 "  5. Round  1    1.Fairy-Max -   4.TogaII      -READY          1 - 0    \n"
                 "  6. Round  2    4.TogaII    -   1.Fairy-Max   -READY          1 - 0    \n"
                 "quit\n"}));
    // The engines' own options reach the GUI: Toga II speaks UCI, through
    // XBoard's adapter.
    const std::vector<std::string> lines = SplitLines(session.ReadFile("fakegui.log"));
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_NE(lines[4].find(" /sd=/usr/games /scp=toga2 /sUCI "), std::string::npos) << lines[4];
    EXPECT_NE(lines[5].find(" /fd=/usr/games /fcp=toga2 /fUCI "), std::string::npos) << lines[5];
}

// The hook goes through the shell: every result lands in results.log, an
// unfinished game's "*" included (the shell does not expand it).
TEST_F(CExamplesTest, ResultsLogGetsEveryGame) {
    session.WriteFile("fakegui.cfg", "g6.PGN result *\ng7.PGN result 1/2-1/2\n");
    RunToQuit({"results-log", "!alias TourneyEnd quit", "roundrobin"});
    EXPECT_EQ(SplitLines(session.ReadFile("results.log")),
              (std::vector<std::string>{
                  "Game 5, round 1: Phalanx - HoiChess 1-0",
                  "Game 6, round 1: HoiChess - Phalanx *",
                  "Game 7, round 1: Fairy-Max - TogaII 1/2",
                  "Game 8, round 1: TogaII - Fairy-Max 1-0",
                  "Game 1, round 2: Fairy-Max - Phalanx 1-0",
                  "Game 2, round 2: Phalanx - Fairy-Max 1-0",
                  "Game 11, round 2: TogaII - HoiChess 1-0",
                  "Game 12, round 2: HoiChess - TogaII 1-0",
                  "Game 3, round 3: HoiChess - Fairy-Max 1-0",
                  "Game 4, round 3: Fairy-Max - HoiChess 1-0",
                  "Game 9, round 3: Phalanx - TogaII 1-0",
                  "Game 10, round 3: TogaII - Phalanx 1-0",
              }));
}

// The overnight Swiss with its start a few seconds from now and its stop a
// The examples of the Windows package, played here by the Linux build: the
// four engines of engines.ini, in WinBoard's own engine-list form with
// Windows directories, reach the GUI's command line as WinBoard takes
// them; roundrobin.TCF plays every pairing twice, and the results hook
// written for the Windows command processor logs every game.
TEST_F(CExamplesTest, WindowsExamplesPlayTheirRoundRobin) {
    for (const fs::directory_entry& entry :
         fs::directory_iterator(std::string(ZORV_SOURCE_DIR) + "/examples/windows")) {
        fs::copy_file(entry.path(), session.PathOf(entry.path().filename().string()),
                      fs::copy_options::overwrite_existing);
    }
    RunToQuit({"results-log", "!alias TourneyEnd quit", "roundrobin"});
    const std::vector<std::string> results = SplitLines(session.ReadFile("results.log"));
    ASSERT_EQ(results.size(), 12u) << session.ReadFile("results.log");
    for (const std::string& line : results) {
        EXPECT_TRUE(std::regex_match(
            line, std::regex("Game [0-9]+, round [1-6]: [A-Za-z-]+ - [A-Za-z-]+ 1-0")))
            << line;
    }
    const std::string gui = session.ReadFile("fakegui.log");
    EXPECT_EQ(SplitLines(gui).size(), 12u);
    for (const char* engine : {"/fd=\"C:\\Program Files\\WinBoard\\Fairy-Max\" /fcp=fmax.exe ",
                               "/sd=\"C:\\Engines\\Fruit 2.1\" /scp=Fruit_21.exe ",
                               "/fd=C:\\Engines\\Crafty /fcp='crafty.exe xboard' ",
                               "/sd=C:\\Engines\\GNUChess /scp='gnuchess.exe --xboard' "}) {
        EXPECT_NE(gui.find(engine), std::string::npos) << engine;
    }
    EXPECT_EQ(
        CountOccurrences(session.ReadFile("default.pgn"), "[Event \"Windows round robin\"]\n"),
        12u);
    EXPECT_NE(session.ReadFile("table.htm").find("<title>Windows round robin</title>"),
              std::string::npos);
}

// The overnight Swiss with its start a few seconds from now and its stop a
// few seconds later, while the first game is played: the schedule starts
// the runner, stops it, and the game being played is finished. The next
// night (Run) plays the rest; the round hooks of results-log.TCF write
// each finished round. Both times are taken from the clock while the batch
// file runs, as the stop time is, so that a slow start of the program
// cannot put the start in the past; the game lasts long enough for the
// stop to fall inside it on a loaded machine.
TEST_F(CExamplesTest, OvernightSwissStartsAndStopsOnTime) {
    session.WriteFile("fakegui.cfg", "* delay 8000\n");
    Rewrite("overnight.TCF", "Run 22:00",
            "sys date -d \"2 seconds\" \"+Run %H:%M:%S\" > overnight-start.TCF\n"
            "overnight-start");
    Rewrite("overnight.TCF", "-d tomorrow", "-d \"7 seconds\"");
    Rewrite("overnight.TCF", "07:00\"", "%H:%M:%S\"");
    session.Start();
    session.ReadUntilPrompt();
    session.Send("results-log\novernight\n");
    std::string output = session.ReadUntil("Runner started.");
    EXPECT_TRUE(InOrder(output, {"Pairing swiss round 1... ", "Game 1 spooled.", "Game 2 spooled.",
                                 "Stop time set to ", "Start time set to "}));
    EXPECT_EQ(output.find("Starting game no."), std::string::npos) << "started before its time";
    output = session.ReadUntil("Runner stopped.");
    EXPECT_TRUE(InOrder(output, {"Starting game no. 1", "Runner stopped."}));
    output = session.ReadUntil("Game 1: HoiChess - Fairy-Max : 1 - 0");
    session.WriteFile("fakegui.cfg", "");
    // A command runs once the runner has let go of the finished game.
    session.Send("ShowGames\n");
    output += session.ReadUntil("ShowGames\n");
    output += session.ReadUntilPrompt();
    EXPECT_EQ(output.find("Starting game no."), std::string::npos) << "started after the stop";
    EXPECT_TRUE(InOrder(output, {"  1. Round  1    3.HoiChess  -   1.Fairy-Max   -READY ",
                                 "  2. Round  1    2.Phalanx   -   4.TogaII      -SPOOLED"}));

    // The next night.
    session.Send("!alias TourneyEnd quit\nRun\n");
    std::string rest;
    EXPECT_EQ(session.Wait(&rest), 1);
    EXPECT_TRUE(
        InOrder(rest, {"Starting game no. 2", "Pairing swiss round 2... ", "Starting game no. 3",
                       "Starting game no. 4", "Tourney finished.\n"}));
    EXPECT_EQ(SplitLines(session.ReadFile("results.log")),
              (std::vector<std::string>{
                  "Game 1, round 1: HoiChess - Fairy-Max 1-0",
                  "Game 2, round 1: Phalanx - TogaII 1-0",
                  "Round 1 complete",
                  "Game 3, round 2: Fairy-Max - Phalanx 1-0",
                  "Game 4, round 2: TogaII - HoiChess 1-0",
                  "Round 2 complete",
              }));
}

}  // namespace
