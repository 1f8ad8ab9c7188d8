// End to end: the runner plays spooled games with the test GUI stand-in,
// harvests them, runs the hooks, and copes with GUIs that fail.
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <map>

#include "GameSession.h"

namespace {

namespace fs = std::filesystem;

using CRunnerSessionTest = CGameSession;

const char* const kGameEnd =
    "!alias GameEnd com ended GameENumber: GameEWhite-GameEBlack GameEResult GameEStatus "
    "round GameERound.GameESubRound";

// The tags the harvest writes into the tourney's PGN file for one game;
// the GUI's own tags around them pass through.
std::vector<std::string> HarvestedTags(int number, int round, const std::string& white,
                                       const std::string& black, const std::string& result) {
    return {"[Event \"My own Winboard tourney\"]\n",
            "[Round \"" + std::to_string(round) + "\"]\n[Number \"" + std::to_string(number) +
                "\"]\n[White \"" + white + "\"]\n[Black \"" + black + "\"]\n",
            "[Result \"" + result + "\"]\n", " " + result + "\n"};
}

TEST_F(CRunnerSessionTest, RoundRobinIsPlayedInSpoolOrder) {
    CreateRoundRobin();
    session.WriteFile("fakegui.cfg", "g2.PGN result 1/2-1/2\ng3.PGN result 0-1\n");
    session.Command(kGameEnd);
    EXPECT_EQ(session.Command("Spool -a"),
              "Spool -a\nGame 3 spooled.\nGame 1 spooled.\nGame 2 spooled.\n");
    // The game folder goes with the tourney's last game: its names are
    // taken now.
    std::map<std::string, std::string> file;
    for (const char* name : {"g1.BAT", "g1.PGN", "g2.BAT", "g2.PGN", "g3.BAT", "g3.PGN"})
        file[name] = GameFile(name);
    std::string output = SendUntil("Run", "ended 2:");
    output += session.ReadUntil("READY round 3.1\n");
    EXPECT_TRUE(InOrder(output, {"Run\n\n***************\nRunner started.\n***************\n> ",
                                 StartBox(3, "Beta", "Gamma", file["g3.BAT"], file["g3.PGN"]),
                                 ResultBox(3, "Beta", "Gamma", "0 - 1"),
                                 StartBox(1, "Alpha", "Beta", file["g1.BAT"], file["g1.PGN"]),
                                 ResultBox(1, "Alpha", "Beta", "1 - 0"),
                                 StartBox(2, "Gamma", "Alpha", file["g2.BAT"], file["g2.PGN"]),
                                 ResultBox(2, "Gamma", "Alpha", "1/2 - 1/2")}));
    // The hooks run in the order of the games' ends, each after its game's
    // box; the runner does not wait for them.
    EXPECT_TRUE(InOrder(output, {ResultBox(3, "Beta", "Gamma", "0 - 1"),
                                 "ended 3: Beta-Gamma 0-1 READY round 1.1\n",
                                 "ended 1: Alpha-Beta 1-0 READY round 2.1\n",
                                 "ended 2: Gamma-Alpha 1/2 READY round 3.1\n"}));
    EXPECT_TRUE(InOrder(output, {ResultBox(1, "Alpha", "Beta", "1 - 0"), "ended 1:"}));
    EXPECT_TRUE(InOrder(output, {ResultBox(2, "Gamma", "Alpha", "1/2 - 1/2"), "ended 2:"}));
    // No TourneyEnd alias: nothing is queued at the end.
    EXPECT_EQ(output.find("TourneyEnd"), std::string::npos);

    EXPECT_EQ(Lines("fakegui.log"),
              (std::vector<std::string>{
                  "/xponder /cp /mg 1 /sgf=" + file["g3.PGN"] +
                      " /tc 5 /inc 0 /mps 0 /clock /thinking /xlegal "
                      "/fd=/engines/beta /fcp='beta.exe xb' /scp=gamma.exe /debug /xexit /xpopup "
                      "/autoflag",
                  "/xponder /cp /mg 1 /sgf=" + file["g1.PGN"] +
                      " /tc 5 /inc 0 /mps 0 /clock /thinking /xlegal "
                      "/fcp=alpha.exe /sd=/engines/beta /scp='beta.exe xb' /debug /xexit /xpopup "
                      "/autoflag",
                  "/xponder /cp /mg 1 /sgf=" + file["g2.PGN"] +
                      " /tc 5 /inc 0 /mps 0 /clock /thinking /xlegal "
                      "/fcp=gamma.exe /scp=alpha.exe /debug /xexit /xpopup /autoflag"}));
    std::vector<std::string> tags = HarvestedTags(3, 1, "Beta", "Gamma", "0-1");
    for (const std::string& tag : HarvestedTags(1, 2, "Alpha", "Beta", "1-0")) tags.push_back(tag);
    for (const std::string& tag : HarvestedTags(2, 3, "Gamma", "Alpha", "1/2-1/2")) {
        tags.push_back(tag);
    }
    const std::string pgn = session.ReadFile("default.pgn");
    EXPECT_TRUE(InOrder(pgn, tags));
    size_t events = 0;
    for (size_t at = pgn.find("[Event "); at != std::string::npos;
         at = pgn.find("[Event ", at + 1)) {
        ++events;
    }
    EXPECT_EQ(events, 3u);
    EXPECT_EQ(Query("ShowGames"),
              "ShowGames\n"
              "  1. Round  2    1.Alpha -   2.Beta    -READY          1 - 0    \n"
              "  2. Round  3    3.Gamma -   1.Alpha   -READY          1 / 2\n"
              "  3. Round  1    2.Beta  -   3.Gamma   -READY          0 - 1    \n");
    // Nothing is left of the games, nor the game folder itself.
    for (const char* name : {"g1.BAT", "g1.PGN", "g2.BAT", "g2.PGN", "g3.BAT", "g3.PGN", "g1.debug",
                             "g2.debug", "g3.debug", "winboard.debug"}) {
        EXPECT_FALSE(session.FileExists(name)) << name;
    }
    std::vector<std::string> left;
    for (const fs::directory_entry& entry : fs::directory_iterator(session.Dir()))
        if (entry.is_directory()) left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{});
}

