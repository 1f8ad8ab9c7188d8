// One game slot of the runner: the game it plays, the WinBoard playing it
// and how far that WinBoard's debug file has been read. The runner keeps a
// table of them (the Slots setting) and plays one game in each at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "execution/DebugFileWatcher.h"
#include "execution/GameProcess.h"
#include "execution/GameRun.h"

struct SGameSlot {
    bool IsPlaying() const { return game != 0; }

    // What Progress shows; set and read under the state lock.
    int number = 0;             // from 1
    uint32_t game = 0;          // the game played now; 0 when the slot is free
    int64_t startedAtWall = 0;  // seconds since 1970 at the start
    bool queued = false;        // its job waits in a batch queue

    // The runner thread's own: the file this game's WinBoard writes (the
    // game's own, or "winboard.debug"), how far it has been read, the last
    // game's WinBoard, the look that started the game, how long the slot
    // waits for the debug file, and the first look at which it may start
    // another game.
    std::string debugPath;
    bool ownDebugFile = false;
    CDebugFileWatcher watcher;
    std::unique_ptr<CGameProcess> process;
    int64_t startedAt = 0;
    int64_t startLimit = 0;
    int64_t freeAt = 0;
    int busyCountdown = 0;
    // A GUI run of several games (null: the slot plays one game); game is
    // the run's game in hand. Its debug output is kept when a game of it
    // keeps it.
    std::unique_ptr<CGameRun> run;
    bool keepRunDebugOutput = false;
};
