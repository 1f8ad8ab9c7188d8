// The crash trials' points: places in a game's life where the trials end
// the program abruptly, as a kill -9 or a power cut would end it there, to
// show that a restart loses, doubles and leaves behind nothing.
//
// The environment variable ZORV_CRASH_AT="<point>:<n>" names the point and
// the time it is reached at (n from 1; ":1" when left out); without it, or
// for every other point, nothing happens. The points:
//   started     a game's GUI has been started (its record written)
//   appended    a harvested game is in the tourney's PGN file, not yet
//               recorded as harvested
//   harvested   the game is recorded as harvested, the tourney not saved
//   replacing   a file's new text is on disk under its temporary name, not
//               yet renamed over the file (any file replaced whole)
//   hook-ran    a hook's line has run, its record not yet told
//   round-begun a Swiss round's RoundBegin has run, the next round not
//               yet paired
#pragma once

// Ends the program at once (no destructor, no buffer flushed: the exit
// status is 137, as of a kill -9) when ZORV_CRASH_AT names this point and
// this is the time it names.
void CrashPoint(const char* point);
