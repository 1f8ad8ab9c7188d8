// Appending a harvested game to the tourney's PGN file so that a crash at
// any moment of a harvest, followed by the same harvest again, leaves the
// game there exactly once.
//
// Before the game is appended, a small journal file beside the game's own
// PGN file records how long the tourney's PGN file was. A harvest that
// finds the journal (the program ended after the append but before the
// tourney was saved with the game READY) looks at that place: the game
// already there is not appended again, and a game cut short by the crash
// is completed. The journal goes with the game's other files, once the
// tourney that records the game as READY has been saved.
#pragma once

#include <string>

// The journal of the harvest of the game whose own PGN file is gamePgnFile.
std::string HarvestJournalPath(const std::string& gamePgnFile);

// Appends game (the harvested text) to the PGN file pgnPath, guarded by the
// journal at journalPath as described above. True when the game is in the
// file afterwards; false when it could not be written (nothing of it is
// left in the file then).
bool AppendGameOnce(const std::string& pgnPath, const std::string& journalPath,
                    const std::string& game);
