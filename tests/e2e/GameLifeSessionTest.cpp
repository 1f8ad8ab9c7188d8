// End to end: a game's life across kills, quits and restarts. A game
// harvested just before a kill is not played again; a game whose GUI still
// runs is waited for; games finished while zorv was down get their hooks
// (a Swiss round completed that way its RoundEnd and RoundBegin); a Load
// while games play is refused; settings changed before a kill are kept.
#include <unistd.h>

#include <filesystem>
#include <regex>

#include "GameSession.h"
#include "TextLines.h"

namespace {

namespace fs = std::filesystem;

class CGameLifeTest : public CGameSession {
protected:
    // Writes the settings only: each test starts zorv itself. The hooks
    // write what they are run with into hooks.log.
    void SetUp() override {
        const std::string gui = session.Build().ProgramName("fakewinboard");
        session.WriteFile("ZORV.ini",
                          FastRunnerSettings(session.TargetPathOf(gui), "AutoSave 1\n") +
                              "     alias GameEnd sys echo game GameENumber >> hooks.log\n"
                              "     alias RoundEnd sys echo round-end RoundENumber >> hooks.log\n"
                              "     alias RoundBegin sys echo round-begin RoundBNumber >> "
                              "hooks.log\n");
        fs::create_directory(session.PathOf("games"));
    }

    void Start() {
        session.Start();
        session.ReadUntilPrompt();
    }
    void AddSetting(const std::string& line) {
        session.WriteFile("ZORV.ini", session.ReadFile("ZORV.ini") + line + "\n");
    }
    // The games' GUI behaviour (fakegui.cfg in the files directory).
    void GuiConfig(const std::string& text) { session.WriteFile("games/fakegui.cfg", text); }

    // Engines "E1" to "E<count>" in the tourney, the game files in games/.
    void Players(int count, const char* type) {
        std::string list = "/firstChessProgramNames={";
        for (int k = 1; k <= count; ++k) {
            list += "\"e" + std::to_string(k) + ".exe\" /name=E" + std::to_string(k) + "\n";
        }
        session.WriteFile("engines.ini", list + "}\n");
        session.Command("ReadPlayers engines.ini");
        session.Command("AddAllPlayers");
        session.Command(std::string("Set type ") + type);
        session.Command("Set fp games/");
    }

    // Polls the READY games until there are count of them. The runner's
    // boxes may come with the list: only the games' lines count.
    bool WaitForReady(size_t count) {
        for (int look = 0; look < 400; ++look) {
            if (CountOccurrences(Query("ShowGames -sta rea"), "-READY ") >= count) return true;
            usleep(100000);
        }
        return false;
    }

