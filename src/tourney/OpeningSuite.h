// An opening suite: a PGN file of short opening lines, or a file of
// positions (EPD with its operations, or FEN lines), from which every
// pairing of a tourney starts its games.
//
// The GUI starts a game from the Nth game of a PGN file or from the Nth
// line of a position file, so the suite keeps, for each opening, that
// number: the game's place in a PGN file, the line of a position (blank
// lines are skipped but counted, as the GUI counts them).
//
// The readers only check the form of the text (tags, comments, variations,
// move tokens, the fields of a position); they play no moves.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class EOpeningFormat {
    kPgn,      // games; the GUI's -loadGameFile / -loadGameIndex
    kEpd,      // positions with operations; -loadPositionFile / -loadPositionIndex
    kFen,      // FEN lines; as kEpd
    kUnknown,  // a file name without .pgn, .epd or .fen
};

class COpeningSuite {
public:
    COpeningSuite() = default;
    virtual ~COpeningSuite() = default;

    // The format a file name asks for, by its extension (case ignored).
    static EOpeningFormat FormatOfFile(const std::string& path);
    // True for the formats the GUI loads as positions.
    static bool IsPositionFormat(EOpeningFormat format) {
        return format == EOpeningFormat::kEpd || format == EOpeningFormat::kFen;
    }

    // Reads the text of a suite. True when it holds at least one opening and
    // no malformed line; otherwise false, the suite empty, and Error() says
    // why ("line 7: ..." for a malformed line, which the reading stops at).
    // CR LF line ends read like LF.
    bool Read(const std::string& text, EOpeningFormat format);
    // Reads the file at path, in the format of its name. False (with
    // Error()) when the name has no known extension, the file cannot be
    // read, or Read refuses its text.
    bool ReadFile(const std::string& path);

    size_t Count() const { return m_fileIndices.size(); }
    // The GUI's index of opening k (0-based, below Count()): the game's
    // place in a PGN file, the line of a position, both from 1.
    uint32_t FileIndex(size_t k) const { return m_fileIndices[k]; }
    EOpeningFormat Format() const { return m_format; }
    const std::string& Error() const { return m_error; }

private:
    bool ReadPgn(const std::string& text);
    bool ReadPositions(const std::string& text, bool epd);
    // Records a refusal naming the line (from 1) and empties the suite.
    bool Fail(size_t line, const std::string& why);

    EOpeningFormat m_format = EOpeningFormat::kUnknown;
    std::vector<uint32_t> m_fileIndices;
    std::string m_error;
};

// True when the four fields of a position are sound: piece placement of
// eight ranks of eight squares with one king of each colour, side to move
// "w" or "b", castling "-" or letters of KQkq (or files A-H, a-h), en
// passant "-" or a square on rank 3 or 6. why says what is wrong otherwise.
bool CheckPositionFields(const std::vector<std::string>& fields, std::string& why);
