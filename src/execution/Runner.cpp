#include "execution/Runner.h"

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <system_error>
#include <utility>
#include <vector>

#include "base/CrashPoint.h"
#include "base/Format.h"
#include "base/StateLock.h"
#include "base/TextUtil.h"
#include "execution/LocalRunnerFiles.h"
#include "execution/Schedule.h"
#include "execution/SettingLauncher.h"
#include "gamefiles/GameFolder.h"
#include "gamefiles/PgnText.h"
#include "io/Output.h"
#include "settings/Settings.h"
#include "tourney/Tourney.h"

namespace {

// Extra pause while the debug file is busy.
constexpr int64_t kBusyPause = 1000;
// How long the runner waits for a WinBoard to exit after its end line.
constexpr int64_t kExitWait = 1000;
// The runner never looks more often than this.
constexpr int64_t kShortestInterval = 100;

// Ends a game whose WinBoard wrote no debug file: the end line stands after
// the four lines that a first look skips.
const char* const kPanicText = "Panic stop by Zorvane\n \n \n \n \ngameends \n \n";

const std::string kStars52(52, '*');
const std::string kStars70(70, '*');
const std::string kStars79(79, '*');

int64_t SettingOr(int32_t CSettings::*field, int64_t fallback) {
    return g_pSettings != nullptr ? std::max<int64_t>(0, g_pSettings->*field) : fallback;
}

}  // namespace

CRunner::CRunner(CTourney& tourney, CGameFinisher& finisher,
                 std::unique_ptr<CGameLauncher> launcher, std::unique_ptr<CRunnerFiles> files)
    : m_tourney(tourney),
      m_finisher(finisher),
      m_launcher(launcher != nullptr ? std::move(launcher) : std::make_unique<CSettingLauncher>()),
      m_files(files != nullptr ? std::move(files) : std::make_unique<CLocalRunnerFiles>()),
      m_schedule(std::make_unique<CSchedule>(*this)) {}

CRunner::~CRunner() { StopThreads(); }

bool CRunner::StartThreads() {
    if (!m_thread.joinable()) {
        m_quit = false;
        try {
            m_thread = std::thread([this] { ThreadMain(); });
        } catch (const std::system_error&) {
            return false;
        }
    }
    return m_schedule->StartScheduleThread();
}

void CRunner::StopThreads() {
    m_schedule->StopScheduleThread();
    {
        std::lock_guard<std::mutex> lock(m_wakeMutex);
        m_quit = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable()) m_thread.join();
}

void CRunner::Start() {
    // The box comes first: once woken, the runner may announce its first
    // game at once, and that must not appear before the runner is started.
    g_pOutput->Print("\n***************\nRunner started.\n***************\n> ");
    {
        std::lock_guard<std::mutex> lock(m_wakeMutex);
        // A runner switched on again while its games finish starts the
        // next games at once, not after its pause.
        if (!m_running) m_woken = true;
        m_running = true;
        m_pageDue = true;
        m_switchedOn = true;
    }
    m_wake.notify_all();
}

void CRunner::Stop() {
    m_running = false;
    g_pOutput->Print("\n***************\nRunner stopped.\n***************\n> ");
    {
        std::lock_guard<std::mutex> lock(m_wakeMutex);
        m_pageDue = true;
    }
    m_wake.notify_all();
}

void CRunner::TellPage() {
    const bool due = m_pageDue.exchange(false) || m_startedInLook;
    m_startedInLook = false;
    if (due && m_pageListener) m_pageListener();
}

void CRunner::ThreadMain() {
    int64_t pause = 0;
    while (!m_quit) {
        if (pause == kUntilStarted) {
            std::unique_lock<std::mutex> lock(m_wakeMutex);
            m_wake.wait(lock, [this] { return m_quit || m_running || m_adopting || m_pageDue; });
            m_woken = false;
            m_adopting = false;
            if (m_quit) return;
        } else if (pause > 0 && !Pause(pause)) {
            return;
        }
        pause = Look(platform::MonotonicMilliseconds());
    }
}

