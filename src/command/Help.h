// The help topics of the Help command.
#pragma once

#include <string>

// Prints the topic that the word after the first word of line chooses, or
// the index of all topics when it chooses none.
void ShowHelp(const std::string& line);
