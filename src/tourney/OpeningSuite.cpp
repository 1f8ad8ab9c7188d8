/*
 * Checks the text of an opening suite and turns it into the list of indices by which its openings
 * are later named. ReadFile picks the format from the file's extension and passes the whole text
 * to Read, which resets the suite and hands PGN text to ReadPgn and EPD or FEN text to
 * ReadPositions. ReadPositions cuts each line into fields, has CheckPositionFields judge them and
 * then checks what follows. A malformed line ends the reading through Fail, which drops the
 * indices gathered so far, so a refused suite counts no openings.
 */
#include "tourney/OpeningSuite.h"

#include <cctype>
#include <fstream>
#include <iterator>

#include "base/TextUtil.h"
#include "platform/Platform.h"

namespace {

// The suite's lines, CR LF read as LF.
std::vector<std::string> SplitLines(const std::string& text) {
    // A line break at the very end adds no empty line, but empty lines in between are kept, since
    // ReadPositions takes a line's number from its place in this list.
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The words of a position line up to the end or, for EPD, the first
// operation: the four position fields and what follows them.
std::vector<std::string> Words(const std::string& line, size_t& after, size_t most) {
    // after ends just past the last word taken, or at the end of the line when the words ran out
    // first, so ReadPositions can go on from there with the operations.
    std::vector<std::string> words;
    size_t at = 0;
    while (words.size() < most) {
        while (at < line.size() && IsBlank(line[at])) ++at;
        if (at >= line.size()) break;
        size_t end = at;
        while (end < line.size() && !IsBlank(line[end])) ++end;
        words.push_back(line.substr(at, end - at));
        at = end;
    }
    after = at;
    return words;
}

bool AllDigits(const std::string& word) {
    return !word.empty() && word.size() <= 6 &&
           word.find_first_not_of("0123456789") == std::string::npos;
}

bool CheckPlacement(const std::string& placement, std::string& why) {
    int rank = 0;
    int squares = 0;
    int whiteKings = 0;
    int blackKings = 0;
    // The added slash closes the last rank, so it passes through the same check as the others. A
    // placement that already ends in a slash is refused, because the added one then closes a rank
    // of no squares.
    for (char c : placement + "/") {
        if (c == '/') {
            if (squares != 8) {
                why = "a rank of the position does not have eight squares";
                return false;
            }
            ++rank;
            squares = 0;
        } else if (c >= '1' && c <= '8') {
            squares += c - '0';
        } else if (std::string("pnbrqkPNBRQK").find(c) != std::string::npos) {
            ++squares;
            whiteKings += c == 'K';
            blackKings += c == 'k';
        } else {
            why = std::string("'") + c + "' is no piece";
            return false;
        }
        // Checked after each character, so 8p fails at the p with nine squares and the count can't
        // grow with the length of the line.
        if (squares > 8) {
            why = "a rank of the position has more than eight squares";
            return false;
        }
    }
    if (rank != 8) {
        why = "the position does not have eight ranks";
        return false;
    }
    if (whiteKings != 1 || blackKings != 1) {
        why = "the position needs one king of each colour";
        return false;
    }
    return true;
}

}  // namespace

bool CheckPositionFields(const std::vector<std::string>& fields, std::string& why) {
    // This comes first because the code below indexes fields 0 to 3. Further fields are left to
    // the caller.
    if (fields.size() < 4) {
        why = "a position needs placement, side to move, castling and en passant";
        return false;
    }
    if (!CheckPlacement(fields[0], why)) return false;
    if (fields[1] != "w" && fields[1] != "b") {
        why = "side to move '" + fields[1] + "' is neither w nor b";
        return false;
    }
    const std::string& castling = fields[2];
    bool castlingOk = castling == "-" || (castling.size() <= 4 && !castling.empty());
    // find returns the first place of a letter, so a repeat fails: in KQK the K at k = 2 is found
    // at 0. The order of the letters is free, and qkQK passes.
    for (size_t k = 0; castlingOk && castling != "-" && k < castling.size(); ++k) {
        const char c = castling[k];
        castlingOk = std::string("KQkqABCDEFGHabcdefgh").find(c) != std::string::npos &&
                     castling.find(c) == k;
    }
    if (!castlingOk) {
        why = "castling rights '" + castling + "' not understood";
        return false;
    }
    const std::string& ep = fields[3];
    if (ep != "-" &&
        !(ep.size() == 2 && ep[0] >= 'a' && ep[0] <= 'h' && (ep[1] == '3' || ep[1] == '6'))) {
        why = "en passant square '" + ep + "' not understood";
        return false;
    }
    return true;
}

EOpeningFormat COpeningSuite::FormatOfFile(const std::string& path) {
    const size_t dot = path.find_last_of('.');
    const size_t slash = path.find_last_of("/\\");
    // A dot before the last separator belongs to a directory: in suites.v2/openings the dot is at
    // 6 and the slash at 9, so the name has no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return EOpeningFormat::kUnknown;
    const std::string extension = LowerAscii(path.substr(dot));
    if (extension == ".pgn") return EOpeningFormat::kPgn;
    if (extension == ".epd") return EOpeningFormat::kEpd;
    if (extension == ".fen") return EOpeningFormat::kFen;
    return EOpeningFormat::kUnknown;
}

bool COpeningSuite::ReadFile(const std::string& path) {
    // Emptied here because the early returns below never reach Read. Format() keeps its former
    // value on those.
    m_fileIndices.clear();
    const EOpeningFormat format = FormatOfFile(path);
    if (format == EOpeningFormat::kUnknown) {
        m_error = "its name must end in .pgn, .epd or .fen";
        return false;
    }
    if (!platform::CanOpenForReading(path)) {
        m_error = "it can't be read";
        return false;
    }
    std::ifstream file(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) {
        m_error = "it can't be read";
        return false;
    }
    return Read(text, format);
}

bool COpeningSuite::Read(const std::string& text, EOpeningFormat format) {
    m_format = format;
    m_fileIndices.clear();
    m_error.clear();
    bool ok = false;
    switch (format) {
        case EOpeningFormat::kPgn:
            ok = ReadPgn(text);
            break;
        case EOpeningFormat::kEpd:
        case EOpeningFormat::kFen:
            ok = ReadPositions(text, format == EOpeningFormat::kEpd);
            break;
        case EOpeningFormat::kUnknown:
            m_error = "its name must end in .pgn, .epd or .fen";
            return false;
    }
    // Positions text of blank lines alone has nothing malformed, so its reader succeeds and the
    // refusal falls here.
    if (ok && m_fileIndices.empty()) {
        m_error = "it holds no openings";
        return false;
    }
    return ok;
}

bool COpeningSuite::Fail(size_t line, const std::string& why) {
    m_fileIndices.clear();
    m_error = "line " + std::to_string(line) + ": " + why;
    return false;
}

bool COpeningSuite::ReadPositions(const std::string& text, bool epd) {
    const std::vector<std::string> lines = SplitLines(text);
    for (size_t k = 0; k < lines.size(); ++k) {
        const std::string& line = lines[k];
        if (line.find_first_not_of(" \t") == std::string::npos) continue;
        size_t after = 0;
        // Four words leave the EPD operations unread in the line. Seven is one more than a full
        // FEN line has, which is enough to notice a surplus word.
        const std::vector<std::string> fields = Words(line, after, epd ? 4 : 7);
        std::string why;
        if (!CheckPositionFields(fields, why)) return Fail(k + 1, why);
        if (epd) {
            // The operations: an opcode, its operands, a semicolon each; a
            // quoted operand may hold blanks and semicolons.
            size_t at = after;
            // With bm e4; id "a;b"; the first pass stops at the semicolon after e4, and the second
            // runs over the one in quotes to the last. A line without operations passes.
            while (at < line.size()) {
                while (at < line.size() && IsBlank(line[at])) ++at;
                if (at >= line.size()) break;
                // isalpha is undefined for negative values other than EOF, which a plain char can
                // hold, hence the cast.
                if (!std::isalpha(static_cast<unsigned char>(line[at])))
                    return Fail(k + 1, "an EPD operation must begin with its name");
                bool quoted = false;
                for (; at < line.size() && (quoted || line[at] != ';'); ++at) {
                    if (line[at] == '"') quoted = !quoted;
                }
                // The scan ran out of text. If quoted is still set, an open quote has swallowed
                // the rest, any semicolon included.
                if (at >= line.size())
                    return Fail(k + 1, quoted ? "a quoted operand is not closed"
                                              : "an EPD operation does not end in ';'");
                ++at;
            }
        } else if (fields.size() == 7 ||
                   (fields.size() == 6 && !(AllDigits(fields[4]) && AllDigits(fields[5]))) ||
                   fields.size() == 5) {
            // Four fields alone are accepted, as are six that end in two numbers, such as 0 1.
            // Five, or more than six, are not.
            return Fail(k + 1, "a FEN line ends in the halfmove clock and the move number");
        }
        m_fileIndices.push_back(static_cast<uint32_t>(k + 1));
    }
    return true;
}
