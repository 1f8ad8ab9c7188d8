// End to end: GamesPerRun above 1 with the test GUI. A slot plays a run of
// a pairing's games in one GUI match; each game counts as soon as the GUI
// has written it, colours reverse within each pair and each pair keeps its
// opening; a GUI that dies mid-run and a zorv killed mid-run lose and
// double nothing; an SPRT decided mid-run ends the run after the game in
// hand.
#include <unistd.h>

#include <filesystem>
#include <random>
#include <sstream>

#include "GameSession.h"
#include "TextLines.h"

namespace {

class CRunsSessionTest : public CGameSession {
protected:
    void SetUp() override {
        session.WriteFile("ZORV.ini", FastRunnerSettings(session.PathOf("fakewinboard"),
                                                         "AutoSave 1\nGamesPerRun 4\n"));
        session.WriteFile("two.ini",
                          "/firstChessProgramNames={\"a.exe\" /name=A\n\"b.exe\" /name=B\n}\n");
        session.WriteFile("book.pgn", "1. e4 e5 *\n\n1. d4 d5 *\n\n1. c4 c5 *\n\n1. Nf3 Nf6 *\n");
        Start();
    }

    void Start() {
        session.Start();
        session.ReadUntilPrompt();
    }

    // A gauntlet of A against B over rounds games, each colour-reversed
    // pair from the next opening of book.pgn, every game spooled; each
    // game's GameEnd appends its number to hooks.log.
    void CreateGauntlet(int rounds) {
        for (const std::string& line :
             {std::string("ReadPlayers two.ini"), std::string("AddAllPlayers"),
              std::string("Set type g"), "Set rounds " + std::to_string(rounds),
              std::string("Set openings book.pgn"), std::string("CreateGauntletGames A"),
              std::string("Spool -a"),
              std::string("!alias GameEnd sys echo game GameENumber >> hooks.log")}) {
            session.Command(line);
        }
    }

    // Polls until no game is left SPOOLED and none plays.
    bool WaitUntilAllPlayed() {
        return WaitFor([&] {
            return Query("ShowGames -sta spo") == "ShowGames -sta spo\n" &&
                   Query("Progress").find(" 0 playing, 0 to play.") != std::string::npos;
        });
    }

    // The value of tag in each game of the PGN text, in file order.
    static std::vector<std::string> TagValues(const std::string& pgn, const std::string& tag) {
        std::vector<std::string> values;
        std::istringstream lines(pgn);
        std::string line;
        const std::string head = "[" + tag + " \"";
        while (std::getline(lines, line)) {
            if (line.rfind(head, 0) == 0)
                values.push_back(line.substr(head.size(), line.size() - head.size() - 2));
        }
        return values;
    }

    // Every game 1..games once in the tourney's PGN file and its GameEnd
    // hook in hooks.log (twice only when a kill fell between the hook's run
    // and its record: at most kills times), and nothing of the runs left.
    void ExpectEachGameOnce(int games, int kills = 0) {
        const std::string pgn = session.ReadFile("default.pgn");
        const std::string hooks = session.ReadFile("hooks.log");
        int twice = 0;
        for (int number = 1; number <= games; ++number) {
            const std::string n = std::to_string(number);
            EXPECT_EQ(CountOccurrences(pgn, "[Number \"" + n + "\"]\n"), 1u) << "game " << n;
            const size_t hooked = CountOccurrences("\n" + hooks, "\ngame " + n + "\n");
            EXPECT_GE(hooked, 1u) << "game " << n << hooks;
            EXPECT_LE(hooked, kills > 0 ? 2u : 1u) << "game " << n << hooks;
            twice += hooked == 2 ? 1 : 0;
        }
        EXPECT_LE(twice, kills);
        EXPECT_EQ(CountOccurrences(pgn, "[Event "), static_cast<size_t>(games)) << pgn;
        ExpectNoRunFilesLeft();
    }

