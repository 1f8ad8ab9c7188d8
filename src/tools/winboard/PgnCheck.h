// Makes sure the game's PGN file ends up holding a game with a result, and
// in a run of several games tells which of them XBoard has saved.
#pragma once

#include <string>
#include <vector>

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
    // The results of the games in the file whose text is complete, in order:
    // a game's text is complete when its move text ends in a result (a
    // game longer than XBoard's output buffer comes in several writes, and
    // XBoard may be ended between them). A game's result is its Result tag,
    // or the result that ends its moves when it has none.
    static std::vector<std::string> CompleteResults(const std::string& path);
    // Appends, in one write, a game with the Seven Tag Roster, the result
    // "*" and no moves; keeps whatever the file held before. round 0 gives
    // the Round tag "?".
    static bool AppendUnfinishedGame(const std::string& path, const std::string& white,
                                     const std::string& black, int round = 0);
};
