/*
 * Splits, counts and normalizes text with plain forward scans.
 */
#include "TextLines.h"

#include <sstream>

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    std::string line;
    while (std::getline(stream, line)) lines.push_back(line);
    return lines;
}

size_t CountOccurrences(const std::string& text, const std::string& piece) {
    size_t count = 0;
    // Stepping by one finds overlaps: "aa" occurs twice in "aaa".
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) {
        ++count;
    }
    return count;
}

std::string WithUnixLineEnds(std::string text) {
    // Only the "\r" goes; one without "\n" after it stays.
    for (size_t at = 0; (at = text.find("\r\n", at)) != std::string::npos;) text.erase(at, 1);
    return text;
}
