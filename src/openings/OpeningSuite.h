// An opening suite: a PGN file of short opening lines, or a file of
// positions (EPD with its operations, or FEN lines), from which every
// pairing of a tourney starts its games.
//
// The GUI starts a game from the Nth game of a PGN file or from the Nth
// line of a position file, so the suite keeps, for each opening, that
// number: the game's place in a PGN file, the line of a position (blank
// lines are skipped but counted, as the GUI counts them).
//
// Every opening is checked as chess: each move of a PGN line (its main line
// and its variations) is replayed from the line's start, the initial
// position or its FEN tag, and must be legal; every position must be one
// that can arise in a game (CChessPosition::SetFields).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "openings/ChessPosition.h"

enum class EOpeningFormat {
    kPgn,      // games; the GUI's -loadGameFile / -loadGameIndex
    kEpd,      // positions with operations; -loadPositionFile / -loadPositionIndex
    kFen,      // FEN lines; as kEpd
    kUnknown,  // a file name without .pgn, .epd or .fen
};

// One opening as the GUI plays it: the position it starts from and the
// moves of its main line (none for a position).
struct SOpeningLine {
    CChessPosition start;
    std::vector<SChessMove> moves;
    // A PGN game's FEN tag as written (with its move counters); empty when
    // the game starts from the initial position.
    std::string fenTag;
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
    // no malformed line, illegal move, impossible position or variant other
    // than standard chess (a PGN Variant tag); otherwise
    // false, the suite empty, and Error() says why ("line 7: ..." naming
    // the move or the fault, which the reading stops at). CR LF line ends
    // read like LF; a UTF-8 byte-order mark at the start is skipped.
    bool Read(const std::string& text, EOpeningFormat format);
    // Reads the file at path, in the format of its name. False (with
    // Error()) when the name has no known extension, the file cannot be
    // read, or Read refuses its text.
    bool ReadFile(const std::string& path);

    size_t Count() const { return m_fileIndices.size(); }
    // The GUI's index of opening k (0-based, below Count()): the game's
    // place in a PGN file, the line of a position, both from 1.
    uint32_t FileIndex(size_t k) const { return m_fileIndices[k]; }
    // The opening (0-based) whose GUI index is fileIndex; false when none is.
    bool FindFileIndex(uint32_t fileIndex, size_t& k) const;
    EOpeningFormat Format() const { return m_format; }
    // The file ReadFile read; empty after Read.
    const std::string& Path() const { return m_path; }
    const std::string& Error() const { return m_error; }

    // The opening of the suite file at path whose GUI index is fileIndex,
    // as the file is now. When this suite was read from that file and its
    // size has not changed, only that opening is read again; otherwise the
    // whole file is. False, with why, when the file can't be read, is
    // refused, or has no opening of that index.
    bool ReadOpening(const std::string& path, uint32_t fileIndex, SOpeningLine& line,
                     std::string& why) const;

    // The first game of a PGN text: its start and the moves of its main
    // line, as far as they could be read. True when the text was read
    // without a fault; false also when it holds no game.
    static bool ReadFirstGame(const std::string& text, SOpeningLine& game);
    // The lines of a PGN suite's text, each cut after its first plies moves
    // (plies above 0), as a PGN text of the same games in the same order,
    // so that the GUI's indices name the same openings: each game with the
    // seven tags of PGN's roster, its FEN tag and the moves of its main line
    // in SAN; comments, variations and other tags are left out. False, with
    // why, when the text is not a suite Read accepts.
    static bool CutLines(const std::string& text, uint32_t plies, std::string& cut,
                         std::string& why);

private:
    // Both read text from offset begin on (after a byte-order mark).
    bool ReadPgn(const std::string& text, size_t begin);
    bool ReadPositions(const std::string& text, size_t begin, bool epd);
    // Adds an opening that begins at offset of the text read.
    void AddOpening(uint32_t fileIndex, size_t offset);
    // Records a refusal naming the line (from 1) and empties the suite.
    bool Fail(size_t line, const std::string& why);

    EOpeningFormat m_format = EOpeningFormat::kUnknown;
    std::vector<uint32_t> m_fileIndices;
    std::vector<uint64_t> m_offsets;  // where each opening's text begins
    std::string m_error;
    // The file read by ReadFile and its size then; empty after Read.
    std::string m_path;
    int64_t m_size = -1;
    // While ReadOpening reads: the GUI index of the opening wanted (0: none)
    // and what it is given of it.
    uint32_t m_wanted = 0;
    SOpeningLine* m_capture = nullptr;
    // While CutLines reads: every game, in file order.
    std::vector<SOpeningLine>* m_captureAll = nullptr;
};
