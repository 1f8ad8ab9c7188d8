// The PGN reader of the opening suite: counts the games of a file of
// opening lines the way the GUI numbers them, and refuses a malformed line.
//
// A game is a section of tags and the moves that follow, up to its result
// ("1-0", "0-1", "1/2-1/2", "*"), the next section of tags or the end of the
// file. Comments ({...}, ";" to the end of the line), "%" escape lines,
// variations in parentheses, move numbers and NAGs ($n, !, ?) are skipped;
// every other word must be a move in SAN that is legal where it stands: the
// moves are replayed from the game's start, the initial position or its FEN
// tag, and a variation replays its moves from the position before the move
// it replaces.
#include <cctype>

#include "base/TextUtil.h"
#include "openings/OpeningSuite.h"

namespace {

bool IsBlankOrTab(char c) { return c == ' ' || c == '\t'; }
bool IsFile(char c) { return c >= 'a' && c <= 'h'; }
bool IsRank(char c) { return c >= '1' && c <= '8'; }

// True when word is a move in SAN, with check marks and annotations.
bool IsSanMove(std::string word) {
    while (!word.empty() && std::string("+#!?").find(word.back()) != std::string::npos)
        word.pop_back();
    if (word == "O-O" || word == "O-O-O" || word == "0-0" || word == "0-0-0") return true;
    if (word.empty()) return false;
    size_t at = 0;
    const bool piece = std::string("KQRBN").find(word[0]) != std::string::npos;
    if (piece) ++at;
    std::string rest = word.substr(at);
    // A pawn's promotion: "=Q" or "Q" after the square.
    if (!piece && rest.size() >= 3 && std::string("QRBN").find(rest.back()) != std::string::npos) {
        rest.pop_back();
        if (!rest.empty() && rest.back() == '=') rest.pop_back();
    }
    if (rest.size() < 2 || !IsFile(rest[rest.size() - 2]) || !IsRank(rest.back())) return false;
    rest.resize(rest.size() - 2);
    if (!rest.empty() && rest.back() == 'x') rest.pop_back();
    // What remains tells which piece moves: a file, a rank or a square.
    if (rest.empty()) return true;
    if (rest.size() == 1) return IsFile(rest[0]) || (piece && IsRank(rest[0]));
    return piece && rest.size() == 2 && IsFile(rest[0]) && IsRank(rest[1]);
}

bool IsResult(const std::string& word) {
    return word == "1-0" || word == "0-1" || word == "1/2-1/2" || word == "*";
}

// Reads the tag pair at text[at] ("[" already seen) up to "]"; false when
// the line holds no well-formed pair. name and value are set on success.
bool ReadTag(const std::string& text, size_t& at, std::string& name, std::string& value) {
    size_t k = at + 1;
    while (k < text.size() && IsBlankOrTab(text[k])) ++k;
    const size_t nameStart = k;
    while (k < text.size() && (std::isalnum(static_cast<unsigned char>(text[k])) || text[k] == '_'))
        ++k;
    name = text.substr(nameStart, k - nameStart);
    if (name.empty()) return false;
    while (k < text.size() && IsBlankOrTab(text[k])) ++k;
    if (k >= text.size() || text[k] != '"') return false;
    value.clear();
    for (++k; k < text.size() && text[k] != '"'; ++k) {
        if (text[k] == '\n') return false;
        if (text[k] == '\\' && k + 1 < text.size() && text[k + 1] != '\n') ++k;
        value += text[k];
    }
    if (k >= text.size()) return false;
    ++k;
    while (k < text.size() && IsBlankOrTab(text[k])) ++k;
    if (k >= text.size() || text[k] != ']') return false;
    at = k + 1;
    return true;
}

// The values of a Variant tag that name standard chess: a position of its
// own ("From Position") is still standard chess.
bool IsStandardChess(const std::string& variant) {
    const std::string name = LowerAscii(Trim(variant, " \t"));
    return name.empty() || name == "standard" || name == "chess" || name == "normal" ||
           name == "from position";
}

}  // namespace

namespace {

// The moves of one level of variations: the position now, and the one
// before its last move, where a variation that follows begins.
struct SVariationLevel {
    CChessPosition now;
    CChessPosition beforeLast;
    bool moved = false;
};

// The six words of a FEN tag's value.
std::vector<std::string> FenFields(const std::string& value) {
    std::vector<std::string> fields;
    size_t from = 0;
    while (fields.size() < 6) {
        from = value.find_first_not_of(' ', from);
        if (from == std::string::npos) break;
        const size_t end = value.find(' ', from);
        fields.push_back(value.substr(from, end - from));
        from = end;
    }
    return fields;
}

}  // namespace

