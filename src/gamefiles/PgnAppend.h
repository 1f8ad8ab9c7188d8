// Appending a harvested game to the tourney's PGN file so that a crash at
// any moment of a harvest, followed by the same harvest again, leaves the
// game there exactly once.
//
// Before the game is appended, the harvester records how long the
// tourney's PGN file was (in the game's record, gamefiles/GameRecord.h). A
// harvest repeated after a crash looks at that place: the game already
// there is not appended again, and a game cut short by the crash is
// completed.
#pragma once

#include <cstdint>
#include <string>

// Appends game (the harvested text) to the PGN file pgnPath, whose length
// before the first attempt was recordedLength (-1: not recorded, the game
// is appended). True when the game is in the file afterwards; false when
// it could not be written (nothing of it is left in the file then).
bool AppendGameAt(const std::string& pgnPath, int64_t recordedLength, const std::string& game);

// The journal an older harvest kept beside the game's own PGN file
// (gamePgnFile + ".harvest"), and the length it recorded; false when there
// is none to read.
std::string HarvestJournalPath(const std::string& gamePgnFile);
bool ReadHarvestJournal(const std::string& gamePgnFile, int64_t& length);
