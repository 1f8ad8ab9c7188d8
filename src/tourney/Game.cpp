/*
 * Turns one game into text for the game commands, works out a player's points from it, and moves
 * its stored part to and from the tourney file. The display methods only read the fields and print
 * through g_pOutput, with the list line taking its status and result from ListStatusText. Points
 * and decisions count only once the status is READY. SaveRecord and LoadRecord are a pair: both
 * must name the same fields in the same order.
 */
#include "tourney/Game.h"

#include <algorithm>

#include "base/Format.h"
#include "base/TextUtil.h"
#include "io/Output.h"
#include "openings/OpeningSuite.h"

namespace {

// The result word of the details block; empty for codes without a line.
const char* DetailsResultLine(int32_t result) {
    switch (result) {
        case kResultUnknown:
            return "    Result: UNKNOWN\n";
        case kResultWhiteWins:
            return "    Result: 1 - 0\n";
        case kResultBlackWins:
            return "    Result: 0 - 1\n";
        case kResultDraw:
            return "    Result: 1/2 - 1/2\n";
        case kResultUnfinished:
            return "    Result: UNFINISHED\n";
        default:
            return "";
    }
}

// What the list line shows after its dash: the status word in twelve
// columns (an unknown status shows nothing), and the result of a READY game.
std::string ListStatusText(int32_t status, int32_t result) {
    const std::string word = FormatStatus(status);
    if (word.empty()) return word;
    // The format pads but does not cut: a twelve-letter word just fills the column, and a longer
    // one would push the result to the right.
    const std::string padded = FormatText("%-12s", word.c_str());
    if (status != kStatusReady) return padded;
    switch (result) {
        case kResultWhiteWins:
            return padded + "   1 - 0    ";
        case kResultBlackWins:
            return padded + "   0 - 1    ";
        case kResultDraw:
            return padded + "   1 / 2";
        case kResultBothLose:
            return padded + "   0 - 0    ";
        default:
            // UNKNOWN and UNFINISHED both end up here, so the list shows the same star for either;
            // only the details block tells them apart.
            return padded + "     *";
    }
}

}  // namespace

void CGame::ShowDetails(const std::string& missedOpening) const {
    g_pOutput->Printf("Game number %u:\n", Number);
    g_pOutput->Printf("    Round : %2u", Round);
    // The round was printed without a line end, so both branches must supply one.
    if (SubRound != 0) {
        g_pOutput->Printf(" - %u\n", SubRound);
    } else {
        g_pOutput->Print("\n");
    }
    g_pOutput->Printf("    White : %2u %s\n", White, WhiteName.c_str());
    g_pOutput->Printf("    Black : %2u %s\n", Black, BlackName.c_str());
    if (Status == kStatusNothingDone) {
        g_pOutput->Print("    Status: NOTHING DONE\n");
    } else if (Status == kStatusSpooled) {
        g_pOutput->Printf("    Status: SPOOLED\n    BatFile: '%s'    PgnFile: '%s'\n",
                          BatFile.c_str(), PgnFile.c_str());
    } else if (Status == kStatusReady) {
        g_pOutput->Print("    Status: READY\n");
        // A READY game whose code has no line in DetailsResultLine, such as kResultBothLose,
        // prints an empty string here and the block goes straight on.
        g_pOutput->Print(DetailsResultLine(Result));
    }
    if (OpeningIndex != 0) g_pOutput->Print("    Opening: " + OpeningText() + "\n");
    if (!missedOpening.empty()) g_pOutput->Print("    " + missedOpening + "\n");
    g_pOutput->Printf("    CmdLine: %s\n", CmdLine.c_str());
}

std::string CGame::OpeningText() const {
    if (OpeningIndex == 0) return std::string();
    const bool positions =
        COpeningSuite::IsPositionFormat(COpeningSuite::FormatOfFile(OpeningFile));
    const std::string text =
        FormatText("%s %u of '%s'", positions ? "line" : "game", OpeningIndex, OpeningFile.c_str());
    if (OpeningPlies == 0) return text;
    return FormatText("the first %u %s of ", OpeningPlies, OpeningPlies == 1 ? "ply" : "plies") +
           text;
}

void CGame::ShowListLine(int width, bool subRounds) const {
    std::string line;
    if (subRounds) {
        // Each "%-*s" takes two arguments, an int width and then the name, so their order matters.
        // A name longer than width is not cut and shifts the rest of its line.
        line = FormatText("%3u. Round %2u-%u  %3u.%-*s - %3u.%-*s   -", Number, Round, SubRound,
                          White, width, WhiteName.c_str(), Black, width, BlackName.c_str());
    } else {
        line = FormatText("%3u. Round %2u  %3u.%-*s - %3u.%-*s   -", Number, Round, White, width,
                          WhiteName.c_str(), Black, width, BlackName.c_str());
    }
    // With an opening this text is widened to 24 columns, 12 for the status word and 12 for the
    // longest result. A draw takes 12 + 8 = 20 and so gets four more blanks. The max keeps resize
    // from cutting a longer text.
    std::string status = ListStatusText(Status, Result);
    // The opening column stands after the widest status and result, so
    // that it does not shift with them.
    if (OpeningIndex != 0) status.resize(std::max<size_t>(status.size(), 24), ' ');
    line += status;
    if (OpeningIndex != 0) line += FormatText("   opening %u", OpeningIndex);
    if (OpeningIndex != 0 && OpeningPlies != 0)
        line += FormatText(", %u %s", OpeningPlies, OpeningPlies == 1 ? "ply" : "plies");
    if (OpeningMissed) line += " (not played)";
    g_pOutput->Print(line + "\n");
}

// Ask with a real player number: 0 equals an empty side and would return whoever plays the other
// one.
uint32_t CGame::Opponent(uint32_t player) const {
    if (player == White) return Black;
    if (player == Black) return White;
    return 0;
}

// The two sides of a won game get 4 and 0, those of a draw 2 and 2. The draw test does not look at
// player, so pass one of the game's two players.
uint32_t CGame::ScoreOf(uint32_t player) const {
    if (!IsReady()) return 0;
    if (Result == kResultDraw) return 2;
    if (Result == kResultWhiteWins && player == White) return 4;
    if (Result == kResultBlackWins && player == Black) return 4;
    return 0;
}

bool CGame::IsDecided() const {
    return IsReady() &&
           (Result == kResultWhiteWins || Result == kResultBlackWins || Result == kResultDraw);
}

// Integers go first, then strings, each group in alphabetical order of the field names. A field
// added or moved here needs the same change in LoadRecord, and tourney files already written keep
// the old order.
void CGame::SaveRecord() {
    WriteInt(Black);
    WriteInt(Number);
    WriteInt(Result);
    WriteInt(Round);
    WriteInt(SpoolOrder);
    WriteInt(Status);
    WriteInt(SubRound);
    WriteInt(White);
    WriteString(BatFile);
    WriteString(BlackName);
    WriteString(PgnFile);
    WriteString(WhiteName);
}

// The fields are overwritten as they are read and the stream is checked only at the end, so after
// false the game may hold a mix of old and new values and should be dropped.
bool CGame::LoadRecord() {
    ReadInt(Black);
    ReadInt(Number);
    ReadInt(Result);
    ReadInt(Round);
    ReadInt(SpoolOrder);
    ReadInt(Status);
    ReadInt(SubRound);
    ReadInt(White);
    ReadString(BatFile);
    ReadString(BlackName);
    ReadString(PgnFile);
    ReadString(WhiteName);
    // The command line is not part of the record; clearing it keeps a reused object from showing
    // the one of its former game.
    CmdLine.clear();
    return ReadOk();
}
