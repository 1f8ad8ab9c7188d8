// Whether a played game began with the opening it was given: the GUI may
// have refused the opening (an index past the end of a suite that shrank, a
// line it could not read) and started from the initial position instead.
#pragma once

#include <string>

#include "openings/OpeningSuite.h"

// True when the game of pgnText (a PGN file of one game, as the GUI saved
// it) started from the opening's position and its first moves are the
// opening's moves; also when the text holds no game or can't be read far
// enough to tell. Otherwise false, and why says in a sentence what the game
// began with instead.
bool GameBeganWithOpening(const std::string& pgnText, const SOpeningLine& opening,
                          std::string& why);

// Moves in SAN with their numbers ("1. e4 e5 2. Nf3", "5... c5 6. d4") from
// start, at most count of them, "..." after when there are more. The first
// move has the number firstNumber.
std::string MovesText(const CChessPosition& start, const std::vector<SChessMove>& moves,
                      size_t count, size_t firstNumber = 1);