// Stop while a game is played: the game is finished, harvested and
// followed by its hook, and the next spooled game waits. The files live in
// a files directory given relative to the current one.
TEST_F(CRunnerSessionTest, StopLetsTheGameBeingPlayedFinish) {
    fs::create_directory(session.PathOf("games"));
    session.WriteFile("games/fakegui.cfg", "* delay 3000\n");
    CreateRoundRobin();
    session.Command("Set fp games/");
    session.Command(kGameEnd);
    session.Command("Spool 1");
    session.Command("Spool 2");
    EXPECT_TRUE(InOrder(SendUntil("Run", "Starting game no. 1"),
                        {"Runner started.", "Starting game no. 1"}));
    const std::string output = SendUntil("Stop", "ended 1:");
    EXPECT_TRUE(InOrder(
        output, {"Bat: " + GameFile("g1.BAT", "games/") + "\nPgn: " + GameFile("g1.PGN", "games/"),
                 "Stop\n\n***************\nRunner stopped.\n***************\n> ",
                 ResultBox(1, "Alpha", "Beta", "1 - 0"), "ended 1:"}));
    session.ReadUntil("ended 1: Alpha-Beta 1-0 READY round 2.1\n");
    EXPECT_EQ(Query("ShowGames -sta spo"),
              "ShowGames -sta spo\n"
              "  2. Round  3    3.Gamma -   1.Alpha   -SPOOLED     \n");
    EXPECT_EQ(Lines("games/fakegui.log").size(), 1u);
    // The debug output of a game with a result goes with the game.
    const std::string folder = session.GameFolder("games/");
    EXPECT_FALSE(session.FileExists(folder + "winboard.debug"));
    EXPECT_TRUE(session.FileExists(folder + "g2.BAT"));
    EXPECT_FALSE(session.FileExists(folder + "g1.PGN"));
}

