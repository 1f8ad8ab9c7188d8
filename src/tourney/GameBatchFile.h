// The batch file that has WinBoard play one game: two lines, a comment with
// the round and the WinBoard command line behind an "@if NOT EXIST" test of
// the game's PGN file, so that a game already played is not played again.
#pragma once

#include <string>

class CGame;
class CTourney;

class CGameBatchFile {
public:
    // Composes the file for game (whose players are looked up in tourney)
    // with the PGN file name pgnName and WinBoard at winboardPath. A
    // debugFile names the file WinBoard writes its debug output to
    // (/debugFile=, relative to WinBoard's working directory); without one
    // WinBoard writes "winboard.debug".
    CGameBatchFile(const CTourney& tourney, const CGame& game, const std::string& pgnName,
                   const std::string& winboardPath, const std::string& debugFile = std::string());
    virtual ~CGameBatchFile() = default;

    // The whole file: the first line ends in a line end, the second does
    // not (it ends in a blank).
    const std::string& Text() const { return m_text; }
    // The WinBoard command line: the second line after its "@if NOT EXIST
    // <pgn> " test.
    const std::string& CommandLine() const { return m_commandLine; }

private:
    void AddTimeControl(const CTourney& tourney, const std::string& pgnName);
    // The game's opening: /lgf= and /lgi= for a game of a PGN suite, /lpf=
    // and /lpi= for a position; nothing when the game has none.
    void AddOpening(const CGame& game);
    // The engine's part: /fd= (/sd=), /fcp= (/scp=) and the player's
    // options for his colour. A missing player gives an empty program.
    void AddProgram(const CTourney& tourney, uint32_t playerNumber, bool white);
    void Add(const std::string& piece) { m_commandLine += piece; }

    std::string m_text;
    std::string m_commandLine;
};
