// The record of one game's life: "g<N>.state" in the tourney's game folder
// (gamefiles/GameFolder.h) beside the game's other files, written whole (a temporary file renamed
// over it) at each step, so that after a crash at any moment a restart knows which step the game
// had reached:
//   started     its GUI was started (the record is written before the GUI
//               runs a single instruction) and may still be playing;
//   harvesting  its PGN is being appended to the tourney's PGN file, which
//               was pgnOffset bytes long before;
//   harvested   its result is in the tourney's PGN file and the tourney;
//               the hooks listed are still to run.
// The record goes once the tourney file holds the game READY and its hooks
// have run. Which tourney it belongs to is told by the tourney's identity
// (and, for the user, its name and tourney file); which game, by the game's
// number, round and players. A record written before tourneys had an
// identity has none: its tourney is known by its name and PGN file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/Hook.h"

struct SGameRecord {
    enum EStep { kStarted, kHarvesting, kHarvested };

    std::string identity;     // the tourney's; empty in an older record
    std::string event;        // the tourney's name
    std::string tourneyPgn;   // the tourney's PGN file
    std::string tourneyFile;  // the file the tourney is saved to (may be empty)
    uint32_t number = 0;
    uint32_t round = 0;
    uint32_t subRound = 0;
    std::string white;
    std::string black;

    EStep step = kStarted;
    // The launcher's handle of the GUI (CGameProcess::Handle); empty when
    // it can't be found again.
    std::string handle;
    // The debug file the GUI writes, and whether it is the game's own.
    std::string debugPath;
    bool ownDebugFile = false;
    int64_t startedAt = 0;  // seconds since 1970
    // A game of a GUI run of several games (runLength > 1): the run's first
    // game, this game's place in it (1, 2, ...: its Round tag in runPgn),
    // and the PGN file the run's GUI appends each game to. The handle and
    // the debug file are the run's. runLength 1: a game of its own.
    uint32_t runFirst = 0;
    uint32_t runPlace = 0;
    uint32_t runLength = 1;
    std::string runPgn;
    int64_t pgnOffset = -1;
    // harvested: whether the game went into the tourney's PGN file (a full
    // disk may have refused it; a later harvest tries again at pgnOffset).
    bool appended = false;
    int32_t result = 0;
    // The hooks still to run, in order, each with its place among all
    // hooks (SHook::order) and without its completion.
    std::vector<SHook> hooks;
};

// The record as text, and back. Parse is false (record unchanged) for a
// text that is not a whole record: a line missing, a number out of range,
// a step it does not know.
std::string FormatGameRecord(const SGameRecord& record);
bool ParseGameRecord(const std::string& text, SGameRecord& record);

// Writes the record whole; false when it could not be written.
bool WriteGameRecord(const std::string& path, const SGameRecord& record);
// Reads it; false when there is none or it is damaged.
bool ReadGameRecord(const std::string& path, SGameRecord& record);
