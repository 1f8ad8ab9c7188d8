/*
 * Turns the text of a PGN, EPD or FEN file into two parallel lists, the GUI index and the byte
 * offset of each opening, and stops at the first fault. ReadFile loads a file and hands it to
 * Read, which picks the reader for the format; the readers register openings through AddOpening.
 * ReadOpening, ReadFirstGame and CutLines each run a temporary suite whose capture fields make the
 * same parsing also store positions and moves. ReadOpening uses the offsets left by ReadFile to
 * fetch a single opening.
 */
#include "openings/OpeningSuite.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <iterator>

#include "base/TextUtil.h"
#include "openings/OpeningCheck.h"
#include "platform/Platform.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The words of a position line up to the end or, for EPD, the first
// operation: the four position fields and what follows them.
std::vector<std::string> Words(const std::string& line, size_t& after, size_t most) {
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
    // The offset just behind the last word taken, or the line's end when the words ran out, so a
    // caller can go on parsing from there.
    after = at;
    return words;
}

// The limit of six digits also keeps a later std::stoul within range.
bool AllDigits(const std::string& word) {
    return !word.empty() && word.size() <= 6 &&
           word.find_first_not_of("0123456789") == std::string::npos;
}

bool ReadText(const std::string& path, std::string& text, uint64_t from = 0,
              uint64_t length = UINT64_MAX) {
    if (!platform::CanOpenForReading(path)) return false;
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    if (from != 0) file.seekg(static_cast<std::streamoff>(from));
    if (length == UINT64_MAX) {
        text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    } else {
        text.resize(length);
        file.read(text.data(), static_cast<std::streamsize>(length));
        // A read that meets the end of the file delivers less than asked; the text shrinks to what
        // came, and the result is still true because only badbit counts as failure.
        text.resize(static_cast<size_t>(file.gcount()));
    }
    return !file.bad();
}

}  // namespace

EOpeningFormat COpeningSuite::FormatOfFile(const std::string& path) {
    const size_t dot = path.find_last_of('.');
    const size_t slash = path.find_last_of("/\\");
    // A dot inside a folder name is no extension: "suites.pgn/book" is unknown.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return EOpeningFormat::kUnknown;
    const std::string extension = LowerAscii(path.substr(dot));
    if (extension == ".pgn") return EOpeningFormat::kPgn;
    if (extension == ".epd") return EOpeningFormat::kEpd;
    if (extension == ".fen") return EOpeningFormat::kFen;
    return EOpeningFormat::kUnknown;
}

bool COpeningSuite::ReadFile(const std::string& path) {
    m_fileIndices.clear();
    m_offsets.clear();
    const EOpeningFormat format = FormatOfFile(path);
    if (format == EOpeningFormat::kUnknown) {
        m_error = "its name must end in .pgn, .epd or .fen";
        return false;
    }
    std::string text;
    if (!ReadText(path, text)) {
        m_error = "it can't be read";
        return false;
    }
    if (!Read(text, format)) return false;
    // Must follow Read, which clears the path and sets the size to -1. The size includes a
    // byte-order mark, so it can be compared with the file's size on disk.
    m_path = path;
    m_size = static_cast<int64_t>(text.size());
    return true;
}

bool COpeningSuite::Read(const std::string& text, EOpeningFormat format) {
    m_format = format;
    m_fileIndices.clear();
    m_offsets.clear();
    m_error.clear();
    m_path.clear();
    m_size = -1;
    bool ok = false;
    // Editors on Windows begin UTF-8 files with a byte-order mark: it is no
    // part of the first line.
    const size_t begin = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    // The readers get the text whole, with begin as an offset, so that the offsets they record are
    // positions in the file and ReadOpening can seek to them.
    switch (format) {
        case EOpeningFormat::kPgn:
            ok = ReadPgn(text, begin);
            break;
        case EOpeningFormat::kEpd:
        case EOpeningFormat::kFen:
            ok = ReadPositions(text, begin, format == EOpeningFormat::kEpd);
            break;
        case EOpeningFormat::kUnknown:
            m_error = "its name must end in .pgn, .epd or .fen";
            return false;
    }
    if (ok && m_fileIndices.empty()) {
        m_error = "it holds no openings";
        return false;
    }
    return ok;
}

