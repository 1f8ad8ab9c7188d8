// One chess engine: how WinBoard starts it and, for a tourney's copy, how
// it stands in the tourney. The player list and the tourney each hold their
// own copies; changing one never changes the other.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "io/Persistent.h"

// Swiss colour preference codes (ColourCode). The low bit is the colour
// wanted next: 1 white, 0 black.
enum EColourCode : int32_t {
    kColourNone = 2,
    kColourMildWhite = 4,
    kColourMildBlack = 5,
    kColourStrongWhite = 8,
    kColourStrongBlack = 9,
    kColourAbsoluteWhite = 16,
    kColourAbsoluteBlack = 17,
};

class CPlayer : public CPersistent {
public:
    // Name "PlayerName" when name is empty.
    explicit CPlayer(const std::string& name = std::string());
    CPlayer(const CPlayer&) = default;
    CPlayer& operator=(const CPlayer&) = default;
    ~CPlayer() override = default;

    // The details block of ShowPlayers and Player (a tourney player's
    // opponents follow it: the tourney's ShowPlayerDetails).
    void ShowDetails() const;
    // The line of the Available command.
    void ShowListLine() const;
    void Renumber(uint32_t oldNumber, uint32_t newNumber);
    // Appends a game position (the tourney then updates ColourCode).
    void AddGameIndex(uint32_t index);
    // Removes position k and lowers every greater position by one.
    void RemoveGameIndex(uint32_t k);
    void ResetStanding();
    void AddPoints(uint32_t points) { Points += points; }

    // The record in the tourney file, on the stream lent with Attach.
    // LoadRecord is false when the stream ended inside the record or its
    // game count cannot be right.
    void SaveRecord();
    bool LoadRecord();

    uint32_t Number = 0;
    std::string Name;
    std::string ProgramExe;
    std::string Dir;
    std::string InitString;
    std::string WhiteOptions;
    std::string BlackOptions;
    std::string Group;
    int32_t Rating = 0;
    std::vector<uint32_t> GameIndices;
    uint32_t GamesPlayed = 0;
    uint32_t Points = 0;  // quarter points
    uint32_t Buchholz = 0;
    uint32_t SonnebornBerger = 0;
    uint32_t Percentage = 0;
    uint32_t Rank = 0;
    int32_t ColourCode = kColourNone;
    bool Spare = false;
};
