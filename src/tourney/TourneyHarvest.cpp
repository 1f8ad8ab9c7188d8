// Harvesting: taking a played game's result from its PGN file into the
// tourney, its PGN file and its result table.
#include <fstream>
#include <iterator>

#include "io/Output.h"
#include "platform/Platform.h"
#include "settings/Settings.h"
#include "tables/ResultTable.h"
#include "tourney/PgnAppend.h"
#include "tourney/PgnText.h"
#include "tourney/Tourney.h"

namespace {

const std::string kStars54(54, '*');

bool ReadWholeFile(const std::string& path, std::string& text) {
    if (path.empty() || !platform::CanOpenForReading(path)) return false;
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return true;
}

const char* ResultBoxText(int32_t result) {
    switch (result) {
        case kResultWhiteWins:
            return "1 - 0";
        case kResultBlackWins:
            return "0 - 1";
        case kResultDraw:
            return "1/2 - 1/2";
        case kResultBothLose:
            return "0 - 0";
        default:
            return "*";
    }
}

}  // namespace

bool CTourney::GetResult(uint32_t number) {
    CGame* game = FindGame(number);
    if (game == nullptr) return false;
    std::string text;
    if (!ReadWholeFile(game->PgnFile, text)) return false;
    const int32_t result = ReadPgnResult(text);

    SGameTags tags;
    tags.event = Name;
    tags.number = game->Number;
    tags.round = game->Round;
    tags.subRound = game->SubRound;
    tags.withSubRound = SubRounds > 1;
    tags.white = game->WhiteName;
    tags.black = game->BlackName;
    const std::string journal = HarvestJournalPath(game->PgnFile);
    if (!AppendGameOnce(PgnFilePath(), journal, RewriteGameTags(text, tags))) {
        // The game would be in no PGN file at all: its own file is kept and
        // forgotten by the game, so that nothing deletes it later.
        g_pOutput->Print("Error copying pgn-file!\n");
        g_pOutput->Printf("The game stays in '%s'.\n", game->PgnFile.c_str());
        game->PgnFile.clear();
    }
    game->Result = result;
    game->Status = kStatusReady;
    const std::string missedOpening = CheckOpeningPlayed(*game, text);
    // The game's files (and the journal of its harvest) go only once the
    // tourney file records the game as READY: a crash before that leaves
    // the game SPOOLED in the file, and the next harvest finds its PGN file
    // and its journal and does not append it a second time.
    if (!g_pSettings->AutoSave || AutoSave()) {
        DeleteGameFiles(number);
        platform::DeleteFile(journal);
    }

    g_pOutput->Print("\n" + kStars54 + "\n");
    g_pOutput->Printf("Game %u: %s - %s : %s", game->Number, game->WhiteName.c_str(),
                      game->BlackName.c_str(), ResultBoxText(result));
    if (!missedOpening.empty()) g_pOutput->Print("\n" + missedOpening);
    g_pOutput->Print("\n" + kStars54 + "\n> ");
    m_resultTable->SetHTML(true);
    m_resultTable->Write("");
    return true;
}

size_t CTourney::GetAllResults() {
    size_t harvested = 0;
    for (size_t k = 0; k < m_games.size(); ++k) {
        const CGame& game = m_games[k];
        if (game.Status == kStatusSpooled && !IsInPlay(game.Number) && GetResult(game.Number))
            ++harvested;
    }
    UpdateState();
    return harvested;
}
