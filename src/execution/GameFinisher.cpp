/*
 * Turns games that have left play into results of the tourney: a game's PGN is harvested, the
 * tourney takes the result, and the follow-up work runs from one place, Act. Live games arrive
 * through FinishGame, finished files found on request through GetAllResults, and games from before
 * a restart through Recover. Act pairs the next round, writes the journal record, saves the
 * tourney and then posts the hooks, in that order, so that a restart can pick up from the record
 * what was not completed. A failed save is remembered until a later save succeeds.
 */
#include "execution/GameFinisher.h"

#include <algorithm>

#include "base/CrashPoint.h"
#include "base/Format.h"
#include "base/TextUtil.h"
#include "base/TourneySaver.h"
#include "execution/GameJournal.h"
#include "execution/GameLauncher.h"
#include "gamefiles/GameHarvest.h"
#include "gamefiles/PgnAppend.h"
#include "gamefiles/RunPgn.h"
#include "io/Output.h"
#include "platform/Platform.h"
#include "settings/Settings.h"
#include "tourney/Tourney.h"

namespace {

// The short row frames result boxes, the long one notices of trouble.
const std::string kStars54(54, '*');
const std::string kStars79(79, '*');

// A result that is none of the four decided ones, such as kResultUnknown, shows as "*".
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

// The debug output of a game with result stays, as SaveDebugFiles says.
bool KeepsDebugOutput(int32_t result) {
    return CGameFolder::KeepsDebugOutput(g_pSettings->SaveDebugFiles, result);
}

// The hook's order is not set here; Act gives a number to those whose order is 0.
SHook Hook(const std::string& name, std::vector<SVariable> variables) {
    SHook hook;
    hook.name = name;
    hook.variables = std::move(variables);
    return hook;
}

// An empty path or a missing file is no error, so callers may pass paths that were never filled
// in.
void DeleteIfThere(const std::string& path) {
    if (!path.empty() && platform::Exists(path)) platform::DeleteFile(path);
}

}  // namespace

// Both arguments are kept by reference and must outlive the finisher. The saver, the hook sink,
// the round pairing and the results listener are optional: the code tests each before using it.
CGameFinisher::CGameFinisher(CTourney& tourney, CGameJournal& journal)
    : m_tourney(tourney), m_journal(journal) {}

// Fills in what identifies the game and its tourney, while step, handle, start time and run data
// are left to the caller. If the full path of the tourney file can't be had, the name in use is
// recorded as it stands; without a saver the field stays untouched.
SGameRecord CGameFinisher::NewRecord(const CGame& game) const {
    SGameRecord record;
    record.identity = m_tourney.Identity();
    record.event = m_tourney.Name();
    record.tourneyPgn = m_tourney.PgnFilePath();
    if (m_saver != nullptr && !platform::FullPath(m_saver->FileInUse(), record.tourneyFile))
        record.tourneyFile = m_saver->FileInUse();
    record.number = game.Number;
    record.round = game.Round;
    record.subRound = game.SubRound;
    record.white = game.WhiteName;
    record.black = game.BlackName;
    return record;
}

// Must succeed before the game is started: the record holds the handle by which Recover finds the
// game's process again after a restart. On false the caller must not start the game. The run is
// null for a game that is not part of a GUI run.
bool CGameFinisher::RecordStart(const CGame& game, const std::string& handle,
                                const std::string& debugPath, bool ownDebugFile,
                                const SRunPlace* run) {
    SGameRecord record = NewRecord(game);
    if (run != nullptr) {
        record.runFirst = run->first;
        record.runPlace = run->place;
        record.runLength = run->length;
        record.runPgn = run->pgn;
    }
    record.step = SGameRecord::kStarted;
    record.handle = handle;
    record.debugPath = debugPath;
    record.ownDebugFile = ownDebugFile;
    record.startedAt = platform::Now();
    const CGameFolder folder = m_tourney.GameFolder();
    if (m_journal.RecordStart(folder, record)) return true;
    g_pOutput->Printf("Can't write '%s', so game %u is not started.\n",
                      folder.RecordFile(game.Number).c_str(), game.Number);
    return false;
}

