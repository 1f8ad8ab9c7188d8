#include "execution/GameJournal.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "base/CrashPoint.h"
#include "base/Format.h"
#include "base/TextUtil.h"
#include "execution/GameLauncher.h"
#include "gamefiles/GameEnd.h"
#include "gamefiles/GameFiles.h"
#include "gamefiles/PgnAppend.h"
#include "gamefiles/PgnText.h"
#include "io/Output.h"
#include "platform/Platform.h"
#include "settings/Settings.h"
#include "tourney/Tourney.h"

namespace {

const std::string kStars54(54, '*');
const std::string kStars79(79, '*');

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

SHook GameEndHook(const CGame& game) {
    return {"GameEnd",
            {
                {"GameEWhite", game.WhiteName},
                {"GameEBlack", game.BlackName},
                {"GameERound", std::to_string(game.Round)},
                {"GameESubRound", std::to_string(game.SubRound)},
                {"GameENumber", std::to_string(game.Number)},
                {"GameEWhiteNumber", std::to_string(game.White)},
                {"GameEBlackNumber", std::to_string(game.Black)},
                {"GameEResult", FormatResult(game.Result)},
                {"GameEStatus", FormatStatus(game.Status)},
            },
            nullptr};
}

// The record of game as it starts: which tourney and game it belongs to.
SGameRecord NewRecord(const CTourney& tourney, const CGame& game) {
    SGameRecord record;
    record.event = tourney.Name();
    record.tourneyPgn = tourney.PgnFilePath();
    record.number = game.Number;
    record.round = game.Round;
    record.subRound = game.SubRound;
    record.white = game.WhiteName;
    record.black = game.BlackName;
    return record;
}

// The record is of this game of this tourney.
bool RecordIsOf(const SGameRecord& record, const CTourney& tourney, const CGame& game) {
    return record.event == tourney.Name() && record.tourneyPgn == tourney.PgnFilePath() &&
           record.number == game.Number && record.round == game.Round &&
           record.subRound == game.SubRound && record.white == game.WhiteName &&
           record.black == game.BlackName;
}

// SaveDebugFiles: the debug output of a game with result is kept.
bool KeepDebugOutputOf(int32_t result) {
    const int32_t mode = g_pSettings->SaveDebugFiles;
    return mode == kDebugFilesAlways || (mode == kDebugFilesAuto && IsOpenResult(result));
}

// The base names of the files a save of ours replaces in the files
// directory: their temporary files are ours too.
bool IsOwnFileName(const std::string& name) {
    if (name == "tourney.ini" || name == "table.htm" || name == "report.htm" ||
        name == "emergency.ini") {
        return true;
    }
    if (name.size() < 2 || name[0] != 'g') return false;
    size_t k = 1;
    while (k < name.size() && name[k] >= '0' && name[k] <= '9') ++k;
    if (k == 1) return false;
    const std::string rest = name.substr(k);
    return rest == ".BAT" || rest == ".PGN" || rest == ".state" || rest == ".PGN.harvest";
}

}  // namespace

CGameJournal::CGameJournal(CTourney& tourney) : m_tourney(tourney) {}

bool CGameJournal::IsOwnTemporaryFile(const std::string& name) {
    return name.size() > 7 && IsTemporaryNameOf(name, name.substr(0, name.size() - 7)) &&
           IsOwnFileName(name.substr(0, name.size() - 7));
}

bool CGameJournal::RecordStart(const CGame& game, const std::string& handle,
                               const std::string& debugPath, bool ownDebugFile) {
    SGameRecord record = NewRecord(m_tourney, game);
    record.step = SGameRecord::kStarted;
    record.handle = handle;
    record.debugPath = debugPath;
    record.ownDebugFile = ownDebugFile;
    record.startedAt = platform::Now();
    const std::string path = GameRecordPath(m_tourney.FilesPath(), game.Number);
    if (WriteGameRecord(path, record)) {
        m_inPlay[game.Number] = {path, record.startedAt};
        return true;
    }
    g_pOutput->Printf("Can't write '%s', so game %u is not started.\n", path.c_str(), game.Number);
    return false;
}

