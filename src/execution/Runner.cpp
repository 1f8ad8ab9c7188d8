#include "execution/Runner.h"

#include <algorithm>
#include <chrono>
#include <system_error>
#include <utility>
#include <vector>

#include "base/Format.h"
#include "base/StateLock.h"
#include "execution/LocalLauncher.h"
#include "execution/LocalRunnerFiles.h"
#include "execution/Schedule.h"
#include "io/Output.h"
#include "settings/Settings.h"
#include "tourney/GameFiles.h"
#include "tourney/Tourney.h"

namespace {

// Extra pause while the debug file is busy.
constexpr int64_t kBusyPause = 1000;
// The runner never looks more often than this.
constexpr int64_t kShortestInterval = 100;

// Ends a game whose WinBoard wrote no debug file: the end line stands after
// the four lines that a first look skips.
const char* const kPanicText = "Panic stop by Zorvane\n \n \n \n \ngameends \n \n";

const std::string kStars52(52, '*');
const std::string kStars70(70, '*');
const std::string kStars79(79, '*');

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
            }};
}

int64_t SettingOr(int32_t CSettings::*field, int64_t fallback) {
    return g_pSettings != nullptr ? std::max<int64_t>(0, g_pSettings->*field) : fallback;
}

}  // namespace

CRunner::CRunner(CTourney& tourney, std::unique_ptr<CGameLauncher> launcher,
                 std::unique_ptr<CRunnerFiles> files)
    : m_tourney(tourney),
      m_launcher(launcher != nullptr ? std::move(launcher) : std::make_unique<CLocalLauncher>()),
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
        m_running = true;
    }
    m_wake.notify_all();
}

void CRunner::Stop() {
    m_running = false;
    g_pOutput->Print("\n***************\nRunner stopped.\n***************\n> ");
}

void CRunner::ThreadMain() {
    int64_t pause = 0;
    while (!m_quit) {
        if (pause == kUntilStarted) {
            std::unique_lock<std::mutex> lock(m_wakeMutex);
            m_wake.wait(lock, [this] { return m_quit || m_running; });
            if (m_quit) return;
        } else if (pause > 0 && !Pause(pause)) {
            return;
        }
        pause = Look(platform::MonotonicMilliseconds());
    }
}

int64_t CRunner::Look(int64_t now) {
    if (m_state == EState::kIdle) {
        if (!m_running) return kUntilStarted;
        m_busyCountdown = 0;
        m_state = EState::kWaiting;
    }
    const int64_t pause = m_state == EState::kWaiting ? LookWaiting(now) : LookPlaying(now);
    if (m_state == EState::kIdle) return kUntilStarted;
    return pause + Interval();
}

int64_t CRunner::Interval() {
    std::lock_guard<std::mutex> state(StateMutex());
    return std::max(kShortestInterval, SettingOr(&CSettings::RunnerInterval, 0));
}

bool CRunner::Pause(int64_t milliseconds) {
    std::unique_lock<std::mutex> lock(m_wakeMutex);
    return !m_wake.wait_for(lock, std::chrono::milliseconds(milliseconds),
                            [this] { return m_quit.load(); });
}

int64_t CRunner::LookWaiting(int64_t now) {
    std::lock_guard<std::mutex> state(StateMutex());
    if (m_quit) return 0;
    if (!m_running) {
        m_state = EState::kIdle;
        return 0;
    }
    m_filesDirectory = FilesDirectory(m_tourney.FilesPath);
    m_debugPath = DebugFilePath(m_filesDirectory);
    if (DebugFileBusy()) return kBusyPause;
    // Games played while the program was not running, or whose end was
    // missed, are harvested before the next one starts; results set by hand
    // count for the SPRT too.
    AnnounceEnd(m_tourney.GetAllResults() > 0);
    CGame* game = m_tourney.NextGameToRun();
    if (game == nullptr) return SettingOr(&CSettings::RunnerIdlePause, 2000);
    StartGame(*game, now);
    return 0;
}

bool CRunner::DebugFileBusy() {
    // Here WinBoard does not lock its debug file, so a previous game's
    // WinBoard that has not ended yet counts as holding it: two games must
    // never run at once.
    bool busy = m_process != nullptr && m_process->IsRunning();
    if (!busy) {
        m_process.reset();
        busy = m_files->Exists(m_debugPath) && !m_files->Delete(m_debugPath);
    }
    if (!busy) return false;
    if (--m_busyCountdown < 0) {
        g_pOutput->Print("\n" + kStars52 + "\n");
        g_pOutput->Printf("Something is accessing '%s',\n", m_debugPath.c_str());
        g_pOutput->Print("can't run a game before it's free.\n");
        g_pOutput->Print(kStars52 + "\n> ");
        m_busyCountdown = 10;
    }
    return true;
}

void CRunner::StartGame(CGame& game, int64_t now) {
    g_pOutput->Print("\n" + kStars70 + "\n");
    g_pOutput->Printf("Starting game no. %u\n", game.Number);
    g_pOutput->Printf("White: %-20s Black: %-20s\nBat: %-22s\nPgn: %-22s\n", game.WhiteName.c_str(),
                      game.BlackName.c_str(), game.BatFile.c_str(), game.PgnFile.c_str());
    g_pOutput->Print(kStars70 + "\n");
    g_pOutput->Print("\n> ");
    m_files->Delete(m_debugPath);
    if (!m_files->CanRead(game.BatFile)) m_tourney.SpoolGame(game.Number);
    std::string failure;
    m_process = m_launcher->Launch(game.BatFile, m_filesDirectory, failure);
    if (m_process == nullptr && !failure.empty()) g_pOutput->Printf("%s\n", failure.c_str());
    m_game = game.Number;
    m_watcher.Reset();
    m_startedAt = now;
    m_startLimit = SettingOr(&CSettings::RunnerStartPause, 10000);
    m_state = EState::kPlaying;
}