void CGameFinisher::PrintResultBox(uint32_t number, const std::string& white,
                                   const std::string& black, int32_t result,
                                   const std::string& missedOpening) const {
    // Printed whole: the console may print between two boxes.
    g_pOutput->Print("\n" + kStars54 + "\n" +
                     FormatText("Game %u: %s - %s : %s", number, white.c_str(), black.c_str(),
                                ResultBoxText(result)) +
                     (missedOpening.empty() ? std::string() : "\n" + missedOpening) + "\n" +
                     kStars54 + "\n> ");
}

// The record's own path decides, so that a game's files are looked for beside its record.
CGameFolder CGameFinisher::FolderOf(const std::string& recordPath) const {
    const CGameFolder legacy = CGameFolder::Legacy(m_tourney.FilesPath());
    return legacy.Holds(recordPath) ? legacy : m_tourney.GameFolder();
}

// Called when a game's process has ended, with a non-empty why if the cluster refused or ended it.
// The game leaves the journal's list first; if it was not listed, the usual record path is used
// and the start time stays 0, meaning unknown. The why text has to end with a line end, because a
// row of stars is put directly behind it.
SFinishedGame CGameFinisher::FinishGame(uint32_t number, const std::string& why) {
    SFinishedGame finished;
    std::string path;
    int64_t startedAt = 0;
    if (!m_journal.TakeInPlay(number, path, startedAt))
        path = m_tourney.GameFolder().RecordFile(number);
    // A game adopted after a restart may have its files where tourneys
    // kept them before they had identities.
    const CGameFolder folder = FolderOf(path);
    const CGame* game = m_tourney.FindGame(number);
    // The result counts only while the tourney still waits for it: the game exists, has no result
    // yet, is in play and was not taken back.
    const bool ours = game != nullptr && !game->IsReady() && m_tourney.IsInPlay(number) &&
                      !m_tourney.IsTakenBack(number);
    if (!ours) {
        // Taken back (Unspool): what its GUI played goes with its files.
        SEndedGame ended;
        ended.number = number;
        m_tourney.EndGame(ended, g_pSettings->AutoRun);
        // Files are found by game number, so those of a game that is spooled again must stay:
        // deleting them would hit the new spooling.
        if (game == nullptr || game->Status != kStatusSpooled)
            folder.DeleteGameFiles(number, true, true);
        DeleteIfThere(path);
        folder.RemoveIfEmpty();
        finished.keepDebugOutput = g_pSettings->SaveDebugFiles == kDebugFilesAlways;
        return finished;
    }
    // The names are copied because they are printed after EndGame has changed the tourney; the
    // game pointer is not used from that call on.
    const std::string white = game->WhiteName;
    const std::string black = game->BlackName;
    SHarvestJob job{game->PgnFile, m_tourney.PgnFilePath(), m_tourney.TagsOf(*game), path,
                    NewRecord(*game)};
    job.record.startedAt = startedAt;
    const SHarvested harvested = HarvestGame(job);
    SEndedGame ended;
    ended.number = number;
    ended.result = harvested.result;
    ended.end = harvested.end;
    // How long the game took from its start to now; -1 when not known.
    ended.end.seconds = startedAt > 0 ? std::max<int64_t>(0, platform::Now() - startedAt) : -1;
    // Points into harvested, which lives until this method returns.
    ended.pgnText = harvested.found ? &harvested.text : nullptr;
    std::string box;
    // A decided result in the game's file outweighs why: the game then counts like one that ended
    // normally.
    if (!why.empty() && (!harvested.found || IsOpenResult(harvested.result))) {
        // The queue refused the job or ended it: an unfinished game the GUI
        // recorded as it was stopped is no result either.
        box = "\n" + kStars79 + "\n" +
              FormatText(
                  "Game %u: %s - %s was refused or ended by the cluster, and therefore "
                  "set to UNKNOWN:\n",
                  number, white.c_str(), black.c_str()) +
              why + kStars79 + "\n> ";
        ended.result = kResultUnknown;
        ended.end.kind = EGameEnd::kCluster;
        ended.end.charged = EGameSide::kNone;
        // Only the first line of why goes into the stored reason; without a line end find gives
        // npos and substr takes the whole text.
        ended.end.text = why.substr(0, why.find('\n'));
    } else if (!harvested.found) {
        box = "\n" + kStars79 + "\n" +
              FormatText("Game %u: %s - %s result not found, and therefore set to UNKNOWN.\n",
                         number, white.c_str(), black.c_str()) +
              kStars79 + "\n> ";
        ended.result = kResultUnknown;
        ended.end.kind = EGameEnd::kGuiFailure;
    }
    const SAfterGame after = m_tourney.EndGame(ended, g_pSettings->AutoRun);
    // A game that was found but left open under why gets two boxes: this one with "*", then the
    // one that says it was set to UNKNOWN.
    if (harvested.found)
        PrintResultBox(number, white, black, harvested.result, after.missedOpening);
    if (!box.empty()) g_pOutput->Print(box);
    g_pOutput->Print(after.notices);
    // When no game was found there is nothing to copy into the tourney's PGN file, so the copy is
    // passed as done and is not marked for another try.
    Act(after, number, folder, path, job.record, harvested.appended || !harvested.found);
    finished.taken = true;
    finished.result = ended.result;
    // A missed opening counts like an unknown result when it is decided whether the debug output
    // stays, whatever the score was.
    finished.keepDebugOutput =
        KeepsDebugOutput(after.missedOpening.empty() ? ended.result : kResultUnknown);
    return finished;
}

