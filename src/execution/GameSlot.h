// One game slot of the runner: the game it plays, the WinBoard playing it
// and how far that WinBoard's debug file has been read. The runner keeps a
// table of them (the Slots setting) and plays one game in each at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "execution/DebugFileWatcher.h"
#include "platform/Platform.h"

struct SGameSlot {
    bool IsPlaying() const { return game != 0; }

    // What Progress shows; set and read under the state lock.
    int number = 0;             // from 1
    uint32_t game = 0;          // the game played now; 0 when the slot is free
    int64_t startedAtWall = 0;  // seconds since 1970 at the start

    // The runner thread's own.
    std::string debugPath;  // the file this game's WinBoard writes
    bool ownDebugFile = false;  // the game's own file, not "winboard.debug"
    CDebugFileWatcher watcher;
    std::unique_ptr<platform::CProcess> process;  // the last game's WinBoard
    int64_t startedAt = 0;   // the look that started the game
    int64_t startLimit = 0;  // how long the look waits for the debug file
    int64_t freeAt = 0;      // the first look at which the slot starts a game
    int busyCountdown = 0;
};