bool CGameJournal::Harvest(const CGame& game, SGameRecord& record, const std::string& path,
                           int32_t& result, SGameEnd& end) {
    std::string text;
    if (!ReadWholeFile(game.PgnFile, text)) return false;
    result = ReadPgnResult(text);
    end = ReadGameEnd(text, result);
    const std::string pgn = m_tourney.PgnFilePath();
    // Where the game goes in the tourney's PGN file: where an earlier
    // harvest cut short by a crash recorded it, or its end now.
    int64_t offset = record.step == SGameRecord::kHarvesting ? record.pgnOffset : -1;
    if (offset < 0 && !ReadHarvestJournal(game.PgnFile, offset))
        offset = std::max<int64_t>(0, platform::FileSize(pgn));
    record.step = SGameRecord::kHarvesting;
    record.pgnOffset = offset;
    // Without the record (a full disk) the game is still harvested; only the
    // protection against a crash in the next moments is lost.
    WriteGameRecord(path, record);
    record.appended = AppendTo(pgn, offset, text, game);
    CrashPoint("appended");
    const std::string missedOpening = m_tourney.CheckOpeningPlayed(game.Number, text);
    g_pOutput->Print("\n" + kStars54 + "\n");
    g_pOutput->Printf("Game %u: %s - %s : %s", game.Number, game.WhiteName.c_str(),
                      game.BlackName.c_str(), ResultBoxText(result));
    if (!missedOpening.empty()) g_pOutput->Print("\n" + missedOpening);
    g_pOutput->Print("\n" + kStars54 + "\n> ");
    return true;
}

bool CGameJournal::AppendTo(const std::string& pgn, int64_t offset, const std::string& text,
                            const CGame& game) {
    if (AppendGameAt(pgn, offset, RewriteGameTags(text, m_tourney.TagsOf(game)))) return true;
    // The game would be in no PGN file at all: its own file is kept and
    // forgotten by the game, so that nothing deletes it later.
    g_pOutput->Print("Error copying pgn-file!\n");
    g_pOutput->Printf("The game stays in '%s'.\n", game.PgnFile.c_str());
    m_tourney.KeepGamePgn(game.Number);
    return false;
}

int32_t CGameJournal::FinishGame(uint32_t number, uint64_t generation, const std::string& why) {
    auto inPlay = m_inPlay.find(number);
    std::string path = GameRecordPath(m_tourney.FilesPath(), number);
    // How long the game took from its start to now; -1 when not known.
    int64_t seconds = -1;
    if (inPlay != m_inPlay.end()) {
        path = inPlay->second.path;
        if (inPlay->second.startedAt > 0)
            seconds = std::max<int64_t>(0, platform::Now() - inPlay->second.startedAt);
        m_inPlay.erase(inPlay);
    }
    const CGame* game = m_tourney.FindGame(number);
    // A game taken back meanwhile (Unspool, its status set, removed) is no
    // longer the runner's: nothing is recorded for it.
    if (generation != m_tourney.Generation() || game == nullptr ||
        game->Status == kStatusNothingDone) {
        if (generation == m_tourney.Generation()) m_tourney.GameLeftPlay(number);
        platform::DeleteFile(path);
        return 0;
    }
    SGameRecord record = NewRecord(m_tourney, *game);
    int32_t result = kResultUnknown;
    const bool readyByHand = game->IsReady();
    bool known = readyByHand;
    SGameEnd end;
    if (readyByHand) {
        result = game->Result;
    } else {
        known = Harvest(*game, record, path, result, end);
    }
    end.seconds = seconds;
    if (!why.empty() && (!known || IsOpenResult(result))) {
        // The queue refused the job or ended it: an unfinished game the GUI
        // recorded as it was stopped is no result either.
        g_pOutput->Print("\n" + kStars79 + "\n");
        g_pOutput->Printf(
            "Game %u: %s - %s was refused or ended by the cluster, and therefore set to "
            "UNKNOWN:\n",
            game->Number, game->WhiteName.c_str(), game->BlackName.c_str());
        g_pOutput->Print(why);
        g_pOutput->Print(kStars79 + "\n> ");
        result = kResultUnknown;
        end.kind = EGameEnd::kCluster;
        end.charged = EGameSide::kNone;
        end.text = why.substr(0, why.find('\n'));
    } else if (!known) {
        g_pOutput->Print("\n" + kStars79 + "\n");
        g_pOutput->Printf("Game %u: %s - %s result not found, and therefore set to UNKNOWN.\n",
                          game->Number, game->WhiteName.c_str(), game->BlackName.c_str());
        g_pOutput->Print(kStars79 + "\n> ");
        result = kResultUnknown;
        end.kind = EGameEnd::kGuiFailure;
    }
    // A result given by hand while the game was played stays as given.
    m_tourney.GameEnded(number, result, readyByHand ? nullptr : &end);
    AfterResult(number, std::move(record), path, true);
    return result;
}

