// The runner's GUI runs of several games of one pairing (GamesPerRun): a
// slot holds a run, each game of it is finished as soon as its GUI has
// written it whole, and the run ends when its GUI ends, or after the game
// in hand once the SPRT has decided.
#include <algorithm>
#include <string>
#include <vector>

#include "base/CrashPoint.h"
#include "base/StateLock.h"
#include "base/TextUtil.h"
#include "execution/Runner.h"
#include "gamefiles/GameFolder.h"
#include "io/Output.h"
#include "platform/Platform.h"
#include "settings/Settings.h"
#include "tourney/Tourney.h"

namespace {

const std::string kStars70(70, '*');

// How long the runner waits for a run's GUI to exit after its end line.
constexpr int64_t kRunExitWait = 1000;

}  // namespace

size_t CRunner::GamesToStart() const {
    // AutoRun spools the games not spooled yet as it goes.
    const bool autoRun = g_pSettings != nullptr && g_pSettings->AutoRun;
    return static_cast<size_t>(
        std::count_if(m_tourney.Games().begin(), m_tourney.Games().end(), [&](const CGame& game) {
            return (game.Status == kStatusSpooled ||
                    (autoRun && game.Status == kStatusNothingDone)) &&
                   !m_tourney.IsInPlay(game.Number);
        }));
}

bool CRunner::StartRun(SGameSlot& slot, uint32_t first, int64_t now) {
    const int64_t perRun = g_pSettings != nullptr ? g_pSettings->GamesPerRun : 1;
    if (perRun <= 1) return false;
    if (g_pSettings->Launcher == kLauncherSlurm) {
        // A run as one job is not built yet: each game is a job of its own.
        if (!m_runsRefusedTold) {
            g_pOutput->Print(
                "\nGamesPerRun is not used with Launcher slurm: each game is a job of its "
                "own.\n> ");
        }
        m_runsRefusedTold = true;
        return false;
    }
    // The last runs are short, so that no slot plays on alone at the end:
    // the games left, those of the other slots' runs not played yet among
    // them, shared out among the slots.
    const int64_t slots = std::max<int64_t>(1, g_pSettings->Slots);
    int64_t left = static_cast<int64_t>(GamesToStart());
    for (const auto& other : m_slots) {
        if (other->run == nullptr) continue;
        for (size_t k = 0; k < other->run->Games().size(); ++k)
            left += other->run->IsSettled(k) ? 0 : 1;
    }
    const int64_t most = std::min(perRun, std::max<int64_t>(1, (left + slots - 1) / slots));
    ERunOpenings openings = ERunOpenings::kSame;
    const std::vector<uint32_t> games =
        m_tourney.RunFrom(first, static_cast<uint32_t>(most), g_pSettings->AutoRun, openings);
    if (games.size() < 2) return false;
    const std::string batch = m_tourney.WriteRunBatchFile(games, openings);
    if (batch.empty()) return false;
    const uint32_t length = static_cast<uint32_t>(games.size());
    const CGameFolder folder = m_tourney.GameFolder();
    const std::string pgn = folder.RunPgnFile(first, length);
    const std::string debug = folder.RunDebugFile(first, length);
    const CGame& head = *m_tourney.FindGame(first);
    std::string numbers;
    for (uint32_t number : games) numbers += (numbers.empty() ? "" : ", ") + std::to_string(number);
    // Printed whole: the console may print between two boxes.
    g_pOutput->Print("\n" + kStars70 + "\n" +
                     FormatText("Starting a run of %u games in slot %d: no. %s\n", length,
                                slot.number, numbers.c_str()) +
                     FormatText("White: %-20s Black: %-20s (then colours reversed)\n",
                                head.WhiteName.c_str(), head.BlackName.c_str()) +
                     FormatText("Bat: %-22s\nPgn: %-22s\n", batch.c_str(), pgn.c_str()) + kStars70 +
                     "\n\n> ");
    // An older copy of the run's debug output would be read as its own.
    m_files->Delete(debug);
    // Every game's record is written before the GUI runs a single step.
    bool recorded = true;
    const CGameLauncher::BeforeRun record = [&](const std::string& handle) {
        for (uint32_t k = 0; k < length && recorded; ++k) {
            const SRunPlace place{first, k + 1, length, pgn};
            recorded =
                m_finisher.RecordStart(*m_tourney.FindGame(games[k]), handle, debug, false, &place);
            // Records written before one failed go: the GUI does not run.
            if (!recorded) {
                for (uint32_t j = 0; j < k; ++j) m_finisher.AbandonGame(games[j]);
            }
        }
        return recorded;
    };
    std::string failure;
    slot.process = m_launcher->Launch(batch, m_filesDirectory, record, failure);
    if (!recorded) {
        m_running = false;
        g_pOutput->Print(kStars70 + "\nRunner stopped: the game's record could not be written.\n" +
                         kStars70 + "\n> ");
        slot.process.reset();
        m_files->Delete(batch);
        return true;
    }
    if (slot.process == nullptr && !failure.empty()) g_pOutput->Printf("%s\n", failure.c_str());
    if (slot.process != nullptr) CrashPoint("started");
    slot.run = std::make_unique<CGameRun>(games, pgn, batch);
    slot.keepRunDebugOutput = false;
    slot.game = first;
    slot.debugPath = debug;
    slot.ownDebugFile = true;
    slot.startedAtWall = platform::Now();
    slot.queued = false;
    slot.watcher.Reset();
    slot.startedAt = now;
    slot.startLimit = 0;
    for (uint32_t number : games) m_tourney.GameStarted(number);
    m_startedInLook = true;
    return true;
}