int64_t CRunner::Look(int64_t now) {
    if (m_state == EState::kIdle) {
        std::lock_guard<std::mutex> state(StateMutex());
        // Games to watch keep the runner looking, on or off.
        if (!m_running && !AnyPlaying()) {
            TellPage();
            return kUntilStarted;
        }
        for (auto& slot : m_slots) slot->busyCountdown = 0;
        m_state = EState::kActive;
    }
    // The slots' games are watched in turn; each harvest takes the state
    // lock on its own, so that the console gets in between.
    for (size_t k = 0; k < m_slots.size(); ++k) {
        if (m_slots[k]->IsPlaying()) LookPlaying(*m_slots[k], now);
    }
    // A batch queue that does not answer takes no game: asking it may take
    // its timeouts, without the lock.
    const bool takesGames = !m_running || m_launcher->TakesGames();
    int64_t pause = 0;
    {
        std::lock_guard<std::mutex> state(StateMutex());
        if (m_quit) return 0;
        // The process of a game that has ended is done with once it has
        // ended too (a Slurm job's log goes with it), whether or not the
        // slot starts another game.
        for (auto& slot : m_slots) {
            if (!slot->IsPlaying() && slot->process != nullptr && !slot->process->IsRunning())
                slot->process.reset();
        }
        const bool playing = AnyPlaying();
        if (!m_running) {
            if (!playing) m_state = EState::kIdle;
        } else if (takesGames) {
            StartGames(now);
        }
        pause = ExtraPause(now);
        TellPage();
        // A game's end sets its hook's variables, AutoRun may have gone off.
        if (g_pSettings != nullptr) g_pSettings->SaveIfChanged();
    }
    if (m_state == EState::kIdle) return kUntilStarted;
    return pause + Interval();
}

int64_t CRunner::Interval() {
    std::lock_guard<std::mutex> state(StateMutex());
    return std::max(kShortestInterval, SettingOr(&CSettings::RunnerInterval, 0));
}

bool CRunner::Pause(int64_t milliseconds) {
    std::unique_lock<std::mutex> lock(m_wakeMutex);
    m_wake.wait_for(lock, std::chrono::milliseconds(milliseconds),
                    [this] { return m_quit.load() || m_woken; });
    m_woken = false;
    return !m_quit;
}

size_t CRunner::SlotCount() {
    const int64_t most = g_pSettings != nullptr ? g_pSettings->MostSlots() : kMostSlots;
    const int64_t count = std::clamp<int64_t>(SettingOr(&CSettings::Slots, 1), 1, most);
    while (m_slots.size() < static_cast<size_t>(count)) {
        m_slots.push_back(std::make_unique<SGameSlot>());
        m_slots.back()->number = static_cast<int>(m_slots.size());
    }
    return static_cast<size_t>(count);
}

void CRunner::StartGames(int64_t now) {
    const size_t count = SlotCount();
    // One slot plays as the runner always has, with "winboard.debug".
    const bool shared = count == 1;
    const CGameFolder folder = m_tourney.GameFolder();
    m_filesDirectory = folder.Directory();
    m_debugPath = folder.SharedDebugFile();
    bool harvested = false;
    for (size_t k = 0; k < count && m_running; ++k) {
        SGameSlot& slot = *m_slots[k];
        if (slot.IsPlaying() || slot.freeAt > now) continue;
        if (SlotBusy(slot, shared)) {
            slot.freeAt = now + kBusyPause;
            continue;
        }
        // Games played while the program was not running, or whose end was
        // missed, are harvested before the next one starts (once a look).
        if (!harvested) {
            harvested = true;
            m_finisher.GetAllResults();
        }
        if (!MayStartGames()) return;
        const CGame* game = NextGame();
        if (game == nullptr) {
            // While games play the runner looks anyway, and what they end in
            // (a Swiss round complete) may give the free slots games at once.
            if (AnyPlaying()) return;
            // Nothing to play for any free slot until the pause is over.
            const int64_t idle = now + SettingOr(&CSettings::RunnerIdlePause, 2000);
            for (size_t j = k; j < count; ++j) {
                if (!m_slots[j]->IsPlaying() && m_slots[j]->freeAt <= now)
                    m_slots[j]->freeAt = idle;
            }
            return;
        }
        // A game the tourney file does not hold (its round paired just
        // now) would be unknown after a crash, and played again.
        const uint32_t number = game->Number;
        if (!m_finisher.SaveNewGames()) return;
        if (!StartRun(slot, number, now)) StartGame(slot, *m_tourney.FindGame(number), now, shared);
    }
}

