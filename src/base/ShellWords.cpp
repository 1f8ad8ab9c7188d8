/*
 * Splits a line into words in one pass from left to right; quoted and bare pieces that touch join
 * into one word. The words gather in a local list first and reach the caller's list only once the
 * whole line has parsed.
 */
#include "base/ShellWords.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Inside double quotes a backslash escapes only these; before any other
// character it is kept.
bool EscapableInDoubleQuotes(char c) { return c == '"' || c == '\\' || c == '$' || c == '`'; }

}  // namespace

bool SplitShellWords(const std::string& line, std::vector<std::string>& words) {
    std::vector<std::string> found;
    std::string word;
    bool inWord = false;  // quotes make a word even when they hold nothing
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (IsBlank(c)) {
            if (inWord) found.push_back(word);
            word.clear();
            inWord = false;
            ++i;
            continue;
        }
        // Set before the quote cases, so that '' or "" alone still gives an empty word.
        inWord = true;
        if (c == '\\') {
            if (i + 1 >= line.size()) return false;
            word += line[i + 1];
            i += 2;
        } else if (c == '\'') {
            const size_t close = line.find('\'', i + 1);
            if (close == std::string::npos) return false;
            word += line.substr(i + 1, close - i - 1);
            i = close + 1;
        } else if (c == '"') {
            ++i;
            for (;;) {
                if (i >= line.size()) return false;
                if (line[i] == '"') break;
                // The step past the backslash makes the next line add the escaped character
                // untested, so \" does not close the quotes.
                if (line[i] == '\\' && i + 1 < line.size() && EscapableInDoubleQuotes(line[i + 1]))
                    ++i;
                word += line[i];
                ++i;
            }
            ++i;
        } else {
            word += c;
            ++i;
        }
    }
    if (inWord) found.push_back(word);
    // This is the first touch of words, so every false return above leaves it unchanged.
    words.insert(words.end(), found.begin(), found.end());
    return true;
}
