// The runner look by look, without its thread: a fake launcher whose games
// the test ends, WinBoard's debug file in memory, and a clock that moves on
// by the pause each look asks for. The games' PGN files and the batch
// files are real files of the tourney's game folder, as the tourney
// harvests and spools them itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "GlobalsFixture.h"
#include "PlayObjects.h"
#include "TextLines.h"
#include "base/TextUtil.h"
#include "execution/LocalRunnerFiles.h"

namespace {

// A game's process: running until the test (or Kill) ends it.
class CFakeProcess : public platform::CProcess {
public:
    explicit CFakeProcess(std::shared_ptr<bool> running) : m_running(std::move(running)) {}
    bool IsRunning() override { return *m_running; }
    bool WaitForExit(int64_t) override { return !*m_running; }
    void Kill() override { *m_running = false; }

private:
    std::shared_ptr<bool> m_running;
};

// What the launcher was asked to start, the switch of its process, and
// what a batch queue would say of it: whether it waits in the queue, and
// why the queue ended it.
struct SLaunch {
    std::string batchFile;
    std::string directory;
    std::shared_ptr<bool> running;
    std::shared_ptr<bool> waiting = std::make_shared<bool>(false);
    std::shared_ptr<std::string> why = std::make_shared<std::string>();
};

class CFakeGameProcess : public CGameProcess {
public:
    explicit CFakeGameProcess(const SLaunch& launch)
        : CGameProcess(std::make_unique<CFakeProcess>(launch.running)),
          m_waiting(launch.waiting),
          m_why(launch.why) {}
    bool IsWaiting() override { return *m_waiting; }
    std::string WhyEnded() override { return *m_why; }

private:
    std::shared_ptr<bool> m_waiting;
    std::shared_ptr<std::string> m_why;
};

class CFakeLauncher : public CGameLauncher {
public:
    std::unique_ptr<CGameProcess> Launch(const std::string& batchFile,
                                         const std::string& workingDirectory,
                                         const BeforeRun& beforeRun,
                                         std::string& failure) override {
        if (!refusal.empty()) {
            failure = refusal;
            return nullptr;
        }
        const std::string handle = "fake " + std::to_string(launches.size() + 1);
        if (beforeRun && !beforeRun(handle)) return nullptr;
        launches.push_back({batchFile, workingDirectory, std::make_shared<bool>(true)});
        if (onLaunch) onLaunch(launches.back());
        return std::make_unique<CFakeGameProcess>(launches.back());
    }

    std::vector<SLaunch> launches;
    std::string refusal;  // not empty: nothing starts, and this is the failure
    std::function<void(SLaunch& launch)> onLaunch;
};

// Files in memory; a path that is not there is looked up on disk, where
// the tourney keeps the batch files. A held file cannot be deleted.
class CFakeFiles : public CRunnerFiles {
public:
    bool Exists(const std::string& path) const override {
        return files.count(path) != 0 || m_disk.Exists(path);
    }
    bool CanRead(const std::string& path) const override {
        return files.count(path) != 0 || m_disk.CanRead(path);
    }
    bool ReadFrom(const std::string& path, int64_t offset, std::string& text) const override {
        auto found = files.find(path);
        if (found == files.end()) return m_disk.ReadFrom(path, offset, text);
        text =
            static_cast<size_t>(offset) < found->second.size() ? found->second.substr(offset) : "";
        return true;
    }
    bool Delete(const std::string& path) override {
        return held.count(path) == 0 && files.erase(path) != 0;
    }
    bool Replace(const std::string& path, const std::string& contents) override {
        if (readOnly) return false;
        files[path] = contents;
        return true;
    }
    bool Rename(const std::string& from, const std::string& to) override {
        auto found = files.find(from);
        if (found == files.end()) return false;
        files[to] = found->second;
        files.erase(found);
        return true;
    }