const CGame* CRunner::NextGame() {
    // A pairing that gives no game to play is not tried again and again.
    for (int pairings = 0; pairings < 2; ++pairings) {
        const SNextGame next = m_tourney.NextGameToStart(g_pSettings->AutoRun);
        if (next.autoRunDone) g_pSettings->AutoRun = false;
        if (next.why == SNextGame::kGame) return m_tourney.FindGame(next.number);
        if (next.why != SNextGame::kPairRound) return nullptr;
        if (!m_finisher.PlayOn()) {
            g_pSettings->AutoRun = false;
            return nullptr;
        }
    }
    return nullptr;
}

bool CRunner::MayStartGames() {
    const bool asked = m_switchedOn.exchange(false);
    if (!m_finisher.SaveFailed()) return true;
    m_running = false;
    m_finisher.ShowSaveFailure(asked);
    return false;
}

int64_t CRunner::ExtraPause(int64_t now) const {
    int64_t pause = -1;
    for (const auto& slot : m_slots) {
        if (slot->IsPlaying()) return 0;
        if (slot->number > SettingOr(&CSettings::Slots, 1)) continue;
        const int64_t wait = std::max<int64_t>(0, slot->freeAt - now);
        if (pause < 0 || wait < pause) pause = wait;
    }
    return std::max<int64_t>(0, pause);
}

bool CRunner::SlotBusy(SGameSlot& slot, bool shared) {
    // Here WinBoard does not lock its debug file, so the slot's last
    // WinBoard that has not ended yet counts as holding it: a slot plays
    // one game at a time.
    bool busy = slot.process != nullptr && slot.process->IsRunning();
    if (!busy) {
        slot.process.reset();
        busy = shared && m_files->Exists(m_debugPath) && !m_files->Delete(m_debugPath);
    }
    if (!busy) return false;
    if (--slot.busyCountdown < 0) {
        const std::string& path = shared || slot.debugPath.empty() ? m_debugPath : slot.debugPath;
        g_pOutput->Print("\n" + kStars52 + "\n" +
                         FormatText("Something is accessing '%s',\n", path.c_str()) +
                         "can't run a game before it's free.\n" + kStars52 + "\n> ");
        slot.busyCountdown = 10;
    }
    return true;
}