// Puts a game the cluster cut short back to be played, without a result, hooks or a save. It
// returns false, with nothing changed, under the same conditions in which FinishGame would not
// take a result. As there, why has to end with a line end.
bool CGameFinisher::ReplayGame(uint32_t number, const std::string& why,
                               const std::string& debugPath, bool ownDebugFile) {
    const CGame* game = m_tourney.FindGame(number);
    if (game == nullptr || game->IsReady() || !m_tourney.IsInPlay(number) ||
        m_tourney.IsTakenBack(number)) {
        return false;
    }
    std::string path;
    int64_t startedAt = 0;
    if (!m_journal.TakeInPlay(number, path, startedAt))
        path = m_tourney.GameFolder().RecordFile(number);
    g_pOutput->Print("\n" + kStars79 + "\n" +
                     FormatText("Game %u: %s - %s was ended by the cluster before its end, and "
                                "will be played again:\n",
                                number, game->WhiteName.c_str(), game->BlackName.c_str()) +
                     why + kStars79 + "\n> ");
    // A partial PGN must not stay: GetAllResults harvests a spooled game that is out of play and
    // whose PGN can be opened.
    DeleteIfThere(game->PgnFile);
    if (ownDebugFile) DeleteIfThere(debugPath);
    DeleteIfThere(path);
    m_tourney.GameLeftPlay(number);
    return true;
}

// Takes a game out of play without reading a result. The record is deleted only if the journal had
// the game listed; its PGN and debug file are not touched.
void CGameFinisher::AbandonGame(uint32_t number) {
    std::string path;
    int64_t startedAt = 0;
    m_tourney.GameLeftPlay(number);
    if (m_journal.TakeInPlay(number, path, startedAt)) DeleteIfThere(path);
}