void CGameJournal::AbandonGame(uint32_t number) {
    auto inPlay = m_inPlay.find(number);
    if (inPlay == m_inPlay.end()) return;
    platform::DeleteFile(inPlay->second.path);
    m_inPlay.erase(inPlay);
}

void CGameJournal::AfterResult(uint32_t number, SGameRecord record, const std::string& path,
                               bool gameEnd, const std::vector<SHook>* keep) {
    const CGame* game = m_tourney.FindGame(number);
    if (game == nullptr) return;
    std::vector<SHook> hooks;
    if (gameEnd) hooks.push_back(GameEndHook(*game));
    AppendRoundHooks(hooks);
    if (TourneyEndDue(true)) hooks.push_back({"TourneyEnd", {}, nullptr});
    // After the SPRT has taken the result: the report shows its decision.
    if (m_resultsListener) m_resultsListener();
    if (keep != nullptr) {
        // After a restart: the hooks that ran before it stay done.
        std::vector<SHook> left = *keep;
        std::vector<SHook> kept;
        for (SHook& hook : hooks) {
            auto same = std::find_if(left.begin(), left.end(),
                                     [&hook](const SHook& h) { return h.name == hook.name; });
            if (same == left.end()) continue;
            left.erase(same);
            kept.push_back(std::move(hook));
        }
        hooks = std::move(kept);
    }
    g_pOutput->HalveMainLog(g_pSettings->LogFileSize);
    record.step = SGameRecord::kHarvested;
    record.result = game->Result;
    record.hooks = hooks;
    WriteGameRecord(path, record);
    SOpenGame& open = m_open[path];
    open.record = record;
    open.number = number;
    open.generation = m_tourney.Generation();
    open.saved = false;
    open.hooksLeft = static_cast<int>(hooks.size());
    open.filesLeft = true;
    CrashPoint("harvested");
    SaveAfterResults();
    // Without AutoSave nothing keeps the game's files for a later harvest.
    if (!g_pSettings->AutoSave) TakeAwayGameFiles(path);
    QueueHooks(path);
}

void CGameJournal::AppendRoundHooks(std::vector<SHook>& hooks) {
    const SRoundEnd end = m_tourney.TakeRoundEnd();
    if (end.ended == 0) return;
    hooks.push_back({"RoundEnd", {{"RoundENumber", std::to_string(end.ended)}}, nullptr});
    if (end.tourneyFinished) {
        g_pSettings->AutoRun = false;
    } else if (end.begins != 0) {
        hooks.push_back({"RoundBegin", {{"RoundBNumber", std::to_string(end.begins)}}, nullptr});
    }
}

