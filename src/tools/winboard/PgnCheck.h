// Makes sure the game's PGN file ends up holding a game with a result.
#pragma once

#include <string>

// The runner reads the result from the first line of the PGN file whose
// characters two to seven are "result", and records UNKNOWN for a file
// without one. A game XBoard could not finish (killed, never started, or
// ended before the first move, which XBoard does not save) is given a
// minimal game with the result "*" instead, so that it is recorded as
// unfinished and can be played again.
class CPgnCheck {
public:
    CPgnCheck() = default;
    virtual ~CPgnCheck() = default;

    // True when the file exists and holds a Result tag line.
    static bool HasResult(const std::string& path);
    // The value of the first Result tag, or empty.
    static std::string ResultOf(const std::string& path);
    // Appends, in one write, a game with the Seven Tag Roster, the result
    // "*" and no moves; keeps whatever the file held before.
    static bool AppendUnfinishedGame(const std::string& path, const std::string& white,
                                     const std::string& black);
};