// The common end of each path that settles results. An empty path means that no single game ended,
// as from Housekeep: then there is no GameEnd hook, no record and no call of the listener, and
// number is not used. A non-null kept replaces the hooks built here, though the next round may
// still be paired.
void CGameFinisher::Act(const SAfterGame& after, uint32_t number, const CGameFolder& folder,
                        const std::string& path, SGameRecord record, bool appended,
                        const std::vector<SHook>* kept) {
    std::vector<SHook> hooks;
    if (!path.empty()) hooks.push_back(GameEndHook(number));
    // Comes before the pairing below, which tests AutoRun: a finished run must not pair another
    // round.
    if (after.autoRunDone) g_pSettings->AutoRun = false;
    // The next round is paired at once, so that its games start while the
    // hooks of the round's end run, and RoundBegin sees its pairings.
    if (after.roundBegins != 0 && g_pSettings->AutoRun && m_pairRound && m_pairRound())
        CrashPoint("round-begun");
    if (after.roundEnded != 0)
        hooks.push_back(Hook("RoundEnd", {{"RoundENumber", std::to_string(after.roundEnded)}}));
    if (after.roundBegins != 0)
        hooks.push_back(Hook("RoundBegin", {{"RoundBNumber", std::to_string(after.roundBegins)}}));
    // Nobody waits for TourneyEnd unless it is defined: an alias of that
    // name is no hook of its own.
    if (after.ended && g_pSettings->Aliases().Find("TourneyEnd") != nullptr)
        hooks.push_back(Hook("TourneyEnd", {}));
    // After a restart the hooks that ran before it stay done.
    if (kept != nullptr) hooks = *kept;
    // Hooks from an earlier record keep their number, so one with order 7 stays 7; those with 0
    // take the next free one. Recover sorts by these numbers.
    for (SHook& hook : hooks) {
        if (hook.order == 0) hook.order = m_journal.NextHookOrder();
    }
    // After the SPRT has taken the game's result: the report shows its
    // decision.
    if (!path.empty() && m_resultsListener) m_resultsListener();
    g_pOutput->HalveMainLog(g_pSettings->LogFileSize);
    // Written before the save: if the program stops between the two, the tourney file lacks the
    // result, but RecoverRecord finds it here together with the hooks still to run.
    if (!path.empty()) {
        record.result = after.result;
        record.hooks = hooks;
        m_journal.RecordHarvested(folder, path, record, !appended);
        CrashPoint("harvested");
    }
    SaveAfterResults();
    // Without AutoSave nothing keeps the game's files for a later harvest.
    if (!path.empty() && !g_pSettings->AutoSave) m_journal.SettleUnsaved(path);
    // Posting comes last because a hook may count as run at once, and HookRan then needs the
    // record that lists it.
    Post(hooks, path);
}

// Must be called after the tourney has taken the result, as it reads the result and status from
// the game itself. The number has to name an existing game.
SHook CGameFinisher::GameEndHook(uint32_t number) const {
    const CGame& game = *m_tourney.FindGame(number);
    return Hook("GameEnd", {
                               {"GameEWhite", game.WhiteName},
                               {"GameEBlack", game.BlackName},
                               {"GameERound", std::to_string(game.Round)},
                               {"GameESubRound", std::to_string(game.SubRound)},
                               {"GameENumber", std::to_string(game.Number)},
                               {"GameEWhiteNumber", std::to_string(game.White)},
                               {"GameEBlackNumber", std::to_string(game.Black)},
                               {"GameEResult", FormatResult(game.Result)},
                               {"GameEStatus", FormatStatus(game.Status)},
                           });
}

// With a path, each hook gets a callback that tells the journal it has run. The callback holds
// this finisher, which must therefore outlive the queued hooks. While Recover works, hooks are
// held back instead of being posted.
void CGameFinisher::Post(const std::vector<SHook>& hooks, const std::string& path) {
    for (SHook hook : hooks) {
        if (!path.empty()) {
            const uint64_t order = hook.order;
            hook.done = [this, path, order] { m_journal.HookRan(path, order); };
        }
        if (m_holdHooks) {
            m_heldHooks.push_back(std::move(hook));
        } else {
            PostOne(std::move(hook));
        }
    }
}