bool CGameJournal::TourneyEndDue(bool resultsCame) {
    const bool decided = m_tourney.DecideSprt();
    // The decision ends the tourney as its last round ends a Swiss one.
    if (decided) g_pSettings->AutoRun = false;
    if (g_pSettings->Aliases().Find("TourneyEnd") == nullptr) {
        // Nobody waits for it; the SPRT's decision is still taken and shown.
        if (decided) m_tourneyEndAfterGamesInPlay = false;
        return false;
    }
    if (decided) {
        // The games still being played finish and count: TourneyEnd (which
        // may quit) waits for the last of them.
        m_tourneyEndAfterGamesInPlay = !m_tourney.GamesInPlay().empty();
        return !m_tourneyEndAfterGamesInPlay;
    }
    if (m_tourneyEndAfterGamesInPlay) {
        if (!m_tourney.GamesInPlay().empty()) return false;
        m_tourneyEndAfterGamesInPlay = false;
        return true;
    }
    if (!resultsCame || m_tourney.Sprt().Decision() != ESprtDecision::kNone) return false;
    // Every game READY is the end even when some has no result (a crashed
    // engine, a game broken off): nothing plays those again by itself, and
    // an unattended run that waits for TourneyEnd would wait for ever. Only
    // a Swiss tourney goes on: with rounds left, or, with AutoRun on, to
    // play its open games again.
    const int32_t state = m_tourney.State();
    if (state != kStateComplete && state != kStateOpenResults) return false;
    if (m_tourney.Type() == kTypeSwiss && !m_tourney.AllRoundsFinished()) return false;
    return !(m_tourney.Type() == kTypeSwiss && state == kStateOpenResults && g_pSettings->AutoRun);
}

bool CGameJournal::SaveNewGames() {
    if (!g_pSettings->AutoSave || !m_tourney.HasUnsavedGames()) return true;
    SaveAfterResults();
    return !m_saveFailed;
}

void CGameJournal::SaveAfterResults() {
    if (!g_pSettings->AutoSave) return;
    if (m_tourney.AutoSave()) return;
    if (!m_saveFailed) PrintSaveFailure();
    m_saveFailed = true;
}

void CGameJournal::PrintSaveFailure() const {
    g_pOutput->Print("\n" + kStars79 + "\n");
    g_pOutput->Printf("The tourney could not be saved to '%s', so no further game starts.\n",
                      m_tourney.FileInUse().c_str());
    g_pOutput->Print("The games being played finish and are kept. Mend the cause (a full disk,\n");
    g_pOutput->Print("a missing folder, its permissions), then type Save and Run.\n");
    g_pOutput->Print(kStars79 + "\n> ");
}

void CGameJournal::QueueHooks(const std::string& path) {
    auto found = m_open.find(path);
    if (found == m_open.end()) return;
    const std::vector<SHook> hooks = found->second.record.hooks;
    const uint64_t generation = found->second.generation;
    m_hooksPending += static_cast<int>(hooks.size());
    for (const SHook& recorded : hooks) {
        SHook hook = recorded;
        const std::string name = hook.name;
        hook.done = [this, path, name, generation] { HookDone(path, name, generation); };
        QueueHook(hook);
    }
}

void CGameJournal::QueueHook(const SHook& hook) {
    if (m_hookSink) {
        m_hookSink(hook);
        return;
    }
    // Nobody runs the line: its variables are all there is of it.
    for (const SVariable& variable : hook.variables)
        g_pSettings->AddAlias(variable.name, variable.value);
    if (hook.done) hook.done();
}

void CGameJournal::HookDone(const std::string& path, const std::string& name, uint64_t generation) {
    CrashPoint("hook-ran");
    --m_hooksPending;
    auto found = m_open.find(path);
    if (found != m_open.end()) {
        SOpenGame& open = found->second;
        std::vector<SHook>& left = open.record.hooks;
        auto hook = std::find_if(left.begin(), left.end(),
                                 [&name](const SHook& h) { return h.name == name; });
        if (hook != left.end()) left.erase(hook);
        --open.hooksLeft;
        if (!SettleRecord(path)) WriteGameRecord(path, found->second.record);
    }
    // The next round is paired once RoundBegin has run, with AutoRun on.
    if (name == "RoundBegin") CrashPoint("round-begun");
    if (name == "RoundBegin" && generation == m_tourney.Generation() && g_pSettings->AutoRun &&
        m_tourney.PairRoundAutomatically()) {
        SaveAfterResults();
    }
}