void CRunner::WatchRun(SGameSlot& slot, SAdoptedGame& adopted) {
    slot.run.reset();
    if (adopted.run.empty()) return;
    std::vector<uint32_t> games = adopted.run;
    slot.run = std::make_unique<CGameRun>(games, adopted.runPgn, adopted.runBatch);
    // The games a restart found settled (0) are not the run's any more.
    for (size_t k = 0; k < games.size(); ++k) {
        if (games[k] == 0) slot.run->Settle(k);
    }
    slot.keepRunDebugOutput = false;
    adopted.number = slot.run->InHand();
}

bool CRunner::LookRun(SGameSlot& slot, int64_t now, bool ended) {
    // The end line of the run's GUI comes after its last game; an ended
    // GUI has ended the run all the same.
    const bool endLine =
        slot.watcher.Look(*m_files, slot.debugPath, ended) == CDebugFileWatcher::kEnded;
    if (endLine && !ended) slot.process->WaitForExit(kRunExitWait);
    const bool over = ended || endLine;
    std::string text;
    if (!m_files->ReadFrom(slot.run->PgnPath(), 0, text)) text.clear();
    {
        std::lock_guard<std::mutex> state(StateMutex());
        // An SPRT decided elsewhere ends the run after its game in hand.
        if (m_tourney.Sprt().Decision() != ESprtDecision::kNone) slot.run->EndAfterInHand();
        for (const SRunGameText& game : slot.run->Complete(text)) {
            if (slot.run->IsSettled(game.index) || slot.run->IsBeyondEnd(game.index)) continue;
            // The games after the end go back before the last game's end,
            // which then may be the tourney's.
            if (slot.run->Ending()) ReleaseRunGames(slot, true, 0);
            FinishRunGame(slot, game, now);
            if (m_tourney.Sprt().Decision() != ESprtDecision::kNone) slot.run->EndAfterInHand();
        }
        // The game in hand of an ending run is settled: the rest go back.
        if (slot.run->EndReached()) ReleaseRunGames(slot, false, 0);
        if (over && !slot.run->AllSettled()) {
            // A GUI that played none of its games failed as a one-game GUI
            // does: its first game is finished (UNKNOWN, with the box), the
            // rest go back.
            const uint32_t first = slot.run->AnyTaken() ? 0 : slot.run->InHand();
            ReleaseRunGames(slot, false, first);
            if (first != 0) {
                slot.game = first;
                const SFinishedGame finished = m_finisher.FinishGame(first, WhyEnded(slot));
                slot.keepRunDebugOutput = slot.keepRunDebugOutput || finished.keepDebugOutput;
                for (size_t k = 0; k < slot.run->Games().size(); ++k) {
                    if (slot.run->Games()[k] == first) slot.run->Settle(k);
                }
            }
        }
        if (over) {
            EndRun(slot, now);
            return true;
        }
        // A run whose games are all in waits for its GUI to end; an ending
        // run's GUI plays games that went back, and is ended now.
        if (!slot.run->EndReached()) {
            if (slot.run->InHand() != 0) slot.game = slot.run->InHand();
            return false;
        }
    }
    // Without the lock held (Kill waits until the GUI has ended).
    slot.process->Kill();
    std::lock_guard<std::mutex> state(StateMutex());
    EndRun(slot, now);
    return true;
}

void CRunner::FinishRunGame(SGameSlot& slot, const SRunGameText& game, int64_t now) {
    // The game's own PGN file holds it from now on: a restart harvests it
    // from there, and the finisher takes it as it takes a game of its own.
    const CGame* played = m_tourney.FindGame(game.number);
    if (played != nullptr && !played->PgnFile.empty()) m_files->Replace(played->PgnFile, game.text);
    slot.run->Settle(game.index);
    slot.run->NoteTaken();
    slot.game = game.number;
    const SFinishedGame finished = m_finisher.FinishGame(game.number, std::string());
    // Each game of the run took from the end of the one before.
    if (finished.taken && !IsOpenResult(finished.result)) {
        m_playedMilliseconds += now - slot.startedAt;
        ++m_playedGames;
    }
    slot.startedAt = now;
    slot.keepRunDebugOutput = slot.keepRunDebugOutput || finished.keepDebugOutput;
    if (finished.taken && g_pSettings->Progress) g_pOutput->Print("\n" + Figures().Line() + "\n> ");
}

void CRunner::ReleaseRunGames(SGameSlot& slot, bool beyondEnd, uint32_t except) {
    std::string numbers;
    for (size_t k = 0; k < slot.run->Games().size(); ++k) {
        const uint32_t number = slot.run->Games()[k];
        if (slot.run->IsSettled(k) || number == except || (beyondEnd && !slot.run->IsBeyondEnd(k)))
            continue;
        slot.run->Settle(k);
        m_finisher.AbandonGame(number);
        numbers += (numbers.empty() ? "" : ", ") + std::to_string(number);
    }
    if (!numbers.empty())
        g_pOutput->Printf("\nGames not played in the run of slot %d, spooled again: %s.\n> ",
                          slot.number, numbers.c_str());
}

void CRunner::EndRun(SGameSlot& slot, int64_t now) {
    m_files->Delete(slot.run->BatchPath());
    m_files->Delete(slot.run->PgnPath());
    if (!slot.keepRunDebugOutput) m_files->Delete(slot.debugPath);
    slot.run.reset();
    slot.game = 0;
    if (slot.process != nullptr && !slot.process->IsRunning()) slot.process.reset();
    m_tourney.GameFolder().RemoveIfEmpty();
    slot.freeAt = now + std::max<int64_t>(0, g_pSettings->RunnerEndPause);
}