    std::map<std::string, std::string> files;
    std::set<std::string> held;
    bool readOnly = false;  // Replace fails

private:
    CLocalRunnerFiles m_disk;
};

const char* const kStarted = "\n***************\nRunner started.\n***************\n> ";
const std::string kStars52(52, '*');
const std::string kStars70(70, '*');
const std::string kStars79(79, '*');
// The four lines WinBoard writes first, which the runner skips.
const char* const kHeader = "WinBoard 4.2.7\nrecognized 'debug'\nopened\nfd=3\n";

std::string PgnGame(const char* result) {
    return std::string("[White \"x\"]\n[Black \"y\"]\n[Result \"") + result + "\"]\n\n1. e4 e5 " +
           result + "\n";
}

// The start box of game number, its files in folder.
std::string StartedBox(uint32_t number, const char* white, const char* black,
                       const CGameFolder& folder) {
    return "\n" + kStars70 + "\nStarting game no. " + std::to_string(number) + "\n" +
           FormatText("White: %-20s Black: %-20s\nBat: %-22s\nPgn: %-22s\n", white, black,
                      folder.BatchFile(number).c_str(), folder.PgnFile(number).c_str()) +
           kStars70 + "\n\n> ";
}

class RunnerLookTest : public CGlobalsTest {
protected:
    void SetUp() override {
        CGlobalsTest::SetUp();
        auto launcherOwned = std::make_unique<CFakeLauncher>();
        auto filesOwned = std::make_unique<CFakeFiles>();
        launcher = launcherOwned.get();
        files = filesOwned.get();
        play =
            std::make_unique<CPlayObjects>("Look", std::move(launcherOwned), std::move(filesOwned));
        tourney = play->tourney.get();
        runner = play->runner.get();
        tourney->SetVariable("Type", "r");
        for (const char* name : {"Anna", "Boris", "Clara"}) tourney->AddPlayer(CPlayer(name));
        // The console runs each hook at once, unless a test holds them.
        play->finisher->SetHookSink([this](const SHook& hook) {
            hooks.push_back(hook);
            if (holdHooks) {
                heldHooks.push_back(hook.done);
            } else if (hook.done) {
                hook.done();
            }
        });
        debugPath = tourney->GameFolder().SharedDebugFile();
    }
    void TearDown() override {
        play.reset();
        CGlobalsTest::TearDown();
    }
    // A file of the tourney's game folder: its full path, and as the test
    // directory sees it.
    std::string FolderPath(const std::string& name) const {
        return tourney->GameFolder().Directory() + platform::PathSeparator() + name;
    }
    std::string InFolder(const std::string& name) const {
        return CGameFolder::FolderName(tourney->Identity()) + platform::PathSeparator() + name;
    }
    std::string StartedBox(uint32_t number, const char* white, const char* black) const {
        return ::StartedBox(number, white, black, tourney->GameFolder());
    }

    // Spools the given pairings as games 1, 2, ... in this order.
    void SpoolGames(std::initializer_list<std::pair<uint32_t, uint32_t>> pairings) {
        for (const auto& [white, black] : pairings) {
            const size_t position = tourney->AddGame(white, black, 1, 1);
            tourney->SpoolGame(tourney->Games()[position].Number);
        }
        Printed();
    }
    // One look now; the clock then moves on by the pause it asked for.
    int64_t Look() {
        const int64_t pause = runner->Look(now);
        if (pause > 0) now += pause;
        return pause;
    }
    // WinBoard of the last game started: writes its PGN file (no result:
    // none), ends its debug file and exits.
    void EndGame(const char* result) {
        const uint32_t number = static_cast<uint32_t>(launcher->launches.size());
        if (result != nullptr)
            WriteFile(InFolder("g" + std::to_string(number) + ".PGN"), PgnGame(result));
        files->files[debugPath] +=
            "gameends " + std::string(result != nullptr ? result : "*") + "\n";
        *launcher->launches.back().running = false;
    }
    std::string Hook(size_t k, const std::string& name) const {
        for (const SVariable& variable : hooks.at(k).variables) {
            if (variable.name == name) return variable.value;
        }
        return "(none)";
    }