bool CGameJournal::SettleRecord(const std::string& path) {
    auto found = m_open.find(path);
    if (found == m_open.end()) return true;
    SOpenGame& open = found->second;
    // Without AutoSave the tourney file is not kept with the games: the
    // record cannot wait for it.
    if (!open.saved && g_pSettings->AutoSave) return false;
    if (open.filesLeft) TakeAwayGameFiles(path);
    if (open.hooksLeft > 0) return false;
    platform::DeleteFile(path);
    m_open.erase(found);
    return true;
}

void CGameJournal::TakeAwayGameFiles(const std::string& path) {
    auto found = m_open.find(path);
    if (found == m_open.end() || !found->second.filesLeft) return;
    found->second.filesLeft = false;
    const uint32_t number = found->second.number;
    if (found->second.generation != m_tourney.Generation()) return;
    const CGame* game = m_tourney.FindGame(number);
    if (game == nullptr || !game->IsReady()) return;
    // The journal of an older harvest goes with the game's files.
    const std::string journal = HarvestJournalPath(game->PgnFile);
    m_tourney.DeleteGameFiles(number);
    if (platform::Exists(journal)) platform::DeleteFile(journal);
}

void CGameJournal::TourneySaved() {
    m_saveFailed = false;
    // Every game harvested so far is in the file now.
    std::vector<std::string> paths;
    for (auto& [path, open] : m_open) {
        open.saved = true;
        paths.push_back(path);
    }
    for (const std::string& path : paths) SettleRecord(path);
}

size_t CGameJournal::GetAllResults() {
    size_t harvested = 0;
    for (size_t k = 0; k < m_tourney.Games().size(); ++k) {
        const CGame& game = m_tourney.Games()[k];
        if (game.Status != kStatusSpooled || m_tourney.IsInPlay(game.Number) ||
            !platform::CanOpenForReading(game.PgnFile)) {
            continue;
        }
        const uint32_t number = game.Number;
        const std::string path = GameRecordPath(m_tourney.FilesPath(), number);
        if (m_open.count(path) != 0) continue;
        SGameRecord record = NewRecord(m_tourney, game);
        // A harvest of it cut short says where the game goes.
        SGameRecord earlier;
        if (ReadGameRecord(path, earlier) && RecordIsOf(earlier, m_tourney, game) &&
            earlier.step == SGameRecord::kHarvesting) {
            record.pgnOffset = earlier.pgnOffset;
            record.step = SGameRecord::kHarvesting;
        }
        int32_t result = 0;
        SGameEnd end;
        if (!Harvest(game, record, path, result, end)) continue;
        m_tourney.GameEnded(number, result, &end);
        DropOwnDebugFile(number, result);
        AfterResult(number, std::move(record), path, true);
        ++harvested;
    }
    // Results set by hand count for the SPRT too.
    if (harvested == 0 && TourneyEndDue(false)) QueueHook({"TourneyEnd", {}, nullptr});
    return harvested;
}

void CGameJournal::DropOwnDebugFile(uint32_t number, int32_t result) {
    const std::string own = DebugCopyPath(FilesDirectory(m_tourney.FilesPath()), number);
    if (!KeepDebugOutputOf(result) && platform::Exists(own)) platform::DeleteFile(own);
}

void CGameJournal::Housekeep() {
    g_pOutput->HalveMainLog(g_pSettings->LogFileSize);
    std::vector<SHook> hooks;
    AppendRoundHooks(hooks);
    SaveAfterResults();
    const uint64_t generation = m_tourney.Generation();
    for (SHook& hook : hooks) {
        const std::string name = hook.name;
        ++m_hooksPending;
        hook.done = [this, name, generation] { HookDone(std::string(), name, generation); };
        QueueHook(hook);
    }
}