void CRunner::StartGame(SGameSlot& slot, const CGame& game, int64_t now, bool shared) {
    const uint32_t number = game.Number;
    // A game spooled before tourneys had identities is spooled again into
    // the tourney's game folder, where it is played; its old batch file,
    // which the tourney file names as its own, goes.
    if (!game.BatFile.empty() && !m_tourney.GameFolder().Holds(game.BatFile)) {
        const std::string old = game.BatFile;
        if (m_tourney.WriteBatchFile(number, !shared)) m_files->Delete(old);
    }
    // Each box is printed whole: the console may print between two.
    g_pOutput->Print(
        "\n" + kStars70 + "\n" +
        (shared ? FormatText("Starting game no. %u\n", number)
                : FormatText("Starting game no. %u in slot %d\n", number, slot.number)) +
        FormatText("White: %-20s Black: %-20s\nBat: %-22s\nPgn: %-22s\n", game.WhiteName.c_str(),
                   game.BlackName.c_str(), game.BatFile.c_str(), game.PgnFile.c_str()) +
        kStars70 + "\n\n> ");
    if (shared) m_files->Delete(m_debugPath);
    if (!m_files->CanRead(game.BatFile)) m_tourney.SpoolGame(number);
    // Spooling again may have moved the game: it is looked up anew.
    const CGame& started = *m_tourney.FindGame(number);
    slot.ownDebugFile = NamesOwnDebugFile(started);
    // A game spooled for one slot (or in an older tourney file) would write
    // "winboard.debug", which another slot's game may be writing.
    if (!shared && !slot.ownDebugFile) slot.ownDebugFile = m_tourney.WriteBatchFile(number, true);
    slot.debugPath = slot.ownDebugFile ? m_tourney.GameFolder().DebugFile(number) : m_debugPath;
    // An older copy of this game's debug output would be read as its own.
    if (slot.ownDebugFile) m_files->Delete(slot.debugPath);
    // The game's record is written before its GUI runs a single step: after
    // a crash at any moment the game is found, and never played twice.
    bool recorded = true;
    const CGame& toPlay = *m_tourney.FindGame(number);
    const CGameLauncher::BeforeRun record = [&](const std::string& handle) {
        recorded = m_finisher.RecordStart(toPlay, handle, slot.debugPath, slot.ownDebugFile);
        return recorded;
    };
    std::string failure;
    slot.process = m_launcher->Launch(toPlay.BatFile, m_filesDirectory, record, failure);
    if (!recorded) {
        // Without its record a crash could play the game twice: it stays
        // spooled, and nothing starts until the record can be written.
        m_running = false;
        g_pOutput->Print(kStars70 + "\nRunner stopped: the game's record could not be written.\n" +
                         kStars70 + "\n> ");
        slot.process.reset();
        return;
    }
    if (slot.process == nullptr && !failure.empty()) g_pOutput->Printf("%s\n", failure.c_str());
    if (slot.process != nullptr) CrashPoint("started");
    slot.game = number;
    slot.startedAtWall = platform::Now();
    slot.queued = false;
    slot.watcher.Reset();
    slot.startedAt = now;
    slot.startLimit = SettingOr(&CSettings::RunnerStartPause, 10000);
    m_tourney.GameStarted(number);
    m_startedInLook = true;
}

void CRunner::Watch(std::vector<SAdoptedGame> games) {
    for (SAdoptedGame& adopted : games) {
        SGameSlot& slot = FreeSlot();
        WatchRun(slot, adopted);
        slot.game = adopted.number;
        slot.process = std::move(adopted.process);
        slot.debugPath = adopted.debugPath;
        slot.ownDebugFile = adopted.ownDebugFile;
        slot.startedAtWall = adopted.startedAt;
        slot.queued = false;
        slot.watcher.Reset();
        // The wait for the debug file counts from the game's start: a GUI
        // started just before the kill may not have written it yet.
        slot.startedAt = platform::MonotonicMilliseconds();
        const int64_t since = std::max<int64_t>(0, platform::Now() - adopted.startedAt);
        slot.startLimit =
            std::max<int64_t>(0, SettingOr(&CSettings::RunnerStartPause, 10000) - 1000 * since);
        slot.freeAt = 0;
    }
    if (games.empty()) return;
    {
        std::lock_guard<std::mutex> lock(m_wakeMutex);
        m_adopting = true;
        m_woken = true;
    }
    m_wake.notify_all();
}

SGameSlot& CRunner::FreeSlot() {
    const size_t count = SlotCount();
    for (size_t k = 0; k < m_slots.size(); ++k) {
        if (!m_slots[k]->IsPlaying() && (k < count || m_slots[k]->process == nullptr))
            return *m_slots[k];
    }
    m_slots.push_back(std::make_unique<SGameSlot>());
    m_slots.back()->number = static_cast<int>(m_slots.size());
    return *m_slots.back();
}

bool CRunner::NamesOwnDebugFile(const CGame& game) const {
    std::string text;
    if (!m_files->ReadFrom(game.BatFile, 0, text)) return false;
    const std::string option =
        std::string(kDebugFileOption) + CGameFolder::OwnDebugFileName(game.Number) + " ";
    return text.find(" " + option) != std::string::npos;
}

