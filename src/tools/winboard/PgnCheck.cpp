/*
 * Reads PGN text line by line to find the results of its games, and appends a placeholder game
 * when one is needed. ResultOf stops at the first Result tag, whether or not the game's moves are
 * complete, while CompleteResults goes through the whole file and reports only games whose move
 * text ends in a result. No state is kept between calls: each opens the file afresh, and one that
 * cannot be opened gives an empty answer.
 */
#include "tools/winboard/PgnCheck.h"

#include <fstream>

#include "base/TextUtil.h"
#include "platform/Platform.h"

namespace {

// Characters two to seven are compared without regard to case, so "[result" matches as well as
// "[Result"; a line of seven characters or fewer is too short.
bool IsResultTagLine(const std::string& line) {
    return line.size() > 7 && line[0] == '[' && EqualsNoCase(line.substr(1, 6), "result");
}

// A tag value with the characters that would end it early removed.
std::string TagValue(const std::string& text) {
    // Dropping the characters rather than escaping them keeps the tag on one line: a"b] becomes
    // ab. A name with nothing left becomes "?".
    std::string value;
    for (char c : text) {
        if (c != '"' && c != '\\' && c != '\n' && c != '\r' && c != ']') value += c;
    }
    return value.empty() ? "?" : value;
}

}  // namespace

std::string CPgnCheck::ResultOf(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::string line;
    while (std::getline(file, line)) {
        if (!IsResultTagLine(line)) continue;
        size_t open = line.find('"');
        size_t close = open == std::string::npos ? open : line.find('"', open + 1);
        // A Result line without a quoted value still counts as a result; an empty string would
        // mean that there is none.
        if (close == std::string::npos) return "?";
        return line.substr(open + 1, close - open - 1);
    }
    return std::string();
}

bool CPgnCheck::HasResult(const std::string& path) { return !ResultOf(path).empty(); }

std::vector<std::string> CPgnCheck::CompleteResults(const std::string& path) {
    std::vector<std::string> results;
    std::ifstream file(path, std::ios::binary);
    std::string line;
    std::string tagResult;  // of the game being read
    std::string lastMoves;  // its last line of move text that is not blank
    bool inMoves = false;
    // Closes the game read so far and resets the state for the next; a game whose moves do not end
    // in a result is dropped.
    const auto endGame = [&] {
        std::string ending = TrimEnd(lastMoves);
        // Takes the word after the last space or closing brace: "34. Qh7# 1-0" and "{White
        // mates}1-0" both give "1-0". With neither character, npos + 1 wraps to 0 and the whole
        // line is kept.
        ending = ending.substr(ending.find_last_of(" }") + 1);
        if (ending == "1-0" || ending == "0-1" || ending == "1/2-1/2" || ending == "*") {
            results.push_back(tagResult.empty() ? ending : tagResult);
        }
        tagResult.clear();
        lastMoves.clear();
        inMoves = false;
    };
    while (std::getline(file, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line[0] == '[') {
            // A tag after move text begins the next game.
            if (inMoves) endGame();
            if (IsResultTagLine(line)) {
                size_t open = line.find('"');
                size_t close = open == std::string::npos ? open : line.find('"', open + 1);
                tagResult =
                    close == std::string::npos ? "?" : line.substr(open + 1, close - open - 1);
            }
        } else if (!TrimEnd(line).empty()) {
            // Blank lines are passed over, so those after the moves do not hide the result.
            inMoves = true;
            lastMoves = line;
        }
    }
    // No tag follows the last game to close it.
    if (inMoves) endGame();
    return results;
}

bool CPgnCheck::AppendUnfinishedGame(const std::string& path, const std::string& white,
                                     const std::string& black, int round) {
    platform::SCalendarTime now = platform::LocalTime(platform::Now());
    std::string game;
    int64_t size = platform::FileSize(path);
    if (size > 0) {
        // Keep a game XBoard left behind apart from ours.
        std::ifstream file(path, std::ios::binary);
        file.seekg(size - 1);
        char last = 0;
        file.get(last);
        // Either way one blank line separates the games: a file that ends in a line end needs one
        // more, any other needs two.
        game += last == '\n' ? "\n" : "\n\n";
    }
    game += "[Event \"?\"]\n[Site \"?\"]\n";
    game += FormatText("[Date \"%04d.%02d.%02d\"]\n", now.year, now.month, now.day);
    game += "[Round \"" + (round > 0 ? std::to_string(round) : std::string("?")) + "\"]\n";
    game += "[White \"" + TagValue(white) + "\"]\n";
    game += "[Black \"" + TagValue(black) + "\"]\n";
    game += "[Result \"*\"]\n\n*\n";
    return platform::AppendToFile(path, game);
}