// Without a sink the variables are set as aliases and the hook is reported done at once, so that
// the journal does not keep it waiting for a line that will not run.
void CGameFinisher::PostOne(SHook hook) {
    if (m_hookSink) {
        m_hookSink(hook);
        return;
    }
    // Nobody runs the line: its variables are all there is of it.
    for (const SVariable& variable : hook.variables)
        g_pSettings->AddAlias(variable.name, variable.value);
    if (hook.done) hook.done();
}

// True means there is something more to play. A Swiss tourney first tries to pair a further round;
// if that yields nothing, or for other types, Replay decides.
bool CGameFinisher::PlayOn() {
    if (m_tourney.Type() == kTypeSwiss && m_pairRound && m_pairRound()) return true;
    return m_tourney.Replay();
}

// False means that no new game should start, because its tourney state could not be saved. With
// AutoSave off, nothing unsaved or no saver, the answer is true without a save.
bool CGameFinisher::SaveNewGames() {
    if (!g_pSettings->AutoSave || !m_tourney.HasUnsavedGames()) return true;
    SaveAfterResults();
    return !SaveFailed();
}

// The notice appears at the first failure of a series; further failures before a successful save
// stay quiet. The number of saves is noted on failure: if it was 5 and the user's Save makes it 6,
// SaveFailed turns false without a flag being reset.
void CGameFinisher::SaveAfterResults() {
    if (!g_pSettings->AutoSave || m_saver == nullptr) return;
    if (m_saver->AutoSave()) return;
    if (!SaveFailed()) {
        PrintSaveFailure();
        m_failureShown = true;
    }
    m_saveFailed = true;
    m_failedAtSaves = m_saver->Saves();
}

bool CGameFinisher::SaveFailed() const {
    // Any save that succeeded since (Save typed by the user) lets play go on.
    return m_saveFailed && m_saver != nullptr && m_saver->Saves() == m_failedAtSaves;
}

// Stays quiet if the failure has been shown before, here or by SaveAfterResults, unless again asks
// for a repeat.
void CGameFinisher::ShowSaveFailure(bool again) {
    if (m_failureShown && !again) return;
    PrintSaveFailure();
    m_failureShown = true;
}

void CGameFinisher::PrintSaveFailure() const {
    g_pOutput->Print(
        "\n" + kStars79 + "\n" +
        FormatText("The tourney could not be saved to '%s', so no further game starts.\n",
                   m_saver != nullptr ? m_saver->FileInUse().c_str() : "") +
        "The games being played finish and are kept. Mend the cause (a full disk,\n"
        "a missing folder, its permissions), then type Save and Run.\n" +
        kStars79 + "\n> ");
}

