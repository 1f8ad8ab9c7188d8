// The program-wide keyword test used for commands, options, help topics
// and setting values.
#pragma once

#include <string>

// True when word and keyword agree, ASCII case ignored, over their first n
// characters and both have at least n characters. n below 1 means the
// length of the shorter of the two. Characters beyond the n-th are not
// looked at: MatchCommand("HouseKeep", "hou", 3) is true.
bool MatchCommand(const std::string& word, const std::string& keyword, int n);
