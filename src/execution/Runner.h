// The runner: plays the spooled games on a thread of its own, up to Slots
// of them at once. While it is on, each free slot takes the next game the
// tourney gives, starts its batch file in the files directory and watches
// its WinBoard's debug file until the game has ended; the game's journal
// then takes the game on (harvest, result, save, table, hooks), one game
// at a time. Stop lets the games being played finish first.
//
// With one slot WinBoard writes "winboard.debug", as it always has; with
// more, each game's WinBoard writes the game's own debug file (the batch
// file says so), so that no two running games share a file.
//
// The runner lives above the tourney: it asks it for the next game and
// tells it which games started, and leaves every rule of the tourney
// (AutoRun, the Swiss rounds, the SPRT) to it. No game starts while a hook
// of an ended game has not run yet, so that every game's hooks come before
// anything after it, nor after the tourney could not be saved.
//
// The runner's work is done in looks (Look): each looks once at the state
// of things at a given time and returns the pause before the next look.
// The thread only sleeps, wakes and looks. Games are started by a
// launcher and the debug files are read through the runner's files, both
// given to the runner, so that a test can run it look by look.
//
// Locks: the runner takes the state lock for each look at the tourney and
// the settings and releases it while it sleeps and while it waits for a
// game (reading a debug file needs no lock). Its wake lock is a leaf
// used only to pause and to be woken.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "base/RunProgress.h"
#include "execution/DebugFileWatcher.h"
#include "execution/GameJournal.h"
#include "execution/GameLauncher.h"
#include "execution/GameSlot.h"
#include "execution/RunnerFiles.h"
#include "platform/Platform.h"

class CGame;
class CSchedule;
class CTourney;

class CRunner {
public:
    // Switched off; creates the schedule. No thread runs yet. Games are
    // started by launcher and its files are used through files; without
    // them, on this machine (CSettingLauncher, CLocalRunnerFiles). Ended
    // games go to journal.
    CRunner(CTourney& tourney, CGameJournal& journal,
            std::unique_ptr<CGameLauncher> launcher = nullptr,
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

    // Games whose GUI still runs after a restart (CGameJournal::Recover):
    // each is watched in a slot of its own until it ends, whether the
    // runner is on or not. REQUIRES: the state lock is held.
    void Adopt(std::vector<SAdoptedGame> games);
    CGameLauncher& Launcher() { return *m_launcher; }

    // Look returns this while the runner is Idle: the next look is due
    // once the runner is switched on (or given a game to watch).
    static constexpr int64_t kUntilStarted = -1;
    // One look at time now (monotonic milliseconds). Idle: goes on when
    // switched on. Then each slot playing a game reads its debug file and,
    // when the game has ended (or WinBoard never wrote the file), hands the
    // game to the journal; while the runner is on, each free slot whose
    // pause is over starts the next game once its last WinBoard has let
    // go. Goes Idle when switched off with no game playing. Returns the
    // pause before the next look in milliseconds (RunnerInterval, at least
    // 100, plus the shortest pause a free slot asks for when no game
    // plays), or kUntilStarted when the look left the runner Idle.
    // Called by the runner thread, or by a test without the thread.
    // REQUIRES: the caller does not hold the state lock.
    int64_t Look(int64_t now);

    // Prints what the slots play, since when, how many games are done and
    // an estimate of the time left (the Progress command).
    // REQUIRES: the state lock is held.
    void ShowProgress() const;
    // The same figures as a value: the progress line (printed after each
    // result box with the setting Progress on) and the report page.
    // REQUIRES: the state lock is held.
    SRunProgress Figures() const;

    CSchedule& Schedule() { return *m_schedule; }

    // Work in hand, which a program whose console input has ended waits
    // for: a game being played (adopted ones too), a start time set, or,
    // while the runner is on and the SPRT undecided, a spooled game to
    // start or AutoRun on (it switches itself off when it finds nothing
    // more). REQUIRES: the state lock is held.
    bool HasWorkInHand() const;

private:
    enum class EState { kIdle, kActive };

    void ThreadMain();
    // Pauses up to milliseconds, less when the runner is switched on
    // meanwhile; false when the thread is to end.
    bool Pause(int64_t milliseconds);
    // The pause between two looks: RunnerInterval, at least 100.
    int64_t Interval();
    // The Slots setting, at least 1; the table grows to hold as many.
    // REQUIRES: the state lock is held (as for everything below but
    // LookPlaying).
    size_t SlotCount();
    // A free slot beyond the setting's when every slot plays (adopted
    // games).
    SGameSlot& FreeSlot();
    // Reads a playing slot's debug file; true when its game has ended and
    // was finished (the slot is free again).
    bool LookPlaying(SGameSlot& slot, int64_t now);
    // Starts games in the free slots whose pause is over, except those
    // that ended a game at this look.
    void StartGames(int64_t now, const std::vector<bool>& endedNow);
    // Play may go on: no hook waits, the last save worked. Switches the
    // runner off with the box when a save failed.
    bool MayStartGames();
    // The extra pause before the next look: none while a game plays.
    int64_t ExtraPause(int64_t now) const;

    // True (after the box, now and then) while the slot's last WinBoard,
    // or with one slot anything holding "winboard.debug", is still busy.
    bool SlotBusy(SGameSlot& slot, bool shared);
    void StartGame(SGameSlot& slot, const CGame& game, int64_t now, bool shared);
    // Whether the game's batch file has its WinBoard write the game's own
    // debug file.
    bool NamesOwnDebugFile(const CGame& game) const;
    // WinBoard wrote no debug file. Writes a marker file that ends the
    // game; false (runner switched off) when even that fails.
    bool StopFailedGame(SGameSlot& slot);
    // What the slot's batch queue said of a job it refused or ended; empty
    // while the game goes on and for games of this machine.
    static std::string WhyEnded(SGameSlot& slot);
    // The end of a game: the journal's steps, the debug output.
    void FinishGame(SGameSlot& slot, int64_t now);
    void KeepDebugOutput(const SGameSlot& slot, uint32_t number, int32_t result);
    bool AnyPlaying() const;

    CTourney& m_tourney;
    CGameJournal& m_journal;
    std::unique_ptr<CGameLauncher> m_launcher;
    std::unique_ptr<CRunnerFiles> m_files;
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_quit{false};
    std::unique_ptr<CSchedule> m_schedule;
    std::mutex m_wakeMutex;
    std::condition_variable m_wake;
    bool m_woken = false;     // switched on during a pause (wake lock)
    bool m_adopting = false;  // given games to watch (wake lock)
    std::thread m_thread;

    // The runner thread's own state; the slots' game and start under the
    // state lock too, for Progress.
    EState m_state = EState::kIdle;
    std::vector<std::unique_ptr<SGameSlot>> m_slots;
    std::string m_filesDirectory;
    std::string m_debugPath;  // "winboard.debug" in the files directory
    // The games finished since the program started, for the estimate of
    // Progress (state lock).
    int64_t m_playedMilliseconds = 0;
    int64_t m_playedGames = 0;
};