// Settles one game of a GUI run that was recorded as started. True means that its end is awaited
// and the caller is done with it; false sends the caller on to the game's own PGN, which is
// harvested if it has a result and otherwise leads to the game being played again.
bool CGameFinisher::RecoverRunGame(const CGameFolder& folder, SGameRecord& record,
                                   CGameLauncher& launcher, std::vector<SAdoptedGame>& adopted) {
    const uint32_t number = record.number;
    const CGame* game = m_tourney.FindGame(number);
    // A game the run's GUI wrote whole is taken from the run's file into
    // its own (unless the runner had done so already) and harvested.
    std::string own;
    if (!ReadGamePgn(game->PgnFile, own) || ReadPgnResult(own) == kResultUnknown) {
        std::string text;
        if (ReadGamePgn(record.runPgn, text)) {
            for (const SRunPgnGame& found : SplitRunPgn(text)) {
                if (found.complete && found.place == record.runPlace)
                    platform::ReplaceTextFile(game->PgnFile, found.text);
            }
        }
    }
    if (ReadGamePgn(game->PgnFile, own) && ReadPgnResult(own) != kResultUnknown) return false;
    // The run's GUI is found once for all its games.
    auto run = std::find_if(adopted.begin(), adopted.end(), [&](const SAdoptedGame& found) {
        // An entry with an empty run vector is a single game; entries of runs are told apart by
        // their PGN path.
        return !found.run.empty() && found.runPgn == record.runPgn;
    });
    // Adoption is tried once per run: a run whose process is gone is put into m_deadRuns, so its
    // other games do not ask for the same handle again.
    if (run == adopted.end() && m_deadRuns.count(record.runPgn) == 0) {
        std::unique_ptr<CGameProcess> process = launcher.Adopt(record.handle);
        if (process == nullptr) {
            m_deadRuns.insert(record.runPgn);
        } else {
            SAdoptedGame found;
            found.process = std::move(process);
            found.debugPath = record.debugPath;
            found.ownDebugFile = true;
            found.startedAt = record.startedAt;
            // One slot per game of the run, with 0 for a game that is not awaited. Places count
            // from 1: in a run of 4, the game at place 3 goes into slot 2, and a slot still 0 at
            // the end had its game settled already.
            found.run.assign(record.runLength, 0);
            found.runPgn = record.runPgn;
            found.runBatch = folder.RunBatchFile(record.runFirst, record.runLength);
            adopted.push_back(std::move(found));
            // The iterator is taken anew because push_back may have moved the vector's elements.
            run = adopted.end() - 1;
        }
    }
    if (run == adopted.end()) return false;
    g_pOutput->Printf("Game %u is still being played: its end is awaited.\n", number);
    m_tourney.GameStarted(number);
    m_journal.NoteInPlay(number, folder.RecordFile(number), record.startedAt);
    run->run[record.runPlace - 1] = number;
    // The entry goes by the first of its games that is still awaited.
    if (run->number == 0) run->number = number;
    return true;
}

// Harvests a game that no process is watched for, found by GetAllResults or after a restart. The
// record passed in may carry the offset of a harvest cut short. Returns false if the file gives no
// game or the tourney does not take the result; then there is no box, hook or journal entry from
// here.
bool CGameFinisher::HarvestFinished(uint32_t number, const CGameFolder& folder,
                                    SGameRecord record) {
    const CGame* game = m_tourney.FindGame(number);
    if (game == nullptr) return false;
    const std::string path = folder.RecordFile(number);
    const std::string white = game->WhiteName;
    const std::string black = game->BlackName;
    SHarvestJob job{game->PgnFile, m_tourney.PgnFilePath(), m_tourney.TagsOf(*game), path,
                    std::move(record)};
    const SHarvested harvested = HarvestGame(job);
    if (!harvested.found) return false;
    SEndedGame ended;
    ended.number = number;
    ended.played = false;
    ended.result = harvested.result;
    ended.end = harvested.end;
    ended.pgnText = &harvested.text;
    const SAfterGame after = m_tourney.EndGame(ended, g_pSettings->AutoRun);
    if (!after.taken) return false;
    PrintResultBox(number, white, black, harvested.result, after.missedOpening);
    g_pOutput->Print(after.notices);
    // Records made by GetAllResults name no debug file, so the usual one for the game's number is
    // taken.
    const std::string debug = job.record.ownDebugFile && !job.record.debugPath.empty()
                                  ? job.record.debugPath
                                  : folder.DebugFile(number);
    if (!KeepsDebugOutput(after.missedOpening.empty() ? harvested.result : kResultUnknown))
        DeleteIfThere(debug);
    Act(after, number, folder, path, job.record, harvested.appended);
    return true;
}

