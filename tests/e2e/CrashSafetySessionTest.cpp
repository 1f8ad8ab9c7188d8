// End to end: zorv killed with SIGKILL at random (seeded) moments. A
// tourney played with AutoSave and restarted with Load, GetAllResults and
// Run after every kill still plays every game exactly once, and a Save cut
// off at any moment leaves a whole tourney file, the old one or the new.
#include <unistd.h>

#include <random>

#include "GameSession.h"
#include "TextLines.h"

namespace {

// The same sequence of kill moments on every run.
constexpr unsigned kSeed = 20240611;

class CCrashSafetyTest : public CGameSession {
protected:
    // Writes the settings only: each test starts zorv itself, many times.
    void SetUp() override {
        session.WriteFile("ZORV.ini",
                          FastRunnerSettings(session.PathOf("fakewinboard"), "AutoSave 1\n"));
    }

    // Engines "E1" to "E<count>".
    void WriteEngines(int count) {
        std::string list = "/firstChessProgramNames={";
        for (int k = 1; k <= count; ++k) {
            list += "\"e" + std::to_string(k) + ".exe\" /name=E" + std::to_string(k) + "\n";
        }
        session.WriteFile("engines.ini", list + "}\n");
    }

    void Start() {
        session.Start();
        session.ReadUntilPrompt();
    }

    // Kills zorv and waits for the GUI it left running to finish its game,
    // as an operator would before starting zorv again.
    void KillAndRestart() {
        session.Kill();
        ASSERT_TRUE(WaitFor([&] { return GuiProcesses().empty(); }));
        Start();
    }

    static void SleepMilliseconds(int milliseconds) { ::usleep(1000 * milliseconds); }

    // Plays a 15-game round robin, killing zorv kills times at random
    // moments (and restarting it, Load, GetAllResults, Run), then to its
    // end; every game must be in the tourney's PGN file exactly once.
    void PlayThroughKills(int kills) {
        const int kGames = 15;
        WriteEngines(6);
        // Games that last a while, so that most kills find one being played.
        session.WriteFile("fakegui.cfg", "* delay 200\n");
        Start();
        session.Command("ReadPlayers engines.ini");
        session.Command("AddAllPlayers");
        session.Command("Set type r");
        session.Command("CreateRRGames");
        session.Command("Spool -a");
        ASSERT_EQ(session.Command("Save"), "Save\nTourney saved.\n");
        std::uniform_int_distribution<int> moment(50, 800);
        for (int kill = 0; kill < kills; ++kill) {
            session.Send("Run\n");
            SleepMilliseconds(moment(m_random));
            KillAndRestart();
            // Load tells what became of the games the kill caught.
            const std::string loaded = session.Command("Load");
            ASSERT_EQ(loaded.rfind("Load\nTourney loaded.\n", 0), 0u)
                << "after kill " << kill << ": " << loaded;
            Query("GetAllResults");
        }
        session.Send("Run\n");
        bool complete = false;
        for (int look = 0; look < 300 && !complete; ++look) {
            complete = Query("ShowGames -sta spo") == "ShowGames -sta spo\n";
            if (!complete) SleepMilliseconds(100);
        }
        ASSERT_TRUE(complete);

        const std::string pgn = session.ReadFile("default.pgn");
        for (int number = 1; number <= kGames; ++number) {
            EXPECT_EQ(CountOccurrences(pgn, "[Number \"" + std::to_string(number) + "\"]\n"), 1u)
                << "game " << number;
        }
        EXPECT_EQ(CountOccurrences(pgn, "[Event "), static_cast<size_t>(kGames));
        EXPECT_EQ(CountOccurrences(pgn, "[Result \"1-0\"]\n"), static_cast<size_t>(kGames));
        EXPECT_EQ(CountOccurrences(Query("ShowGames -sta rea"), "READY          1 - 0"),
                  static_cast<size_t>(kGames));
    }

    std::mt19937 m_random{kSeed};
};

TEST_F(CCrashSafetyTest, KilledTourneyPlaysEveryGameOnce) { PlayThroughKills(12); }

// The same with two games played at once: a kill finds two games in play.
TEST_F(CCrashSafetyTest, KilledTourneyWithTwoSlotsPlaysEveryGameOnce) {
    session.WriteFile("ZORV.ini", session.ReadFile("ZORV.ini") + "Slots 2\n");
    PlayThroughKills(8);
}

TEST_F(CCrashSafetyTest, SaveCutOffLeavesTheOldOrTheNewFile) {
    WriteEngines(60);
    Start();
    session.Command("Set EchoCommands 0");
    session.Command("ReadPlayers engines.ini");
    session.Command("AddAllPlayers");
    session.Command("Set type r");
    session.Command("CreateRRGames");
    session.Command("Set name Version0");
    ASSERT_EQ(session.Command("Save"), "Tourney saved.\n");
    const size_t fullSize = session.ReadFile("tourney.ini").size();
    ASSERT_GT(fullSize, 50000u);
    session.WriteFile("saves.TCF", [] {
        std::string lines;
        for (int k = 0; k < 400; ++k) lines += "Save\n";
        return lines;
    }());
    std::uniform_int_distribution<int> moment(0, 400);
    for (int version = 1; version <= 6; ++version) {
        session.Command("Set name Version" + std::to_string(version));
        session.Send("saves\n");
        SleepMilliseconds(moment(m_random));
        KillAndRestart();
        const std::string file = session.ReadFile("tourney.ini");
        EXPECT_EQ(file.rfind("TOURNEY_FILE\n", 0), 0u);
        EXPECT_EQ(file.size(), fullSize);
        const auto holds = [&](int name) {
            return file.find("\nVersion" + std::to_string(name) + "\n") != std::string::npos;
        };
        EXPECT_TRUE(holds(version - 1) || holds(version)) << "version " << version;
        session.Command("Set EchoCommands 0");
        ASSERT_EQ(session.Command("Load"), "Tourney loaded.\n") << "version " << version;
        // The next round of saves starts from this version, whichever it was.
        session.Command("Set name Version" + std::to_string(version));
        ASSERT_EQ(session.Command("Save"), "Tourney saved.\n");
    }
}

}  // namespace
