// End to end: a game in flight belongs to its tourney alone, and the runner
// never waits for the console. A tourney started after a kill in the same
// files directory (a script that begins with Reset, or the Load of another
// tourney) never takes the first one's games, which its own Load takes on
// later; two programs sharing a files directory and a PGN file never meet;
// a tourney file written before tourneys had identities still loads with
// its games; games play on while the console sleeps or runs a long hook;
// whatever would change a game in play is refused by one guard; Unspool
// takes a game in play back cleanly.
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>

#include "GameSession.h"
#include "TextLines.h"

namespace {

namespace fs = std::filesystem;

const std::string kStop =
    "Stop the runner and wait until they have ended (Progress shows them), then try again.\n";

class CGamesInFlightTest : public CGameSession {
protected:
    // Writes the settings only: each test starts zorv itself.
    void SetUp() override {
        const std::string gui = session.Build().ProgramName("fakewinboard");
        session.WriteFile("ZORV.ini",
                          FastRunnerSettings(session.TargetPathOf(gui), "AutoSave 1\n"));
        session.WriteFile("engines.ini", kThreeEnginesIni);
        fs::create_directory(session.PathOf("games"));
    }
    void TearDown() override {
        for (int pid : GuiProcesses()) ::kill(pid, SIGKILL);
    }

    void Start() {
        session.Start();
        session.ReadUntilPrompt();
    }
    // A round robin of the three engines named name, its files in games/. Games 1 to 3: Alpha-Beta
    // (round 2), Gamma-Alpha (round 3), Beta-Gamma (round 1).
    std::string RoundRobin(const std::string& name) {
        session.Command("ReadPlayers engines.ini");
        session.Command("AddAllPlayers");
        session.Command("Set type r");
        const std::string set = Query("Set fp games/");
        session.Command("Set name " + name);
        session.Command("CreateRRGames");
        return set;
    }
    // The GUIs' behaviour (fakegui.cfg in the files directory).
    void GuiConfig(const std::string& text) { session.WriteFile("games/fakegui.cfg", text); }
    // Two GUIs have started and read their behaviour (they log their start
    // just before).
    void WaitForTwoGuis() {
        ASSERT_TRUE(WaitFor([&] {
            return session.FileExists("games/fakegui.log") &&
                   Lines("games/fakegui.log").size() == 2 && GuiProcesses().size() == 2;
        }));
        usleep(300000);
    }

