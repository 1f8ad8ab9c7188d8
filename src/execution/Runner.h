// The runner: plays the spooled games one after another on a thread of its
// own. While it is on it takes the next spooled game, starts its batch file
// in the files directory, watches WinBoard's debug file until the game has
// ended, harvests the result, queues the "GameEnd" hook and lets the
// tourney do its housekeeping. Stop lets a game being played finish first.
//
// The runner's work is done in looks (Look): each looks once at the state
// of things at a given time and returns the pause before the next look.
// The thread only sleeps, wakes and looks. Games are started by a
// launcher and the debug file is read through the runner's files, both
// given to the runner, so that a test can run it look by look.
//
// Locks: the runner takes the state lock for each look at the tourney and
// the settings and releases it while it sleeps and while it waits for a
// game (reading the debug file needs no lock). Its wake lock is a leaf
// used only to pause and to be woken.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "execution/DebugFileWatcher.h"
#include "execution/GameLauncher.h"
#include "execution/RunnerFiles.h"
#include "platform/Platform.h"

class CGame;
class CSchedule;
class CTourney;

class CRunner {
public:
    // Switched off; creates the schedule. No thread runs yet. Games are
    // started by launcher and its files are used through files; without
    // them, on this machine (CLocalLauncher, CLocalRunnerFiles).
    explicit CRunner(CTourney& tourney, std::unique_ptr<CGameLauncher> launcher = nullptr,
                     std::unique_ptr<CRunnerFiles> files = nullptr);
    // Stops both threads (StopThreads).
    virtual ~CRunner();
    CRunner(const CRunner&) = delete;
    CRunner& operator=(const CRunner&) = delete;

    // Starts the runner thread, then the schedule's. False when a thread
    // could not be started.
    bool StartThreads();
    // Ends both threads and waits for them; a game being played goes on
    // without the runner. REQUIRES: the caller does not hold the state lock.
    void StopThreads();

    // Switch the runner on or off and print the "Runner started." or
    // "Runner stopped." box. Any thread.
    void Start();
    void Stop();
    bool IsRunning() const { return m_running; }

    // Look returns this while the runner is Idle: the next look is due
    // once the runner is switched on.
    static constexpr int64_t kUntilStarted = -1;
    // One look at time now (monotonic milliseconds). Idle: goes Waiting
    // when switched on. Waiting: goes Idle when switched off; otherwise,
    // once the debug file is free, harvests what has been played and starts
    // the next game. Playing: reads the debug file and, when the game has
    // ended (or WinBoard never wrote the file), harvests the game, queues
    // its hook and does the housekeeping. Returns the pause before the next
    // look in milliseconds (the look's own pause plus RunnerInterval, at
    // least 100), or kUntilStarted when the look left the runner Idle.
    // Called by the runner thread, or by a test without the thread.
    // REQUIRES: the caller does not hold the state lock.
    int64_t Look(int64_t now);

    CSchedule& Schedule() { return *m_schedule; }

private:
    enum class EState { kIdle, kWaiting, kPlaying };

    void ThreadMain();
    // Pauses up to milliseconds; false when the thread is to end.
    bool Pause(int64_t milliseconds);
    // One look in each state; each returns the extra pause before the next.
    int64_t LookWaiting(int64_t now);
    int64_t LookPlaying(int64_t now);
    // The pause between two looks: RunnerInterval, at least 100.
    int64_t Interval();

    // Waiting: true (after the box, now and then) while the debug file or
    // the previous game's WinBoard is still busy.
    // REQUIRES: the state lock is held (as for everything below).
    bool DebugFileBusy();
    void StartGame(CGame& game, int64_t now);
    // Playing: WinBoard wrote no debug file. Writes a marker file that ends
    // the game; false (runner switched off) when even that fails.
    bool StopFailedGame();
    // The end of a game: harvest, hook, debug output, housekeeping.
    int64_t FinishGame();
    void KeepDebugOutput(int32_t result);
    // After results have come in (gamesEnded) or before the next game: the
    // SPRT's decision or the last game ends the tourney; either queues the
    // TourneyEnd alias, once.
    void AnnounceEnd(bool gamesEnded);
    // Queues the TourneyEnd alias, when defined, once no game is left that
    // the runner would play by itself.
    void QueueTourneyEndWhenDone();
    void QueueTourneyEnd();

    CTourney& m_tourney;
    std::unique_ptr<CGameLauncher> m_launcher;
    std::unique_ptr<CRunnerFiles> m_files;
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_quit{false};
    std::unique_ptr<CSchedule> m_schedule;
    std::mutex m_wakeMutex;
    std::condition_variable m_wake;
    std::thread m_thread;

    // The runner thread's own state.
    EState m_state = EState::kIdle;
    uint32_t m_game = 0;  // number of the game being played
    int m_busyCountdown = 0;
    std::string m_filesDirectory;
    std::string m_debugPath;
    CDebugFileWatcher m_watcher;
    std::unique_ptr<platform::CProcess> m_process;  // the last game's WinBoard
    int64_t m_startedAt = 0;                        // the look that started it
    int64_t m_startLimit = 0;
};