std::vector<SAdoptedGame> CGameJournal::Recover(CGameLauncher& launcher) {
    std::vector<SAdoptedGame> adopted;
    m_inPlay.clear();
    m_tourneyEndAfterGamesInPlay = false;
    const std::string prefix = GameFilePrefix(m_tourney.FilesPath());
    const size_t slash = prefix.find_last_of("/\\");
    const std::string directory = slash == std::string::npos ? "." : prefix.substr(0, slash + 1);
    const std::string stem = slash == std::string::npos ? prefix : prefix.substr(slash + 1);
    std::vector<std::string> names;
    platform::ListDirectory(directory, names);
    std::vector<uint32_t> numbers;
    for (const std::string& name : names) {
        const std::string tail = ".state";
        if (name.size() <= stem.size() + 1 + tail.size() ||
            name.compare(0, stem.size(), stem) != 0 || name[stem.size()] != 'g' ||
            name.compare(name.size() - tail.size(), tail.size(), tail) != 0)
            continue;
        const std::string digits =
            name.substr(stem.size() + 1, name.size() - stem.size() - 1 - tail.size());
        if (digits.empty() || digits.size() > 9 ||
            digits.find_first_not_of("0123456789") != std::string::npos)
            continue;
        numbers.push_back(static_cast<uint32_t>(std::stoul(digits)));
    }
    std::sort(numbers.begin(), numbers.end());
    // The SPRT decided while these games were in play: TourneyEnd comes
    // with the last of them.
    bool started = false;
    std::vector<std::pair<std::string, SGameRecord>> records;
    for (uint32_t number : numbers) {
        const std::string path = GameRecordPath(m_tourney.FilesPath(), number);
        SGameRecord record;
        const CGame* game = m_tourney.FindGame(number);
        // A record of another tourney, or one this run still keeps for its
        // hooks, is left alone.
        if (m_open.count(path) != 0 || !ReadGameRecord(path, record) || game == nullptr ||
            !RecordIsOf(record, m_tourney, *game)) {
            continue;
        }
        started = started || record.step == SGameRecord::kStarted;
        records.emplace_back(path, std::move(record));
    }
    if (started && m_tourney.Sprt().Decision() != ESprtDecision::kNone)
        m_tourneyEndAfterGamesInPlay = true;
    for (auto& [path, record] : records) RecoverRecord(path, record, launcher, adopted);
    RemoveLeftovers();
    return adopted;
}