    std::unique_ptr<CPlayObjects> play;
    CTourney* tourney = nullptr;
    CRunner* runner = nullptr;
    bool holdHooks = false;
    std::vector<std::function<void()>> heldHooks;
    CFakeLauncher* launcher = nullptr;
    CFakeFiles* files = nullptr;
    std::vector<SHook> hooks;
    std::string debugPath;
    int64_t now = 1000000;
};

// The default pauses: RunnerInterval 2000, RunnerStartPause 10000,
// RunnerEndPause 5000, RunnerIdlePause 2000.
TEST_F(RunnerLookTest, GameIsStartedWatchedAndHarvested) {
    SpoolGames({{1, 2}, {2, 3}});
    EXPECT_EQ(Look(), CRunner::kUntilStarted);
    EXPECT_TRUE(launcher->launches.empty());

    runner->Start();
    EXPECT_EQ(Look(), 2000);
    EXPECT_EQ(Printed(), std::string(kStarted) + StartedBox(1, "Anna", "Boris"));
    ASSERT_EQ(launcher->launches.size(), 1u);
    EXPECT_EQ(launcher->launches[0].batchFile, FolderPath("g1.BAT"));
    EXPECT_EQ(launcher->launches[0].directory, tourney->GameFolder().Directory());
    EXPECT_TRUE(tourney->IsInPlay(1));

    // WinBoard has not written its debug file yet, then writes the header
    // and the game's first lines: the game goes on.
    EXPECT_EQ(Look(), 2000);
    files->files[debugPath] = std::string(kHeader) + "first move\n";
    EXPECT_EQ(Look(), 2000);
    EXPECT_EQ(Printed(), "");

    EndGame("1-0");
    EXPECT_EQ(Look(), 5000 + 2000);
    EXPECT_EQ(Printed(), "\n" + std::string(54, '*') + "\nGame 1: Anna - Boris : 1 - 0\n" +
                             std::string(54, '*') + "\n> ");
    const CGame& game = *tourney->FindGame(1);
    EXPECT_EQ(game.Status, kStatusReady);
    EXPECT_EQ(game.Result, kResultWhiteWins);
    EXPECT_FALSE(tourney->IsInPlay(1));
    ASSERT_EQ(hooks.size(), 1u);
    EXPECT_EQ(hooks[0].name, "GameEnd");
    const std::pair<const char*, const char*> expected[] = {
        {"GameEWhite", "Anna"},    {"GameEBlack", "Boris"}, {"GameERound", "1"},
        {"GameESubRound", "1"},    {"GameENumber", "1"},    {"GameEWhiteNumber", "1"},
        {"GameEBlackNumber", "2"}, {"GameEResult", "1-0"},  {"GameEStatus", "READY"},
    };
    EXPECT_EQ(hooks[0].variables.size(), std::size(expected));
    for (const auto& [name, value] : expected) EXPECT_EQ(Hook(0, name), value) << name;
    // With a result the debug output is not kept: it goes at once, and the
    // next game starts at the next look.
    EXPECT_EQ(files->files.count(FolderPath("g1.debug")), 0u);
    EXPECT_EQ(files->files.count(debugPath), 0u);
    EXPECT_EQ(Look(), 2000);
    EXPECT_EQ(Printed(), StartedBox(2, "Boris", "Clara"));
}

// The debug file cannot be deleted (another program holds it), or the last
// game's WinBoard is still running: no game starts, and the box comes at
// the first look and then at every eleventh.
TEST_F(RunnerLookTest, BusyDebugFileHoldsBackTheNextGame) {
    SpoolGames({{1, 2}, {3, 1}});
    const std::string box = "\n" + kStars52 + "\nSomething is accessing '" + debugPath +
                            "',\ncan't run a game before it's free.\n" + kStars52 + "\n> ";
    files->files[debugPath] = "old";
    files->held.insert(debugPath);
    runner->Start();
    Printed();
    for (int look = 1; look <= 23; ++look) {
        EXPECT_EQ(Look(), 1000 + 2000);
        EXPECT_EQ(Printed(), look == 1 || look == 12 || look == 23 ? box : "") << look;
    }
    EXPECT_TRUE(launcher->launches.empty());
    files->held.clear();
    EXPECT_EQ(Look(), 2000);
    EXPECT_EQ(launcher->launches.size(), 1u);

    // The game ends by its end line while its WinBoard is still running.
    files->files[debugPath] = std::string(kHeader) + "gameends 0-1\n";
    WriteFile(InFolder("g1.PGN"), PgnGame("0-1"));
    EXPECT_EQ(Look(), 7000);
    Printed();
    EXPECT_EQ(Look(), 1000 + 2000);
    EXPECT_EQ(Printed(), box);
    *launcher->launches[0].running = false;
    EXPECT_EQ(Look(), 2000);
    EXPECT_EQ(launcher->launches.size(), 2u);
}

// A failed save after a game says once that no further game starts and
// switches the runner off; a Run typed before the cause is mended is told
// again, and starts nothing.
TEST_F(RunnerLookTest, AFailedSaveIsToldOnceAndAgainToTheNextRun) {
    g_pSettings->AutoSave = true;
    SpoolGames({{1, 2}, {2, 3}});
    std::filesystem::create_directory("gone");
    ASSERT_TRUE(play->keeper->Save("gone/tourney.ini"));
    const std::string told = "so no further game starts.\n";
    runner->Start();
    Look();
    std::filesystem::remove_all("gone");
    EndGame("1-0");
    Look();
    EXPECT_EQ(CountOccurrences(Printed(), told), 1u);
    for (int look = 0; look < 4; ++look) Look();
    EXPECT_EQ(CountOccurrences(Printed(), told), 0u);
    EXPECT_FALSE(runner->IsRunning());
    EXPECT_EQ(launcher->launches.size(), 1u);

    runner->Start();
    Look();
    EXPECT_EQ(CountOccurrences(Printed(), told), 1u);
    Look();
    EXPECT_EQ(CountOccurrences(Printed(), told), 0u);
    EXPECT_EQ(launcher->launches.size(), 1u);
}

// No debug file: the runner waits up to RunnerStartPause for it, then ends
// the game with its marker file, which ends like any debug file; without a
// PGN file the result is not found.
TEST_F(RunnerLookTest, MissingDebugFileEndsTheGameAtTheStartLimit) {
    SpoolGames({{1, 2}});
    runner->Start();
    EXPECT_EQ(Look(), 2000);
    const int64_t started = now - 2000;
    Printed();
    while (now - started < 10000) {
        EXPECT_EQ(Look(), 2000);
        EXPECT_EQ(tourney->FindGame(1)->Status, kStatusSpooled);
    }
    EXPECT_EQ(Look(), 5000 + 2000);
    EXPECT_EQ(Printed(), "\n" + kStars70 +
                             "\nError running game. Stopping game and setting its result to "
                             "UNKNOWN.\n"
                             "Possible reasons for this problem is that you have deleted\n"
                             "the game's bat-file, or your player's directory or exe-file name "
                             "are\n"
                             "incorrect or your winboard-path is incorrect.\n" +
                             kStars70 + "\n> \n" + kStars79 +
                             "\nGame 1: Anna - Boris result not found, and therefore set to "
                             "UNKNOWN.\n" +
                             kStars79 + "\n> ");
    const CGame& game = *tourney->FindGame(1);
    EXPECT_EQ(game.Status, kStatusReady);
    EXPECT_EQ(game.Result, kResultUnknown);
    ASSERT_EQ(hooks.size(), 1u);
    EXPECT_EQ(Hook(0, "GameEResult"), " * ");
    // SaveDebugFiles AUTO keeps the marker file of a game without a result.
    EXPECT_EQ(files->files[FolderPath("g1.debug")],
              "Panic stop by Zorvane\n \n \n \n \ngameends \n \n");
    EXPECT_EQ(files->files.count(debugPath), 0u);
}

// A game found again after a restart whose GUI was started just before the
// kill and has not written its debug file yet: the wait for the file counts
// from the game's recorded start, as for a game started now.
TEST_F(RunnerLookTest, AnAdoptedGameWaitsForItsDebugFileFromItsStart) {
    SpoolGames({{1, 2}});
    tourney->GameStarted(1);
    // Watch takes the machine's clock for the moment of adoption.
    now = platform::MonotonicMilliseconds();
    SLaunch launch{"g1.BAT", m_dir, std::make_shared<bool>(true)};
    std::vector<SAdoptedGame> adopted;
    adopted.push_back(
        {1, std::make_unique<CFakeGameProcess>(launch), debugPath, false, platform::Now()});
    runner->Watch(std::move(adopted));
    for (int look = 0; look < 3; ++look) {
        EXPECT_EQ(Look(), 2000);
        EXPECT_EQ(Printed(), "") << look;
        EXPECT_EQ(tourney->FindGame(1)->Status, kStatusSpooled);
    }
    files->files[debugPath] = std::string(kHeader) + "gameends 0-1\n";
    WriteFile(InFolder("g1.PGN"), PgnGame("0-1"));
    *launch.running = false;
    Look();
    EXPECT_EQ(Printed(), "\n" + std::string(54, '*') + "\nGame 1: Anna - Boris : 0 - 1\n" +
                             std::string(54, '*') + "\n> ");
    EXPECT_EQ(tourney->FindGame(1)->Result, kResultBlackWins);
}

// A job waiting in a batch queue has not started: the wait for its debug
// file begins when it leaves the queue. A job the queue ends without a
// result makes the game UNKNOWN with the queue's words, in place of the
// boxes that blame the paths.
TEST_F(RunnerLookTest, QueuedJobWaitsAndTheQueuesWordsEndAFailedOne) {
    SpoolGames({{1, 2}});
    launcher->onLaunch = [](SLaunch& launch) { *launch.waiting = true; };
    runner->Start();
    EXPECT_EQ(Look(), 2000);
    for (int look = 0; look < 20; ++look) EXPECT_EQ(Look(), 2000);  // 40 s in the queue
    EXPECT_EQ(tourney->FindGame(1)->Status, kStatusSpooled);
    *launcher->launches[0].waiting = false;
    const int64_t left = now - 2000;  // the last look that saw it queued
    Printed();
    while (now - left < 10000) {
        EXPECT_EQ(Look(), 2000);
        EXPECT_EQ(tourney->FindGame(1)->Status, kStatusSpooled);
    }
    // The queue ends the job before its game has written anything.
    *launcher->launches[0].why = "srun: error: Unable to allocate resources: nosuch\n";
    *launcher->launches[0].running = false;
    EXPECT_EQ(Look(), 5000 + 2000);
    EXPECT_EQ(Printed(), "\n" + kStars79 +
                             "\nGame 1: Anna - Boris was refused or ended by the cluster, and "
                             "therefore set to UNKNOWN:\n"
                             "srun: error: Unable to allocate resources: nosuch\n" +
                             kStars79 + "\n> ");
    const CGame& game = *tourney->FindGame(1);
    EXPECT_EQ(game.Status, kStatusReady);
    EXPECT_EQ(game.Result, kResultUnknown);
    ASSERT_EQ(hooks.size(), 1u);
    EXPECT_EQ(Hook(0, "GameEResult"), " * ");
}

// A game that could not be started, or whose WinBoard ended without a
// debug file, is ended at the next look, without waiting for the limit.
TEST_F(RunnerLookTest, GameThatNeverStartedEndsAtTheNextLook) {
    SpoolGames({{1, 2}, {2, 3}});
    launcher->refusal = "Can't submit g1.BAT.";
    runner->Start();
    Printed();
    EXPECT_EQ(Look(), 2000);
    EXPECT_EQ(Printed(), StartedBox(1, "Anna", "Boris") + "Can't submit g1.BAT.\n");
    EXPECT_EQ(Look(), 7000);
    EXPECT_NE(Printed().find("Error running game. Stopping game"), std::string::npos);
    EXPECT_EQ(tourney->FindGame(1)->Result, kResultUnknown);

    launcher->refusal.clear();
    EXPECT_EQ(Look(), 2000);
    *launcher->launches.at(0).running = false;
    EXPECT_EQ(Look(), 7000);
    EXPECT_EQ(tourney->FindGame(2)->Status, kStatusReady);
    EXPECT_EQ(hooks.size(), 2u);
}

// When even the marker file cannot be written the runner switches itself
// off; the game stays spooled for a later run.
TEST_F(RunnerLookTest, UnwritableDebugFileSwitchesTheRunnerOff) {
    SpoolGames({{1, 2}});
    files->readOnly = true;
    runner->Start();
    EXPECT_EQ(Look(), 2000);
    *launcher->launches[0].running = false;
    Printed();
    EXPECT_EQ(Look(), CRunner::kUntilStarted);
    EXPECT_NE(Printed().find(kStars70 +
                             "\nError running game. I can't access winboard.debug, stopping "
                             "runner.\n" +
                             kStars70 + "\n"),
              std::string::npos);
    EXPECT_FALSE(runner->IsRunning());
    EXPECT_FALSE(tourney->IsInPlay(1));
    EXPECT_EQ(tourney->FindGame(1)->Status, kStatusSpooled);
    EXPECT_TRUE(hooks.empty());
    EXPECT_EQ(Look(), CRunner::kUntilStarted);
    EXPECT_EQ(launcher->launches.size(), 1u);
}

// Which debug outputs are kept as g<N>.debug; an older copy of the same
// game always goes first.
TEST_F(RunnerLookTest, DebugOutputKeptBySaveDebugFiles) {
    struct SCase {
        int32_t mode;
        const char* result;  // null: no PGN file, the result is not found
        bool kept;
    };
    const SCase cases[] = {
        {kDebugFilesAuto, "1-0", false},    {kDebugFilesAuto, nullptr, true},
        {kDebugFilesAuto, "*", true},       {kDebugFilesAlways, "1/2-1/2", true},
        {kDebugFilesNever, nullptr, false},
    };
    runner->Start();
    for (const SCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " " + (c.result != nullptr ? c.result : "none"));
        g_pSettings->SaveDebugFiles = c.mode;
        SpoolGames({{1, 2}});
        const uint32_t number = tourney->GameCounter();
        const std::string copy = FolderPath("g" + std::to_string(number) + ".debug");
        files->files[copy] = "older copy";
        ASSERT_EQ(Look(), 2000);
        files->files[debugPath] = kHeader;
        EndGame(c.result);
        ASSERT_EQ(Look(), 7000);
        EXPECT_EQ(files->files.count(copy), c.kept ? 1u : 0u);
        if (c.kept) {
            EXPECT_EQ(files->files[copy].substr(0, 14), "WinBoard 4.2.7");
        }
        // The shared file is kept as the copy, or goes at once.
        EXPECT_EQ(files->files.count(debugPath), 0u);
    }
}

