#include "execution/GameJournal.h"

#include <algorithm>

#include "base/CrashPoint.h"
#include "base/TextUtil.h"
#include "gamefiles/PgnAppend.h"
#include "platform/Platform.h"
#include "settings/Settings.h"
#include "tourney/Tourney.h"

namespace {

// The base names of the files a save of ours replaces beside the tourney's
// files: their temporary files are ours too.
bool IsOwnFileName(const std::string& name) {
    if (name == "tourney.ini" || name == "table.htm" || name == "report.htm" ||
        name == "emergency.ini") {
        return true;
    }
    if (name.size() < 2 || name[0] != 'g') return false;
    size_t k = 1;
    while (k < name.size() && name[k] >= '0' && name[k] <= '9') ++k;
    if (k == 1) return false;
    // A run's batch file: "g<first>-<length>.BAT".
    if (k < name.size() && name[k] == '-') {
        const size_t length = ++k;
        while (k < name.size() && name[k] >= '0' && name[k] <= '9') ++k;
        return k > length && name.substr(k) == ".BAT";
    }
    const std::string rest = name.substr(k);
    return rest == ".BAT" || rest == ".PGN" || rest == ".state" || rest == ".PGN.harvest";
}

// The directory part of path ("." for none), and its last part.
void SplitPath(const std::string& path, std::string& directory, std::string& name) {
    size_t last = std::string::npos;
    for (size_t k = 0; k < path.size(); ++k) {
        if (platform::IsPathSeparator(path[k])) last = k;
    }
    directory = last == std::string::npos ? "." : path.substr(0, last + 1);
    name = last == std::string::npos ? path : path.substr(last + 1);
}

}  // namespace

bool CGameJournal::IsOwnTemporaryFile(const std::string& name) {
    return name.size() > 7 && IsTemporaryNameOf(name, name.substr(0, name.size() - 7)) &&
           IsOwnFileName(name.substr(0, name.size() - 7));
}

bool CGameJournal::RecordStart(const CGameFolder& folder, const SGameRecord& record) {
    const std::string path = folder.RecordFile(record.number);
    if (!WriteGameRecord(path, record)) return false;
    m_inPlay[record.number] = {path, record.startedAt};
    return true;
}

bool CGameJournal::TakeInPlay(uint32_t number, std::string& path, int64_t& startedAt) {
    auto inPlay = m_inPlay.find(number);
    if (inPlay == m_inPlay.end()) return false;
    path = inPlay->second.path;
    startedAt = inPlay->second.startedAt;
    m_inPlay.erase(inPlay);
    return true;
}

void CGameJournal::NoteInPlay(uint32_t number, const std::string& path, int64_t startedAt) {
    m_inPlay[number] = {path, startedAt};
}

bool CGameJournal::Write(const std::string& path, const SGameRecord& record) {
    return WriteGameRecord(path, record);
}

void CGameJournal::RecordHarvested(const CGameFolder& folder, const std::string& path,
                                   SGameRecord record, bool keepPgn, bool saved) {
    record.step = SGameRecord::kHarvested;
    WriteGameRecord(path, record);
    SOpenGame open{folder, std::move(record)};
    open.keepPgn = keepPgn;
    open.saved = saved;
    m_open.insert_or_assign(path, std::move(open));
    if (saved) Settle(path);
}

uint64_t CGameJournal::NextHookOrder() {
    // The clock keeps the orders of one run above those of the runs before
    // it, whose hooks a restart queues first.
    const uint64_t now = static_cast<uint64_t>(std::max<int64_t>(0, platform::Now())) * 1000;
    m_lastHookOrder = std::max(m_lastHookOrder + 1, now);
    return m_lastHookOrder;
}

void CGameJournal::HookRan(const std::string& path, uint64_t order) {
    CrashPoint("hook-ran");
    auto found = m_open.find(path);
    if (found == m_open.end()) return;
    std::vector<SHook>& left = found->second.record.hooks;
    auto hook = std::find_if(left.begin(), left.end(),
                             [order](const SHook& h) { return h.order == order; });
    if (hook != left.end()) left.erase(hook);
    if (!Settle(path)) WriteGameRecord(path, found->second.record);
}

void CGameJournal::TourneySaved() {
    // Every game harvested so far is in the file now.
    std::vector<std::string> paths;
    for (auto& [path, open] : m_open) {
        open.saved = true;
        paths.push_back(path);
    }
    for (const std::string& path : paths) Settle(path);
}

