// How a game ended: read from the harvested game's PGN text (the GUI's
// termination comment and the result) or known to the runner (a game
// without a result, a job the cluster refused, a result given by hand).
// The texts of XBoard and WinBoard (and the engines' own claims, which they
// pass on) map to kinds in one table, kGameEndTexts in GameEnd.cpp; a text
// the table does not know is kept as it was written, of kind kOther.
#pragma once

#include <cstdint>
#include <string>

// The codes are kept in the tourney file: never renumbered.
enum class EGameEnd : int32_t {
    kNone = 0,  // not ended, or ended before the tourney kept how
    kMate = 1,
    kResignation = 2,
    kDrawByRule = 3,  // stalemate, repetition, the 50-move rule, material
    kDrawAgreed = 4,
    kAdjudication = 5,
    kTime = 6,
    kIllegalMove = 7,  // illegal or invalid move, false claim: a forfeit
    kCrash = 8,        // an engine crashed or exited
    kGuiFailure = 9,   // no result: the GUI failed or was ended (UNKNOWN, "*")
    kCluster = 10,     // the batch queue refused the game or ended it
    kNotPlayed = 11,   // a result given by hand, forfeited or simulated
    kOther = 12,       // a text the table does not know
};
constexpr int kGameEndKinds = 13;

// Who the end is charged to: the player who lost on time, moved illegally
// or whose engine crashed. Codes kept in the tourney file.
enum class EGameSide : int32_t {
    kNone = 0,
    kWhite = 1,
    kBlack = 2,
    kBoth = 3,
};

struct SGameEnd {
    EGameEnd kind = EGameEnd::kNone;
    EGameSide charged = EGameSide::kNone;
    // The termination text as written, runs of blanks and line ends made
    // one blank; empty when the game had none.
    std::string text;
    uint32_t plies = 0;    // half moves in the game's move text
    int64_t seconds = -1;  // from its start to its harvest; -1 when not known
    uint32_t order = 0;    // 1 for the first game that ended, ...; 0 not known
};

// An end of kind with nothing more known of it.
inline SGameEnd GameEndOf(EGameEnd kind) {
    SGameEnd end;
    end.kind = kind;
    return end;
}

// "mate", "loss on time", ... as Stats and the report name the kinds.
const char* GameEndName(EGameEnd kind);

// The termination comment of the game whose Result tag ReadPgnResult reads:
// the comment right before the result at the end of its move text, blanks
// collapsed. Empty when there is none, or when that comment is an engine's
// move comment ("+0.25/12 1.3": a score, a slash, a depth).
std::string TerminationText(const std::string& pgnText);

// The moves of that game's move text, in half moves: comments, variations,
// move numbers, annotations and the result are not moves.
uint32_t CountPlies(const std::string& pgnText);

// The kind and the side charged for a termination text and the game's
// result (an EGameResult code): the first row of the table that fits the
// text decides. Without a text an open result is a GUI failure and a
// decided one kOther.
SGameEnd ClassifyGameEnd(const std::string& text, int32_t result);

// ClassifyGameEnd of the PGN text's termination comment, with its plies.
SGameEnd ReadGameEnd(const std::string& pgnText, int32_t result);
