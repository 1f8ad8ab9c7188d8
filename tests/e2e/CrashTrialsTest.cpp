// Crash trials: zorv killed again and again while it plays a tourney with
// AutoRun, AutoSave and three slots (a double round robin, a gauntlet, a
// Swiss tourney), at random moments and at chosen points of a game's life
// (base/CrashPoint.h: in a game, between harvest and save, during a save,
// after a hook, between Swiss rounds), the GUIs left running or killed as
// by a power cut. Each restart loads the tourney and runs on; at the end
// every game is in the PGN file and the tourney file exactly once, every
// GameEnd hook has run (twice only when a kill fell between a hook's run
// and its record, at most once a kill), and no file of a game is left.
//
// ZORV_CRASH_TRIALS sets the kills of each tourney (6 unless set);
// scripts/crash-trials.sh runs long trials by hand. The figures of each
// trial are printed as it ends.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <random>
#include <regex>
#include <sstream>

#include "GameSession.h"
#include "TextLines.h"

namespace {

namespace fs = std::filesystem;

// A trial tourney, long enough for its kills: about one game a kill.
struct STrialTourney {
    const char* name;
    const char* type;
    int players;
    std::string setup;  // lines after the players are in and the type set
    int games;
};

STrialTourney TrialTourney(int which, int kills) {
    switch (which) {
        case 0: {
            // Six pairings a sub-round, each played twice.
            const int subRounds = std::max(2, 2 * ((kills + 11) / 12));
            return {"double round robin", "r", 4,
                    "Set SubRounds " + std::to_string(subRounds) + "\nCreateRRGames",
                    6 * subRounds};
        }
        case 1: {
            const int rounds = std::max(2, 2 * ((kills + 7) / 8));
            return {"gauntlet", "g", 5,
                    "Set Rounds " + std::to_string(rounds) + "\nCreateGauntletGames E1",
                    4 * rounds};
        }
        default: {
            // Three rounds of six players; each pairing plays subRounds games.
            const int subRounds = std::max(1, (kills + 8) / 9);
            return {"Swiss", "s", 6, "Set Rounds 3\nSet SubRounds " + std::to_string(subRounds),
                    9 * subRounds};
        }
    }
}

const char* const kPoints[] = {"started",   "appended", "harvested",
                               "replacing", "hook-ran", "round-begun"};

int KillsPerTourney() {
    const char* text = std::getenv("ZORV_CRASH_TRIALS");
    const int kills = text != nullptr ? std::atoi(text) : 0;
    return kills > 0 ? kills : 6;
}

class CCrashTrialsTest : public CGameSession, public testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        const std::string gui = session.Build().ProgramName("fakewinboard");
        session.WriteFile(
            "ZORV.ini",
            FastRunnerSettings(session.TargetPathOf(gui), "AutoSave 1\nAutoRun 1\nSlots 3\n") +
                "     alias GameEnd sys echo game GameENumber >> hooks.log\n");
        fs::create_directory(session.PathOf("games"));
    }
    void TearDown() override {
        ::unsetenv("ZORV_CRASH_AT");
        for (int pid : GuiProcesses()) ::kill(pid, SIGKILL);
    }

    // Starts zorv, ending itself at point (none when empty).
    void Start(const std::string& point) {
        if (point.empty()) {
            ::unsetenv("ZORV_CRASH_AT");
        } else {
            ::setenv("ZORV_CRASH_AT", point.c_str(), 1);
        }
        session.Start();
        session.ReadUntilPrompt();
        ::unsetenv("ZORV_CRASH_AT");
    }

    // The games of each game its own length, so that ends and starts
    // interleave differently.
    void WriteGuiConfig(int games) {
        std::uniform_int_distribution<int> length(200, 900);
        std::string config;
        for (int number = 1; number <= games; ++number)
            config += "g" + std::to_string(number) + ".PGN delay " +
                      std::to_string(length(m_random)) + "\n";
        session.WriteFile("games/fakegui.cfg", config);
    }

    void Setup(const STrialTourney& tourney) {
        std::string list = "/firstChessProgramNames={";
        for (int k = 1; k <= tourney.players; ++k)
            list += "\"e" + std::to_string(k) + ".exe\" /name=E" + std::to_string(k) + "\n";
        session.WriteFile("engines.ini", list + "}\n");
        session.Command("ReadPlayers engines.ini");
        session.Command("AddAllPlayers");
        session.Command(std::string("Set type ") + tourney.type);
        session.Command("Set fp games/");
        std::istringstream lines(tourney.setup);
        std::string line;
        while (std::getline(lines, line)) Query(line);
        ASSERT_EQ(Query("Save games/tourney.ini"), "Save games/tourney.ini\nTourney saved.\n");
    }

    // One life of zorv after the first: Load and Run, then the end the
    // trial chose. Returns what ended it, for the figures.
    std::string Life(bool first) {
        std::uniform_int_distribution<int> coin(0, 1);
        std::string point;
        if (!first && coin(m_random) == 1) {
            std::uniform_int_distribution<size_t> which(0, std::size(kPoints) - 1);
            std::uniform_int_distribution<int> time(1, 3);
            point = std::string(kPoints[which(m_random)]) + ":" + std::to_string(time(m_random));
        }
        // The point may come in Load's recovery already.
        if (!first) {
            Start(point);
            session.Send("Load games/tourney.ini\n");
        }
        session.Send("Run\n");
        std::string ended;
        if (point.empty()) {
            std::uniform_int_distribution<int> moment(50, 1200);
            ::usleep(1000 * moment(m_random));
            ended = "a random moment";
        } else {
            // The point may never come (no Swiss round in a round robin):
            // then a kill after a while.
            bool exited = false;
            for (int look = 0; look < 30 && !exited; ++look) {
                // Looked at, not reaped: Kill reaps it.
                siginfo_t info{};
                exited = ::waitid(P_PID, static_cast<id_t>(session.Pid()), &info,
                                  WEXITED | WNOHANG | WNOWAIT) == 0 &&
                         info.si_pid == session.Pid();
                if (!exited) ::usleep(100000);
            }
            ended = exited ? point.substr(0, point.find(':')) : "a random moment";
        }
        if (ended == "a random moment" && !GuiProcesses().empty()) ended += " in a game";
        session.Kill();
        // A power cut takes the GUIs too.
        if (coin(m_random) == 1) {
            for (int pid : GuiProcesses()) ::kill(pid, SIGKILL);
            ended += ", GUIs killed";
        }
        return ended;
    }

    bool AllReady(int games) {
        for (int look = 0; look < 600; ++look) {
            // Counted by status: a runner's box may fall among the lines.
            const std::string ready = Query("ShowGames -sta rea");
            if (static_cast<int>(CountOccurrences(ready, "-READY ")) >= games) return true;
            ::usleep(100000);
        }
        return false;
    }

    // The files a game's life may leave, and temporary files of saves.
    std::vector<std::string> LeftBehind() const {
        std::vector<std::string> left;
        const std::regex gameFile("g[0-9]+\\.(BAT|PGN|debug|state|PGN\\.harvest)");
        const std::regex temporary(".*\\.[0-9A-Za-z]{6}");
        for (const char* place : {"games", "."}) {
            for (const fs::directory_entry& entry : fs::directory_iterator(session.PathOf(place))) {
                const std::string name = entry.path().filename().string();
                if (std::regex_match(name, gameFile) || std::regex_match(name, temporary))
                    left.push_back(std::string(place) + "/" + name);
            }
        }
        return left;
    }

    std::mt19937 m_random{20261216u + static_cast<unsigned>(GetParam())};
};

