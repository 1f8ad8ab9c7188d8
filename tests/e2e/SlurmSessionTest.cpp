// End to end: games played as jobs of a Slurm cluster ("Set Launcher
// slurm"). These tests need a cluster whose jobs run on this machine, found
// through SLURM_CONF; scripts/lib/slurm-tests.sh brings up a private one
// and runs them. Without one they are skipped.
#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>

#include "GameSession.h"
#include "RealGames.h"
#include "TextLines.h"
#include "platform/Platform.h"
#include "tools/winboard/StandIn.h"

namespace fs = std::filesystem;

namespace {

// The lines a Slurm command printed; empty when it could not run.
std::vector<std::string> SlurmLines(const std::string& program,
                                    const std::vector<std::string>& arguments) {
    std::vector<std::string> lines;
    platform::RunProgramCaptured(program, arguments, [&lines](const std::string& line) {
        lines.push_back(line.substr(0, line.find('\n')));
    });
    return lines;
}

// The reason to skip, or empty when a cluster answers.
std::string NoCluster() {
    std::string conf;
    if (!platform::GetEnvironment("SLURM_CONF", conf)) {
        return "needs a Slurm cluster named by SLURM_CONF (scripts/lib/slurm-tests.sh starts one)";
    }
    if (SlurmLines("sinfo", {"-h", "-o", "%P"}).empty()) return "the Slurm cluster does not answer";
    return std::string();
}

// Names and states of our jobs in Slurm's queue ("zorv-g3 R").
std::vector<std::string> QueuedJobs() {
    std::vector<std::string> jobs;
    for (const std::string& line : SlurmLines("squeue", {"-h", "-o", "%j %t"})) {
        if (line.rfind("zorv-g", 0) == 0) jobs.push_back(line);
    }
    return jobs;
}

class CSlurmSessionTest : public CGameSession {
protected:
    void SetUp() override {
        const std::string why = NoCluster();
        if (!why.empty()) GTEST_SKIP() << why;
        const std::string gui = session.Build().ProgramName("fakewinboard");
        session.WriteFile("ZORV.ini", FastRunnerSettings(session.TargetPathOf(gui),
                                                         "AutoSave 1\nLauncher slurm\n"));
        session.WriteFile("four.ini",
                          "/firstChessProgramNames={\"a.exe\" /name=A\n\"b.exe\" /name=B\n"
                          "\"c.exe\" /name=C\n\"d.exe\" /name=D\n}\n");
        session.Start();
        session.ReadUntilPrompt();
        for (const char* line : {"ReadPlayers four.ini", "AddAllPlayers"}) session.Command(line);
    }

    void TearDown() override {
        // No job of ours outlives its test.
        if (NoCluster().empty()) SlurmLines("scancel", {"--name=" + JobNames()});
    }

    static std::string JobNames() {
        std::string names;
        for (int number = 1; number <= 12; ++number) {
            names += (number > 1 ? "," : "") + std::string("zorv-g") + std::to_string(number);
        }
        return names;
    }