// The two lists grow together, entry k of both describing one opening. Callers must add indices in
// ascending order, because FindFileIndex searches by halves.
void COpeningSuite::AddOpening(uint32_t fileIndex, size_t offset) {
    m_fileIndices.push_back(fileIndex);
    m_offsets.push_back(offset);
}

// With a blank second line, a position file has the indices 1 and 3: looking up 3 gives k = 1,
// looking up 2 gives false and leaves k alone.
bool COpeningSuite::FindFileIndex(uint32_t fileIndex, size_t& k) const {
    const auto found = std::lower_bound(m_fileIndices.begin(), m_fileIndices.end(), fileIndex);
    if (found == m_fileIndices.end() || *found != fileIndex) return false;
    k = static_cast<size_t>(found - m_fileIndices.begin());
    return true;
}

// Returns false so that a reader can refuse and leave in one statement. Lines or moves already
// captured for a caller are not undone, which ReadFirstGame relies on.
bool COpeningSuite::Fail(size_t line, const std::string& why) {
    m_fileIndices.clear();
    m_offsets.clear();
    m_error = "line " + std::to_string(line) + ": " + why;
    return false;
}

bool COpeningSuite::ReadOpening(const std::string& path, uint32_t fileIndex, SOpeningLine& line,
                                std::string& why) const {
    const EOpeningFormat format = FormatOfFile(path);
    COpeningSuite reader;
    reader.m_capture = &line;
    size_t k = 0;
    std::string text;
    if (path == m_path && platform::FileSize(path) == m_size && FindFileIndex(fileIndex, k)) {
        // The opening's own text, read as a suite of one.
        const uint64_t end = k + 1 < m_offsets.size() ? m_offsets[k + 1] : m_size;
        // The slice runs to where the next opening begins, or to the file's end for the last one:
        // offsets 3 and 60 give 57 bytes from 3. The wanted opening comes first in it, hence index
        // 1 below instead of fileIndex.
        if (!ReadText(path, text, m_offsets[k], end - m_offsets[k])) {
            why = "it can't be read";
            return false;
        }
        reader.m_wanted = 1;
    } else {
        if (format == EOpeningFormat::kUnknown || !ReadText(path, text)) {
            why = format == EOpeningFormat::kUnknown ? "its name must end in .pgn, .epd or .fen"
                                                     : "it can't be read";
            return false;
        }
        reader.m_wanted = fileIndex;
    }
    // Emptied before reading, since the PGN reader appends its moves to what the line holds.
    line = SOpeningLine();
    if (!reader.Read(text, format)) {
        why = reader.Error();
        return false;
    }
    // A text can be accepted and still lack the index, for instance when it names a blank line or
    // a game past the last. Only the presence matters here; k is not used afterwards.
    if (!reader.FindFileIndex(reader.m_wanted, k)) {
        why = "it holds no " +
              std::string(IsPositionFormat(format) ? "position on line " : "game ") +
              std::to_string(fileIndex);
        return false;
    }
    return true;
}

// The whole text is parsed, so a fault in a later game also gives false although the first game
// was captured in full. After a fault in the first game, the moves before it remain in game.
bool COpeningSuite::ReadFirstGame(const std::string& text, SOpeningLine& game) {
    COpeningSuite reader;
    reader.m_wanted = 1;
    reader.m_capture = &game;
    game = SOpeningLine();
    return reader.Read(text, EOpeningFormat::kPgn);
}