TEST_P(CCrashTrialsTest, EveryGameOnceWhateverTheKills) {
    const int kills = KillsPerTourney();
    const STrialTourney tourney = TrialTourney(GetParam(), kills);
    WriteGuiConfig(tourney.games);
    Start("");
    Setup(tourney);
    std::map<std::string, int> hit;
    for (int kill = 0; kill < kills; ++kill) ++hit[Life(kill == 0)];

    // The last life plays the tourney to its end.
    Start("");
    Query("Load games/tourney.ini");
    session.Send("Run\n");
    ASSERT_TRUE(AllReady(tourney.games)) << Query("ShowGames");
    // The last games' hooks run before the lines typed after their end.
    Query("com every hook has run");
    session.Send("quit\n");
    EXPECT_EQ(session.Wait(), 1);
    ASSERT_TRUE(WaitFor([&] { return GuiProcesses().empty(); }));

    const std::string pgn = session.ReadFile("games/default.pgn");
    const std::string file = session.ReadFile("games/tourney.ini");
    const std::string hooks = session.ReadFile("hooks.log");
    int lost = 0;
    int doubled = 0;
    int hookedTwice = 0;
    for (int number = 1; number <= tourney.games; ++number) {
        const size_t inPgn = CountOccurrences(pgn, "[Number \"" + std::to_string(number) + "\"]\n");
        const size_t hooked =
            CountOccurrences("\n" + hooks, "\ngame " + std::to_string(number) + "\n");
        EXPECT_EQ(inPgn, 1u) << "game " << number;
        EXPECT_GE(hooked, 1u) << "game " << number;
        EXPECT_LE(hooked, 2u) << "game " << number;
        lost += inPgn == 0 ? 1 : 0;
        doubled += inPgn > 1 ? 1 : 0;
        hookedTwice += hooked == 2 ? 1 : 0;
    }
    EXPECT_LE(hookedTwice, kills);
    EXPECT_EQ(CountOccurrences(pgn, "[Event "), static_cast<size_t>(tourney.games));
    // The tourney file holds every game READY with its result.
    Start("");
    EXPECT_EQ(Query("Load games/tourney.ini"), "Load games/tourney.ini\nTourney loaded.\n");
    EXPECT_EQ(static_cast<int>(SplitLines(Query("ShowGames -res 1-0")).size()) - 1, tourney.games);
    const std::vector<std::string> left = LeftBehind();
    EXPECT_EQ(left, std::vector<std::string>{});

    std::string points;
    for (const auto& [what, count] : hit) points += " " + std::to_string(count) + "x " + what + ";";
    std::cout << "Crash trials, " << tourney.name << ": " << kills << " kills (" << points << " ), "
              << tourney.games << " games, " << lost << " lost, " << doubled << " doubled, "
              << hookedTwice << " hooks run twice, " << left.size() << " files left behind\n";
}

INSTANTIATE_TEST_SUITE_P(Tourneys, CCrashTrialsTest, testing::Values(0, 1, 2),
                         [](const testing::TestParamInfo<int>& tourney) {
                             return std::string(tourney.param == 0   ? "DoubleRoundRobin"
                                                : tourney.param == 1 ? "Gauntlet"
                                                                     : "Swiss");
                         });

}  // namespace
