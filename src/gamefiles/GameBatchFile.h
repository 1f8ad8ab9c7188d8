// The batch file that has WinBoard play one game: two lines, a comment with
// the round and the WinBoard command line behind an "@if NOT EXIST" test of
// the game's PGN file, so that a game already played is not played again.
#pragma once

#include <cstdint>
#include <string>

// One side of the game as the batch file names it.
struct SBatchEngine {
    std::string dir;
    std::string programExe;
    std::string initString;  // the engine's own arguments
    std::string options;     // the player's WinBoard options for this colour
};

// The option of the game batch file that names the game's own debug file.
constexpr const char* kDebugFileOption = "/debugFile=";

// Everything the batch file of one game says.
struct SGameBatchSpec {
    uint32_t round = 0;
    uint32_t subRound = 0;
    std::string winboardPath;
    // The game's PGN file (WinBoard's /sgf=).
    std::string pgnName;
    // The file WinBoard writes its debug output to (/debugFile=, relative
    // to WinBoard's working directory); empty: "winboard.debug".
    std::string debugFile;
    bool ponder = false;
    uint32_t time = 0;  // seconds
    uint32_t inc = 0;
    uint32_t mps = 0;
    std::string whiteOptions;  // the tourney's, for the first engine
    std::string blackOptions;
    // The opening: the suite file and the game's index in it (0: none),
    // a position of an EPD or FEN suite or a game of a PGN suite.
    std::string openingFile;
    uint32_t openingIndex = 0;
    bool openingIsPosition = false;
    SBatchEngine white;
    SBatchEngine black;
};

class CGameBatchFile {
public:
    explicit CGameBatchFile(const SGameBatchSpec& spec);
    virtual ~CGameBatchFile() = default;

    // The whole file: the first line ends in a line end, the second does
    // not (it ends in a blank).
    const std::string& Text() const { return m_text; }
    // The WinBoard command line: the second line after its "@if NOT EXIST
    // <pgn> " test.
    const std::string& CommandLine() const { return m_commandLine; }

private:
    void AddTimeControl(const SGameBatchSpec& spec);
    // The game's opening: /lgf= and /lgi= for a game of a PGN suite, /lpf=
    // and /lpi= for a position; nothing when the game has none.
    void AddOpening(const SGameBatchSpec& spec);
    // The engine's part: /fd= (/sd=), /fcp= (/scp=) and the player's
    // options for his colour.
    void AddProgram(const SBatchEngine& engine, bool white);
    void Add(const std::string& piece) { m_commandLine += piece; }

    std::string m_text;
    std::string m_commandLine;
};