    // How often each game is in the tourney's PGN file, and how often its
    // GameEnd hook ran.
    size_t InPgn(int number) const {
        return CountOccurrences(session.ReadFile("games/default.pgn"),
                                "[Number \"" + std::to_string(number) + "\"]\n");
    }
    size_t Hooked(const std::string& what) const {
        if (!session.FileExists("hooks.log")) return 0;
        return CountOccurrences("\n" + session.ReadFile("hooks.log"), "\n" + what + "\n");
    }
    // How often the GUI was started for game number (its PGN file in the
    // tourney's game folder).
    size_t GuiStarts(int number) const {
        if (!session.FileExists("games/fakegui.log")) return 0;
        const std::regex start("/sgf=" + session.PathOf("games/games-") + "[0-9a-z]+/g" +
                               std::to_string(number) + "\\.PGN ");
        const std::string log = session.ReadFile("games/fakegui.log");
        return static_cast<size_t>(std::distance(
            std::sregex_iterator(log.begin(), log.end(), start), std::sregex_iterator()));
    }
    // Nothing of game number is left in the files directory or a game
    // folder in it.
    ::testing::AssertionResult NothingLeftOf(int number) const {
        std::vector<std::string> places = {"games/"};
        for (const fs::directory_entry& entry : fs::directory_iterator(session.PathOf("games"))) {
            if (entry.is_directory())
                places.push_back("games/" + entry.path().filename().string() + "/");
        }
        for (const std::string& place : places) {
            for (const char* extension : {".BAT", ".PGN", ".debug", ".state", ".PGN.harvest"}) {
                const std::string name = place + "g" + std::to_string(number) + extension;
                if (session.FileExists(name))
                    return ::testing::AssertionFailure() << name << " left";
            }
        }
        return ::testing::AssertionSuccess();
    }
};

// The tourney file cannot be written (its folder has become a file), so the
// game harvested first is nowhere in it when zorv is killed: the restart
// takes its result from its record instead of playing it again.
TEST_F(CGameLifeTest, AGameHarvestedBeforeAKillIsNotPlayedAgain) {
    AddSetting("AutoRun 1\nSlots 3");
    GuiConfig("g1.PGN delay 300\n* delay 2500\n");
    fs::create_directory(session.PathOf("keep"));
    Start();
    Players(4, "r");
    session.Command("CreateRRGames");
    ASSERT_EQ(Query("Save keep/tourney.ini"), "Save keep/tourney.ini\nTourney saved.\n");
    session.Send("Run\n");
    session.ReadUntil("Starting game no. 3");
    fs::rename(session.PathOf("keep"), session.PathOf("keep.away"));
    session.WriteFile("keep", "not a folder\n");
    const std::string ended = session.ReadUntil("Game 1: E");
    session.Kill();
    fs::remove(session.PathOf("keep"));
    fs::rename(session.PathOf("keep.away"), session.PathOf("keep"));
    ASSERT_TRUE(WaitFor([&] { return GuiProcesses().empty(); }));

    Start();
    // Game 1 was harvested, or its harvest cut short; the other two games
    // started (AutoRun takes the lowest rounds first) were finished.
    const std::string loaded = Query("Load keep/tourney.ini");
    EXPECT_TRUE(std::regex_search(loaded, std::regex("\nGame 1 was (harvested|finished) ")))
        << loaded;
    EXPECT_TRUE(InOrder(loaded, {"Game 3 was finished while Zorvane was down: harvested.",
                                 "Game 4 was finished while Zorvane was down: harvested."}))
        << loaded;
    session.Send("Run\n");
    ASSERT_TRUE(WaitForReady(6));
    // The last games' hooks run before the lines typed after their end.
    Query("com every hook has run");
    for (int number = 1; number <= 6; ++number) {
        EXPECT_EQ(InPgn(number), 1u) << "game " << number;
        EXPECT_EQ(GuiStarts(number), 1u) << "game " << number;
        EXPECT_TRUE(NothingLeftOf(number));
    }
    // Game 1's hook may have run just before the kill, and then again.
    EXPECT_GE(Hooked("game 1"), 1u);
    EXPECT_LE(Hooked("game 1"), 2u);
    for (int number = 2; number <= 6; ++number) {
        EXPECT_EQ(Hooked("game " + std::to_string(number)), 1u) << "game " << number;
    }
}

TEST_F(CGameLifeTest, LoadWhileGamesPlayIsRefused) {
    AddSetting("Slots 2");
    GuiConfig("* delay 1500\n");
    Start();
    Players(3, "r");
    session.Command("CreateRRGames");
    session.Command("Spool -a");
    ASSERT_EQ(Query("Save other.ini"), "Save other.ini\nTourney saved.\n");
    // Round 1's game 3 starts first, then game 1.
    session.Send("Run\n");
    session.ReadUntil("Starting game no. 1");
    EXPECT_EQ(Query("Load other.ini"),
              "Load other.ini\n"
              "Can't load a tourney while games 1 and 3 are being played.\n"
              "Stop the runner and wait until they have ended (Progress shows them), then try "
              "again.\n");
    EXPECT_EQ(Query("Reset"),
              "Reset\n"
              "Can't reset the tourney while games 1 and 3 are being played.\n"
              "Stop the runner and wait until they have ended (Progress shows them), then try "
              "again.\n");
    ASSERT_TRUE(WaitForReady(3));
    // Each game ended in the tourney that started it, with its own result.
    EXPECT_EQ(Query("ShowGames -sta rea"),
              "ShowGames -sta rea\n"
              "  1. Round  2    1.E1 -   2.E2   -READY          1 - 0    \n"
              "  2. Round  3    3.E3 -   1.E1   -READY          1 - 0    \n"
              "  3. Round  1    2.E2 -   3.E3   -READY          1 - 0    \n");
}

// Quit with games in play leaves their GUIs to finish: the next Load
// harvests them with their GameEnd hooks and, as they complete the Swiss
// round, RoundEnd and RoundBegin; AutoRun pairs the next round after them.
TEST_F(CGameLifeTest, GamesFinishedWhileDownGetTheirHooks) {
    AddSetting("AutoRun 1\nSlots 2");
    GuiConfig("* delay 800\n");
    Start();
    Players(4, "s");
    session.Command("Set Rounds 2");
    ASSERT_EQ(Query("Save games/tourney.ini"), "Save games/tourney.ini\nTourney saved.\n");
    session.Send("Run\n");
    session.ReadUntil("Starting game no. 2");
    session.Send("quit\n");
    EXPECT_EQ(session.Wait(), 1);
    ASSERT_TRUE(WaitFor([&] { return GuiProcesses().empty(); }));
    EXPECT_EQ(Hooked("game 1") + Hooked("game 2"), 0u);

    Start();
    const std::string loaded = Query("Load");
    EXPECT_TRUE(InOrder(loaded, {"Game 1 was finished while Zorvane was down: harvested.",
                                 "Game 2 was finished while Zorvane was down: harvested."}))
        << loaded;
    EXPECT_TRUE(WaitFor([&] { return Hooked("round-begin 2") == 1; }));
    EXPECT_EQ(SplitLines(session.ReadFile("hooks.log")),
              (std::vector<std::string>{"game 1", "game 2", "round-end 1", "round-begin 2"}));
    // The next round is paired with the end of the round, before its hooks.
    EXPECT_TRUE(
        WaitFor([&] { return CountOccurrences(Query("ShowGames -ro 2"), ". Round  2 ") == 2; }));
}

// A round paired by AutoRun is saved before its first game starts: after a
// kill just then, the next run knows the games in play and waits for them
// instead of pairing the round again and playing them twice.
TEST_F(CGameLifeTest, ARoundPairedIsSavedBeforeItsGamesStart) {
    AddSetting("AutoRun 1\nSlots 2");
    GuiConfig("* delay 1500\n");
    Start();
    Players(4, "s");
    session.Command("Set Rounds 2");
    ASSERT_EQ(Query("Save games/tourney.ini"), "Save games/tourney.ini\nTourney saved.\n");
    session.Send("Run\n");
    session.ReadUntil("Starting game no. 2");
    ASSERT_TRUE(
        WaitFor([&] { return session.FileExists(session.GameFolder("games/") + "g2.state"); }));
    session.Kill();

    Start();
    const std::string loaded = Query("Load");
    EXPECT_TRUE(InOrder(loaded, {"Game 1 is still being played: its end is awaited.",
                                 "Game 2 is still being played: its end is awaited."}))
        << loaded;
    session.Send("Run\n");
    ASSERT_TRUE(WaitForReady(4));
    Query("com every hook has run");
    for (int number = 1; number <= 4; ++number) {
        EXPECT_EQ(InPgn(number), 1u) << "game " << number;
        EXPECT_EQ(GuiStarts(number), 1u) << "game " << number;
        EXPECT_EQ(Hooked("game " + std::to_string(number)), 1u) << "game " << number;
    }
}

// A kill while a game plays, and a restart at once: the game's GUI still
// runs, so the runner waits for it instead of starting the game again. The
// games play in round order: 3, 1, 2.
TEST_F(CGameLifeTest, AGuiStillRunningIsWaitedForNotStartedAgain) {
    GuiConfig("g1.PGN delay 2500\n");
    Start();
    Players(3, "r");
    session.Command("CreateRRGames");
    session.Command("Spool -a");
    ASSERT_EQ(Query("Save games/tourney.ini"), "Save games/tourney.ini\nTourney saved.\n");
    session.Send("Run\n");
    session.ReadUntil("Starting game no. 1");
    usleep(300000);
    session.Kill();
    ASSERT_FALSE(GuiProcesses().empty());

    Start();
    EXPECT_EQ(Query("Load"),
              "Load\nTourney loaded.\nGame 1 is still being played: its end is awaited.\n");
    EXPECT_NE(Query("Progress").find("Slot 1: game 1 E1 - E2"), std::string::npos);
    const std::string played = SendUntil("Run", ResultBox(2, "E3", "E1", "1 - 0"));
    EXPECT_EQ(played.find("Starting game no. 1"), std::string::npos) << played;
    EXPECT_EQ(played.find("Something is accessing"), std::string::npos) << played;
    EXPECT_TRUE(InOrder(played, {ResultBox(1, "E1", "E2", "1 - 0"), "Starting game no. 2"}));
    ASSERT_TRUE(WaitForReady(3));
    Query("com every hook has run");
    for (int number = 1; number <= 3; ++number) {
        EXPECT_EQ(InPgn(number), 1u) << "game " << number;
        EXPECT_EQ(GuiStarts(number), 1u) << "game " << number;
        EXPECT_EQ(Hooked("game " + std::to_string(number)), 1u) << "game " << number;
        EXPECT_TRUE(NothingLeftOf(number));
    }
}

TEST_F(CGameLifeTest, SettingsAndAliasesSurviveAKill) {
    Start();
    session.Command("Set RunnerInterval 150");
    session.Command("!alias greet com hello");
    session.Kill();
    const std::string settings = session.ReadFile("ZORV.ini");
    EXPECT_TRUE(std::regex_search(settings, std::regex("\n +RunnerInterval +150\n"))) << settings;
    EXPECT_NE(settings.find("     alias greet com hello\n"), std::string::npos) << settings;

    // A write of the settings file that a kill cut short leaves its
    // temporary file: the next start removes it, and only it.
    session.WriteFile("ZORV.ini.a1B2c3", "# cut short\n");
    session.WriteFile("ZORV.ini.old", settings);
    Start();
    const std::string general = Query("Get general");
    EXPECT_NE(general.find("RunnerInterval        150\n"), std::string::npos) << general;
    EXPECT_FALSE(fs::exists(session.PathOf("ZORV.ini.a1B2c3")));
    EXPECT_TRUE(fs::exists(session.PathOf("ZORV.ini.old")));
}

}  // namespace