bool COpeningSuite::ReadPgn(const std::string& text, size_t begin) {
    size_t line = 1;
    size_t variationLine = 0;  // where the outermost open variation began
    bool inGame = false;       // tags or moves of a game seen, no result yet
    bool movesSeen = false;    // the game has reached its moves
    bool lineStart = true;     // only blanks so far on this line
    // Where the game read is kept: the one ReadOpening wants, or each game
    // for CutLines; null when it is only checked.
    SOpeningLine* target = nullptr;
    // The main line first, then one level for each open variation.
    std::vector<SVariationLevel> levels(1);
    auto beginGame = [&](size_t offset) {
        if (inGame) return;
        inGame = true;
        movesSeen = false;
        levels.assign(1, SVariationLevel());
        const uint32_t index = static_cast<uint32_t>(m_fileIndices.size() + 1);
        target = m_capture != nullptr && index == m_wanted ? m_capture : nullptr;
        if (m_captureAll != nullptr) target = &m_captureAll->emplace_back();
        AddOpening(index, offset);
    };
    size_t at = begin;
    while (at < text.size()) {
        const char c = text[at];
        if (c == '\n') {
            ++line;
            ++at;
            lineStart = true;
            continue;
        }
        if (IsBlankOrTab(c) || c == '\r') {
            ++at;
            continue;
        }
        const bool firstOnLine = lineStart;
        lineStart = false;
        const size_t depth = levels.size() - 1;
        if (c == '%' && firstOnLine) {
            while (at < text.size() && text[at] != '\n') ++at;
        } else if (c == ';') {
            while (at < text.size() && text[at] != '\n') ++at;
        } else if (c == '{') {
            const size_t start = line;
            const size_t close = text.find('}', at);
            if (close == std::string::npos) return Fail(start, "a comment '{' is not closed");
            for (size_t k = at; k < close; ++k) line += text[k] == '\n';
            at = close + 1;
        } else if (c == '[') {
            if (depth != 0) return Fail(variationLine, "a variation '(' is not closed");
            // Tags after moves begin the next game, even without a result.
            if (movesSeen) inGame = false;
            const size_t tagStart = at;
            std::string name;
            std::string value;
            if (!ReadTag(text, at, name, value))
                return Fail(line, "a tag is not of the form [Name \"value\"]");
            beginGame(tagStart);
            // The GUI plays the suite's lines as standard chess.
            if (EqualsNoCase(name, "Variant") && !IsStandardChess(value))
                return Fail(line, "variant '" + value + "' is not played, only standard chess");
            if (EqualsNoCase(name, "FEN")) {
                std::string why;
                if (!levels[0].now.SetFields(FenFields(value), why))
                    return Fail(line, "FEN tag: " + why);
                if (target != nullptr) {
                    target->start = levels[0].now;
                    target->fenTag = value;
                }
            }
        } else if (c == '(') {
            beginGame(at);
            if (!levels.back().moved) return Fail(line, "a variation '(' comes before any move");
            if (depth == 0) variationLine = line;
            SVariationLevel variation;
            variation.now = levels.back().beforeLast;
            levels.push_back(variation);
            movesSeen = true;
            ++at;
        } else if (c == ')') {
            if (depth == 0) return Fail(line, "')' without '('");
            levels.pop_back();
            ++at;
        } else {
            size_t end = at;
            while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end])) &&
                   std::string("{}()[];").find(text[end]) == std::string::npos) {
                ++end;
            }
            std::string word = text.substr(at, end - at);
            if (word.empty()) return Fail(line, std::string("'") + c + "' is not understood");
            const size_t wordStart = at;
            at = end;
            if (IsResult(word)) {
                if (depth != 0) return Fail(variationLine, "a variation '(' is not closed");
                beginGame(wordStart);
                inGame = false;
                continue;
            }
            beginGame(wordStart);
            movesSeen = true;
            if (word[0] == '$') {
                if (word.size() > 1 && word.find_first_not_of("0123456789", 1) == std::string::npos)
                    continue;
                return Fail(line, "'" + word + "' is not a NAG");
            }
            // A move number ("12.", "12...") may be glued to its move.
            size_t digits = 0;
            while (digits < word.size() && std::isdigit(static_cast<unsigned char>(word[digits])))
                ++digits;
            size_t dots = digits;
            while (dots < word.size() && word[dots] == '.') ++dots;
            if (digits > 0 && (dots > digits || dots == word.size())) word = word.substr(dots);
            if (word.empty() || word.find_first_not_of("!?.") == std::string::npos) continue;
            if (!IsSanMove(word)) return Fail(line, "'" + word + "' is not a move");
            SVariationLevel& level = levels.back();
            SChessMove move;
            std::string why;
            if (!level.now.FindSanMove(word, move, why)) return Fail(line, why);
            level.beforeLast = level.now;
            level.now.Play(move);
            level.moved = true;
            if (target != nullptr && depth == 0) target->moves.push_back(move);
        }
    }
    if (levels.size() > 1) return Fail(variationLine, "a variation '(' is not closed");
    return true;
}
