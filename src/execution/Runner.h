// The runner: plays the spooled games on a thread of its own, up to Slots
// of them at once. While it is on, each free slot takes the next game the
// tourney gives, starts its batch file in the tourney's game folder and
// watches its WinBoard's debug file until the game has ended; the game
// finisher then takes the game on (harvest, the tourney's end of the game,
// save, table, hooks), one game at a time. Stop lets the games being
// played finish first.
//
// With one slot WinBoard writes "winboard.debug" (in the game folder), as
// it always has; with more, each game's WinBoard writes the game's own
// debug file (the batch file says so), so that no two running games share
// a file.
//
// The runner lives above the tourney: it asks it for the next game and
// tells it which games started, and acts on what it answers (AutoRun's
// Swiss round to pair, AutoRun's work done). It never waits for the
// console: hooks are posted, not awaited. No game starts after the tourney
// could not be saved.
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
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "base/RunProgress.h"
#include "execution/DebugFileWatcher.h"
#include "execution/GameFinisher.h"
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
    // games go to finisher.
    CRunner(CTourney& tourney, CGameFinisher& finisher,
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

    // Games whose GUI still runs after a restart (CGameFinisher::Recover):
    // each is watched in a slot of its own until it ends, whether the
    // runner is on or not. REQUIRES: the state lock is held.
    void Watch(std::vector<SAdoptedGame> games);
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

    // Told, with the state lock held, when what the runner plays has
    // changed without a result: after a look that started games, and at
    // the first look after the runner was switched on or off (Start, Stop:
    // the runner is woken for it). The report page is rewritten there, so
    // that it never says nothing plays while games play.
    void SetPageListener(std::function<void()> listener) { m_pageListener = std::move(listener); }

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
    // Starts games in the free slots whose pause is over.
    void StartGames(int64_t now);
    // The next game to start, with AutoRun's Swiss rounds paired (or open
    // games played again) on the way; null when there is none.
    const CGame* NextGame();
    // Play may go on: the last save worked. Switches the runner off with
    // the box when a save failed.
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
    // WinBoard wrote no debug file. When the game is in its PGN file all
    // the same, says so and true; otherwise writes a marker file that ends
    // the game; false (runner switched off) when even that fails.
    bool StopFailedGame(SGameSlot& slot);
    // The result in game number's PGN file; kResultUnknown without one.
    int32_t ResultInPgn(uint32_t number) const;
    // A game whose job the cluster ended before the game had a result (not
    // refused: lost or requeued) leaves its slot to be played again; true
    // when it did. Takes the state lock.
    bool ReplayLostGame(SGameSlot& slot, int64_t now);
    // What the slot's batch queue said of a job it refused or ended; empty
    // while the game goes on and for games of this machine.
    static std::string WhyEnded(SGameSlot& slot);
    // The end of a game: the finisher's steps, the debug output.
    void FinishGame(SGameSlot& slot, int64_t now);

    // ---- GUI runs of several games (RunnerRuns.cpp) ------------------------
    // With GamesPerRun above 1: starts the run of the pairing's games that
    // begins with game first in slot, and true; false (nothing done) when
    // the run would be one game, which StartGame plays as always. The last
    // runs are cut so that the slots end together: no run is longer than
    // the games left to play (to start, and not begun in the other slots'
    // runs) shared out among the slots.
    bool StartRun(SGameSlot& slot, uint32_t first, int64_t now);
    // The games left to start: spooled and not in play (with AutoRun, the
    // games not spooled yet too).
    size_t GamesToStart() const;
    // A playing slot's run at one look: each game the GUI has written
    // whole goes to the finisher as it comes; the run ends when its GUI
    // has ended, or after the game in hand once the SPRT has decided. True
    // when the slot is free again. ended: the GUI has ended.
    bool LookRun(SGameSlot& slot, int64_t now, bool ended);
    // One game of the run written whole: into the game's own PGN file, then
    // the finisher's steps.
    void FinishRunGame(SGameSlot& slot, const SRunGameText& game, int64_t now);
    // The run's games not settled go back to be played in another run
    // (beyondEnd: only those after the game in hand of an ending run), but
    // except.
    void ReleaseRunGames(SGameSlot& slot, bool beyondEnd, uint32_t except);
    // The run is over: its files go (its debug output as its games say),
    // the slot is free.
    void EndRun(SGameSlot& slot, int64_t now);
    // A restart's run whose GUI still plays, watched in slot.
    void WatchRun(SGameSlot& slot, SAdoptedGame& adopted);
    void KeepDebugOutput(const SGameSlot& slot, uint32_t number, bool keep);
    bool AnyPlaying() const;
    // Tells the page listener when it is due (state lock held).
    void TellPage();

    CTourney& m_tourney;
    CGameFinisher& m_finisher;
    std::unique_ptr<CGameLauncher> m_launcher;
    std::unique_ptr<CRunnerFiles> m_files;
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_quit{false};
    std::unique_ptr<CSchedule> m_schedule;
    std::mutex m_wakeMutex;
    std::condition_variable m_wake;
    bool m_woken = false;     // switched on during a pause (wake lock)
    bool m_adopting = false;  // given games to watch (wake lock)
    // Switched on or off since the listener was last told.
    std::atomic<bool> m_pageDue{false};
    // Switched on since a free slot last asked whether games may start: a
    // Run typed after a failed save is told again why none starts.
    std::atomic<bool> m_switchedOn{false};
    std::function<void()> m_pageListener;
    // The runner said that Launcher slurm plays no runs (state lock).
    bool m_runsRefusedTold = false;
    // A game started in the current look (runner thread, state lock).
    bool m_startedInLook = false;
    std::thread m_thread;

    // The runner thread's own state; the slots' game and start under the
    // state lock too, for Progress.
    EState m_state = EState::kIdle;
    std::vector<std::unique_ptr<SGameSlot>> m_slots;
    std::string m_filesDirectory;  // the tourney's game folder
    std::string m_debugPath;       // "winboard.debug" in it
    // The games finished since the program started, for the estimate of
    // Progress (state lock).
    int64_t m_playedMilliseconds = 0;
    int64_t m_playedGames = 0;
};