// Stop only clears the switch: the game being played is watched to its
// end and harvested, its hook queued, and then the runner stays Idle.
TEST_F(RunnerLookTest, StopDuringAGameFinishesItFirst) {
    SpoolGames({{1, 2}, {2, 3}});
    runner->Start();
    EXPECT_EQ(Look(), 2000);
    files->files[debugPath] = kHeader;
    runner->Stop();
    EXPECT_EQ(Look(), 2000);
    EXPECT_EQ(tourney->FindGame(1)->Status, kStatusSpooled);
    EndGame("1/2-1/2");
    EXPECT_EQ(Look(), CRunner::kUntilStarted);
    EXPECT_EQ(tourney->FindGame(1)->Result, kResultDraw);
    ASSERT_EQ(hooks.size(), 1u);
    EXPECT_EQ(Hook(0, "GameEResult"), "1/2");
    EXPECT_EQ(Look(), CRunner::kUntilStarted);
    EXPECT_EQ(launcher->launches.size(), 1u);
    EXPECT_EQ(tourney->FindGame(2)->Status, kStatusSpooled);
}

// A WinBoard that ends without its end line (it crashed, or was closed)
// has ended the game; what its PGN file holds is harvested.
TEST_F(RunnerLookTest, WinBoardEndingWithoutItsEndLineEndsTheGame) {
    SpoolGames({{1, 2}});
    runner->Start();
    EXPECT_EQ(Look(), 2000);
    files->files[debugPath] = std::string(kHeader) + "last words";
    WriteFile(InFolder("g1.PGN"), PgnGame("0-1"));
    *launcher->launches[0].running = false;
    EXPECT_EQ(Look(), 7000);
    EXPECT_EQ(tourney->FindGame(1)->Result, kResultBlackWins);
    EXPECT_EQ(hooks.size(), 1u);
}

