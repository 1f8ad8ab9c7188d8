// How the values of settings, tourney variables and table options are
// read when they are typed (Set) or stored (ZORV.ini): on/off words and
// whole numbers. A value that is neither is refused with the text below
// naming the setting, never taken as something else.
#pragma once

#include <cstdint>
#include <string>

// An on/off word, ASCII case ignored, blanks and tabs around it allowed:
// on, true, yes, 1 set flag; off, false, no, 0 clear it. False (flag
// unchanged) for anything else: "y", "enable", "of", "2", "-1", "".
bool ReadOnOff(const std::string& text, bool& flag);
// "AutoSave must be on or off (or true/false, yes/no, 1/0).\n"
std::string OnOffRefusal(const std::string& name);

// A whole decimal number and nothing else: blanks and tabs around it, an
// optional sign, digits. A number beyond the 32-bit range is clamped to
// it (the setting's own range then refuses it or not). False (value
// unchanged) for "2x", "x2", "2 3", "1.5", "= 500" and "".
bool ReadWholeNumber(const std::string& text, int32_t& value);
// "Slots must be a whole number, not '2x'.\n"; without a value
// "Slots must be a whole number.\n"
std::string WholeNumberRefusal(const std::string& name, const std::string& value);
