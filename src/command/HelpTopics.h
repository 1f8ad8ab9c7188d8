// The fixed table of help topics shown by the Help command.
#pragma once

#include <span>

// One help topic. A topic word chooses it when the word agrees with
// abbreviation over count characters, or with fullName over the length of
// the shorter of the two (see FindHelpTopic in Help.h).
struct SHelpTopic {
    const char* abbreviation;
    int count;
    const char* fullName;
    // The command's syntax, printed first and underlined with "-".
    const char* heading;
    // Everything below the underline; every line ends with a line end.
    const char* text;
};

// All topics, in the order they are tried. The order matters: a short topic
// word chooses the first topic whose name begins with it.
std::span<const SHelpTopic> HelpTopics();
