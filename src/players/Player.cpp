#include "players/Player.h"

#include <algorithm>

#include "base/Format.h"
#include "base/TextUtil.h"
#include "io/Output.h"
#include "tourney/Tourney.h"

CPlayer::CPlayer(const std::string& name, CTourney* tourney)
    : Name(name.empty() ? "PlayerName" : name), Tourney(tourney) {}

namespace {

// The mark before an opponent entry: the player's own result in that game.
char OpponentMark(const CGame& game, bool playerIsWhite) {
    switch (game.Result) {
        case kResultWhiteWins:
            return playerIsWhite ? '+' : '-';
        case kResultBlackWins:
            return playerIsWhite ? '-' : '+';
        case kResultDraw:
            return '=';
        default:
            return game.IsReady() ? '*' : ' ';
    }
}

}  // namespace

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
    if (Tourney == nullptr) return;

    std::string line = "\n    Opponents    : ";
    const std::vector<CGame>& games = Tourney->Games();
    for (size_t entry = 0; entry < GameIndices.size(); ++entry) {
        uint32_t position = GameIndices[entry];
        if (position >= games.size()) continue;
        const CGame& game = games[position];
        bool isWhite = game.Black != Number;
        line += OpponentMark(game, isWhite);
        line += FormatText("%c%02u(%u) ", isWhite ? 'W' : 'B', isWhite ? game.Black : game.White,
                           position);
        // Entries from the ninth on share one second line, however many.
        if (entry == 7) line += "\n" + std::string(19, ' ');
    }
    g_pOutput->Print(line + "\n");
}

void CPlayer::ShowListLine() const {
    std::string line = FormatText("%2u. %-20s", Number, Name.c_str());
    if (!Group.empty()) {
        line += "  Groups: " + Group + "\n";
    } else {
        line += "\n";
    }
    g_pOutput->Print(line);
}

void CPlayer::Renumber(uint32_t oldNumber, uint32_t newNumber) {
    if (Number == oldNumber) Number = newNumber;
}

void CPlayer::AddGameIndex(uint32_t index) {
    GameIndices.push_back(index);
    if (Tourney != nullptr && Tourney->Type == kTypeSwiss) UpdateColourCode();
}

void CPlayer::UpdateColourCode() {
    const std::vector<CGame>& games = Tourney->Games();
    uint32_t whites = 0;
    uint32_t blacks = 0;
    for (uint32_t position : GameIndices) {
        if (position < games.size() && games[position].White == Number) {
            ++whites;
        } else {
            ++blacks;
        }
    }
    auto wasWhite = [&](size_t entry) {
        uint32_t position = GameIndices[entry];
        return position < games.size() && games[position].White == Number;
    };
    const size_t count = GameIndices.size();
    const bool lastWhite = wasWhite(count - 1);
    // The last-round rule frees a leader from colour wishes; its threshold
    // is the largest score the tourney allows, so no player reaches it yet.
    const uint64_t maximum = 4ull * Tourney->Rounds * Tourney->SubRounds;
    if (Tourney->Round == Tourney->Rounds && Points > maximum) {
        ColourCode = kColourNone;
    } else if (whites >= blacks + 2) {
        ColourCode = kColourAbsoluteWhite;
    } else if (blacks >= whites + 2) {
        ColourCode = kColourAbsoluteBlack;
    } else if (count >= 3 && wasWhite(count - 2) == lastWhite && wasWhite(count - 3) == lastWhite) {
        ColourCode = lastWhite ? kColourAbsoluteWhite : kColourAbsoluteBlack;
    } else if (whites == blacks) {
        ColourCode = lastWhite ? kColourMildWhite : kColourMildBlack;
    } else {
        ColourCode = whites > blacks ? kColourStrongWhite : kColourStrongBlack;
    }
}

void CPlayer::RemoveGameIndex(uint32_t k) {
    auto found = std::find(GameIndices.begin(), GameIndices.end(), k);
    if (found != GameIndices.end()) GameIndices.erase(found);
    for (uint32_t& position : GameIndices) {
        if (position > k) --position;
    }
}

void CPlayer::ResetStanding() {
    Percentage = 0;
    GamesPlayed = 0;
    Points = 0;
    Buchholz = 0;
    SonnebornBerger = 0;
}

bool CPlayer::HasMet(uint32_t other) const {
    if (other == Number) return true;
    if (Tourney == nullptr) return false;
    const std::vector<CGame>& games = Tourney->Games();
    for (uint32_t position : GameIndices) {
        if (position >= games.size()) continue;
        const CGame& game = games[position];
        if (game.IsReady() && game.Opponent(Number) == other) return true;
    }
    return false;
}

bool CPlayer::GameInRound(uint32_t round, bool needReady) const {
    if (Tourney == nullptr) return false;
    const std::vector<CGame>& games = Tourney->Games();
    for (uint32_t position : GameIndices) {
        if (position < games.size() && games[position].Round == round) {
            return !needReady || games[position].IsReady();
        }
    }
    return false;
}

bool CPlayer::HasFinishedRound(uint32_t round) const {
    if (Tourney == nullptr) return false;
    const std::vector<CGame>& games = Tourney->Games();
    uint32_t ready = 0;
    for (uint32_t position : GameIndices) {
        if (position < games.size() && games[position].Round == round &&
            games[position].IsReady()) {
            ++ready;
        }
    }
    return ready >= std::max<uint32_t>(1, Tourney->SubRounds);
}

bool CPlayer::HasOpenResult() const {
    if (Tourney == nullptr) return false;
    const std::vector<CGame>& games = Tourney->Games();
    for (uint32_t position : GameIndices) {
        if (position < games.size() && games[position].IsOpen()) return true;
    }
    return false;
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
    WriteInt(static_cast<int64_t>(GameIndices.size()));
    for (uint32_t position : GameIndices) WriteInt(position);
}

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