    bool WaitForReady(size_t count) {
        for (int look = 0; look < 400; ++look) {
            if (CountOccurrences(Query("ShowGames -sta rea"), "-READY ") >= count) return true;
            usleep(100000);
        }
        return false;
    }
    // Each game's Event and Number, as the PGN file of the files directory
    // holds them.
    std::map<std::string, std::multiset<int>> PgnGames() const {
        const std::string pgn = session.ReadFile("games/default.pgn");
        std::map<std::string, std::multiset<int>> games;
        const std::regex tags(
            "\\[Event \"([A-Za-z]+)\"\\]\n(?:\\[[^\n]*\n)*?\\[Number \"([0-9]+)\"\\]");
        for (std::sregex_iterator match(pgn.begin(), pgn.end(), tags), end; match != end; ++match)
            games[(*match)[1]].insert(std::stoi((*match)[2]));
        return games;
    }
    // How often game number of the tourney named event is in it.
    size_t InPgn(const std::string& event, int number) const {
        return PgnGames()[event].count(number);
    }
    // The files games/ holds: game folders and game files left there.
    std::vector<std::string> LeftInGames() const {
        std::vector<std::string> left;
        const std::regex gameFile("g[0-9]+\\.(BAT|PGN|debug|state|PGN\\.harvest)|games-.*");
        for (const fs::directory_entry& entry : fs::directory_iterator(session.PathOf("games"))) {
            const std::string name = entry.path().filename().string();
            if (std::regex_match(name, gameFile)) left.push_back(name);
        }
        return left;
    }
};

// After a kill with two GUIs still playing, the same script starts a new
// tourney in the same files directory (Reset, a new schedule): it is told
// of the first tourney's games, plays its own games with its own results,
// and takes none of the first one's. Loading the first tourney's file then
// takes its games on, each once.
TEST_F(CGamesInFlightTest, ANewTourneyAfterAKillNeverTakesTheOldOnesGames) {
    session.WriteFile("ZORV.ini", session.ReadFile("ZORV.ini") + "Slots 2\n");
    Start();
    RoundRobin("First");
    GuiConfig("* delay 3000\n");
    session.Command("Spool -a");
    ASSERT_EQ(Query("Save games/first.ini"), "Save games/first.ini\nTourney saved.\n");
    session.Send("Run\n");
    session.ReadUntil("Starting game no. 1 in slot 2");
    WaitForTwoGuis();
    session.Kill();

    // The new GUIs end at once, each game lost by White.
    GuiConfig("* result 0-1\n");
    Start();
    // The start-up tourney is not saved over the first one's file (this run
    // never chose that file for it): Reset says nothing of it.
    EXPECT_EQ(Query("Reset"), "Reset\nTourney reseted.\n");
    const std::string told = RoundRobin("Second");
    EXPECT_TRUE(std::regex_search(
        told, std::regex("Tourney 'First' has 2 games in play or not yet saved in '" +
                         session.PathOf("games/games-") + "[0-9a-z]+': Load '" +
                         session.PathOf("games/first.ini") + "' to take them on.\n")))
        << told;
    ASSERT_EQ(Query("Save games/second.ini"), "Save games/second.ini\nTourney saved.\n");
    session.Command("Spool -a");
    session.Send("Run\n");
    ASSERT_TRUE(WaitForReady(3));
    EXPECT_EQ(Query("ShowGames -res 0-1"),
              "ShowGames -res 0-1\n"
              "  1. Round  2    1.Alpha -   2.Beta    -READY          0 - 1    \n"
              "  2. Round  3    3.Gamma -   1.Alpha   -READY          0 - 1    \n"
              "  3. Round  1    2.Beta  -   3.Gamma   -READY          0 - 1    \n");
    for (int number = 1; number <= 3; ++number) {
        EXPECT_EQ(InPgn("Second", number), 1u) << number;
        EXPECT_EQ(InPgn("First", number), 0u) << number;
    }

    // The first tourney's GUIs have ended: its Load harvests both games.
    ASSERT_TRUE(WaitFor([&] { return GuiProcesses().empty(); }));
    const std::string loaded = Query("Load games/first.ini");
    EXPECT_EQ(CountOccurrences(loaded, " was finished while Zorvane was down: harvested.\n"), 2u)
        << loaded;
    session.Send("Run\n");
    ASSERT_TRUE(WaitForReady(3)) << Query("ShowGames") << session.RawOutput();
    EXPECT_EQ(CountOccurrences(Query("ShowGames -res 1-0"), "-READY          1 - 0"), 2u);
    for (int number = 1; number <= 3; ++number) {
        EXPECT_EQ(InPgn("First", number), 1u) << number;
        EXPECT_EQ(InPgn("Second", number), 1u) << number;
    }
    Query("com every hook has run");
    EXPECT_EQ(LeftInGames(), std::vector<std::string>{});
}

// The Load of another tourney whose games have the numbers of games still
// played by a killed one: its GUIs are not skipped, its results are its
// own, and the killed tourney's games wait for its own Load.
TEST_F(CGamesInFlightTest, LoadOfAnotherTourneyPlaysItsOwnGames) {
    session.WriteFile("ZORV.ini", session.ReadFile("ZORV.ini") + "Slots 2\n");
    Start();
    RoundRobin("Second");
    session.Command("Spool -a");
    ASSERT_EQ(Query("Save games/second.ini"), "Save games/second.ini\nTourney saved.\n");
    Query("Reset");
    // Named at once: AutoSave saves a tourney to the file in use.
    ASSERT_EQ(Query("Save games/first.ini"), "Save games/first.ini\nTourney saved.\n");
    RoundRobin("First");
    GuiConfig("* delay 3000\n");
    session.Command("Spool -a");
    session.Send("Run\n");
    session.ReadUntil("Starting game no. 1 in slot 2");
    WaitForTwoGuis();
    session.Kill();

    GuiConfig("* result 0-1\n");
    Start();
    const std::string loaded = Query("Load games/second.ini");
    EXPECT_NE(loaded.find("Tourney 'First' has 2 games in play or not yet saved in '"),
              std::string::npos)
        << loaded;
    session.Send("Run\n");
    ASSERT_TRUE(WaitForReady(3)) << Query("ShowGames") << Query("Progress") << session.RawOutput();
    EXPECT_EQ(CountOccurrences(Query("ShowGames -res 0-1"), "-READY          0 - 1"), 3u);
    for (int number = 1; number <= 3; ++number) {
        EXPECT_EQ(InPgn("Second", number), 1u) << number;
        EXPECT_EQ(InPgn("First", number), 0u) << number;
    }
    ASSERT_TRUE(WaitFor([&] { return GuiProcesses().empty(); }));
    EXPECT_EQ(CountOccurrences(Query("Load games/first.ini"),
                               " was finished while Zorvane was down: harvested.\n"),
              2u);
    session.Send("Run\n");
    ASSERT_TRUE(WaitForReady(3));
    for (int number = 1; number <= 3; ++number) EXPECT_EQ(InPgn("First", number), 1u) << number;
}

// Two programs play at once in one files directory, appending to one PGN
// file: each tourney's games are there once each, with nothing of the
// other's taken, and nothing is left behind.
TEST_F(CGamesInFlightTest, TwoProgramsShareAFilesDirectory) {
    const std::string settings = "Slots 2\n";
    session.WriteFile("ZORV.ini", session.ReadFile("ZORV.ini") + settings);
    CZorvSession other({SZorvBuild::UnderTest().fakeWinboard});
    other.WriteFile("ZORV.ini", FastRunnerSettings(
                                    other.TargetPathOf(other.Build().ProgramName("fakewinboard")),
                                    "AutoSave 1\n" + settings));
    other.WriteFile("engines.ini", kThreeEnginesIni);
    GuiConfig("* delay 300\n");
    Start();
    other.Start();
    other.ReadUntilPrompt();
    for (CZorvSession* zorv : {&session, &other}) {
        const std::string name = zorv == &session ? "North" : "South";
        zorv->Command("ReadPlayers engines.ini");
        zorv->Command("AddAllPlayers");
        zorv->Command("Set type r");
        zorv->Command("Set sub 2");
        zorv->Command("Set fp " + session.TargetPathOf("games/"));
        zorv->Command("Set name " + name);
        zorv->Command("CreateRRGames");
        zorv->Command("Save " + session.TargetPathOf("games/" + name + ".ini"));
        zorv->Command("Spool -a");
    }
    session.Send("Run\n");
    other.Send("Run\n");
    ASSERT_TRUE(WaitForReady(6));
    ASSERT_TRUE(WaitFor([&] {
        return CountOccurrences(QueryDuringRun(other, "ShowGames -sta rea"), "-READY ") >= 6;
    }));
    const std::string pgn = session.ReadFile("games/default.pgn");
    std::map<std::string, std::multiset<int>> games = PgnGames();
    const std::multiset<int> all = {1, 2, 3, 4, 5, 6};
    EXPECT_EQ(games["North"], all);
    EXPECT_EQ(games["South"], all);
    EXPECT_EQ(CountOccurrences(pgn, "[Event "), 12u);
    Query("com every hook has run");
    QueryDuringRun(other, "com every hook has run");
    EXPECT_EQ(LeftInGames(), std::vector<std::string>{});
}

// A tourney file written before tourneys had identities, its games' files
// in FilesPath itself, and the record of a game its GUI finished while the
// program was down: Load takes that game from its record, and the games
// spooled then are spooled again into the tourney's game folder as they
// start. Nothing of them is left.
TEST_F(CGamesInFlightTest, ATourneyFileOfBeforeIdentitiesLoadsWithItsGames) {
    fs::create_directory(session.PathOf("games"));
    for (const char* name : {"tourney.ini", "g1.BAT", "g2.BAT", "g3.BAT", "g3.PGN", "g3.state"}) {
        std::ifstream file(std::string(ZORV_SOURCE_DIR) + "/tests/fixtures/legacy-tourney/" + name,
                           std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        for (size_t at = text.find("@DIR@"); at != std::string::npos; at = text.find("@DIR@"))
            text.replace(at, 5, session.Dir());
        session.WriteFile(std::string("games/") + name, text);
    }
    Start();
    EXPECT_EQ(Query("Load games/tourney.ini"),
              "Load games/tourney.ini\nTourney loaded.\n"
              "Game 3 was finished while Zorvane was down: harvested.\n"
              "\n******************************************************\n"
              "Game 3: Beta - Gamma : 1 - 0\n"
              "******************************************************");
    session.Send("Run\n");
    ASSERT_TRUE(WaitForReady(3));
    Query("com every hook has run");
    const std::string pgn = session.ReadFile("games/default.pgn");
    for (int number = 1; number <= 3; ++number) EXPECT_EQ(InPgn("Legacy", number), 1u) << number;
    EXPECT_EQ(CountOccurrences(pgn, "[Event "), 3u);
    EXPECT_EQ(LeftInGames(), std::vector<std::string>{});
    // Saved again, the file keeps the tourney's identity.
    EXPECT_EQ(Query("Save"), "Save\nTourney saved.\n");
    EXPECT_NE(session.ReadFile("games/tourney.ini").find("\nIDENTITY\n"), std::string::npos);
}

// The runner never waits for the console: three games of a GUI that ends
// at once are all played while the console sleeps, and a hook that runs a
// long command holds no slot.
TEST_F(CGamesInFlightTest, GamesPlayWhileTheConsoleSleepsOrRunsALongHook) {
    Start();
    RoundRobin("Sleepy");
    session.Command("!alias GameEnd com hook GameENumber");
    session.Command("Spool -a");
    session.Send("Run\nsleep 8000\ncom awake\n");
    const std::string slept = session.ReadUntil("\nawake\n", 30000);
    EXPECT_TRUE(InOrder(slept, {"Game 3: Beta - Gamma : 1 - 0", "Game 1: Alpha - Beta : 1 - 0",
                                "Game 2: Gamma - Alpha : 1 - 0", "com awake\n"}))
        << slept;
    // Their hooks come after the lines typed before their games ended.
    EXPECT_TRUE(InOrder(session.ReadUntil("hook 2\n"), {"hook 3\n", "hook 1\n", "hook 2\n"}));

    // Two slots; the first game's hook sleeps three seconds: the other
    // games are played meanwhile.
    Query("Stop");
    Query("Reset");
    RoundRobin("Hooked");
    Query("Set Slots 2");
    Query("Set sub 2");
    Query("CreateRRGames");
    session.Command("!alias GameEnd sys sleep 3\\ncom hook done GameENumber");
    session.Command("Spool -a");
    // All six games (numbered on from the first schedule) end before the
    // first hook is done.
    const std::string played = SendUntil("Run", "hook done");
    EXPECT_EQ(CountOccurrences(played, " : 1 - 0\n"), 6u) << played;
}

// Every command that would change, move or remove a game being played, its
// files or its tourney's PGN file is refused by one guard, with one text;
// commands on many games leave those in play alone and say so. Nothing
// changes; the games end as they would have.
TEST_F(CGamesInFlightTest, CommandsThatWouldTouchAGameInPlayAreRefused) {
    session.WriteFile("ZORV.ini", session.ReadFile("ZORV.ini") + "Slots 2\n");
    Start();
    RoundRobin("Guarded");
    GuiConfig("g1.PGN hang\ng3.PGN hang\n");
    session.Command("Spool -a");
    ASSERT_EQ(Query("Save t.ini"), "Save t.ini\nTourney saved.\n");
    session.Send("Run\n");
    session.ReadUntil("Starting game no. 1 in slot 2");
    const std::string before = Query("ShowGames");
    const std::string one = "game 1 is being played.\n" + kStop;
    const std::string three = "game 3 is being played.\n" + kStop;
    const std::string both = "games 1 and 3 are being played.\n" + kStop;
    const struct {
        const char* line;
        std::string output;
    } cases[] = {
        {"RemoveGame 1", "Can't remove games while " + one},
        {"RemoveGame -all", "Can't remove games while " + both},
        {"RemoveGame -pla Gamma", "Can't remove games while " + three},
        {"RemovePlayer Alpha", "Can't remove player 1 while " + one + "Remove player failed!\n"},
        {"ForfeitPlayer Beta", "Can't forfeit player 2 while " + both},
        {"Game 1 res 1-0", "Can't give it a result while " + one},
        {"Game 3 sta 0", "Can't give it a status while " + three},
        {"Spool 1", "Can't spool it while " + one},
        {"Set FilesPath other/", "Can't change FilesPath while " + both},
        {"Set pgn other.pgn", "Can't change PgnFile while " + both},
        {"Set type s", "Can't change Type while " + both},
        {"Set rounds 5", "Can't change Rounds while " + both},
        {"Set sub 2", "Can't change SubRounds while " + both},
        {"Load t.ini", "Can't load a tourney while " + both},
        {"Reset", "Can't reset the tourney while " + both},
        {"CreateRRGames", "Can't create new games while " + both},
        {"cd ..", "Can't change the current directory while " + both},
        {"ReSpool", "Can't spool again while " + both + "Game 2 spooled.\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(Query(c.line), c.line + ("\n" + c.output)) << c.line;
    EXPECT_EQ(Query("ShowGames"), before);
    EXPECT_EQ(Query("Get tourney").find("other"), std::string::npos);
    // The games end as they would have (their GUIs are ended): READY, in
    // the PGN file of the files directory.
    for (int pid : GuiProcesses()) ::kill(pid, SIGKILL);
    ASSERT_TRUE(WaitForReady(3));
    EXPECT_EQ(CountOccurrences(session.ReadFile("games/default.pgn"), "[Event \"Guarded\"]"), 1u);
}

// Unspool takes a game being played back, as it takes every spooled game:
// its GUI plays on, what it plays is not counted, and its files go when it
// ends; meanwhile it can't be spooled again. Then it plays anew.
TEST_F(CGamesInFlightTest, UnspoolTakesAGameInPlayBackCleanly) {
    Start();
    RoundRobin("Taken");
    GuiConfig("g3.PGN delay 2500\n");
    session.Command("Spool 3");
    session.Send("Run\n");
    session.ReadUntil("Starting game no. 3");
    const std::string folder = session.GameFolder("games/");
    EXPECT_EQ(Query("Unspool"),
              "Unspool\nGame 3 Beta - Gamma unspooled.\n"
              "Its GUI plays on; what it plays is not counted.\n");
    EXPECT_EQ(Query("Spool 3"), "Spool 3\nCan't spool it while game 3 is being played.\n" + kStop);
    ASSERT_TRUE(WaitFor([&] { return GuiProcesses().empty(); }));
    ASSERT_TRUE(WaitFor([&] { return !session.FileExists(folder + "g3.state"); }));
    EXPECT_EQ(Query("ShowGames 3"),
              "ShowGames 3\n  3. Round  1    2.Beta  -   3.Gamma   -NOTHING DONE\n");
    EXPECT_FALSE(session.FileExists("games/default.pgn"));
    EXPECT_EQ(LeftInGames(), std::vector<std::string>{});
    GuiConfig("");
    session.Command("Spool 3");
    ASSERT_TRUE(WaitForReady(1));
    EXPECT_EQ(InPgn("Taken", 3), 1u);
}

}  // namespace

// The report page says what is being played between results: it is
// written when the games start and when the runner is switched on or off,
// not only after a result; the command Report writes it (and report.json)
// at once, whether the setting is on or off.
TEST_F(CGamesInFlightTest, TheReportPageFollowsStartsAndTheRunnersSwitch) {
    session.WriteFile("ZORV.ini", session.ReadFile("ZORV.ini") + "Slots 2\n");
    Start();
    RoundRobin("Shown");
    EXPECT_EQ(Query("Report"),
              "Report\nReport written: games/"
              "report.htm and report.json.\n");
    EXPECT_NE(session.ReadFile("games/report.htm").find("Stopped."), std::string::npos);
    EXPECT_TRUE(session.FileExists("games/report.json"));
    fs::remove(session.PathOf("games/report.htm"));

    session.Command("Set report on");
    GuiConfig("* delay 3000\n");
    session.Command("Spool -a");
    session.Send("Run\n");
    WaitForTwoGuis();
    // No game has ended, and the page shows both being played.
    ASSERT_TRUE(WaitFor([&] {
        const std::string page = session.ReadFile("games/report.htm");
        return page.find("Running, 2 games at once.") != std::string::npos &&
               CountOccurrences(page, "Alpha") >= 1 &&
               page.find("No game is being played.") == std::string::npos;
    })) << session.ReadFile("games/report.htm");
    EXPECT_EQ(Query("ShowGames -sta rea"), "ShowGames -sta rea\n");
    session.Send("Stop\n");
    ASSERT_TRUE(WaitFor([&] {
        return session.ReadFile("games/report.htm")
                   .find("Stopping: the games being played finish.") != std::string::npos;
    })) << session.ReadFile("games/report.htm");
    ASSERT_TRUE(WaitForReady(2));
}