// GUIs that fail in different ways: each game still ends READY, with the
// result that could be found, and its debug output kept when the result is
// unknown (SaveDebugFiles AUTO).
TEST_F(CRunnerSessionTest, FailingGuis) {
    CreateRoundRobin();
    session.WriteFile("fakegui.cfg",
                      "g3.PGN nopgn\n"
                      "g1.PGN noresult\n"
                      "g2.PGN crash\n");
    session.Command("Spool -a");
    const std::string notFound = std::string(79, '*');
    const std::string output = SendUntil("Run", "Game 2: Gamma - Alpha result not found");
    EXPECT_TRUE(
        InOrder(output, {StartBox(3, "Beta", "Gamma", GameFile("g3.BAT"), GameFile("g3.PGN")),
                         "\n" + notFound +
                             "\nGame 3: Beta - Gamma result not found, and therefore set to "
                             "UNKNOWN.\n" +
                             notFound + "\n> ",
                         StartBox(1, "Alpha", "Beta", GameFile("g1.BAT"), GameFile("g1.PGN")),
                         ResultBox(1, "Alpha", "Beta", "*"),
                         StartBox(2, "Gamma", "Alpha", GameFile("g2.BAT"), GameFile("g2.PGN")),
                         "Game 2: Gamma - Alpha result not found"}));
    session.ReadUntil(notFound + "\n> ");
    EXPECT_NE(Query("Stop").find("Runner stopped."), std::string::npos);
    EXPECT_EQ(Query("ShowGames"),
              "ShowGames\n"
              "  1. Round  2    1.Alpha -   2.Beta    -READY            *\n"
              "  2. Round  3    3.Gamma -   1.Alpha   -READY            *\n"
              "  3. Round  1    2.Beta  -   3.Gamma   -READY            *\n");
    const std::string folder = session.GameFolder();
    EXPECT_NE(session.ReadFile(folder + "g3.debug").find("gameends"), std::string::npos);
    EXPECT_NE(session.ReadFile(folder + "g1.debug").find("gameends"), std::string::npos);
    EXPECT_TRUE(session.FileExists(folder + "g2.debug"));
    EXPECT_NE(session.ReadFile("default.pgn").find("[Number \"1\"]"), std::string::npos);
}

// A GUI that writes no debug file fails to start once the start limit has
// passed; a marker file ends the game, and is kept as its debug output.
TEST_F(CRunnerSessionTest, GuiWithoutDebugFileFailsAtTheStartLimit) {
    CreateRoundRobin();
    session.WriteFile("silent-gui", "#!/bin/sh\nexec sleep 3 </dev/null >/dev/null 2>&1\n");
    fs::permissions(session.PathOf("silent-gui"), fs::perms::owner_all, fs::perm_options::add);
    session.Command("Set wp " + session.PathOf("silent-gui"));
    session.Command("Set rsp 500");
    session.Command("Spool 3");
    const std::string stars(70, '*');
    const std::string output = SendUntil("Run", "result not found");
    EXPECT_TRUE(InOrder(
        output, {"Starting game no. 3",
                 "\n" + stars +
                     "\nError running game. Stopping game and setting its result to UNKNOWN.\n"
                     "Possible reasons for this problem is that you have deleted\n"
                     "the game's bat-file, or your player's directory or exe-file name are\n"
                     "incorrect or your winboard-path is incorrect.\n" +
                     stars + "\n> ",
                 "Game 3: Beta - Gamma result not found"}));
    // A command runs only once the runner has finished with the game.
    Query("ShowGames 3");
    EXPECT_EQ(session.ReadFile(session.GameFolder() + "g3.debug"),
              "Panic stop by Zorvane\n \n \n \n \ngameends \n \n");
}

