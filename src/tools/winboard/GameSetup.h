// What one WinBoard command line asks for, and the XBoard arguments for it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/winboard/CommandLine.h"

// One engine as named on the command line: its working directory (/fd or
// /sd, empty when not given) and its command with arguments (/fcp or /scp).
struct SEngine {
    std::string dir;
    std::string command;
};

class CGameSetup {
public:
    CGameSetup() = default;
    virtual ~CGameSetup() = default;

    // Takes the meaning of the parsed line. Options neither this program nor
    // XBoard knows are left out, each with a line in notes.
    void Read(const CCommandLine& line, std::vector<std::string>& notes);

    // XBoard's arguments for a game: the options as read (an opening's
    // /lgf, /lgi, /lpf and /lpi among them), with the engine
    // commands replaced by the resolved ones and XBoard's debug output sent
    // to xboardDebugPath. Match mode is added when the line does not ask
    // for it, since only match mode makes XBoard exit after the game; a
    // match of fewer than one game (which XBoard would never end) is one.
    std::vector<std::string> GameArguments(const std::string& firstCommand,
                                           const std::string& secondCommand,
                                           const std::string& xboardDebugPath) const;
    // XBoard's arguments for showing viewFile.
    std::vector<std::string> ViewArguments() const;

    bool view = false;            // /ncp: show a PGN file instead of playing
    std::string viewFile;         // the file word of a view line
    std::string openingGameFile;  // /lgf of a game line: the game starts from it
    std::string moveDelay;        // /td value of a view line
    bool debug = false;           // /debug: write the debug file
    // /debugFile (or /nameOfDebugFile): the debug file's name; games played
    // at once each name their own.
    std::string debugFile = "winboard.debug";
    std::string pgnFile;          // /sgf
    int64_t baseSeconds = 300;    // /tc M[:SS]; 5 minutes when missing
    double incrementSeconds = 0;  // /inc; a negative one means none
    int movesPerSession = 0;      // /mps; 0 means the whole game
    // /mg: the games XBoard plays in this run (its match), from 1; the
    // first engine has White in the first game and every second one.
    int games = 1;
    SEngine engines[2];

private:
    // Arguments that pass on every option not given special treatment.
    void AddPassedOn(const SOption& option, std::vector<std::string>& arguments) const;
    static void AddFixedArguments(std::vector<std::string>& arguments);

    std::vector<SOption> m_passedOn;
};