int64_t CRunner::LookPlaying(int64_t now) {
    m_busyCountdown = 0;
    // Whether WinBoard has ended is asked before its file is read, so that
    // everything it wrote is there to be read.
    const bool ended = m_process == nullptr || !m_process->IsRunning();
    const CDebugFileWatcher::EState seen = m_watcher.Look(*m_files, m_debugPath, ended);
    // A WinBoard that ended without its end line (it crashed or was closed)
    // has ended the game all the same.
    if (seen == CDebugFileWatcher::kPlaying && !ended) return 0;
    std::lock_guard<std::mutex> state(StateMutex());
    if (seen == CDebugFileWatcher::kMissing) {
        const int64_t waited = now - m_startedAt;
        if (!ended && waited < m_startLimit) return 0;
        if (!StopFailedGame()) return 0;
    }
    return FinishGame();
}

bool CRunner::StopFailedGame() {
    g_pOutput->Print("\n" + kStars70 + "\n");
    g_pOutput->Print("Error running game. Stopping game and setting its result to UNKNOWN.\n");
    g_pOutput->Print("Possible reasons for this problem is that you have deleted\n");
    g_pOutput->Print("the game's bat-file, or your player's directory or exe-file name are\n");
    g_pOutput->Print("incorrect or your winboard-path is incorrect.\n");
    g_pOutput->Print(kStars70 + "\n> ");
    m_watcher.Reset();
    if (m_files->Replace(m_debugPath, kPanicText) &&
        m_watcher.Look(*m_files, m_debugPath, true) == CDebugFileWatcher::kEnded) {
        return true;
    }
    g_pOutput->Print(kStars70 + "\n");
    g_pOutput->Print("Error running game. I can't access winboard.debug, stopping runner.\n");
    g_pOutput->Print(kStars70 + "\n");
    m_running = false;
    m_tourney.CurrentGame = 0;
    m_state = EState::kIdle;
    return false;
}

int64_t CRunner::FinishGame() {
    CGame* game = m_tourney.FindGame(m_game);
    // A game taken back meanwhile (Unspool, its status set, removed, another
    // tourney loaded) is no longer the runner's: nothing is recorded for it.
    const bool ours = game != nullptr && game->Status != kStatusNothingDone;
    if (ours) {
        if (game->Status == kStatusSpooled) m_tourney.GetResult(m_game);
        if (!game->IsReady()) {
            g_pOutput->Print("\n" + kStars79 + "\n");
            g_pOutput->Printf("Game %u: %s - %s result not found, and therefore set to UNKNOWN.\n",
                              game->Number, game->WhiteName.c_str(), game->BlackName.c_str());
            g_pOutput->Print(kStars79 + "\n> ");
            game->Result = kResultUnknown;
            game->Status = kStatusReady;
        }
        m_tourney.QueueHook(GameEndHook(*game));
    }
    m_tourney.CurrentGame = 0;
    KeepDebugOutput(ours ? game->Result : kResultUnknown);
    m_tourney.Housekeep();
    AnnounceEnd(ours);
    if (m_running) {
        m_state = EState::kWaiting;
        return SettingOr(&CSettings::RunnerEndPause, 5000);
    }
    m_state = EState::kIdle;
    return 0;
}

void CRunner::KeepDebugOutput(int32_t result) {
    const std::string copy = DebugCopyPath(m_filesDirectory, m_game);
    if (m_files->Exists(copy)) m_files->Delete(copy);
    const int32_t mode = g_pSettings->SaveDebugFiles;
    if (mode == kDebugFilesAlways || (mode == kDebugFilesAuto && IsOpenResult(result))) {
        m_files->Rename(m_debugPath, copy);
    }
}

void CRunner::AnnounceEnd(bool gamesEnded) {
    if (m_tourney.Sprt().DecideNow(m_tourney)) {
        // The housekeeping saved the tourney before the decision; without
        // it a later Load would decide, and run TourneyEnd, once more.
        m_tourney.AutoSave();
        QueueTourneyEnd();
    } else if (gamesEnded) {
        QueueTourneyEndWhenDone();
    }
}

void CRunner::QueueTourneyEndWhenDone() {
    // The SPRT's decision has ended the tourney already.
    if (m_tourney.Sprt().Decision() != ESprtDecision::kNone) return;
    m_tourney.UpdateState();
    // Every game READY is the end even when some has no result (a crashed
    // engine, a game broken off): nothing plays those again by itself, and
    // an unattended run that waits for TourneyEnd would wait for ever. Only
    // a Swiss tourney goes on: with rounds left, or, with AutoRun on, to
    // play its open games again.
    if (m_tourney.State != kStateComplete && m_tourney.State != kStateOpenResults) return;
    if (m_tourney.Type == kTypeSwiss && !m_tourney.AllRoundsFinished()) return;
    if (m_tourney.Type == kTypeSwiss && m_tourney.State == kStateOpenResults &&
        g_pSettings->AutoRun)
        return;
    QueueTourneyEnd();
}

void CRunner::QueueTourneyEnd() {
    if (g_pSettings->Aliases().Find("TourneyEnd") == nullptr) return;
    m_tourney.QueueHook({"TourneyEnd", {}});
}