bool COpeningSuite::CutLines(const std::string& text, uint32_t plies, std::string& cut,
                             std::string& why) {
    std::vector<SOpeningLine> lines;
    COpeningSuite reader;
    reader.m_captureAll = &lines;
    // Nothing is written to cut until the complete text has been accepted.
    if (!reader.Read(text, EOpeningFormat::kPgn)) {
        why = reader.Error();
        return false;
    }
    cut.clear();
    for (const SOpeningLine& line : lines) {
        cut +=
            "[Event \"?\"]\n[Site \"?\"]\n[Date \"????.??.??\"]\n[Round \"?\"]\n"
            "[White \"?\"]\n[Black \"?\"]\n[Result \"*\"]\n";
        size_t number = 1;
        if (!line.fenTag.empty()) {
            // The position as checked, with the tag's move counters when
            // they are numbers.
            size_t after = 0;
            const std::vector<std::string> words = Words(line.fenTag, after, 6);
            const bool counters = words.size() == 6 && AllDigits(words[4]) && AllDigits(words[5]);
            const std::string halfmoves = counters ? words[4] : "0";
            const std::string fullmoves = counters ? words[5] : "1";
            // The move number carries on from the tag: one ending in "3 12" makes White's first
            // move "12.". A tag that gives 0 is numbered from 1.
            number = std::max<size_t>(1, std::stoul(fullmoves));
            cut += "[SetUp \"1\"]\n[FEN \"" + line.start.Fields() + " " + halfmoves + " " +
                   fullmoves + "\"]\n";
        }
        const size_t kept = std::min<size_t>(plies, line.moves.size());
        // Shortened to the kept moves first, because MovesText would add " ..." if it were given
        // more than it may show. Three plies of "1. e4 e5 2. Nf3 Nc6" become "1. e4 e5 2. Nf3 *".
        const std::vector<SChessMove> moves(line.moves.begin(), line.moves.begin() + kept);
        std::string movetext = MovesText(line.start, moves, kept, number);
        movetext += movetext.empty() ? "*" : " *";
        // PGN files are written in lines of at most 79 characters.
        cut += "\n" + WrapWords(movetext, 79) + "\n\n";
    }
    return true;
}

// Takes one position per line, with number counting blank lines too, as it becomes the GUI index.
bool COpeningSuite::ReadPositions(const std::string& text, size_t begin, bool epd) {
    size_t start = begin;
    for (size_t number = 1; start < text.size(); ++number) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        const size_t lineStart = start;
        // Advanced before the blank-line test, so that continue moves on. For a last line without
        // a line break, start ends up past the text and the loop stops.
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.find_first_not_of(" \t") == std::string::npos) continue;
        size_t after = 0;
        // EPD takes just the four position fields and leaves the rest to the operations. FEN asks
        // for one word more than its six, so that a surplus word shows up.
        std::vector<std::string> fields = Words(line, after, epd ? 4 : 7);
        std::string why;
        CChessPosition position;
        if (!position.SetFields(fields, why)) return Fail(number, why);
        if (epd) {
            // Many files called .epd end their positions in FEN's two move
            // counters; an operation never begins with a digit.
            size_t counters = after;
            const std::vector<std::string> more = Words(line.substr(after), counters, 2);
            // The count is relative to the rest of the line: for " 0 1 bm e4;" it is 4, and the
            // operations are then read from " bm e4;".
            if (more.size() == 2 && AllDigits(more[0]) && AllDigits(more[1])) after += counters;
            // The operations: an opcode, its operands, a semicolon each; a
            // quoted operand may hold blanks and semicolons.
            size_t at = after;
            while (at < line.size()) {
                while (at < line.size() && IsBlank(line[at])) ++at;
                if (at >= line.size()) break;
                if (!std::isalpha(static_cast<unsigned char>(line[at])))
                    return Fail(number, "an EPD operation must begin with its name");
                bool quoted = false;
                // Stops at the first semicolon outside quotes: in 'c0 "a; b";' that is the last
                // one. Reaching the line's end means that a quote or the operation was left open.
                for (; at < line.size() && (quoted || line[at] != ';'); ++at) {
                    if (line[at] == '"') quoted = !quoted;
                }
                if (at >= line.size())
                    return Fail(number, quoted ? "a quoted operand is not closed"
                                               : "an EPD operation does not end in ';'");
                ++at;
            }
        } else if (fields.size() == 7 ||
                   (fields.size() == 6 && !(AllDigits(fields[4]) && AllDigits(fields[5]))) ||
                   fields.size() == 5) {
            // Four fields alone pass, as do six words ending in two numbers; one counter without
            // the other, or anything after both, is refused.
            return Fail(number, "a FEN line ends in the halfmove clock and the move number");
        }
        const uint32_t index = static_cast<uint32_t>(number);
        // Line numbers begin at 1, so an m_wanted of 0 matches no line.
        if (m_capture != nullptr && index == m_wanted) m_capture->start = position;
        // Takes lineStart, since start already points at the next line.
        AddOpening(index, lineStart);
    }
    return true;
}
