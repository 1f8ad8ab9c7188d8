// One scheduled game between two tourney players. It knows nothing of its
// tourney: what its lines need of it is handed in.
#pragma once

#include <cstdint>
#include <string>

#include "base/GameCodes.h"
#include "gamefiles/GameEnd.h"
#include "io/Persistent.h"

class CGame : public CPersistent {
public:
    CGame() = default;
    CGame(const CGame&) = default;
    CGame& operator=(const CGame&) = default;
    ~CGame() override = default;

    // The details block of the Game command; missedOpening, when not
    // empty, is the line that says the game did not start from its opening.
    void ShowDetails(const std::string& missedOpening) const;
    // The one-line form of ShowGames and the other game lists, with names
    // in columns of width, the round with its sub-round when subRounds.
    void ShowListLine(int width, bool subRounds) const;

    // The opening as the game lists show it: "game 3 of 'book.pgn'" for a
    // PGN suite ("the first 8 plies of game 3 of 'book.pgn'" with
    // OpeningPlies), "line 3 of 'book.epd'" for positions; empty without one.
    std::string OpeningText() const;

    bool IsReady() const { return Status == kStatusReady; }
    // READY with result UNKNOWN or UNFINISHED.
    bool IsOpen() const { return IsReady() && IsOpenResult(Result); }
    // The opponent of player number, or 0 when player plays neither side.
    uint32_t Opponent(uint32_t player) const;
    // Quarter points of player number in this game: 0 unless it is READY
    // and won (4) or drawn (2).
    uint32_t ScoreOf(uint32_t player) const;
    // READY and decided on the board: 1-0, 0-1 or a draw. Such a game makes
    // its two players "met"; 0-0 and open results do not.
    bool IsDecided() const;

    // The record in the tourney file, on the stream lent with Attach.
    // LoadRecord is false when the stream ended inside the record.
    void SaveRecord();
    bool LoadRecord();

    uint32_t Number = 0;    // from the tourney's GameCounter; never reused
    uint32_t Round = 0;     // from 1
    uint32_t SubRound = 0;  // from 1; 0 means none
    uint32_t White = 0;     // tourney player number; 0 means none
    uint32_t Black = 0;
    std::string WhiteName = "WhitePlayer";
    std::string BlackName = "BlackPlayer";
    int32_t Status = kStatusNothingDone;
    int32_t Result = kResultUnknown;
    std::string BatFile;  // written by spooling
    std::string PgnFile;  // where WinBoard saves this game
    std::string CmdLine;  // WinBoard command line of the last spooling; not saved
    uint32_t SpoolOrder = 0;
    // The opening the game starts from: the suite file as it was when the
    // game was created, and the GUI's index in it (0: the initial position).
    // Kept in the tourney file's openings block, not in the game record.
    std::string OpeningFile;
    uint32_t OpeningIndex = 0;
    // The moves of the opening's line the GUI plays before the engines take
    // over (0: all). Kept in the tourney file's block "OPENING LIMITS".
    uint32_t OpeningPlies = 0;
    // The harvested game did not begin with its opening. Kept in a block of
    // its own after the openings block.
    bool OpeningMissed = false;
    // How the game ended, once READY (kind kNone before, and for games
    // harvested before the tourney kept it). Kept in the block "GAME ENDS"
    // after the openings' blocks.
    SGameEnd End;
};