    // Nothing of the runs is left: their files, the games' records.
    void ExpectNoRunFilesLeft() {
        for (const auto& entry :
             std::filesystem::recursive_directory_iterator(session.PathOf(""))) {
            const std::string name = entry.path().filename().string();
            const bool runFile =
                name[0] == 'g' && name.find('-') != std::string::npos &&
                (name.ends_with(".BAT") || name.ends_with(".PGN") || name.ends_with(".debug"));
            EXPECT_FALSE(runFile || name.ends_with(".state")) << entry.path();
        }
    }
};

TEST_F(CRunsSessionTest, EachGameOfARunCountsAsItEndsWithColoursAndOpeningsPerPair) {
    session.WriteFile("fakegui.cfg", "* delay 700\n* results 1-0 0-1 1/2-1/2 1-0\n");
    CreateGauntlet(8);
    session.Send("Run\n");
    // While the first run still plays, its first games are READY already.
    ASSERT_TRUE(WaitFor(
        [&] { return Query("ShowGames -sta rea").find("  2. Round  2") != std::string::npos; }));
    const std::string progress = Query("Progress");
    EXPECT_NE(progress.find("  Slot 1: game 3 (3 of 4) A - B, since"), std::string::npos)
        << progress;
    EXPECT_NE(Query("ShowGames").find("  4. Round  4    2.B -   1.A   -SPOOLED"),
              std::string::npos);
    // The run's game not begun yet is the runner's already: the guard
    // refuses to touch it.
    EXPECT_EQ(Query("Spool 4").find("Spool 4\nCan't spool it while game 4 is being played."), 0u);
    ASSERT_TRUE(WaitUntilAllPlayed());
    ExpectEachGameOnce(8);

    // One GUI match per run: games 1-4 step the suite pair by pair from its
    // first opening; 5-6 and 7-8 each share one (a counting index can't
    // begin later in the suite).
    const std::vector<std::string> log = Lines("fakegui.log");
    ASSERT_EQ(log.size(), 3u);
    EXPECT_NE(log[0].find("/mg 4 /matchPause 100 /sgf="), std::string::npos) << log[0];
    EXPECT_NE(log[0].find("g1-4.PGN "), std::string::npos) << log[0];
    EXPECT_NE(log[0].find("/lgi=-2 "), std::string::npos) << log[0];
    EXPECT_NE(log[1].find("/mg 2 "), std::string::npos) << log[1];
    EXPECT_NE(log[1].find("/lgi=3 "), std::string::npos) << log[1];
    EXPECT_NE(log[2].find("/lgi=4 "), std::string::npos) << log[2];

    // The tourney's PGN: the games in order, colours reversed within each
    // pair, each pair from its opening, each game's own result.
    const std::string pgn = session.ReadFile("default.pgn");
    EXPECT_EQ(TagValues(pgn, "Number"),
              (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8"}));
    EXPECT_EQ(TagValues(pgn, "White"),
              (std::vector<std::string>{"A", "B", "A", "B", "A", "B", "A", "B"}));
    EXPECT_EQ(TagValues(pgn, "Result"), (std::vector<std::string>{"1-0", "0-1", "1/2-1/2", "1-0",
                                                                  "1-0", "0-1", "1-0", "0-1"}));
    EXPECT_TRUE(InOrder(pgn, {"\n1. e4 e5 ", "\n1. e4 e5 ", "\n1. d4 d5 ", "\n1. d4 d5 ",
                              "\n1. c4 c5 ", "\n1. c4 c5 ", "\n1. Nf3 Nf6 ", "\n1. Nf3 Nf6 "}))
        << pgn;
}

TEST_F(CRunsSessionTest, AGuiThatDiesMidRunCountsItsGamesAndTheRestArePlayedAgain) {
    // The first run's GUI aborts in its third game.
    session.WriteFile("fakegui.cfg", "g1-4.PGN crashafter 2\n* delay 200\n");
    CreateGauntlet(8);
    const std::string output = SendUntil("Run", "Games not played in the run of slot 1");
    EXPECT_TRUE(InOrder(output, {"Starting a run of 4 games in slot 1: no. 1, 2, 3, 4\n",
                                 "Game 1: A - B : 1 - 0", "Game 2: B - A : 1 - 0"}))
        << output;
    EXPECT_EQ(session.ReadUntil("\n"), ", spooled again: 3, 4.\n");
    ASSERT_TRUE(WaitUntilAllPlayed());
    ExpectEachGameOnce(8);
    // Games 3 and 4 begin the next run again, from their own opening.
    const std::vector<std::string> log = Lines("fakegui.log");
    ASSERT_GE(log.size(), 2u);
    EXPECT_NE(log[1].find("g3-"), std::string::npos) << log[1];
    EXPECT_NE(log[1].find("/lgi=2 "), std::string::npos) << log[1];
    EXPECT_EQ(CountOccurrences(Query("ShowGames -sta rea"), "READY          1 - 0"), 8u);
}

TEST_F(CRunsSessionTest, AnSprtDecidedMidRunEndsItAfterTheGameInHand) {
    // A match of nine games in one run; A wins every game, so the SPRT
    // decides at the seventh while the eighth plays.
    session.WriteFile("fakegui.cfg",
                      "* delay 500\n* results 1-0 0-1 1-0 0-1 1-0 0-1 1-0 0-1 1-0\n");
    session.Command("Set gpr 9");
    for (const char* line :
         {"ReadPlayers two.ini", "AddAllPlayers", "Set type r", "Set subrounds 9", "CreateRRGames",
          "Spool -a", "Set sprt 0 50", "!alias GameEnd sys echo game GameENumber >> hooks.log",
          "!alias TourneyEnd com tourney over"}) {
        session.Command(line);
    }
    std::string output = SendUntil("Run", "tourney over\n");
    EXPECT_TRUE(InOrder(output, {"Starting a run of 9 games in slot 1", "Game 7: A - B : 1 - 0",
                                 "H1 accepted", "Game 8: B - A : 0 - 1"}))
        << output;
    EXPECT_NE(output.find("spooled again: 9.\n"), std::string::npos) << output;
    EXPECT_EQ(CountOccurrences(output, "tourney over\n"), 1u);
    ASSERT_TRUE(WaitFor([&] { return GuiProcesses().empty(); }));
    EXPECT_EQ(Query("ShowGames -sta spo").find("  9. "), 19u);
    const std::string pgn = session.ReadFile("default.pgn");
    EXPECT_EQ(CountOccurrences(pgn, "[Event "), 8u);
    EXPECT_EQ(CountOccurrences(pgn, "[Number \"9\"]"), 0u);
    ExpectNoRunFilesLeft();
}

TEST_F(CRunsSessionTest, ZorvKilledMidRunLosesAndDoublesNothing) {
    session.WriteFile("fakegui.cfg", "* delay 150\n");
    CreateGauntlet(16);
    ASSERT_EQ(session.Command("Save"), "Save\nTourney saved.\n");
    std::mt19937 random(20261218);
    std::uniform_int_distribution<int> moment(100, 900);
    for (int kill = 0; kill < 8; ++kill) {
        session.Send("Run\n");
        ::usleep(1000 * moment(random));
        session.Kill();
        // Every second time the run's GUI plays on while zorv is down, and
        // zorv finds it playing; otherwise it has ended meanwhile.
        if (kill % 2 == 0) {
            ASSERT_TRUE(WaitFor([&] { return GuiProcesses().empty(); }));
        }
        Start();
        const std::string loaded = session.Command("Load");
        ASSERT_EQ(loaded.rfind("Load\nTourney loaded.\n", 0), 0u) << kill << ": " << loaded;
    }
    session.Send("Run\n");
    ASSERT_TRUE(WaitUntilAllPlayed());
    ASSERT_TRUE(WaitFor([&] { return GuiProcesses().empty(); }));
    ExpectEachGameOnce(16, 8);
}

}  // namespace