bool CRunner::LookPlaying(SGameSlot& slot, int64_t now) {
    slot.busyCountdown = 0;
    // Whether WinBoard has ended is asked before its file is read, so that
    // everything it wrote is there to be read.
    const bool ended = slot.process == nullptr || !slot.process->IsRunning();
    // A game waiting in a batch queue has not started: the wait for its
    // debug file starts when it does.
    const bool queued = !ended && slot.process->IsWaiting();
    if (queued != slot.queued) {
        std::lock_guard<std::mutex> state(StateMutex());
        slot.queued = queued;
        // A game found again after a restart waiting in the queue has its
        // whole start pause once it leaves it.
        if (queued) slot.startLimit = SettingOr(&CSettings::RunnerStartPause, 10000);
        // Progress counts the game's time from when it leaves the queue.
        if (!queued) slot.startedAtWall = platform::Now();
    }
    if (queued) {
        slot.startedAt = now;
        return false;
    }
    // A run is played by the local launcher only (Launcher slurm refuses runs).
    if (slot.run != nullptr) return LookRun(slot, now, ended);
    if (ended && ReplayLostGame(slot, now)) return true;
    const CDebugFileWatcher::EState seen = slot.watcher.Look(*m_files, slot.debugPath, ended);
    // A WinBoard that ended without its end line (it crashed or was closed)
    // has ended the game all the same.
    if (seen == CDebugFileWatcher::kPlaying && !ended) return false;
    // WinBoard writes the end line just before it exits: a short wait for
    // it (without the lock) spares the next look finding the slot busy.
    if (seen == CDebugFileWatcher::kEnded && !ended) slot.process->WaitForExit(kExitWait);
    std::lock_guard<std::mutex> state(StateMutex());
    if (seen == CDebugFileWatcher::kMissing) {
        const int64_t waited = now - slot.startedAt;
        if (!ended && waited < slot.startLimit) return false;
        if (!StopFailedGame(slot)) return false;
    }
    FinishGame(slot, now);
    return true;
}

int32_t CRunner::ResultInPgn(uint32_t number) const {
    const CGame* game = m_tourney.FindGame(number);
    std::string text;
    if (game == nullptr || !m_files->ReadFrom(game->PgnFile, 0, text)) return kResultUnknown;
    return ReadPgnResult(text);
}

bool CRunner::ReplayLostGame(SGameSlot& slot, int64_t now) {
    if (slot.process == nullptr) return false;
    const CGameProcess::EEnd end = slot.process->HowEnded();
    if (end != CGameProcess::EEnd::kLost && end != CGameProcess::EEnd::kRequeued) return false;
    std::lock_guard<std::mutex> state(StateMutex());
    // A game whose GUI wrote its result before the job was lost is
    // harvested as it is.
    if (!IsOpenResult(ResultInPgn(slot.game)) ||
        !m_finisher.ReplayGame(slot.game, slot.process->WhyEnded(), slot.debugPath,
                               slot.ownDebugFile)) {
        return false;
    }
    if (!slot.ownDebugFile) m_files->Delete(slot.debugPath);
    slot.game = 0;
    slot.process.reset();
    slot.freeAt = now + SettingOr(&CSettings::RunnerEndPause, 5000);
    return true;
}

