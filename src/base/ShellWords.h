// Splits a line of options into words the way a POSIX shell would, without
// ever running one: blanks and tabs separate words; '…' keeps everything
// inside as written; "…" keeps everything but lets a backslash escape
// ", \, $ and `; outside quotes a backslash keeps the next character.
// Nothing is expanded: $VAR, ~ and * stay as written, and ;, | and & are
// ordinary characters.
#pragma once

#include <string>
#include <vector>

// Appends the words of line to words. False, with words as they were,
// when a quote is not closed or the line ends in a lone backslash.
bool SplitShellWords(const std::string& line, std::vector<std::string>& words);