// The GUI that never writes its debug file ends at once: the runner does not
// wait for the start limit, and the PGN it wrote still gives the result,
// with one message that says so (no error box that sets the result UNKNOWN
// just before the result is taken).
TEST_F(CRunnerSessionTest, GuiThatEndsWithoutDebugFile) {
    CreateRoundRobin();
    session.WriteFile("fakegui.cfg", "* nodebug\n");
    session.Command("Set rsp 60000");
    session.Command("Spool 1");
    const std::string output = SendUntil("Run", ResultBox(1, "Alpha", "Beta", "1 - 0"));
    EXPECT_TRUE(
        InOrder(output, {"Starting game no. 1",
                         "Game 1: its GUI wrote no debug file '" + GameFile("winboard.debug") +
                             "';\nthe game is in its PGN file, and its result is taken "
                             "from there.\n",
                         ResultBox(1, "Alpha", "Beta", "1 - 0")}));
    EXPECT_EQ(output.find("Error running game"), std::string::npos);
    EXPECT_EQ(output.find("UNKNOWN"), std::string::npos);
    EXPECT_EQ(Query("ShowGames 1"),
              "ShowGames 1\n  1. Round  2    1.Alpha -   2.Beta    -READY          1 - 0    \n");
}

// A hung GUI keeps its game going until the end line is written for it.
// The next game waits while the hung GUI is still running, and starts once
// it has been ended.
TEST_F(CRunnerSessionTest, HungGuiHoldsBackTheNextGame) {
    CreateRoundRobin();
    session.WriteFile("fakegui.cfg", "g1.PGN hang\n");
    session.Command("Spool 1");
    session.Command("Spool 3");
    SendUntil("Run", "Starting game no. 1");
    const std::string debug = session.GameFolder() + "winboard.debug";
    ASSERT_TRUE(WaitFor([&] { return Lines(debug).size() >= 4; }));
    EXPECT_EQ(Query("ShowGames 1"),
              "ShowGames 1\n  1. Round  2    1.Alpha -   2.Beta    -SPOOLED     \n");
    session.WriteFile(debug, session.ReadFile(debug) + "gameends\n");
    const std::string stars(52, '*');
    EXPECT_TRUE(InOrder(session.ReadUntil("can't run a game before it's free.\n"),
                        {"Game 1: Alpha - Beta result not found, and therefore set to UNKNOWN.\n",
                         "\n" + stars + "\nSomething is accessing '" + session.PathOf(debug) +
                             "',\ncan't run a game before it's free.\n"}));
    const std::vector<int> guis = GuiProcesses();
    ASSERT_EQ(guis.size(), 1u);
    ::kill(guis[0], SIGKILL);
    session.ReadUntil(ResultBox(3, "Beta", "Gamma", "1 - 0"));
    EXPECT_EQ(Query("ShowGames 1"),
              "ShowGames 1\n  1. Round  2    1.Alpha -   2.Beta    -READY            *\n");
}

// A GUI that hangs is ended by its watchdog, as the stand-in ends a hung
// XBoard: the game is unfinished, its debug output is kept, and the runner
// goes on with the next game.
TEST_F(CRunnerSessionTest, HungGuiIsEndedByItsWatchdog) {
    CreateRoundRobin();
    session.WriteFile("fakegui.cfg", "g1.PGN hang\ng1.PGN watchdog 1500\n");
    session.Command("Spool 1");
    session.Command("Spool 3");
    const std::string output = SendUntil("Run", ResultBox(3, "Beta", "Gamma", "1 - 0"));
    EXPECT_TRUE(
        InOrder(output, {StartBox(1, "Alpha", "Beta", GameFile("g1.BAT"), GameFile("g1.PGN")),
                         ResultBox(1, "Alpha", "Beta", "*"),
                         StartBox(3, "Beta", "Gamma", GameFile("g3.BAT"), GameFile("g3.PGN"))}));
    EXPECT_EQ(output.find("result not found"), std::string::npos);
    EXPECT_EQ(Query("ShowGames -sta rea"),
              "ShowGames -sta rea\n"
              "  1. Round  2    1.Alpha -   2.Beta    -READY            *\n"
              "  3. Round  1    2.Beta  -   3.Gamma   -READY          1 - 0    \n");
    EXPECT_NE(session.ReadFile(session.GameFolder() + "g1.debug")
                  .find("watchdog's time ran out\ngameends *\n"),
              std::string::npos);
    // The last game's GUI exits after its end line, and with a sanitizer's
    // exit check that can take a moment.
    EXPECT_TRUE(WaitFor([&] { return GuiProcesses().empty(); }));
}

