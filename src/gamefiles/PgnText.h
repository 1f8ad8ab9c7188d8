// What the harvester does with the text of a game's PGN file: find its
// result and rewrite its tags for the tourney's PGN file.
#pragma once

#include <cstdint>
#include <string>

// The tag values a harvested game gets in the tourney's PGN file.
struct SGameTags {
    std::string event;  // the tourney's name
    uint32_t number = 0;
    uint32_t round = 0;
    uint32_t subRound = 0;
    bool withSubRound = false;  // the tourney plays more than one sub-round
    std::string white;
    std::string black;
};

// The result of the first Result tag line (a line whose 2nd to 7th
// characters are "result", case ignored), read from its tenth character on:
// "1-0", "0-1", "1/2-1/2" give those results, anything else UNFINISHED; no
// such line gives UNKNOWN. The value is read at a fixed place, as WinBoard
// writes it.
int32_t ReadPgnResult(const std::string& text);

// text with its Event, Round, White and Black tag lines replaced (a Number
// tag is put before White); every other line kept as it was, line end and
// all. Tag values are escaped (EscapePgnString).
std::string RewriteGameTags(const std::string& text, const SGameTags& tags);

// value as the inside of a PGN string: backslash and double quote escaped
// with a backslash, so that a name cannot end its tag early; line feeds and
// carriage returns become blanks, so that it cannot end the tag's line.
std::string EscapePgnString(const std::string& value);
