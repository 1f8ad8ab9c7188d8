// One scheduled game between two tourney players.
#pragma once

#include <cstdint>
#include <string>

#include "tourney/GameCodes.h"
#include "tourney/Persistent.h"

class CTourney;

class CGame : public CPersistent {
public:
    CGame() = default;
    CGame(const CGame&) = default;
    CGame& operator=(const CGame&) = default;
    ~CGame() override = default;

    // The details block of the Game command.
    void ShowDetails() const;
    // The one-line form of ShowGames and the other game lists.
    void ShowListLine() const;

    bool IsReady() const { return Status == kStatusReady; }
    // READY with result UNKNOWN or UNFINISHED.
    bool IsOpen() const { return IsReady() && IsOpenResult(Result); }

    // The record in the tourney file, on the stream lent with Attach.
    void SaveRecord();
    void LoadRecord();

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
    CTourney* Tourney = nullptr;  // not owned
};
