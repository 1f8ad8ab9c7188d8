// One game's harvest: its PGN file read, the game appended once to the
// tourney's PGN file (its record says where, so that a harvest cut short by
// a crash and done again leaves it there exactly once), its result and how
// it ended read. Everything comes in as plain values and touches only the
// game's own files and the append: it needs no lock, and may run beside
// other games' harvests.
#pragma once

#include <cstdint>
#include <string>

#include "base/GameCodes.h"
#include "gamefiles/GameEnd.h"
#include "gamefiles/GameRecord.h"
#include "gamefiles/PgnText.h"

// What a harvest is given.
struct SHarvestJob {
    std::string gamePgn;     // the game's own PGN file
    std::string tourneyPgn;  // the tourney's PGN file
    SGameTags tags;          // the game's tags there
    // The game's record (empty: none), written with the place of the
    // append before it is made; record as it stands (a harvest cut short
    // has step harvesting and the place).
    std::string recordPath;
    SGameRecord record;
};

// What it found.
struct SHarvested {
    bool found = false;  // the game's PGN file was read
    int32_t result = kResultUnknown;
    SGameEnd end;
    std::string text;       // the game as its GUI wrote it
    bool appended = false;  // the game is in the tourney's PGN file
};

// Harvests job's game. When the tourney's PGN file can't take it, says so
// ("Error copying pgn-file!\n", "The game stays in '%s'.\n"): the game's own
// file must then be kept. Nothing is done when the game's PGN file can't
// be read (found false). job.record is left as written (step harvesting).
SHarvested HarvestGame(SHarvestJob& job);
// The whole of a game's PGN file; false when it can't be read.
bool ReadGamePgn(const std::string& path, std::string& text);
