/*
 * Prints a player's details, keeps its list of game positions right when a game is removed, and
 * writes and reads its record. The record is a bare sequence of values, so SaveRecord and
 * LoadRecord must go through the same fields in the same order; a field added to one belongs at
 * the same place in the other. Rating and Percentage are not in it, so loading leaves them as they
 * were.
 */
#include "players/Player.h"

#include <algorithm>

#include "base/Format.h"
#include "base/TextUtil.h"
#include "io/Output.h"

CPlayer::CPlayer(const std::string& name) : Name(name.empty() ? "PlayerName" : name) {}

void CPlayer::ShowDetails() const {
    g_pOutput->Printf("Player number %u:\n", Number);
    g_pOutput->Printf("    Name         : %s\n", Name.c_str());
    g_pOutput->Printf("    ProgramExe   : %s\n", ProgramExe.c_str());
    g_pOutput->Printf("    Group        : %s\n", Group.c_str());
    g_pOutput->Printf("    WhiteOptions : %s\n", WhiteOptions.c_str());
    g_pOutput->Printf("    BlackOptions : %s\n", BlackOptions.c_str());
    g_pOutput->Printf("    Dir          : %s\n", Dir.c_str());
    g_pOutput->Printf("    InitString   : %s\n\n", InitString.c_str());
    g_pOutput->Printf("    Rank         : %u.\n", Rank);
    g_pOutput->Printf("    Points       : %s / %u.0\n", FormatHalfPoints(Points).c_str(),
                      GamesPlayed);
    g_pOutput->Printf("    Buchholz   : %s\n", FormatHalfPoints(Buchholz).c_str());
    g_pOutput->Printf("    Sonneborn-B: %s\n", FormatQuarterPoints(SonnebornBerger, true).c_str());
}

void CPlayer::ShowListLine() const {
    // The name is padded to 20 columns but not cut, so a longer one pushes the groups to the
    // right.
    std::string line = FormatText("%2u. %-20s", Number, Name.c_str());
    if (!Group.empty()) {
        line += "  Groups: " + Group + "\n";
    } else {
        line += "\n";
    }
    g_pOutput->Print(line);
}

// Calls chain on one player: after 2 to 3, a call for 3 to 2 brings the old number back.
void CPlayer::Renumber(uint32_t oldNumber, uint32_t newNumber) {
    if (Number == oldNumber) Number = newNumber;
}

void CPlayer::AddGameIndex(uint32_t index) { GameIndices.push_back(index); }

void CPlayer::RemoveGameIndex(uint32_t k) {
    auto found = std::find(GameIndices.begin(), GameIndices.end(), k);
    if (found != GameIndices.end()) GameIndices.erase(found);
    // This runs even when k was not in the list: with k = 5, both {2, 5, 7} and {2, 7} become {2,
    // 6}.
    for (uint32_t& position : GameIndices) {
        if (position > k) --position;
    }
}

// Rank, ColourCode and GameIndices keep their values.
void CPlayer::ResetStanding() {
    Percentage = 0;
    GamesPlayed = 0;
    Points = 0;
    Buchholz = 0;
    SonnebornBerger = 0;
}

void CPlayer::SaveRecord() {
    WriteInt(Spare ? 1 : 0);
    WriteInt(Buchholz);
    WriteInt(ColourCode);
    WriteInt(GamesPlayed);
    WriteInt(Number);
    WriteInt(Points);
    WriteInt(Rank);
    WriteInt(SonnebornBerger);
    WriteString(BlackOptions);
    WriteString(Dir);
    WriteString(Group);
    WriteString(InitString);
    WriteString(Name);
    WriteString(ProgramExe);
    WriteString(WhiteOptions);
    // The count goes first because LoadRecord needs it to know how many positions follow.
    WriteInt(static_cast<int64_t>(GameIndices.size()));
    for (uint32_t position : GameIndices) WriteInt(position);
}

// A false result undoes nothing: fields read before the failure keep their new values.
bool CPlayer::LoadRecord() {
    int32_t spare = Spare ? 1 : 0;
    ReadInt(spare);
    Spare = spare != 0;
    ReadInt(Buchholz);
    ReadInt(ColourCode);
    ReadInt(GamesPlayed);
    ReadInt(Number);
    ReadInt(Points);
    ReadInt(Rank);
    ReadInt(SonnebornBerger);
    ReadString(BlackOptions);
    ReadString(Dir);
    ReadString(Group);
    ReadString(InitString);
    ReadString(Name);
    ReadString(ProgramExe);
    ReadString(WhiteOptions);
    int64_t count = 0;
    ReadInt(count);
    // A count beyond the lines left cannot be right; refusing it early also
    // keeps a damaged count from asking for a huge list.
    if (!ReadOk() || count < 0 || static_cast<uint64_t>(count) > LinesLeft()) return false;
    GameIndices.assign(static_cast<size_t>(count), 0);
    for (uint32_t& position : GameIndices) ReadInt(position);
    return ReadOk();
}
