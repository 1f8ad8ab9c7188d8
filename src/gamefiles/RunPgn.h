// The PGN file of a GUI run of several games (the GUI's match mode): the
// GUI appends each game as it ends, so that the file holds the run's games
// finished so far, and perhaps the beginning of the game it is writing. A
// game longer than the GUI's output buffer comes in several writes: a game
// counts only once its move text ends in a result. The games are told
// apart by their Round tag, the game's place in the run (1, 2, ...): a
// game the GUI did not save (ended before its first move) leaves a gap.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One game of a run's PGN file.
struct SRunPgnGame {
    // Its Round tag as a number; 0 when it has none or it is not a number.
    uint32_t place = 0;
    std::string white;  // its White and Black tags (the engines' own names)
    std::string black;
    // The game's text, its tags and moves, as the file holds them.
    std::string text;
    // Its move text ends in a result: the GUI has written it whole.
    bool complete = false;
};

// The games of text (a run's PGN file as read so far), in the file's order.
// A tag line after move text begins the next game. A game whose moves do not
// end in a result is not complete: the last one while the GUI still writes
// it, or one the GUI left cut (killed between two writes). The games' texts
// joined are the whole text but its leading blank lines.
std::vector<SRunPgnGame> SplitRunPgn(const std::string& text);