    // The value of tag in each game of the PGN text, in file order.
    static std::vector<std::string> TagValues(const std::string& pgn, const std::string& tag) {
        std::vector<std::string> values;
        std::istringstream lines(pgn);
        std::string line;
        const std::string prefix = "[" + tag + " \"";
        while (std::getline(lines, line)) {
            if (line.rfind(prefix, 0) == 0) {
                values.push_back(line.substr(prefix.size(), line.size() - prefix.size() - 2));
            }
        }
        return values;
    }
};

TEST_F(CSlurmSessionTest, DoubleRoundRobinPlaysEveryGameAsAJob) {
    // Games long enough to be seen in the queue; black wins game 5, game 8
    // is drawn.
    session.WriteFile("fakegui.cfg", "g5.PGN result 0-1\ng8.PGN result 1/2-1/2\n* delay 1200\n");
    for (const char* line : {"Set Slots 2", "Set type r", "Set SubRounds 2", "CreateRRGames",
                             "Spool -a", "!alias TourneyEnd com all played"}) {
        session.Command(line);
    }
    session.Send("Run\n");
    const std::string folder = session.GameFolder();
    ASSERT_FALSE(folder.empty());
    // Every game shows up in Slurm's queue under its own name while it is
    // played, never more than two at once.
    std::set<std::string> seen;
    size_t most = 0;
    for (int look = 0; look < 1200 && seen.size() < 12; ++look) {
        const std::vector<std::string> jobs = QueuedJobs();
        most = std::max(most, jobs.size());
        for (const std::string& job : jobs) seen.insert(job.substr(0, job.find(' ')));
        platform::SleepMilliseconds(100);
    }
    const std::string output = session.ReadUntil("\nall played\n", 120000);
    EXPECT_EQ(seen.size(), 12u) << output;
    EXPECT_LE(most, 2u);
    for (int number = 1; number <= 12; ++number) {
        EXPECT_EQ(seen.count("zorv-g" + std::to_string(number)), 1u) << number;
    }

    // Every game once in the tourney's PGN file, with its own result.
    const std::string pgn = session.ReadFile("default.pgn");
    const std::vector<std::string> numbers = TagValues(pgn, "Number");
    ASSERT_EQ(numbers.size(), 12u) << pgn;
    for (int number = 1; number <= 12; ++number) {
        EXPECT_EQ(std::count(numbers.begin(), numbers.end(), std::to_string(number)), 1) << number;
    }
    const std::string results = Query("ShowGames -res 0-1") + Query("ShowGames -res 1/2");
    EXPECT_EQ(CountOccurrences(results, "0 - 1"), 1u) << results;
    EXPECT_EQ(CountOccurrences(results, "1 / 2"), 1u) << results;
    EXPECT_EQ(CountOccurrences(Query("ShowGames -sta rea"), "READY"), 12u);
    // The table counts six games for each of the four players.
    const std::string table = session.ReadFile("table.htm");
    EXPECT_EQ(CountOccurrences(table, " / 6</p>"), 4u) << table;
    // The jobs' output files go with the games, once each job has ended.
    for (int number = 1; number <= 12; ++number) {
        const std::string log = folder + "g" + std::to_string(number) + ".slurm";
        EXPECT_TRUE(WaitFor([&] { return !session.FileExists(log); })) << log;
    }
}

TEST_F(CSlurmSessionTest, RefusedAndCancelledJobsEndTheirGamesUnknownWithSlurmsWords) {
    session.WriteFile("fakegui.cfg", "g2.PGN delay 60000\n");
    for (const char* line :
         {"Set type r", "CreateRRGames", "Set SlurmOptions -p nosuch", "Spool 1", "Run"}) {
        session.Command(line);
    }
    // A partition that does not exist: Slurm refuses the job at once.
    const std::string refused = session.ReadUntil("Invalid partition name specified\n", 30000);
    EXPECT_TRUE(InOrder(refused, {"Starting game no. 1\n",
                                  "Game 1: A - B was refused or ended "
                                  "by the cluster, and therefore set to "
                                  "UNKNOWN:\n",
                                  "sbatch: error: ", "nosuch"}))
        << refused;
    EXPECT_EQ(refused.find("Error running game"), std::string::npos) << refused;

    // The next game plays, and is cancelled from outside in its middle.
    session.Command("Set SlurmOptions");
    session.Command("Spool 2");
    ASSERT_TRUE(WaitFor([] {
        const std::vector<std::string> jobs = QueuedJobs();
        return std::find(jobs.begin(), jobs.end(), "zorv-g2 R") != jobs.end();
    }));
    const std::string folder = session.GameFolder();
    ASSERT_FALSE(folder.empty());
    ASSERT_TRUE(WaitFor([&] { return session.FileExists(folder + "winboard.debug"); }));
    SlurmLines("scancel", {"--name=zorv-g2"});
    const std::string cancelled = session.ReadUntil("*\n> ", 30000);
    EXPECT_TRUE(
        InOrder(cancelled, {"Game 2: C - A was refused or ended by the cluster", "squeue: job ",
                            " ended CANCELLED.\n", "slurmstepd", "CANCELLED AT"}))
        << cancelled;

    // And the runner goes on with the next game.
    session.Command("Spool 3");
    ASSERT_TRUE(
        WaitFor([this] { return CountOccurrences(Query("ShowGames -sta rea"), "READY") == 3; }));
    const std::string unknown = Query("ShowGames -res unknown");
    EXPECT_TRUE(InOrder(unknown, {"  1. Round", "  2. Round"})) << unknown;
    EXPECT_EQ(CountOccurrences(unknown, "READY"), 2u) << unknown;
    EXPECT_EQ(CountOccurrences(Query("ShowGames -res 1-0"), "3. Round  1"), 1u);
}

TEST_F(CSlurmSessionTest, AJobThatWouldWaitForEverIsCancelled) {
    // The partition "short" of the test cluster allows one minute per job,
    // and Slurm there takes such jobs without refusing them.
    for (const char* line :
         {"Set type r", "CreateRRGames", "Set SlurmOptions -p short --time=5", "Spool 1", "Run"}) {
        session.Command(line);
    }
    std::string output = session.ReadUntil("(PartitionTimeLimit): cancelled.\n", 60000);
    output += session.ReadUntil("*\n> ");
    EXPECT_TRUE(InOrder(output, {"Game 1: A - B was refused or ended by the cluster",
                                 "squeue: job ", " would wait for ever (PartitionTimeLimit)"}))
        << output;
    EXPECT_TRUE(WaitFor([] { return QueuedJobs().empty(); }));
    const std::string unknown = Query("ShowGames -res unknown");
    EXPECT_EQ(CountOccurrences(unknown, "READY"), 1u) << unknown;
}

TEST_F(CSlurmSessionTest, AGameWaitingInTheQueueHasNotStarted) {
    // Each job takes the whole node, so the second game waits in the queue
    // for the first (six seconds), longer than the runner waits for a
    // started game's debug file (RunnerStartPause, three seconds).
    session.WriteFile("fakegui.cfg", "* delay 6000\n");
    for (const char* line :
         {"Set RunnerStartPause 3000", "Set Slots 2", "Set SlurmOptions --exclusive", "Set type r",
          "CreateRRGames", "Spool 1", "Spool 2"}) {
        session.Command(line);
    }
    session.Send("Run\n");
    // Slurm may start either of the two jobs first; the other waits.
    std::string waiting;
    ASSERT_TRUE(WaitFor([&waiting] {
        bool running = false;
        for (const std::string& job : QueuedJobs()) {
            if (job == "zorv-g1 PD" || job == "zorv-g2 PD") waiting = job;
            running = running || job == "zorv-g1 R" || job == "zorv-g2 R";
        }
        return running && !waiting.empty();
    }));
    const bool secondWaits = waiting == "zorv-g2 PD";
    // Progress tells the game in the queue from the game being played (the
    // runner sees what the queue says at its next look).
    const std::string queuedLine = secondWaits
                                       ? "  Slot 2: game 2 C - A, waiting in the queue since "
                                       : "  Slot 1: game 1 A - B, waiting in the queue since ";
    const std::string playingLine =
        secondWaits ? "  Slot 1: game 1 A - B, since " : "  Slot 2: game 2 C - A, since ";
    std::string progress;
    EXPECT_TRUE(WaitFor([&] {
        progress = Query("Progress");
        return progress.find(queuedLine) != std::string::npos &&
               progress.find(playingLine) != std::string::npos;
    })) << progress;
    session.ReadUntil(secondWaits ? "Game 2: C - A : " : "Game 1: A - B : ", 60000);
    const std::string games = Query("ShowGames");
    EXPECT_EQ(CountOccurrences(games, "1 - 0"), 2u) << games;
    EXPECT_EQ(games.find("UNKNOWN"), std::string::npos) << games;
}

TEST_F(CSlurmSessionTest, QuittingCancelsTheJobsAndTheirGamesArePlayedAgain) {
    session.WriteFile("fakegui.cfg", "g1.PGN delay 60000\n");
    for (const char* line : {"Set type r", "CreateRRGames", "Spool 1", "Run"}) {
        session.Command(line);
    }
    ASSERT_TRUE(WaitFor([] {
        const std::vector<std::string> jobs = QueuedJobs();
        return std::find(jobs.begin(), jobs.end(), "zorv-g1 R") != jobs.end();
    }));
    session.Send("quit\n");
    std::string output;
    ASSERT_EQ(session.Wait(&output), 1) << output;
    EXPECT_TRUE(WaitFor([] { return QueuedJobs().empty(); }));

    // The game was not played to its end: it is still to be played, once.
    session.WriteFile("fakegui.cfg", "* result 0-1\n");
    session.Start();
    session.ReadUntilPrompt();
    ASSERT_EQ(session.Command("Load"),
              "Load\nTourney loaded.\nGame 1 had not finished: it will be played again.\n");
    Query("GetAllResults");
    EXPECT_EQ(CountOccurrences(Query("ShowGames -sta spo"), "SPOOLED"), 1u);
    session.Send("Run\n");
    session.ReadUntil("Game 1: A - B : 0 - 1", 30000);
    const std::string pgn = session.ReadFile("default.pgn");
    EXPECT_EQ(TagValues(pgn, "Number"), std::vector<std::string>{"1"}) << pgn;
}

// One real game: the WinBoard stand-in with XBoard, Fairy-Max against
// Phalanx, played as a Slurm job to a real result.
TEST(XBoardSlurmTest, OneRealGameThroughSlurm) {
    const std::string why = NoCluster();
    if (!why.empty()) GTEST_SKIP() << why;
    if (CStandIn::FindXBoard().empty() || FindGameProgram("fairymax").empty() ||
        FindGameProgram("phalanx").empty()) {
        GTEST_SKIP() << "needs xboard, xvfb, fairymax and phalanx";
    }
    // The game runs under the test cluster's slurmd, which its script
    // starts with fixed addresses (see StartProgramsWithFixedAddresses).
    CZorvSession session({WINBOARD_BINARY});
    fs::copy_file(std::string(ZORV_SOURCE_DIR) + "/examples/debian.players",
                  session.PathOf("debian.players"));
    session.WriteFile("ZORV.ini", RealGameSettings(session.PathOf("winboard"), "Launcher slurm\n"));
    session.Start();
    session.ReadUntilPrompt();
    for (const char* line :
         {"ReadPlayers debian.players", "AddPlayer Fairy-Max", "AddPlayer Phalanx", "Set type r",
          "Set time 5", "CreateRRGames", "Spool -a", "!alias TourneyEnd quit", "Run"}) {
        session.Send(std::string(line) + "\n");
    }
    std::string output;
    ASSERT_EQ(session.Wait(&output, 180000), 1) << output;
    const std::string pgn = session.ReadFile("default.pgn");
    EXPECT_EQ(CountOccurrences(pgn, "[Event "), 1u) << pgn;
    EXPECT_TRUE(pgn.find("[Result \"1-0\"]") != std::string::npos ||
                pgn.find("[Result \"0-1\"]") != std::string::npos ||
                pgn.find("[Result \"1/2-1/2\"]") != std::string::npos)
        << pgn << output;
    EXPECT_EQ(output.find("UNKNOWN"), std::string::npos) << output;
}

}  // namespace