// With AutoRun on and nothing spooled the runner spools each next game
// itself and plays the round robin to its end, then switches AutoRun off
// and queues TourneyEnd once.
TEST_F(RunnerLookTest, AutoRunPlaysTheTourneyToTheEnd) {
    ASSERT_TRUE(tourney->CreateRRGames());
    // A new schedule is a new tourney, with a folder of its own.
    debugPath = tourney->GameFolder().SharedDebugFile();
    g_pSettings->AutoRun = true;
    g_pSettings->RunnerEndPause = 0;
    g_pSettings->AddAlias("TourneyEnd", "com done");
    const char* const results[] = {"1-0", "0-1", "1/2-1/2"};
    launcher->onLaunch = [this, &results](SLaunch& launch) {
        const size_t k = launcher->launches.size() - 1;
        const std::string name = launch.batchFile.substr(launch.batchFile.rfind('/') + 1);
        const std::string number = name.substr(1, name.find('.') - 1);
        WriteFile(InFolder("g" + number + ".PGN"), PgnGame(results[k % 3]));
        files->files[debugPath] = std::string(kHeader) + "gameends\n";
        files->files[debugPath] = std::string(kHeader) + "gameends\n";
        *launch.running = false;
    };
    runner->Start();
    Printed();
    int looks = 0;
    while (g_pSettings->AutoRun && looks < 100) {
        Look();
        ++looks;
    }
    // A start, then each game's end and the next start in one look, then
    // the last end sees nothing left.
    EXPECT_EQ(looks, 4);
    EXPECT_NE(Printed().find("Every game is READY: nothing is left to spool.\n"),
              std::string::npos);
    EXPECT_EQ(launcher->launches.size(), tourney->Games().size());
    for (const CGame& game : tourney->Games()) EXPECT_TRUE(game.IsReady()) << game.Number;
    std::vector<std::string> names;
    for (const SHook& hook : hooks) names.push_back(hook.name);
    EXPECT_EQ(names, (std::vector<std::string>{"GameEnd", "GameEnd", "GameEnd", "TourneyEnd"}));
    // Nothing is left: each look costs the idle pause and the interval.
    EXPECT_EQ(Look(), 2000 + 2000);
    EXPECT_EQ(hooks.size(), 4u);
}

