// A game's end, from the moment its GUI is done to its hooks, in one place:
// the harvest (gamefiles/GameHarvest.h), the one call into the tourney that
// ends the game (CTourney::EndGame), and what the runner's side does with
// what the tourney says followed: AutoRun switched off when its work is
// done, the next Swiss round paired at once (with AutoRun), the result box
// and the tourney's notices printed, the game's record noted with its
// hooks (CGameJournal), the table written, the tourney saved once, the
// hooks posted. The same steps serve the runner's games, the games
// GetAllResults finds finished, and the games a restart finds (Recover).
//
// Hooks are posted in the order their events happened, each with its own
// values, and never awaited: no game waits for the console. GameEnd comes
// for every game, RoundEnd and RoundBegin when it ends a Swiss round (with
// AutoRun the next round is paired before them, so RoundBegin sees it),
// TourneyEnd last, when the tourney is over and no game plays. Each runs
// once, or twice only when the program is killed between the hook's run
// and its record.
//
// The harvest of one game needs no lock (its values are taken first); the
// rest of a game's end is done under the state lock, in one piece per game,
// so that a run of several games can end each as it comes.
//
// REQUIRES for every operation: the state lock is held.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/Hook.h"
#include "execution/GameProcess.h"
#include "gamefiles/GameFolder.h"
#include "gamefiles/GameRecord.h"

class CGame;
class CGameJournal;
class CGameLauncher;
class CTourney;
class CTourneySaver;
struct SAfterGame;

// A game whose GUI still runs after a restart: the runner watches it again.
struct SAdoptedGame {
    uint32_t number = 0;
    std::unique_ptr<CGameProcess> process;
    std::string debugPath;
    bool ownDebugFile = false;
    int64_t startedAt = 0;  // seconds since 1970
    // A GUI run of several games: all its games in play order (number is
    // the first), 0 for a game already settled; the run's PGN and batch
    // files. Empty for a game of its own.
    std::vector<uint32_t> run{};
    std::string runPgn{};
    std::string runBatch{};
};

// Where a game stands in a GUI run of several games (its record keeps it).
struct SRunPlace {
    uint32_t first = 0;   // the run's first game
    uint32_t place = 0;   // this game's, from 1
    uint32_t length = 0;  // the run's games
    std::string pgn;      // the run's PGN file
};

// What became of a game the runner watched.
struct SFinishedGame {
    // Its result was taken (false: it was no longer the runner's, taken
    // back with Unspool; what it played is gone).
    bool taken = false;
    int32_t result = 0;
    // Its debug output stays, as SaveDebugFiles says (a game that missed
    // its opening keeps it as one without a result does).
    bool keepDebugOutput = false;
};

class CGameFinisher {
public:
    CGameFinisher(CTourney& tourney, CGameJournal& journal);
    virtual ~CGameFinisher() = default;
    CGameFinisher(const CGameFinisher&) = delete;
    CGameFinisher& operator=(const CGameFinisher&) = delete;

    // Who saves the tourney (the keeper); without one nothing is saved.
    void SetSaver(CTourneySaver* saver) { m_saver = saver; }
    // Where hooks go (the command loop); without a sink a hook's variables
    // are set as aliases and it is done at once.
    void SetHookSink(HookSink sink) { m_hookSink = std::move(sink); }
    // Called whenever results have entered the tourney, after the SPRT has
    // taken them: the application writes the HTML table and the report.
    void SetResultsListener(std::function<void()> listener) {
        m_resultsListener = std::move(listener);
    }
    // Pairs the current Swiss round (the pairing engine's basic method);
    // false when it could not be paired. Without one AutoRun pairs nothing.
    void SetRoundPairer(std::function<bool()> pairer) { m_pairRound = std::move(pairer); }

    // ---- The runner's games ----------------------------------------------------
    // The game's GUI exists and has not run yet (CGameLauncher::Launch):
    // its record is written. False, after a message, when it can't be: the
    // GUI must not run then.
    // A game of a GUI run of several games gives its place in the run.
    bool RecordStart(const CGame& game, const std::string& handle, const std::string& debugPath,
                     bool ownDebugFile, const SRunPlace* run = nullptr);
    // The end of the runner's game number: harvest, the tourney's end of
    // the game, and what followed. why: what a batch queue said when it
    // refused or ended the game (the game is UNKNOWN then). A game taken
    // back meanwhile (Unspool) is not taken: its files go.
    SFinishedGame FinishGame(uint32_t number, const std::string& why);
    // A game that left play without a result (its GUI could not be
    // watched): it stays as it is, its record goes.
    void AbandonGame(uint32_t number);
    // The runner's game number that the cluster ended before it had a
    // result (its node failed, Slurm lost or requeued its job): nothing of
    // it happened. It leaves play SPOOLED, to be played again; its PGN
    // file, its own debug file (debugPath, when ownDebugFile) and its
    // record go, in that order (a kill between two steps leaves a game that
    // a restart plays again), and no hook runs. why: the queue's words,
    // told in a box. False, doing nothing, for a game taken back meanwhile
    // (Unspool): FinishGame takes it.
    bool ReplayGame(uint32_t number, const std::string& why, const std::string& debugPath,
                    bool ownDebugFile);
    // AutoRun's next Swiss round is due (SNextGame::kPairRound): pairs it,
    // or, when it can't be paired, plays the open games again. False when
    // neither gave a game to play.
    bool PlayOn();
    // With AutoSave on, saves the tourney when it holds games its file does
    // not (a round just paired) before one of them starts; false when that
    // save failed (SaveFailed then says so).
    bool SaveNewGames();
    // The last automatic save failed and no save has succeeded since: no
    // game starts.
    bool SaveFailed() const;
    // The box that says why play stopped and how to go on: shown when the
    // save fails, and here again only when again is true (a Run typed
    // since), so that one failure is told once.
    void ShowSaveFailure(bool again);