void CGameJournal::RecoverRecord(const std::string& path, SGameRecord& record,
                                 CGameLauncher& launcher, std::vector<SAdoptedGame>& adopted) {
    const uint32_t number = record.number;
    // AutoRun spools and starts games without a save: the file may not
    // know the game was spooled at all.
    m_tourney.TakeSpooledFiles(number);
    const CGame* game = m_tourney.FindGame(number);
    if (game->IsReady()) {
        // The tourney file holds the game: only hooks may be left to run.
        if (record.step != SGameRecord::kHarvested || record.hooks.empty()) {
            platform::DeleteFile(path);
            return;
        }
        SOpenGame& open = m_open[path];
        open.record = record;
        open.number = number;
        open.generation = m_tourney.Generation();
        open.saved = true;
        open.hooksLeft = static_cast<int>(record.hooks.size());
        open.filesLeft = true;
        QueueHooks(path);
        SettleRecord(path);
        return;
    }
    if (record.step == SGameRecord::kHarvested) {
        g_pOutput->Printf("Game %u was harvested before Zorvane stopped: its result is taken.\n",
                          number);
        // A copy into the tourney's PGN file that failed is tried again.
        std::string text;
        const bool read = ReadWholeFile(game->PgnFile, text);
        if (!record.appended && read)
            record.appended = AppendTo(m_tourney.PgnFilePath(), record.pgnOffset, text, *game);
        // How it ended is read again from its file, which stays until a
        // save holds the game.
        const SGameEnd end = ReadGameEnd(read ? text : std::string(), record.result);
        const std::vector<SHook> keep = record.hooks;
        m_tourney.GameEnded(number, record.result, &end);
        AfterResult(number, record, path, true, &keep);
        return;
    }
    if (record.step == SGameRecord::kStarted) {
        std::unique_ptr<CGameProcess> process = launcher.Adopt(record.handle);
        if (process != nullptr) {
            g_pOutput->Printf("Game %u is still being played: its end is awaited.\n", number);
            m_tourney.GameStarted(number);
            m_inPlay[number] = {path, record.startedAt};
            adopted.push_back({number, std::move(process), record.debugPath, record.ownDebugFile,
                               record.startedAt});
            return;
        }
    }
    std::string text;
    if (!ReadWholeFile(game->PgnFile, text) || ReadPgnResult(text) == kResultUnknown) {
        g_pOutput->Printf("Game %u had not finished: it will be played again.\n", number);
        for (const std::string& file :
             {game->PgnFile, record.ownDebugFile ? record.debugPath : std::string(), path}) {
            if (!file.empty() && platform::Exists(file)) platform::DeleteFile(file);
        }
        return;
    }
    g_pOutput->Printf("Game %u was finished while Zorvane was down: harvested.\n", number);
    int32_t result = 0;
    SGameEnd end;
    if (!Harvest(*game, record, path, result, end)) return;
    m_tourney.GameEnded(number, result, &end);
    if (record.ownDebugFile && !KeepDebugOutputOf(result) && platform::Exists(record.debugPath))
        platform::DeleteFile(record.debugPath);
    AfterResult(number, record, path, true);
}

void CGameJournal::RemoveLeftovers() {
    const std::string prefix = GameFilePrefix(m_tourney.FilesPath());
    const size_t slash = prefix.find_last_of("/\\");
    const std::string directory = slash == std::string::npos ? "." : prefix.substr(0, slash + 1);
    // The temporary files of saves cut short: of the game files and the
    // table in the files directory, of the tourney file beside it.
    const std::string tourneyFile = m_tourney.FileInUse();
    const size_t fileSlash = tourneyFile.find_last_of("/\\");
    const std::string fileDirectory =
        fileSlash == std::string::npos ? "." : tourneyFile.substr(0, fileSlash + 1);
    const std::string fileName =
        fileSlash == std::string::npos ? tourneyFile : tourneyFile.substr(fileSlash + 1);
    for (const std::string& place : {directory, fileDirectory}) {
        std::vector<std::string> names;
        if (!platform::ListDirectory(place, names)) continue;
        for (const std::string& name : names) {
            if (IsOwnTemporaryFile(name) || IsTemporaryNameOf(name, fileName))
                platform::DeleteFile(place == "." ? name : place + name);
        }
    }
    // The files of games the tourney holds READY.
    const std::string debugDirectory = FilesDirectory(m_tourney.FilesPath());
    for (const CGame& game : m_tourney.Games()) {
        if (!game.IsReady()) continue;
        const std::string record = GameRecordPath(m_tourney.FilesPath(), game.Number);
        if (m_open.count(record) == 0 && platform::Exists(record)) {
            SGameRecord read;
            if (ReadGameRecord(record, read) && RecordIsOf(read, m_tourney, game))
                platform::DeleteFile(record);
        }
        if ((!game.BatFile.empty() || !game.PgnFile.empty()) && m_open.count(record) == 0) {
            const std::string journal =
                game.PgnFile.empty() ? std::string() : HarvestJournalPath(game.PgnFile);
            m_tourney.DeleteGameFiles(game.Number);
            if (!journal.empty() && platform::Exists(journal)) platform::DeleteFile(journal);
        }
        const std::string debug = DebugCopyPath(debugDirectory, game.Number);
        if (!KeepDebugOutputOf(game.Result) && platform::Exists(debug)) platform::DeleteFile(debug);
    }
}
