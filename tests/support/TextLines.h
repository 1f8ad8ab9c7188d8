#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Small text helpers the tests share for looking at console output and the
// files zorv writes.

// The lines of text, without their line ends.
std::vector<std::string> SplitLines(const std::string& text);

// text with each "\r\n" made "\n": what a build wrote with the system's
// line ends (Windows: its console output, logs, tourney and settings files)
// as the tests' expectations write it.
std::string WithUnixLineEnds(std::string text);

// How often piece occurs in text, overlapping occurrences included.
size_t CountOccurrences(const std::string& text, const std::string& piece);