// What is kept of WinBoard's debug output: always, never, or only for games
// without a result; an older copy of the same game never survives.
TEST_F(CRunnerSessionTest, SaveDebugFiles) {
    CreateRoundRobin();
    session.WriteFile("fakegui.cfg", "g1.PGN nopgn\ng2.PGN result *\n");
    const struct {
        const char* mode;
        int game;
        bool kept;
    } cases[] = {{"ALWAYS", 3, true}, {"NEVER", 1, false}, {"AUTO", 2, true}};
    for (const auto& c : cases) {
        const std::string game = std::to_string(c.game);
        Query(std::string("Set sdf ") + c.mode);
        if (c.game == 3) {
            // The first spool makes the game folder, where older copies lie.
            Query("Spool 3");
            for (const char* older : {"g1.debug", "g2.debug"})
                session.WriteFile(session.GameFolder() + older, "an older copy\n");
            SendUntil("Run", "Game 3: ");
        } else {
            SendUntil("Spool " + game, "Game " + game + ": ");
        }
        Query("ShowGames " + game);
        const std::string copy = session.GameFolder() + "g" + game + ".debug";
        EXPECT_EQ(session.FileExists(copy), c.kept) << c.mode;
        if (c.kept) {
            EXPECT_NE(session.ReadFile(copy).find("gameends"), std::string::npos);
        }
    }
}

// With AutoRun the runner spools the games itself, one after another, until
// none is left; the last harvest runs the TourneyEnd alias.
TEST_F(CRunnerSessionTest, AutoRunPlaysTheRoundRobinToTheEnd) {
    CreateRoundRobin();
    session.Command("!alias TourneyEnd com The tourney is over.");
    session.Command("Set ar 1");
    std::string output = SendUntil("Run", "Every game is READY: nothing is left to spool.\n");
    EXPECT_TRUE(InOrder(
        output, {"Game 3 spooled.", "Starting game no. 3", "Game 1 spooled.", "Starting game no. 1",
                 "Game 2 spooled.", "Starting game no. 2", "Game 2: Gamma - Alpha : 1 - 0"}));
    // The hook runs on the command loop, the last look on the runner: either
    // may print first.
    const std::string over = "\nThe tourney is over.\n";
    if (output.find(over) == std::string::npos) output += session.ReadUntil(over);
    EXPECT_EQ(output.find(over), output.rfind(over));
    EXPECT_NE(Query("com %AutoRun").find("com OFF\nOFF\n"), std::string::npos);
    EXPECT_EQ(Query("ShowGames -sta rea"),
              "ShowGames -sta rea\n"
              "  1. Round  2    1.Alpha -   2.Beta    -READY          1 - 0    \n"
              "  2. Round  3    3.Gamma -   1.Alpha   -READY          1 - 0    \n"
              "  3. Round  1    2.Beta  -   3.Gamma   -READY          1 - 0    \n");
}

// An unattended run ends the program from the TourneyEnd alias.
TEST_F(CRunnerSessionTest, TourneyEndCanQuit) {
    CreateRoundRobin();
    session.Command("!alias TourneyEnd com Last game played.\\nquit");
    session.Command("Spool -a");
    session.Send("Run\n");
    std::string rest;
    EXPECT_EQ(session.Wait(&rest), 1);
    EXPECT_TRUE(InOrder(rest, {"Game 2: Gamma - Alpha : 1 - 0", "\nLast game played.\n"}));
    EXPECT_EQ(rest.find("Starting game", rest.find("Last game played.")), std::string::npos);
}

}  // namespace
