// The batch file that has WinBoard play one game, or a run of games of one
// pairing: two lines, a comment with the round and the WinBoard command line
// behind an "@if NOT EXIST" test of the PGN file, so that a game already
// played is not played again.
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

// How the games of a run take their openings.
enum class ERunOpenings {
    // Every game from the opening at openingIndex: the games of a pairing
    // that share one line (a round robin's sub-rounds).
    kSame,
    // Each colour-reversed pair from the next opening of openingFile, the
    // first pair from its first opening (the GUI's counting index -2, which
    // always begins at the file's first): openingIndex must be 1, so the
    // file is the suite itself when the run begins at its first opening, or
    // a file holding the run's openings alone.
    kEachPair,
    // Each game from the next opening of openingFile, the first game from
    // its first (the counting index -1): as kEachPair, openingIndex must be
    // 1; a file of the run's own, one opening for each game, says any order.
    kEachGame,
};

// The GUI's pause between the games of a run, in milliseconds. XBoard takes
// a value below 10 for its default of ten seconds; with engines that answer
// ping it waits for both answers anyway, so the pause matters only for an
// engine without ping (a tourney option "/matchPause 1000" after it wins).
constexpr uint32_t kRunMatchPause = 100;

// Everything the batch file of one game, or of one run, says.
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
    // The games of this GUI run: 1, or that many consecutive games of one
    // pairing with the GUI and both engines kept between them (the GUI's
    // match mode, /mg): colours alternate, the first engine (white) playing
    // White in the first game, and the GUI appends each game to the PGN file
    // as it ends.
    uint32_t games = 1;
    ERunOpenings runOpenings = ERunOpenings::kSame;
    SBatchEngine white;
    SBatchEngine black;
};

class CGameBatchFile {
public:
    explicit CGameBatchFile(const SGameBatchSpec& spec);
    virtual ~CGameBatchFile() = default;

    // False when the GUI cannot play the run as spec asks: openings stepping
    // from another than the file's first. A batch file made of such a spec
    // plays its games from the file's first openings.
    static bool RunFits(const SGameBatchSpec& spec);

    // The whole file: the first line ends in a line end, the second does
    // not (it ends in a blank).
    const std::string& Text() const { return m_text; }
    // The WinBoard command line: the second line after its "@if NOT EXIST
    // <pgn> " test.
    const std::string& CommandLine() const { return m_commandLine; }

private:
    // The games ("/mg N", with the pause between them for a run), the PGN
    // file and the time control.
    void AddTimeControl(const SGameBatchSpec& spec);
    // The game's opening: /lgf= and /lgi= for a game of a PGN suite, /lpf=
    // and /lpi= for a position; nothing when the game has none. A run
    // stepping through the file writes the GUI's counting index, -2 or -1.
    void AddOpening(const SGameBatchSpec& spec);
    // The engine's part: /fd= (/sd=), /fcp= (/scp=) and the player's
    // options for his colour.
    void AddProgram(const SBatchEngine& engine, bool white);
    void Add(const std::string& piece) { m_commandLine += piece; }

    std::string m_text;
    std::string m_commandLine;
};