// Looks for spooled games that are not in play but have a readable PGN, and returns how many were
// harvested. If there were none, results entered by hand are settled instead, and Act runs only if
// that ended the tourney.
size_t CGameFinisher::GetAllResults() {
    size_t harvested = 0;
    const CGameFolder folder = m_tourney.GameFolder();
    const CGameFolder legacy = CGameFolder::Legacy(m_tourney.FilesPath());
    // By index: a round paired on the way adds games.
    for (size_t k = 0; k < m_tourney.Games().size(); ++k) {
        const CGame& game = m_tourney.Games()[k];
        if (game.Status != kStatusSpooled || m_tourney.IsInPlay(game.Number) ||
            !platform::CanOpenForReading(game.PgnFile)) {
            continue;
        }
        // A game of a tourney file of before identities has its files in
        // FilesPath itself.
        const CGameFolder& place = legacy.Holds(game.PgnFile) ? legacy : folder;
        const std::string path = place.RecordFile(game.Number);
        SGameRecord record = NewRecord(game);
        // A harvest of it cut short says where the game goes; a record this
        // run keeps for its hooks is of a harvest done.
        SGameRecord earlier;
        // The record must belong to this tourney before its step is believed. For one in step
        // kHarvesting the offset is carried over, so that the harvest continues at the place
        // already chosen in the tourney's PGN file.
        if (ReadGameRecord(path, earlier) && CGameJournal::RecordIsOf(earlier, m_tourney)) {
            if (earlier.step == SGameRecord::kHarvested) continue;
            if (earlier.step == SGameRecord::kHarvesting) {
                record.pgnOffset = earlier.pgnOffset;
                record.step = SGameRecord::kHarvesting;
            }
        }
        if (HarvestFinished(game.Number, place, std::move(record))) ++harvested;
    }
    if (harvested == 0) {
        // Results given by hand count for the SPRT too.
        const SAfterGame after = m_tourney.SettleResults(g_pSettings->AutoRun, false);
        g_pOutput->Print(after.notices);
        if (after.ended) Act(after, 0, folder, std::string(), SGameRecord(), true);
    }
    return harvested;
}

// Settles the results without harvesting a game. Unlike in GetAllResults, Act follows in either
// case, so a due round is paired and the tourney saved even if nothing has ended.
void CGameFinisher::Housekeep() {
    g_pOutput->HalveMainLog(g_pSettings->LogFileSize);
    const SAfterGame after = m_tourney.SettleResults(g_pSettings->AutoRun, true);
    g_pOutput->Print(after.notices);
    Act(after, 0, m_tourney.GameFolder(), std::string(), SGameRecord(), true);
}

// Run after a tourney is loaded: settles each record the journal finds and returns the processes
// still playing, which the caller has to watch. Hooks are held until the records are done, because
// records need not turn up in the order in which their games ended.
std::vector<SAdoptedGame> CGameFinisher::Recover(CGameLauncher& launcher) {
    std::vector<SAdoptedGame> adopted;
    m_holdHooks = true;
    m_deadRuns.clear();
    for (SFoundRecord& found : m_journal.FindRecords(m_tourney))
        RecoverRecord(found.folder, found.record, launcher, adopted);
    m_holdHooks = false;
    // The files of runs whose GUI is gone: every game of them is settled
    // (harvested, or back to be played).
    for (const std::string& file : m_tourney.GameFolder().RunFiles()) {
        // The stem ties a run's files to its PGN: "r.debug" gives "r", which is compared with the
        // "r.PGN" of the adopted runs. Files of a run still being played stay.
        const std::string stem = file.substr(0, file.rfind('.'));
        const bool watched = std::any_of(adopted.begin(), adopted.end(), [&](const auto& game) {
            return !game.run.empty() && game.runPgn == stem + ".PGN";
        });
        const bool debug = file.size() > stem.size() && file.substr(stem.size()) == ".debug";
        if (watched || (debug && g_pSettings->SaveDebugFiles == kDebugFilesAlways)) continue;
        DeleteIfThere(file);
    }
    m_deadRuns.clear();
    std::vector<SHook> held = std::move(m_heldHooks);
    m_heldHooks.clear();
    // Held hooks with orders 7, 3 and 5 are posted as 3, 5 and 7, which is the order they were
    // numbered in before the restart.
    std::stable_sort(held.begin(), held.end(),
                     [](const SHook& a, const SHook& b) { return a.order < b.order; });
    for (SHook& hook : held) PostOne(std::move(hook));
    m_journal.RemoveLeftovers(m_tourney, m_saver != nullptr ? m_saver->FileInUse() : "");
    return adopted;
}

