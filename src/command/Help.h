// The help topics of the Help command.
#pragma once

#include <string>

#include "command/HelpTopics.h"

// The first topic, in table order, that word chooses: word agrees with the
// topic's abbreviation over its count, or with its full name over the
// length of the shorter of the two (ASCII case ignored). nullptr when none
// does, and for an empty word.
const SHelpTopic* FindHelpTopic(const std::string& word);

// Prints one topic through g_pOutput: its heading, a row of "-" as long as
// the heading, then its text.
void PrintHelpTopic(const SHelpTopic& topic);

// Prints the topic that the word after the first word of line chooses
// (trailing blanks, tabs and line ends ignored), or the index of all topics
// when it chooses none or there is no word.
void ShowHelp(const std::string& line);