bool CRunner::StopFailedGame(SGameSlot& slot) {
    // A GUI that writes no debug file may still have played the game: its
    // PGN file tells, and the game is finished as it is.
    if (ResultInPgn(slot.game) != kResultUnknown) {
        g_pOutput->Print("\n" + kStars70 + "\n" +
                         FormatText("Game %u: its GUI wrote no debug file '%s';\n", slot.game,
                                    slot.debugPath.c_str()) +
                         "the game is in its PGN file, and its result is taken from there.\n" +
                         kStars70 + "\n> ");
        return true;
    }
    // A game the batch queue refused is told of with the queue's own words
    // when it is finished; these reasons would mislead.
    if (WhyEnded(slot).empty()) {
        g_pOutput->Print("\n" + kStars70 + "\n" +
                         "Error running game. Stopping game and setting its result to UNKNOWN.\n"
                         "Possible reasons for this problem is that you have deleted\n"
                         "the game's bat-file, or your player's directory or exe-file name are\n"
                         "incorrect or your winboard-path is incorrect.\n" +
                         kStars70 + "\n> ");
    }
    slot.watcher.Reset();
    if (m_files->Replace(slot.debugPath, kPanicText) &&
        slot.watcher.Look(*m_files, slot.debugPath, true) == CDebugFileWatcher::kEnded) {
        return true;
    }
    g_pOutput->Print(kStars70 +
                     "\nError running game. I can't access winboard.debug, stopping runner.\n" +
                     kStars70 + "\n");
    m_running = false;
    m_finisher.AbandonGame(slot.game);
    slot.game = 0;
    return false;
}

void CRunner::FinishGame(SGameSlot& slot, int64_t now) {
    const uint32_t number = slot.game;
    slot.game = 0;
    const SFinishedGame finished = m_finisher.FinishGame(number, WhyEnded(slot));
    // Only games played to a result tell how long a game takes.
    if (finished.taken && !IsOpenResult(finished.result)) {
        m_playedMilliseconds += now - slot.startedAt;
        ++m_playedGames;
    }
    if (finished.taken && g_pSettings->Progress) g_pOutput->Print("\n" + Figures().Line() + "\n> ");
    KeepDebugOutput(slot, number, finished.keepDebugOutput);
    // A game taken back leaves nothing: its folder goes when it was the last.
    if (!finished.taken) m_tourney.GameFolder().RemoveIfEmpty();
    // A game process that has ended is done with (a Slurm job's log goes
    // with it); one still ending keeps the slot busy until it has.
    if (slot.process != nullptr && !slot.process->IsRunning()) slot.process.reset();
    slot.freeAt = now + SettingOr(&CSettings::RunnerEndPause, 5000);
}

std::string CRunner::WhyEnded(SGameSlot& slot) {
    if (slot.process == nullptr || slot.process->IsRunning()) return std::string();
    return slot.process->WhyEnded();
}

void CRunner::KeepDebugOutput(const SGameSlot& slot, uint32_t number, bool keep) {
    if (slot.ownDebugFile) {
        // The game's own file is its kept copy already.
        if (!keep) m_files->Delete(slot.debugPath);
        return;
    }
    const std::string copy = m_tourney.GameFolder().DebugFile(number);
    if (m_files->Exists(copy)) m_files->Delete(copy);
    // The shared file goes at once when it is not kept: it would keep the
    // game folder after the tourney's last game.
    if (keep) {
        m_files->Rename(slot.debugPath, copy);
    } else {
        m_files->Delete(slot.debugPath);
    }
}