// Decides by the game's state and the record's step. A game the tourney file already holds needs
// at most its hooks; a harvested one is taken from the record; a started one is awaited if its
// process can be adopted. Whatever is left, including a harvest cut short, depends on the result
// in the game's PGN.
void CGameFinisher::RecoverRecord(const CGameFolder& folder, SGameRecord& record,
                                  CGameLauncher& launcher, std::vector<SAdoptedGame>& adopted) {
    const uint32_t number = record.number;
    const std::string path = folder.RecordFile(number);
    // AutoRun spools and starts games without a save: the file may not
    // know the game was spooled at all.
    m_tourney.TakeSpooledFiles(number, folder);
    const CGame* game = m_tourney.FindGame(number);
    if (game->IsReady()) {
        // The tourney file holds the game: only hooks may be left to run.
        if (record.step != SGameRecord::kHarvested || record.hooks.empty()) {
            DeleteIfThere(path);
            return;
        }
        const std::vector<SHook> hooks = record.hooks;
        m_journal.RecordHarvested(folder, path, record, !record.appended, true);
        Post(hooks, path);
        return;
    }
    if (record.step == SGameRecord::kHarvested) {
        g_pOutput->Printf("Game %u was harvested before Zorvane stopped: its result is taken.\n",
                          number);
        // A copy into the tourney's PGN file that failed is tried again.
        std::string text;
        const bool read = ReadGamePgn(game->PgnFile, text);
        // The retry uses the offset stored in the record, not the present end of the file, since
        // other games may have been added since.
        if (!record.appended && read) {
            record.appended = AppendGameAt(m_tourney.PgnFilePath(), record.pgnOffset,
                                           RewriteGameTags(text, m_tourney.TagsOf(*game)));
        }
        SEndedGame ended;
        ended.number = number;
        ended.played = false;
        ended.result = record.result;
        // How it ended is read again from its file, which stays until a
        // save holds the game.
        ended.end = ReadGameEnd(read ? text : std::string(), record.result);
        const SAfterGame after = m_tourney.EndGame(ended, g_pSettings->AutoRun);
        g_pOutput->Print(after.notices);
        const std::vector<SHook> kept = record.hooks;
        // Passing kept makes Act post just the hooks that had not run, under their old numbers,
        // instead of building a new set.
        Act(after, number, folder, path, record, record.appended, &kept);
        return;
    }
    // A game of a GUI run is watched with its run, or harvested here.
    const bool inRun = record.runLength > 1;
    // If this gives false, the single-game branch below is skipped too, and the PGN decides.
    if (record.step == SGameRecord::kStarted && inRun &&
        RecoverRunGame(folder, record, launcher, adopted))
        return;
    if (record.step == SGameRecord::kStarted && !inRun) {
        std::unique_ptr<CGameProcess> process = launcher.Adopt(record.handle);
        if (process != nullptr) {
            g_pOutput->Printf("Game %u is still being played: its end is awaited.\n", number);
            // Both notes are needed for the game's later end: FinishGame takes a result only from
            // a game in play, and gets the record's path and the start time from the journal.
            m_tourney.GameStarted(number);
            m_journal.NoteInPlay(number, path, record.startedAt);
            adopted.push_back({number, std::move(process), record.debugPath, record.ownDebugFile,
                               record.startedAt});
            return;
        }
    }
    std::string text;
    // No decided result means the game starts over, so its partial PGN and its record are removed.
    if (!ReadGamePgn(game->PgnFile, text) || ReadPgnResult(text) == kResultUnknown) {
        g_pOutput->Printf("Game %u had not finished: it will be played again.\n", number);
        DeleteIfThere(game->PgnFile);
        if (record.ownDebugFile) DeleteIfThere(record.debugPath);
        DeleteIfThere(path);
        return;
    }
    g_pOutput->Printf("Game %u was finished while Zorvane was down: harvested.\n", number);
    // The record goes along because a harvest that was cut short has its offset in it.
    HarvestFinished(number, folder, record);
}
