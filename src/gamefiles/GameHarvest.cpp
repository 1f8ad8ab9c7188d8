#include "gamefiles/GameHarvest.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "base/CrashPoint.h"
#include "gamefiles/PgnAppend.h"
#include "io/Output.h"
#include "platform/Platform.h"

bool ReadGamePgn(const std::string& path, std::string& text) {
    if (path.empty() || !platform::CanOpenForReading(path)) return false;
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return true;
}

SHarvested HarvestGame(SHarvestJob& job) {
    SHarvested harvested;
    if (!ReadGamePgn(job.gamePgn, harvested.text)) return harvested;
    harvested.found = true;
    harvested.result = ReadPgnResult(harvested.text);
    harvested.end = ReadGameEnd(harvested.text, harvested.result);
    // Where the game goes in the tourney's PGN file: where an earlier
    // harvest cut short by a crash recorded it, or its end now.
    int64_t offset =
        job.record.step == SGameRecord::kHarvesting ? job.record.pgnOffset : int64_t{-1};
    if (offset < 0 && !ReadHarvestJournal(job.gamePgn, offset))
        offset = std::max<int64_t>(0, platform::FileSize(job.tourneyPgn));
    job.record.step = SGameRecord::kHarvesting;
    job.record.pgnOffset = offset;
    // Without the record (a full disk) the game is still harvested; only the
    // protection against a crash in the next moments is lost.
    if (!job.recordPath.empty()) WriteGameRecord(job.recordPath, job.record);
    harvested.appended =
        AppendGameAt(job.tourneyPgn, offset, RewriteGameTags(harvested.text, job.tags));
    CrashPoint("appended");
    if (!harvested.appended) {
        g_pOutput->Print("Error copying pgn-file!\n");
        g_pOutput->Printf("The game stays in '%s'.\n", job.gamePgn.c_str());
    }
    return harvested;
}
