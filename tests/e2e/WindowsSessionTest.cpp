// End to end: the Windows build, zorv.exe, under wine (scripts/test.sh's
// stage "Windows build under wine" sets ZORV_TEST_WINDOWS_BUILD; elsewhere
// these tests are skipped). What differs on Windows: the settings file
// beside the .exe, paths with a drive and backslashes, "\r\n" line ends in
// the files users edit, the command processor for sys and unknown words,
// game batch files that the program's own processor runs, and files that
// pass between the Windows and the Linux build.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "GameSession.h"
#include "ZorvBuild.h"
#include "ZorvSession.h"

namespace {

namespace fs = std::filesystem;

std::string SourceFile(const std::string& name) {
    std::ifstream file(std::string(ZORV_SOURCE_DIR) + "/" + name, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string WithoutPrompts(std::string text) {
    for (size_t at; (at = text.find("\n> ")) != std::string::npos;) text.erase(at, 3);
    return text;
}

std::string WithCrLf(const std::string& text) {
    std::string converted;
    for (char c : text) converted += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return converted;
}

// True when every line of text ends in "\r\n" (and there is at least one).
::testing::AssertionResult HasOnlyCrLf(const std::string& text) {
    size_t lines = 0;
    for (size_t at = 0; (at = text.find('\n', at)) != std::string::npos; ++at, ++lines) {
        if (at == 0 || text[at - 1] != '\r') {
            return ::testing::AssertionFailure() << "a line ends in a bare \\n at byte " << at;
        }
    }
    if (lines == 0) return ::testing::AssertionFailure() << "no line ends at all";
    return ::testing::AssertionSuccess();
}

size_t Count(const std::string& text, const std::string& piece) {
    size_t count = 0;
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) {
        ++count;
    }
    return count;
}

bool WaitFor(const std::function<bool()>& condition, int seconds) {
    for (int i = 0; i < seconds * 20; ++i) {
        if (condition()) return true;
        usleep(50000);
    }
    return condition();
}

class CWindowsSessionTest : public testing::Test {
protected:
    void SetUp() override {
        if (!SZorvBuild::UnderTest().windows) {
            GTEST_SKIP() << "the Windows build is tested by scripts/test.sh under wine";
        }
    }

    // Starts the session's zorv and reads its banner.
    static void Start(CZorvSession& session) {
        session.Start();
        session.ReadUntilPrompt(60000);
    }
    static int Quit(CZorvSession& session) {
        session.Send("quit\n");
        return session.Wait(nullptr, 60000);
    }
    // Reads the four engines of examples/windows, adds them to a round robin
    // and creates its six games.
    static void CreateRoundRobin(CZorvSession& session) {
        session.WriteFile("engines.ini", SourceFile("examples/windows/engines.ini"));
        session.Command("ReadPlayers engines.ini");
        session.Command("AddAllPlayers");
        session.Command("Set type r");
        session.Command("CreateRRGames");
    }
};

// Started in a directory of its own, zorv.exe writes its log there and its
// settings beside itself: the default WinBoard path of Windows, every line
// ending in "\r\n", as everything it prints.
TEST_F(CWindowsSessionTest, BannerExitStatusAndTheSettingsFileBesideTheProgram) {
    CZorvSession session;
    fs::create_directory(session.PathOf("work"));
    session.SetWorkingDirectory("work");
    std::string output;
    EXPECT_EQ(session.RunWithInput("com %Extension\nquit\n", output), 1);
    EXPECT_EQ(WithoutPrompts(output), ExpectedBanner() + "com TCF\nTCF\nquit\n");
    EXPECT_TRUE(HasOnlyCrLf(session.RawOutput()));

    EXPECT_TRUE(session.FileExists("work/ZORV.log"));
    EXPECT_FALSE(session.FileExists("work/ZORV.ini"));
    std::string expected = SourceFile("tests/e2e/golden/default-ZORV.ini");
    const std::string linuxDefault = "@DIR@/winboard";
    expected.replace(expected.find(linuxDefault), linuxDefault.size(),
                     "c:\\program files\\winboard\\winboard.exe");
    EXPECT_EQ(session.ReadFile("ZORV.ini"), WithCrLf(expected));
}

// A batch file of commands beside the program (found through the program's
// directory, a path with a drive and backslashes) with "\r\n" line ends:
// aliases, %-variables and the backslash-n separator; the aliases are kept
// in the settings file.
TEST_F(CWindowsSessionTest, AliasesAndABatchFileOfCommands) {
    CZorvSession session;
    fs::create_directory(session.PathOf("work"));
    session.SetWorkingDirectory("work");
    session.WriteFile("setup.TCF", WithCrLf("!alias greet com hello from\n"
                                            "!alias twice greet one\\ngreet two\n"
                                            "com runner interval %RunnerInterval\n"
                                            "twice\n"));
    Start(session);
    session.Send("setup\ncom done\n");
    const std::string output = session.ReadUntil("\ndone\n", 60000);
    EXPECT_TRUE(
        InOrder(output, {"\nrunner interval 2000\n", "\nhello from one\n", "\nhello from two\n"}));
    EXPECT_EQ(Quit(session), 1);
    const std::string settings = session.ReadFile("ZORV.ini");
    EXPECT_TRUE(HasOnlyCrLf(settings));
    EXPECT_NE(settings.find("     alias greet com hello from\r\n"), std::string::npos);
    EXPECT_NE(settings.find("     alias twice greet one\\ngreet two\r\n"), std::string::npos);
}

// sys and words that name no command go to the command processor, which
// sees the line as typed; its cd shows the directory that zorv's cd chose.
TEST_F(CWindowsSessionTest, SysAndUnknownWordsRunInTheCommandProcessor) {
    CZorvSession session;
    fs::create_directory(session.PathOf("sub dir"));
    Start(session);
    EXPECT_EQ(session.Command("sys echo one& echo two"), "sys echo one& echo two\none\ntwo\n");
    EXPECT_EQ(session.Command("sys if exist ZORV.ini (echo there) else (echo missing)"),
              "sys if exist ZORV.ini (echo there) else (echo missing)\nthere\n");
    EXPECT_EQ(session.Command("echo three"), "echo three\nthree\n");
    EXPECT_EQ(session.Command("cd sub dir"), "cd sub dir\n");
    EXPECT_EQ(session.Command("sys cd"), "sys cd\n" + session.TargetPathOf("sub dir") + "\n");
    EXPECT_EQ(Quit(session), 1);
}

// Save writes the tourney (and WritePlayers the players) with "\r\n" line
// ends; Load takes them back, under a name with a non-ASCII letter too, and
// takes a file with "\n" line ends as well.
TEST_F(CWindowsSessionTest, SaveAndLoadWithWindowsLineEnds) {
    CZorvSession session;
    Start(session);
    CreateRoundRobin(session);
    session.Command("Game 3 res 1-0");
    const std::string games = session.Command("ShowGames");
    EXPECT_EQ(Count(games, "Round"), 6u) << games;
    EXPECT_EQ(session.Command("Save"), "Save\nTourney saved.\n");
    EXPECT_EQ(session.Command("Save T\xc3\xbcrnier.ini"),
              "Save T\xc3\xbcrnier.ini\nTourney saved.\n");
    EXPECT_EQ(session.Command("WritePlayers players.txt"),
              "WritePlayers players.txt\nPlayers written.\n");
    const std::string tourney = session.ReadFile("tourney.ini");
    EXPECT_TRUE(HasOnlyCrLf(tourney));
    EXPECT_EQ(session.ReadFile("T\xc3\xbcrnier.ini"), tourney);
    EXPECT_TRUE(HasOnlyCrLf(session.ReadFile("players.txt")));

    std::string withLf = tourney;
    for (size_t at; (at = withLf.find("\r\n")) != std::string::npos;) withLf.erase(at, 1);
    session.WriteFile("lf.ini", withLf);
    for (const std::string name : {"T\xc3\xbcrnier.ini", "lf.ini"}) {
        session.Command("Reset");
        EXPECT_EQ(session.Command("ShowGames"), "ShowGames\n");
        EXPECT_EQ(session.Command("Load " + name), "Load " + name + "\nTourney loaded.\n");
        EXPECT_EQ(session.Command("ShowGames"), games) << name;
    }
    EXPECT_EQ(Quit(session), 1);
}

// A tourney file and a settings file written by the Windows build load in
// the Linux build, and the other way round.
TEST_F(CWindowsSessionTest, TourneyAndSettingsFilesPassBetweenWindowsAndLinux) {
    CZorvSession windows;
    Start(windows);
    CreateRoundRobin(windows);
    windows.Command("Game 2 res 0-1");
    windows.Command("Set ri 700");
    windows.Command("!alias greet com hello there");
    const std::string games = windows.Command("ShowGames");
    windows.Command("Save");
    EXPECT_EQ(Quit(windows), 1);
    ASSERT_TRUE(HasOnlyCrLf(windows.ReadFile("tourney.ini")));

    CZorvSession linux({}, SZorvBuild::Native());
    linux.WriteFile("ZORV.ini", windows.ReadFile("ZORV.ini"));
    linux.WriteFile("tourney.ini", windows.ReadFile("tourney.ini"));
    Start(linux);
    EXPECT_EQ(linux.Command("com %RunnerInterval"), "com 700\n700\n");
    EXPECT_NE(linux.Command("Get general").find("c:\\program files\\winboard\\winboard.exe\n"),
              std::string::npos);
    EXPECT_EQ(linux.Command("greet"), "com hello there\nhello there\n");
    EXPECT_EQ(linux.Command("Load"), "Load\nTourney loaded.\n");
    EXPECT_EQ(linux.Command("ShowGames"), games);
    linux.Command("Game 5 res 1/2");
    linux.Command("Set ri 800");
    const std::string linuxGames = linux.Command("ShowGames");
    linux.Command("Save linux.ini");
    EXPECT_EQ(Quit(linux), 1);
    ASSERT_EQ(linux.ReadFile("linux.ini").find('\r'), std::string::npos);

    CZorvSession back;
    back.WriteFile("ZORV.ini", linux.ReadFile("ZORV.ini"));
    back.WriteFile("linux.ini", linux.ReadFile("linux.ini"));
    Start(back);
    EXPECT_EQ(back.Command("com %RunnerInterval"), "com 800\n800\n");
    EXPECT_EQ(back.Command("greet"), "com hello there\nhello there\n");
    EXPECT_EQ(back.Command("Load linux.ini"), "Load linux.ini\nTourney loaded.\n");
    EXPECT_EQ(back.Command("ShowGames"), linuxGames);
    EXPECT_EQ(Quit(back), 1);
}

// The engines of examples/windows in a round robin, from Spool to every
// game READY: real ".BAT" files in a files directory given with a drive
// and backslashes, each as spooling lays it out; the test GUI started from
// them by the program's own batch processor with the raw command line (an
// option holding "&" and ">" starts no second command); the tourney PGN,
// "table.htm" and the GameEnd hook of examples/windows/results-log.TCF,
// which runs through the command processor.
TEST_F(CWindowsSessionTest, FourPlayerRoundRobinThroughRealBatchFiles) {
    CZorvSession session({SZorvBuild::UnderTest().fakeWinboard});
    const std::string gui = session.TargetPathOf("fakewinboard.exe");
    session.WriteFile("ZORV.ini", "WinboardPath " + gui +
                                      "\n"
                                      "RunnerInterval 100\n"
                                      "RunnerStartPause 30000\n"
                                      "RunnerEndPause 2500\n"
                                      "RunnerIdlePause 100\n");
    session.WriteFile("results-log.TCF", SourceFile("examples/windows/results-log.TCF"));
    fs::create_directory(session.PathOf("games"));
    const std::string files = session.TargetPathOf("games") + "\\";
    Start(session);
    CreateRoundRobin(session);
    session.Command("Set FilesPath " + files);
    session.Command("Player Crafty white /x=a&echo pwned>pwned.txt");
    session.Command("results-log");
    EXPECT_EQ(session.Command("Spool -a"),
              "Spool -a\nGame 3 spooled.\nGame 4 spooled.\nGame 1 spooled.\nGame 6 "
              "spooled.\nGame 2 spooled.\nGame 5 spooled.\n");

    const std::string fairyMax = "/fd=\"C:\\Program Files\\WinBoard\\Fairy-Max\" /fcp=fmax.exe ";
    const std::string fruit = "/fd=\"C:\\Engines\\Fruit 2.1\" /fcp=Fruit_21.exe ";
    const std::string crafty = "/fd=C:\\Engines\\Crafty /fcp='crafty.exe xboard' ";
    const std::string gnuChess = "/fd=C:\\Engines\\GNUChess /fcp='gnuchess.exe --xboard' ";
    auto black = [](std::string engine) {
        engine.replace(engine.find("/fd="), 4, "/sd=");
        engine.replace(engine.find("/fcp="), 5, "/scp=");
        return engine;
    };
    const struct {
        int round;
        std::string engines;
    } games[] = {
        {2, fairyMax + black(fruit)}, {3, crafty + "/x=a&echo pwned>pwned.txt " + black(fairyMax)},
        {1, fruit + black(crafty)},   {1, fairyMax + black(gnuChess)},
        {3, fruit + black(gnuChess)}, {2, gnuChess + black(crafty)},
    };
    // The games' files are in the tourney's game folder in games\.
    const std::string folder = session.GameFolder("games/");
    const std::string inFolder = files + folder.substr(6, folder.size() - 7) + "\\";
    std::vector<std::string> guiLines;
    for (int number = 1; number <= 6; ++number) {
        const std::string pgn = inFolder + "g" + std::to_string(number) + ".PGN";
        const std::string arguments =
            "/xponder /cp /mg 1 /sgf=" + pgn + " /tc 5 /inc 0 /mps 0 /clock /thinking /xlegal " +
            games[number - 1].engines + " /debug /xexit /xpopup /autoflag ";
        EXPECT_EQ(session.ReadFile(folder + "g" + std::to_string(number) + ".BAT"),
                  "@rem Round " + std::to_string(games[number - 1].round) + "\r\n@if NOT EXIST " +
                      pgn + " " + gui + "  " + arguments)
            << number;
        guiLines.push_back(arguments);
    }

    session.Send("Run\n");
    EXPECT_TRUE(WaitFor([&] { return Count(session.ReadFile("results.log"), "\n") == 6; }, 180))
        << session.ReadFile("results.log");
    const std::string shown = QueryDuringRun(session, "ShowGames -sta rea");
    EXPECT_EQ(Count(shown, "READY"), 6u) << shown;

    // A hook line is prepared with the game's facts only when nothing else
    // waits in the queue; the pause after each game lets the command
    // processor (slow to start under wine) finish the last game's line.
    EXPECT_EQ(session.ReadFile("results.log"),
              "Game 3, round 1: Fruit - Crafty 1-0\r\n"
              "Game 4, round 1: Fairy-Max - GNUChess 1-0\r\n"
              "Game 1, round 2: Fairy-Max - Fruit 1-0\r\n"
              "Game 6, round 2: GNUChess - Crafty 1-0\r\n"
              "Game 2, round 3: Crafty - Fairy-Max 1-0\r\n"
              "Game 5, round 3: Fruit - GNUChess 1-0\r\n");
    // The GUI received each batch file's command line as written, in the
    // order of spooling.
    std::vector<std::string> received;
    std::istringstream log(session.ReadFile("games/fakegui.log"));
    for (std::string line; std::getline(log, line);) received.push_back(line);
    EXPECT_EQ(received, (std::vector<std::string>{guiLines[2], guiLines[3], guiLines[0],
                                                  guiLines[5], guiLines[1], guiLines[4]}));
    EXPECT_FALSE(session.FileExists("games/pwned.txt"));
    EXPECT_FALSE(session.FileExists(folder + "pwned.txt"));
    EXPECT_FALSE(session.FileExists("pwned.txt"));

    const std::string pgn = session.ReadFile("games/default.pgn");
    EXPECT_EQ(Count(pgn, "[Event \"My own Winboard tourney\"]"), 6u) << pgn;
    EXPECT_TRUE(InOrder(pgn, {"[Round \"1\"]\n[Number \"3\"]\n[White \"Fruit\"]\n[Black "
                              "\"Crafty\"]\n",
                              "[Round \"1\"]\n[Number \"4\"]\n[White \"Fairy-Max\"]\n"}));
    const std::string table = session.ReadFile("games/table.htm");
    for (const char* name : {"Fairy-Max", "Fruit", "Crafty", "GNUChess"}) {
        EXPECT_NE(table.find(name), std::string::npos) << name;
    }
    for (int number = 1; number <= 6; ++number) {
        EXPECT_FALSE(session.FileExists(folder + "g" + std::to_string(number) + ".BAT")) << number;
    }
    EXPECT_EQ(Quit(session), 1);
}

}  // namespace