void CRunner::ShowProgress() const {
    const int32_t slots = SettingOr(&CSettings::Slots, 1);
    const int64_t wall = platform::Now();
    g_pOutput->Printf("Runner %s, Slots %d.\n", m_running ? "running" : "stopped", slots);
    size_t playing = 0;
    for (const auto& slot : m_slots) {
        if (!slot->IsPlaying()) {
            if (slot->number <= slots) g_pOutput->Printf("  Slot %d: free\n", slot->number);
            continue;
        }
        ++playing;
        const CGame* game = m_tourney.FindGame(slot->game);
        const platform::SCalendarTime started = platform::LocalTime(slot->startedAtWall);
        const std::string inRun =
            slot->run == nullptr
                ? std::string()
                : FormatText(" (%u of %u)", slot->run->Place(), slot->run->Length());
        g_pOutput->Printf(
            "  Slot %d: game %u%s %s - %s, %ssince %02d:%02d:%02d (%s)\n", slot->number, slot->game,
            inRun.c_str(), game != nullptr ? game->WhiteName.c_str() : "?",
            game != nullptr ? game->BlackName.c_str() : "?",
            slot->queued ? "waiting in the queue " : "", started.hour, started.minute,
            started.second, FormatDuration(1000 * (wall - slot->startedAtWall)).c_str());
    }
    // A Swiss tourney counts the games of its rounds not paired yet too.
    const SGamesLeft games = m_tourney.GamesLeft();
    const size_t ready = static_cast<size_t>(games.ready);
    const size_t total = static_cast<size_t>(games.total);
    const size_t unpaired = static_cast<size_t>(games.unpaired);
    const size_t left = static_cast<size_t>(games.Left());
    g_pOutput->Print(
        "Games: " + std::to_string(ready) + " of " + std::to_string(total) + " ready, " +
        std::to_string(playing) + " playing, " + std::to_string(left - std::min(left, playing)) +
        " to play" +
        (unpaired == 0 ? std::string()
                       : " (" + std::to_string(unpaired) + " of them in rounds not paired yet)") +
        ".\n");
    const std::string sprtNote = m_tourney.Sprt().StopNote();
    if (!sprtNote.empty()) {
        g_pOutput->Print(sprtNote);
        return;
    }
    if (left == 0) return;
    if (m_playedGames == 0) {
        g_pOutput->Print("Time left: not known before a game has ended.\n");
        return;
    }
    const int64_t average = m_playedMilliseconds / m_playedGames;
    const int64_t atOnce = std::min<int64_t>(std::max(slots, 1), static_cast<int64_t>(left));
    g_pOutput->Printf("Time left: about %s%s (%s played, %s each on average).\n",
                      FormatDuration(average * static_cast<int64_t>(left) / atOnce).c_str(),
                      unpaired == 0 ? "" : " for the whole tourney",
                      FormatCount(static_cast<uint64_t>(m_playedGames), "game", "games").c_str(),
                      FormatDuration(average).c_str());
}

SRunProgress CRunner::Figures() const {
    SRunProgress figures;
    figures.running = m_running;
    figures.slots = static_cast<int>(SettingOr(&CSettings::Slots, 1));
    figures.now = platform::Now();
    for (const auto& slot : m_slots) {
        if (!slot->IsPlaying()) continue;
        const CGame* game = m_tourney.FindGame(slot->game);
        figures.playing.push_back(
            {slot->number, slot->game, game != nullptr ? game->WhiteName : "?",
             game != nullptr ? game->BlackName : "?", slot->queued, slot->startedAtWall});
    }
    // The figures Progress shows: a Swiss tourney's rounds not paired yet
    // count too.
    const SGamesLeft games = m_tourney.GamesLeft();
    figures.ready = static_cast<size_t>(games.ready);
    figures.total = static_cast<size_t>(games.total);
    figures.sprtDecided = m_tourney.Sprt().Decision() != ESprtDecision::kNone;
    const int64_t left = static_cast<int64_t>(figures.total - figures.ready);
    if (m_playedGames > 0) {
        const int64_t atOnce =
            std::min<int64_t>(std::max(figures.slots, 1), std::max<int64_t>(left, 1));
        figures.leftMilliseconds = m_playedMilliseconds / m_playedGames * left / atOnce;
    }
    return figures;
}

bool CRunner::HasWorkInHand() const {
    if (AnyPlaying() || m_schedule->StartTime() != 0) return true;
    if (!m_running || m_tourney.Sprt().Decision() != ESprtDecision::kNone) return false;
    if (g_pSettings != nullptr && g_pSettings->AutoRun) return true;
    return std::any_of(m_tourney.Games().begin(), m_tourney.Games().end(),
                       [this](const CGame& game) {
                           return game.Status == kStatusSpooled && !m_tourney.IsInPlay(game.Number);
                       });
}

bool CRunner::AnyPlaying() const {
    return std::any_of(m_slots.begin(), m_slots.end(),
                       [](const auto& slot) { return slot->IsPlaying(); });
}