    // ---- Everyone's ---------------------------------------------------------------
    // Harvests every spooled game not in play whose PGN file is there, as
    // the runner's games are, hooks and all; with none, results given by
    // hand are given to the SPRT. Returns how many were harvested.
    size_t GetAllResults();
    // After results set by hand or simulated (Housekeep,
    // SimulateSpooledGames): the log's size check, the Swiss round's end
    // with its hooks (and AutoRun's pairing), the save.
    void Housekeep();
    // After Load: takes on every game of the tourney's records from where
    // it stopped, announcing each ("Game 7 was finished while Zorvane was
    // down: harvested."); hooks left from before are posted in the order of
    // their events, before those of games harvested now. Games whose GUI
    // still runs are returned for the runner to watch. Temporary files of
    // interrupted saves, the files of READY games and their debug files
    // (as SaveDebugFiles says) are removed.
    std::vector<SAdoptedGame> Recover(CGameLauncher& launcher);

private:
    void PrintSaveFailure() const;
    // The folder of the game whose record is at recordPath: the tourney's,
    // or FilesPath itself for a game of before identities.
    CGameFolder FolderOf(const std::string& recordPath) const;
    // The record of game as it starts: which tourney and game it belongs to.
    SGameRecord NewRecord(const CGame& game) const;
    // The box of a harvested game's result, with the lines of a missed
    // opening.
    void PrintResultBox(uint32_t number, const std::string& white, const std::string& black,
                        int32_t result, const std::string& missedOpening) const;
    // What the runner's side does after the tourney took a change of
    // results: AutoRun, the pairing, the table, the record, the save, the
    // hooks. With a record (path not empty) the game's GameEnd hook comes
    // first; kept, when given, is what a restart found left of the hooks.
    void Act(const SAfterGame& after, uint32_t number, const CGameFolder& folder,
             const std::string& path, SGameRecord record, bool appended,
             const std::vector<SHook>* kept = nullptr);
    // The GameEnd hook with the game's values.
    SHook GameEndHook(uint32_t number) const;
    // Posts the hooks (of the record at path, when not empty).
    void Post(const std::vector<SHook>& hooks, const std::string& path);
    void PostOne(SHook hook);
    // The AutoSave after results; a failure stops play (SaveFailed).
    void SaveAfterResults();
    // Recover's steps for one record.
    void RecoverRecord(const CGameFolder& folder, SGameRecord& record, CGameLauncher& launcher,
                       std::vector<SAdoptedGame>& adopted);
    // A record of a game of a GUI run: the game is taken from the run's PGN
    // file into its own when it is complete there and not yet in its own;
    // the run's GUI still running is found once for all its games and
    // watched as a run (runs: by the run's PGN file, their place in
    // adopted). True when the record was dealt with here.
    bool RecoverRunGame(const CGameFolder& folder, SGameRecord& record, CGameLauncher& launcher,
                        std::vector<SAdoptedGame>& adopted);
    // Harvests game number (not in play) from its PGN file, with record as
    // its record stands; false when its PGN file can't be read.
    bool HarvestFinished(uint32_t number, const CGameFolder& folder, SGameRecord record);

    CTourney& m_tourney;
    CGameJournal& m_journal;
    CTourneySaver* m_saver = nullptr;
    HookSink m_hookSink;
    std::function<void()> m_resultsListener;
    std::function<bool()> m_pairRound;
    // A save failed when the saver had made this many saves; 0: none
    // failed since the last that succeeded.
    uint64_t m_failedAtSaves = 0;
    bool m_saveFailed = false;
    bool m_failureShown = false;
    // While a restart is taken on, hooks wait here to be posted in the
    // order of their events.
    bool m_holdHooks = false;
    std::vector<SHook> m_heldHooks;
    // While a restart is taken on: the PGN files of the GUI runs found
    // gone, whose files go once their games are settled.
    std::set<std::string> m_deadRuns;
};