// RunnerInterval below 100, negative included, is taken as 100.
TEST_F(RunnerLookTest, IntervalIsAtLeastAHundredMilliseconds) {
    runner->Start();
    for (int32_t interval : {-5, 0, 99, 100, 250}) {
        g_pSettings->RunnerInterval = interval;
        EXPECT_EQ(Look(), 2000 + std::max(interval, 100)) << interval;
    }
}

// ---- Game slots ------------------------------------------------------------

// The runner with Slots 2 (or more): each game's WinBoard writes the game's
// own debug file, which the test's WinBoards write in memory.
class SlotTableTest : public RunnerLookTest {
protected:
    void SetUp() override {
        RunnerLookTest::SetUp();
        g_pSettings->RunnerEndPause = 0;
        g_pSettings->RunnerInterval = 100;
        g_pSettings->Slots = 2;
    }
    std::string OwnDebugPath(uint32_t number) const {
        return FolderPath("g" + std::to_string(number) + ".debug");
    }
    SLaunch& LaunchOf(uint32_t number) {
        for (SLaunch& launch : launcher->launches) {
            if (launch.batchFile == FolderPath("g" + std::to_string(number) + ".BAT"))
                return launch;
        }
        ADD_FAILURE() << "game " << number << " was not started";
        static SLaunch none{"", "", std::make_shared<bool>(false)};
        return none;
    }
    // Game number's WinBoard: its header at once, later its end.
    void PlayGame(uint32_t number) { files->files[OwnDebugPath(number)] = kHeader; }
    void EndGame(uint32_t number, const char* result) {
        WriteFile(InFolder("g" + std::to_string(number) + ".PGN"), PgnGame(result));
        files->files[OwnDebugPath(number)] += "gameends " + std::string(result) + "\n";
        *LaunchOf(number).running = false;
    }
    // The base names of the batch files started, in order.
    std::vector<std::string> Started() const {
        std::vector<std::string> started;
        for (const SLaunch& launch : launcher->launches)
            started.push_back(launch.batchFile.substr(launch.batchFile.find_last_of("/\\") + 1));
        return started;
    }
    std::vector<std::string> HookValues(const std::string& name) const {
        std::vector<std::string> values;
        for (size_t k = 0; k < hooks.size(); ++k) values.push_back(Hook(k, name));
        return values;
    }
};

