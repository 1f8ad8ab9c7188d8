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
// Two other tourneys share the files directory and its PGN file: after a
// third of the kills a life starts a new one instead (Reset and a new
// schedule, as a script run again would), after two thirds a life loads
// another tourney's file, spooled before the first tourney began; each is
// killed at a random moment too, the first tourney's GUIs possibly still
// playing. Each tourney's engines play with their own result, so that a
// game taken by the wrong tourney shows; at the end all three are played
// out and counted.
//
// The double round robin and the gauntlet are tried again with GamesPerRun
// 3: each pairing's games in one GUI run, kills falling between the games
// of a run and in the harvest of one while the next plays.
//
// ZORV_CRASH_TRIALS sets the kills of each tourney (6 unless set);
// scripts/crash-trials.sh runs long trials by hand. The figures of each
// trial are printed as it ends.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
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

// The tourneys of a trial: the first (engines E1...), the one a script
// starts after a kill (S1...), the one loaded from another file (O1...).
// Each has its name, its tourney file, the result its engines' games end
// with, and how many games it has.
struct SPlayedTourney {
    const char* name;
    const char* file;
    char engine;
    const char* result;
    int games;
};
const SPlayedTourney kSecond = {"Second", "games/second.ini", 'S', "0-1", 3};
const SPlayedTourney kOther = {"Other", "games/other.ini", 'O', "1/2-1/2", 3};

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
            FastRunnerSettings(
                session.TargetPathOf(gui),
                "AutoSave 1\nAutoRun 1\nSlots 3\n" + std::string(Runs() ? "GamesPerRun 3\n" : "")) +
                "     alias GameEnd sys echo GameEWhite game GameENumber >> hooks.log\n");
        fs::create_directory(session.PathOf("games"));
    }
    void TearDown() override {
        ::unsetenv("ZORV_CRASH_AT");
        for (int pid : GuiProcesses()) ::kill(pid, SIGKILL);
    }

    // The trials of GUI runs of several games.
    static bool Runs() { return GetParam() >= 3; }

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
    // interleave differently; the other tourneys' engines end their games
    // with results of their own.
    void WriteGuiConfig(int games) {
        std::uniform_int_distribution<int> length(200, 900);
        std::string config;
        for (int number = 1; number <= games; ++number)
            config += "g" + std::to_string(number) + ".PGN delay " +
                      std::to_string(length(m_random)) + "\n";
        for (const SPlayedTourney* other : {&kSecond, &kOther}) {
            for (int k = 1; k <= 3; ++k)
                config += "fcp=" + std::string(1, static_cast<char>(std::tolower(other->engine))) +
                          std::to_string(k) + ".exe result " + other->result + "\n";
        }
        // A run's PGN file is named after the run: its games last alike.
        if (Runs()) config += "* delay " + std::to_string(length(m_random)) + "\n";
        session.WriteFile("games/fakegui.cfg", config);
    }

    // The engines file named file: engines engine1 to engine<count>.
    void WriteEngines(const std::string& file, char engine, int count) {
        std::string list = "/firstChessProgramNames={";
        for (int k = 1; k <= count; ++k) {
            const std::string name = std::string(1, engine) + std::to_string(k);
            list += "\"" + std::string(1, static_cast<char>(std::tolower(engine))) +
                    std::to_string(k) + ".exe\" /name=" + name + "\n";
        }
        session.WriteFile(file, list + "}\n");
    }

    // A round robin of three engines of the other tourney, spooled and
    // saved in its file.
    void SetupOther(const SPlayedTourney& other) {
        // Its own file at once: AutoSave saves to the file in use.
        ASSERT_EQ(Query(std::string("Save ") + other.file),
                  std::string("Save ") + other.file + "\nTourney saved.\n");
        WriteEngines(std::string(1, other.engine) + "-engines.ini", other.engine, 3);
        session.Command(std::string("ReadPlayers ") + other.engine + "-engines.ini");
        session.Command("AddAllPlayers");
        session.Command("Set type r");
        session.Command("Set fp games/");
        session.Command(std::string("Set name ") + other.name);
        Query("CreateRRGames");
        Query("Spool -a");
        ASSERT_EQ(Query(std::string("Save ") + other.file),
                  std::string("Save ") + other.file + "\nTourney saved.\n");
    }

    void Setup(const STrialTourney& tourney) {
        // The tourney loaded from another file: spooled by a program of its
        // own before the first tourney begins, its games numbered as the
        // first one's.
        SetupOther(kOther);
        session.Send("quit\n");
        EXPECT_EQ(session.Wait(), 1);
        Start("");
        // Its own file at once: AutoSave would save it over the other's.
        ASSERT_EQ(Query("Save games/tourney.ini"), "Save games/tourney.ini\nTourney saved.\n");
        WriteEngines("engines.ini", 'E', tourney.players);
        session.Command("ReadPlayers engines.ini");
        session.Command("AddAllPlayers");
        session.Command(std::string("Set type ") + tourney.type);
        session.Command("Set fp games/");
        session.Command("Set name First");
        std::istringstream lines(tourney.setup);
        std::string line;
        while (std::getline(lines, line)) Query(line);
        ASSERT_EQ(Query("Save games/tourney.ini"), "Save games/tourney.ini\nTourney saved.\n");
    }

    // A life that starts another tourney in the files directory instead of
    // loading the first: a new one as a script would (Reset, a new
    // schedule), or the other one from its file. It runs until a random
    // moment and is killed.
    std::string OtherLife(const SPlayedTourney& other) {
        Start("");
        if (&other == &kSecond) {
            Query("Reset");
            SetupOther(kSecond);
        } else {
            Query(std::string("Load ") + other.file);
        }
        Query("Set AutoRun on");
        session.Send("Run\n");
        std::uniform_int_distribution<int> moment(300, 1500);
        ::usleep(1000 * moment(m_random));
        session.Kill();
        return std::string("a random moment of tourney ") + other.name;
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
        // AutoRun is the program's setting: another tourney's end may have
        // switched it off.
        session.Send("Set AutoRun on\n");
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

    // The files a game's life may leave, temporary files of saves, and
    // game folders (each goes with its tourney's last game).
    std::vector<std::string> LeftBehind() const {
        std::vector<std::string> left;
        const std::regex gameFile(
            "g[0-9]+(-[0-9]+)?\\.(BAT|PGN|debug|state|PGN\\.harvest)|games-.*");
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

    // Plays tourney file out (Load, Run) until count games are READY.
    ::testing::AssertionResult PlayOut(const std::string& file, int count) {
        const std::string loaded = Query("Load " + file);
        Query("Set AutoRun on");
        session.Send("Run\n");
        const bool ready = AllReady(count);
        // The last games' hooks run before the lines typed after their end.
        Query("com every hook has run");
        Query("Stop");
        if (ready) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << loaded << Query("ShowGames");
    }

    // The figures of one tourney at the end: each game once in the PGN file
    // with its engines' result (a result of other engines: taken by the
    // wrong tourney), its GameEnd hook once (twice at most after a kill).
    struct SFigures {
        int lost = 0;
        int doubled = 0;
        int wrong = 0;
        int hookedTwice = 0;
    };
    SFigures Count(const std::string& name, char engine, const char* result, int games, int kills) {
        SFigures figures;
        const std::string pgn = session.ReadFile("games/default.pgn");
        const std::string hooks = session.ReadFile("hooks.log");
        // Each game's Event, Number and Result, as the PGN file holds them.
        std::map<int, std::vector<std::string>> results;
        const std::regex tags("\\[Event \"" + name +
                              "\"\\]\n(?:\\[[^\n]*\n)*?\\[Number \"([0-9]+)\"\\]\n(?:\\[[^\n]*\n)*?"
                              "\\[Result \"([^\"]*)\"\\]");
        for (std::sregex_iterator match(pgn.begin(), pgn.end(), tags), end; match != end; ++match)
            results[std::stoi((*match)[1])].push_back((*match)[2]);
        for (int number = 1; number <= games; ++number) {
            const std::vector<std::string>& found = results[number];
            const std::regex hook("\n" + std::string(1, engine) + "[0-9]+ game " +
                                  std::to_string(number) + "\n");
            const std::string lines = "\n" + hooks;
            const size_t hooked = static_cast<size_t>(std::distance(
                std::sregex_iterator(lines.begin(), lines.end(), hook), std::sregex_iterator()));
            EXPECT_EQ(found.size(), 1u) << name << " game " << number;
            EXPECT_GE(hooked, 1u) << name << " game " << number;
            EXPECT_LE(hooked, 2u) << name << " game " << number;
            figures.lost += found.empty() ? 1 : 0;
            figures.doubled += found.size() > 1 ? 1 : 0;
            figures.hookedTwice += hooked == 2 ? 1 : 0;
            for (const std::string& taken : found) {
                EXPECT_EQ(taken, result) << name << " game " << number;
                figures.wrong += taken != result ? 1 : 0;
            }
        }
        EXPECT_LE(figures.hookedTwice, kills);
        EXPECT_EQ(CountOccurrences(pgn, "[Event \"" + name + "\"]"), static_cast<size_t>(games));
        return figures;
    }

    std::mt19937 m_random{20261216u + static_cast<unsigned>(GetParam())};
};

TEST_P(CCrashTrialsTest, EveryGameOnceWhateverTheKills) {
    const int kills = KillsPerTourney();
    const STrialTourney tourney = TrialTourney(GetParam() % 3, kills);
    WriteGuiConfig(tourney.games);
    Start("");
    Setup(tourney);
    std::map<std::string, int> hit;
    // After a third of the kills a new tourney begins, after two thirds the
    // other one is loaded; each is a kill of its own.
    const int second = std::max(1, kills / 3);
    const int other = std::max(2, 2 * kills / 3);
    for (int kill = 0; kill < kills; ++kill) {
        if (kill == second) {
            ++hit[OtherLife(kSecond)];
        } else if (kill == other) {
            ++hit[OtherLife(kOther)];
        } else {
            ++hit[Life(kill == 0)];
        }
    }

    // The last lives play each tourney to its end.
    Start("");
    ASSERT_TRUE(PlayOut("games/tourney.ini", tourney.games));
    ASSERT_TRUE(PlayOut(kSecond.file, kSecond.games));
    ASSERT_TRUE(PlayOut(kOther.file, kOther.games));
    session.Send("quit\n");
    EXPECT_EQ(session.Wait(), 1);
    ASSERT_TRUE(WaitFor([&] { return GuiProcesses().empty(); }));

    // The runs' trials played their pairings' games in runs indeed.
    if (Runs()) {
        const std::string log = session.ReadFile("games/fakegui.log");
        EXPECT_NE(log.find(" /mg 2 "), std::string::npos) << log;
    }
    const SFigures first = Count("First", 'E', "1-0", tourney.games, kills);
    const SFigures started = Count(kSecond.name, kSecond.engine, kSecond.result, kSecond.games, 1);
    const SFigures loaded = Count(kOther.name, kOther.engine, kOther.result, kOther.games, 1);
    // The tourney file holds every game READY with its result.
    Start("");
    EXPECT_EQ(Query("Load games/tourney.ini"), "Load games/tourney.ini\nTourney loaded.\n");
    EXPECT_EQ(static_cast<int>(SplitLines(Query("ShowGames -res 1-0")).size()) - 1, tourney.games);
    const std::vector<std::string> left = LeftBehind();
    EXPECT_EQ(left, std::vector<std::string>{});

    std::string points;
    for (const auto& [what, count] : hit) points += " " + std::to_string(count) + "x " + what + ";";
    const int games = tourney.games + kSecond.games + kOther.games;
    std::cout << "Crash trials, " << tourney.name << ": " << kills << " kills (" << points << " ), "
              << games << " games of three tourneys (" << tourney.games << " + " << kSecond.games
              << " + " << kOther.games << "), " << first.lost + started.lost + loaded.lost
              << " lost, " << first.doubled + started.doubled + loaded.doubled << " doubled, "
              << first.wrong + started.wrong + loaded.wrong << " taken by the wrong tourney, "
              << first.hookedTwice + started.hookedTwice + loaded.hookedTwice
              << " hooks run twice, " << left.size() << " files left behind\n";
}

INSTANTIATE_TEST_SUITE_P(Tourneys, CCrashTrialsTest, testing::Values(0, 1, 2, 3, 4),
                         [](const testing::TestParamInfo<int>& tourney) {
                             const int kind = tourney.param % 3;
                             return std::string(kind == 0   ? "DoubleRoundRobin"
                                                : kind == 1 ? "Gauntlet"
                                                            : "Swiss") +
                                    (tourney.param >= 3 ? "InRuns" : "");
                         });

}  // namespace
