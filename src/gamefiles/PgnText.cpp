/*
 * Reads the result from a game's PGN text and rewrites its tags, both by walking the text line by
 * line. Lines keep their ends during the walk, so what is not replaced is copied byte for byte.
 */
#include "gamefiles/PgnText.h"

#include "base/GameCodes.h"
#include "base/TextUtil.h"

namespace {

// Calls visit(line) for every line of text, each with its line end when it
// has one.
template <typename Visitor>
void ForEachLine(const std::string& text, Visitor visit) {
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end + 1;
        visit(text.substr(start, end - start));
        start = end;
    }
}

std::string Tag(const char* name, const std::string& value) {
    return std::string("[") + name + " \"" + EscapePgnString(value) + "\"]\n";
}

}  // namespace

int32_t ReadPgnResult(const std::string& text) {
    int32_t result = kResultUnknown;
    bool found = false;
    ForEachLine(text, [&](const std::string& line) {
        // Only the first Result line counts; later ones are passed over.
        if (found || line.size() < 7 || !EqualsNoCase(line.substr(1, 6), "result")) return;
        found = true;
        // In [Result "1-0"] the value starts at index 9, after the bracket, the name, a blank and
        // the quote. The size test keeps substr from throwing on a shorter line.
        const std::string value = line.size() > 9 ? line.substr(9) : std::string();
        if (value.compare(0, 3, "1-0") == 0) {
            result = kResultWhiteWins;
        } else if (value.compare(0, 3, "0-1") == 0) {
            result = kResultBlackWins;
        } else if (value.compare(0, 7, "1/2-1/2") == 0) {
            result = kResultDraw;
        } else {
            result = kResultUnfinished;
        }
    });
    return result;
}

std::string RewriteGameTags(const std::string& text, const SGameTags& tags) {
    std::string out;
    out.reserve(text.size() + 64);
    ForEachLine(text, [&](const std::string& line) {
        if (StartsWithNoCase(line, "[event")) {
            out += Tag("Event", tags.event);
        } else if (StartsWithNoCase(line, "[round")) {
            std::string round = std::to_string(tags.round);
            // Round 3 with sub-round 2 becomes "3.2".
            if (tags.withSubRound) round += "." + std::to_string(tags.subRound);
            out += Tag("Round", round);
        } else if (StartsWithNoCase(line, "[white \"")) {
            // Number is written only along with a White line; a text without one gets neither, as
            // missing tags are not added. The blank and quote in the prefix keep WhiteElo from
            // matching.
            out += Tag("Number", std::to_string(tags.number));
            out += Tag("White", tags.white);
        } else if (StartsWithNoCase(line, "[black \"")) {
            out += Tag("Black", tags.black);
        } else {
            out += line;
        }
    });
    return out;
}

std::string EscapePgnString(const std::string& value) {
    std::string escaped;
    escaped.reserve(value.size());
    for (char c : value) {
        // The backslash is escaped as well, since one at the end of a name would otherwise escape
        // the closing quote.
        if (c == '\\' || c == '"') escaped += '\\';
        // A tag is one line: a line break in a name would start a line of
        // its own, which could pass for another tag (a Result).
        escaped += c == '\n' || c == '\r' ? ' ' : c;
    }
    return escaped;
}