// Both slots start at the first look; two games that end in the same look
// are both harvested, each once, in slot order, each hook with its own
// values. A game spooled for one slot gets a batch file that names its own
// debug file before it starts; a freed slot starts the next game in the
// same look (RunnerEndPause 0).
TEST_F(SlotTableTest, TwoGamesEndingInOneLookAreBothHarvested) {
    g_pSettings->Slots = 1;
    SpoolGames({{1, 2}, {2, 3}, {3, 1}});
    EXPECT_EQ(ReadFile(InFolder("g1.BAT")).find("/debugFile"), std::string::npos);
    g_pSettings->Slots = 2;
    runner->Start();
    Printed();
    EXPECT_EQ(Look(), 100);
    EXPECT_EQ(Started(), (std::vector<std::string>{"g1.BAT", "g2.BAT"}));
    const std::string printed = Printed();
    EXPECT_NE(printed.find("Starting game no. 1 in slot 1\n"), std::string::npos);
    EXPECT_NE(printed.find("Starting game no. 2 in slot 2\n"), std::string::npos);
    for (const char* bat : {"g1.BAT", "g2.BAT"}) {
        const std::string text = ReadFile(InFolder(bat));
        const std::string own = std::string(" /debug /debugFile=g") + bat[1] + ".debug /xexit ";
        EXPECT_NE(text.find(own), std::string::npos) << text;
    }
    EXPECT_TRUE(tourney->IsInPlay(1) && tourney->IsInPlay(2));
    PlayGame(1);
    PlayGame(2);
    EXPECT_EQ(Look(), 100);
    EndGame(2, "0-1");
    EndGame(1, "1-0");
    EXPECT_EQ(Look(), 100);
    EXPECT_EQ(HookValues("GameENumber"), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(HookValues("GameEResult"), (std::vector<std::string>{"1-0", "0-1"}));
    EXPECT_EQ(HookValues("GameEWhite"), (std::vector<std::string>{"Anna", "Boris"}));
    const std::string pgn = ReadFile("default.pgn");
    EXPECT_EQ(CountOccurrences(pgn, "[Number \"1\"]"), 1u);
    EXPECT_EQ(CountOccurrences(pgn, "[Number \"2\"]"), 1u);
    // With a result the game's own debug file goes (SaveDebugFiles AUTO).
    EXPECT_EQ(files->files.count(OwnDebugPath(1)), 0u);
    EXPECT_EQ(Started().size(), 3u);
    EXPECT_EQ(tourney->FindGame(1)->Status, kStatusReady);
    EXPECT_EQ(tourney->FindGame(2)->Status, kStatusReady);
}

// A hung game holds its slot only: the other slot finishes its game and
// plays the next; the hung game is neither harvested nor started twice.
// Its PGN file being written is left alone by the harvest of the others.
TEST_F(SlotTableTest, HungGameBesideAFinishingOne) {
    SpoolGames({{1, 2}, {2, 3}, {3, 1}});
    runner->Start();
    Look();
    PlayGame(1);
    PlayGame(2);
    WriteFile(InFolder("g1.PGN"), "[White \"x\"]\n");  // half written by game 1's WinBoard
    for (int look = 0; look < 5; ++look) Look();
    EndGame(2, "1/2-1/2");
    Look();
    Look();
    EXPECT_EQ(Started(), (std::vector<std::string>{"g1.BAT", "g2.BAT", "g3.BAT"}));
    PlayGame(3);
    EndGame(3, "1-0");
    for (int look = 0; look < 5; ++look) Look();
    EXPECT_EQ(HookValues("GameENumber"), (std::vector<std::string>{"2", "3"}));
    EXPECT_EQ(tourney->FindGame(1)->Status, kStatusSpooled);
    EXPECT_EQ(Started().size(), 3u);
    // Nothing else to play: the look waits for game 1 at the interval.
    EXPECT_EQ(Look(), 100);
}

// Stop starts no new game; the games being played finish, are harvested
// and queue their hooks, and only then does the runner go Idle. Run with a
// free slot starts at the next look.
TEST_F(SlotTableTest, StopWithTwoGamesPlaying) {
    SpoolGames({{1, 2}, {2, 3}, {3, 1}});
    runner->Start();
    Look();
    PlayGame(1);
    PlayGame(2);
    runner->Stop();
    EndGame(1, "1-0");
    EXPECT_EQ(Look(), 100);
    EXPECT_EQ(Started().size(), 2u);
    EXPECT_EQ(hooks.size(), 1u);
    EndGame(2, "0-1");
    EXPECT_EQ(Look(), CRunner::kUntilStarted);
    EXPECT_EQ(hooks.size(), 2u);
    EXPECT_EQ(tourney->FindGame(3)->Status, kStatusSpooled);
    EXPECT_EQ(Look(), CRunner::kUntilStarted);
    runner->Start();
    EXPECT_EQ(Look(), 100);
    EXPECT_EQ(Started().size(), 3u);
}

// A Swiss round's games play at once; with AutoRun the next round is
// paired only when the last game of the round is in, and RoundEnd and
// RoundBegin come once.
TEST_F(SlotTableTest, SwissRoundWaitsForItsLastGame) {
    tourney->SetVariable("Type", "s");
    tourney->SetVariable("Rounds", "2");
    tourney->AddPlayer(CPlayer("Dora"));
    g_pSettings->AutoRun = true;
    runner->Start();
    Look();
    ASSERT_EQ(Started().size(), 2u);
    ASSERT_EQ(tourney->Games().size(), 2u);
    const uint32_t first = tourney->Games()[0].Number;
    const uint32_t second = tourney->Games()[1].Number;
    PlayGame(first);
    PlayGame(second);
    EndGame(first, "1-0");
    for (int look = 0; look < 5; ++look) Look();
    EXPECT_EQ(tourney->Games().size(), 2u);
    EXPECT_TRUE(g_pSettings->AutoRun);
    EXPECT_EQ(HookValues("GameENumber").size(), 1u);
    EndGame(second, "1/2-1/2");
    Look();
    std::vector<std::string> names;
    for (const SHook& hook : hooks) names.push_back(hook.name);
    EXPECT_EQ(names, (std::vector<std::string>{"GameEnd", "GameEnd", "RoundEnd", "RoundBegin"}));
    EXPECT_EQ(tourney->Games().size(), 4u);
    Look();
    EXPECT_EQ(Started().size(), 4u);
}

// The runner never waits for the console: with every hook held (a console
// asleep, or running a long command), games end, are harvested and their
// slots start the next games; the next Swiss round is paired as soon as the
// round's last game is in, before its RoundEnd and RoundBegin, and its
// games start; the hooks wait in the order their events happened.
TEST_F(SlotTableTest, GamesGoOnWhileTheHooksWait) {
    tourney->SetVariable("Type", "s");
    tourney->SetVariable("Rounds", "2");
    tourney->AddPlayer(CPlayer("Dora"));
    tourney->AddPlayer(CPlayer("Emil"));
    tourney->AddPlayer(CPlayer("Fay"));
    g_pSettings->AutoRun = true;
    holdHooks = true;
    runner->Start();
    Look();
    // Round 1: three games, two slots.
    ASSERT_EQ(Started().size(), 2u);
    const uint32_t first = tourney->Games()[0].Number;
    const uint32_t second = tourney->Games()[1].Number;
    PlayGame(first);
    PlayGame(second);
    EndGame(first, "1-0");
    Look();
    EXPECT_EQ(Started().size(), 3u);
    const uint32_t third = tourney->Games()[2].Number;
    PlayGame(third);
    EndGame(second, "0-1");
    Look();
    EndGame(third, "1-0");
    Look();
    // Round 2 paired at once, its games started; no hook has run yet.
    EXPECT_EQ(tourney->Games().size(), 6u);
    EXPECT_EQ(Started().size(), 5u);
    std::vector<std::string> names;
    for (const SHook& hook : hooks) names.push_back(hook.name);
    EXPECT_EQ(names, (std::vector<std::string>{"GameEnd", "GameEnd", "GameEnd", "RoundEnd",
                                               "RoundBegin"}));
    EXPECT_EQ(HookValues("GameENumber"),
              (std::vector<std::string>{std::to_string(first), std::to_string(second),
                                        std::to_string(third), "(none)", "(none)"}));
    EXPECT_EQ(Hook(3, "RoundENumber"), "1");
    EXPECT_EQ(Hook(4, "RoundBNumber"), "2");
    for (const auto& done : heldHooks) done();
}

// Progress names each slot's game, the games done of all and, once a game
// has ended, an estimate of the time left.
TEST_F(SlotTableTest, ProgressShowsSlotsAndEstimate) {
    SpoolGames({{1, 2}, {2, 3}, {3, 1}});
    runner->Start();
    Look();
    Printed();
    runner->ShowProgress();
    std::string shown = Printed();
    EXPECT_NE(shown.find("Runner running, Slots 2.\n"), std::string::npos) << shown;
    EXPECT_NE(shown.find("  Slot 1: game 1 Anna - Boris, since "), std::string::npos) << shown;
    EXPECT_NE(shown.find("  Slot 2: game 2 Boris - Clara, since "), std::string::npos) << shown;
    EXPECT_NE(shown.find("Games: 0 of 3 ready, 2 playing, 1 to play.\n"), std::string::npos);
    EXPECT_NE(shown.find("Time left: not known before a game has ended.\n"), std::string::npos);
    PlayGame(1);
    PlayGame(2);
    now += 60000 - 100;
    EndGame(1, "1-0");
    Look();
    Printed();
    runner->ShowProgress();
    shown = Printed();
    // The freed slot has started the last game at once.
    EXPECT_NE(shown.find("Games: 1 of 3 ready, 2 playing, 0 to play.\n"), std::string::npos)
        << shown;
    // Two games left, two at once, a minute each.
    EXPECT_NE(shown.find("Time left: about 1:00 (1 game played, 1:00 each on average).\n"),
              std::string::npos)
        << shown;
}

// A Swiss tourney's Progress counts the rounds not paired yet, and says
// that the estimate covers them, as the progress line and the report page
// do.
TEST_F(SlotTableTest, ProgressCountsTheWholeTourney) {
    tourney->SetVariable("Type", "s");
    tourney->SetVariable("Rounds", "3");
    tourney->AddPlayer(CPlayer("Dora"));
    g_pSettings->AutoRun = true;
    runner->Start();
    Look();
    PlayGame(1);
    PlayGame(2);
    now += 60000 - 100;
    EndGame(1, "1-0");
    Look();
    Printed();
    runner->ShowProgress();
    const std::string shown = Printed();
    // 2 games a round for 3 rounds; round 1 paired.
    EXPECT_NE(shown.find("Games: 1 of 6 ready, 1 playing, 4 to play (4 of them in rounds not "
                         "paired yet).\n"),
              std::string::npos)
        << shown;
    EXPECT_NE(shown.find("Time left: about 2:30 for the whole tourney (1 game played, 1:00 "
                         "each on average).\n"),
              std::string::npos)
        << shown;
    // The progress line and the report page count the same games.
    const SRunProgress figures = runner->Figures();
    EXPECT_EQ(figures.ready, 1u);
    EXPECT_EQ(figures.total, 6u);
    EXPECT_EQ(figures.Line().rfind("1 of 6 games ready, 1 playing", 0), 0u) << figures.Line();
}

}  // namespace
