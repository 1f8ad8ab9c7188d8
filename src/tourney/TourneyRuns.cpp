// GUI runs: the games of one pairing that one run of the GUI plays in a
// row, and the run's batch file.
#include <algorithm>

#include "gamefiles/GameBatchFile.h"
#include "io/Output.h"
#include "platform/Platform.h"
#include "settings/Settings.h"
#include "tourney/Tourney.h"

namespace {

bool SameOpening(const CGame& a, const CGame& b) {
    return a.OpeningFile == b.OpeningFile && a.OpeningIndex == b.OpeningIndex &&
           a.OpeningPlies == b.OpeningPlies;
}

// Whether game can be the run's game at place (from 0) after first, under
// openings.
bool Fits(const CGame& first, const CGame& game, size_t place, ERunOpenings openings) {
    const bool reversed = place % 2 == 1;
    if (game.White != (reversed ? first.Black : first.White) ||
        game.Black != (reversed ? first.White : first.Black))
        return false;
    if (openings == ERunOpenings::kSame) return SameOpening(first, game);
    return game.OpeningFile == first.OpeningFile && game.OpeningPlies == first.OpeningPlies &&
           game.OpeningIndex == first.OpeningIndex + place / 2;
}

}  // namespace

std::vector<uint32_t> CTourney::RunFrom(uint32_t first, uint32_t most, bool autoRun,
                                        ERunOpenings& openings) {
    openings = ERunOpenings::kSame;
    std::vector<uint32_t> run;
    const CGame* head = FindGame(first);
    if (head == nullptr) return run;
    run.push_back(first);
    // The candidates: the pairing's spooled games in spool order, then
    // (AutoRun) its games not spooled yet, in their order.
    std::vector<const CGame*> spooled;
    std::vector<const CGame*> open;
    for (const CGame& game : m_games) {
        if (game.Number == first || !MayTouch(game)) continue;
        const bool pair = (game.White == head->White && game.Black == head->Black) ||
                          (game.White == head->Black && game.Black == head->White);
        if (!pair) continue;
        if (game.Status == kStatusSpooled) spooled.push_back(&game);
        if (game.Status == kStatusNothingDone && autoRun) open.push_back(&game);
    }
    std::sort(spooled.begin(), spooled.end(),
              [](const CGame* a, const CGame* b) { return a->SpoolOrder < b->SpoolOrder; });
    spooled.insert(spooled.end(), open.begin(), open.end());
    // The run's openings: the longer of one opening for all and, from the
    // suite's first, the next opening for each pair.
    const auto fitting = [&](ERunOpenings way) {
        size_t count = 1;
        while (count < most && count - 1 < spooled.size() &&
               Fits(*head, *spooled[count - 1], count, way))
            ++count;
        return count;
    };
    size_t count = fitting(ERunOpenings::kSame);
    if (head->OpeningIndex == 1) {
        const size_t pairs = fitting(ERunOpenings::kEachPair);
        if (pairs > count) {
            count = pairs;
            openings = ERunOpenings::kEachPair;
        }
    }
    for (size_t k = 1; k < count; ++k) {
        const uint32_t number = spooled[k - 1]->Number;
        // AutoRun's games are spooled as the run takes them.
        if (FindGame(number)->Status != kStatusSpooled && !SpoolGame(number)) break;
        run.push_back(number);
    }
    return run;
}

std::string CTourney::WriteRunBatchFile(const std::vector<uint32_t>& games, ERunOpenings openings) {
    const CGame* first = games.empty() ? nullptr : FindGame(games.front());
    if (first == nullptr) return std::string();
    const CGameFolder folder = GameFolder();
    const uint32_t length = static_cast<uint32_t>(games.size());
    SGameBatchSpec spec = BatchSpec(*first, false);
    spec.pgnName = folder.RunPgnFile(first->Number, length);
    spec.debugFile = CGameFolder::RunDebugFileName(first->Number, length);
    spec.games = length;
    spec.runOpenings = openings;
    std::string why;
    if (first->OpeningIndex != 0 &&
        !m_openings.FileForGui(first->OpeningFile, first->OpeningPlies,
                               CGameFolder::Legacy(m_vars.filesPath).Directory(), spec.openingFile,
                               why)) {
        g_pOutput->Printf("Game %u can't be given its opening: %s.\n", first->Number, why.c_str());
        return std::string();
    }
    const std::string path = folder.RunBatchFile(first->Number, length);
    // The run's PGN file must not hold another run's games: the batch line
    // plays only while it is missing.
    if (platform::Exists(spec.pgnName)) platform::DeleteFile(spec.pgnName);
    if (!folder.Make() || !platform::ReplaceTextFile(path, CGameBatchFile(spec).Text())) {
        g_pOutput->Printf("Error opening file for writing:  %s\n", path.c_str());
        return std::string();
    }
    return path;
}