void CGameJournal::SettleUnsaved(const std::string& path) {
    auto found = m_open.find(path);
    if (found != m_open.end()) TakeAwayFiles(found->second);
}

bool CGameJournal::Settle(const std::string& path) {
    auto found = m_open.find(path);
    if (found == m_open.end()) return true;
    SOpenGame& open = found->second;
    // Without AutoSave the tourney file is not kept with the games: the
    // record cannot wait for it.
    if (!open.saved && g_pSettings->AutoSave) return false;
    TakeAwayFiles(open);
    if (!open.record.hooks.empty()) return false;
    if (platform::Exists(path)) platform::DeleteFile(path);
    const CGameFolder folder = open.folder;
    m_open.erase(found);
    folder.RemoveIfEmpty();
    return true;
}

void CGameJournal::TakeAwayFiles(SOpenGame& open) {
    if (!open.filesLeft) return;
    open.filesLeft = false;
    // The record goes last, on its own.
    open.folder.DeleteGameFiles(open.record.number, !open.keepPgn, false);
}

bool CGameJournal::RecordIsOf(const SGameRecord& record, const CTourney& tourney) {
    const CGame* game = tourney.FindGame(record.number);
    if (game == nullptr || record.round != game->Round || record.subRound != game->SubRound ||
        record.white != game->WhiteName || record.black != game->BlackName)
        return false;
    // A record of before identities names its tourney as it can.
    if (record.identity.empty())
        return record.event == tourney.Name() && record.tourneyPgn == tourney.PgnFilePath();
    return record.identity == tourney.Identity();
}

std::vector<SFoundRecord> CGameJournal::FindRecords(const CTourney& tourney) const {
    std::vector<SFoundRecord> found;
    for (const CGameFolder& folder :
         {CGameFolder::Legacy(tourney.FilesPath()), tourney.GameFolder()}) {
        for (uint32_t number : folder.RecordNumbers()) {
            const std::string path = folder.RecordFile(number);
            SGameRecord record;
            // A record of another tourney, or one this run still keeps for
            // its hooks, is left alone.
            if (m_open.count(path) != 0 || !ReadGameRecord(path, record) ||
                record.number != number || !RecordIsOf(record, tourney) ||
                record.identity.empty() != folder.IsLegacy())
                continue;
            found.push_back({folder, std::move(record)});
        }
    }
    std::sort(found.begin(), found.end(), [](const SFoundRecord& a, const SFoundRecord& b) {
        return a.record.number < b.record.number;
    });
    return found;
}

void CGameJournal::RemoveLeftovers(const CTourney& tourney, const std::string& tourneyFile) const {
    const CGameFolder folder = tourney.GameFolder();
    const CGameFolder legacy = CGameFolder::Legacy(tourney.FilesPath());
    // The temporary files of saves cut short: of the game files in the
    // folder, of the table in FilesPath, of the tourney file beside it.
    std::string fileDirectory;
    std::string fileName;
    SplitPath(tourneyFile, fileDirectory, fileName);
    for (const std::string& place : {folder.Directory(), legacy.Directory(), fileDirectory}) {
        std::vector<std::string> names;
        if (!platform::ListDirectory(place, names)) continue;
        const std::string prefix = place == "." || platform::IsPathSeparator(place.back())
                                       ? (place == "." ? std::string() : place)
                                       : place + platform::PathSeparator();
        for (const std::string& name : names) {
            if (IsOwnTemporaryFile(name) || IsTemporaryNameOf(name, fileName))
                platform::DeleteFile(prefix + name);
        }
    }
    // The files of games the tourney holds READY.
    for (const CGame& game : tourney.Games()) {
        if (!game.IsReady()) continue;
        for (const CGameFolder& place : {folder, legacy}) {
            const std::string record = place.RecordFile(game.Number);
            if (m_open.count(record) != 0) continue;
            SGameRecord read;
            const bool recorded = platform::Exists(record) && ReadGameRecord(record, read);
            if (recorded && !RecordIsOf(read, tourney)) continue;
            // Legacy files are another tourney's unless a record says they
            // are this one's: only the record's game files go.
            if (place.IsLegacy() && !recorded) continue;
            place.DeleteGameFiles(game.Number, true, true);
        }
        if (!CGameFolder::KeepsDebugOutput(g_pSettings->SaveDebugFiles, game.Result)) {
            const std::string debug = folder.DebugFile(game.Number);
            if (platform::Exists(debug)) platform::DeleteFile(debug);
        }
    }
    folder.RemoveIfEmpty();
}
