// The life of every game from its start to its save, in one place: each
// game in play has a record on disk (gamefiles/GameRecord.h) from the
// moment its GUI exists; its end is harvested from its PGN file, its
// result entered into the tourney, the tourney saved once, the table
// written and its hooks queued, the record following each step; the record
// goes once the tourney file holds the game and its hooks have run. After
// a crash, Recover (at Load) takes each game on from the step its record
// reached: nothing lost, appended twice or left behind.
//
// Hooks come for every game, whoever harvests it (the runner, GetAllResults,
// Load): GameEnd with the game's values, RoundEnd and RoundBegin when it
// ends a Swiss round (with AutoRun the next round is paired once RoundBegin
// has run), TourneyEnd when it ends the tourney. A hook runs once, or twice
// only when the program is killed between the hook's run and its record.
//
// REQUIRES for every operation: the state lock is held.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/Hook.h"
#include "execution/GameProcess.h"
#include "gamefiles/GameEnd.h"
#include "gamefiles/GameRecord.h"

class CGame;
class CGameLauncher;
class CTourney;

// A game whose GUI still runs after a restart: the runner watches it again.
struct SAdoptedGame {
    uint32_t number = 0;
    std::unique_ptr<CGameProcess> process;
    std::string debugPath;
    bool ownDebugFile = false;
    int64_t startedAt = 0;  // seconds since 1970
};

class CGameJournal {
public:
    explicit CGameJournal(CTourney& tourney);
    virtual ~CGameJournal() = default;
    CGameJournal(const CGameJournal&) = delete;
    CGameJournal& operator=(const CGameJournal&) = delete;

    // Where hooks go (the command loop); without a sink a hook is done at
    // once, its variables set as aliases.
    void SetHookSink(HookSink sink) { m_hookSink = std::move(sink); }
    // Called whenever results have entered the tourney, after the SPRT has
    // taken them: the application writes the HTML table and the report
    // there.
    void SetResultsListener(std::function<void()> listener) {
        m_resultsListener = std::move(listener);
    }

    // ---- The runner's steps --------------------------------------------------
    // The game's GUI exists and has not run yet (see CGameLauncher::Launch):
    // writes the game's record. False, after a message, when it cannot be
    // written: the GUI must not run then.
    bool RecordStart(const CGame& game, const std::string& handle, const std::string& debugPath,
                     bool ownDebugFile);
    // The end of a game in play, generation the tourney's when it started.
    // why: what a batch queue said when it refused the game or ended it
    // (the game is UNKNOWN then). Harvests the game, enters its result and
    // how it ended, writes the table, saves the tourney once, queues the
    // hooks and takes away the game's files. Returns the game's result, or 0 when the game
    // is no longer the runner's (taken back, removed, another tourney):
    // nothing is recorded for it then.
    int32_t FinishGame(uint32_t number, uint64_t generation, const std::string& why);
    // A game that left play without a result (its GUI could not be watched).
    void AbandonGame(uint32_t number);
    // A hook of an ended game has not run yet: no game starts meanwhile, so
    // that every game's hooks come before anything after it.
    bool HooksPending() const { return m_hooksPending > 0; }
    // The last automatic save failed: no game starts until a save succeeds.
    bool SaveFailed() const { return m_saveFailed; }
    // With AutoSave on, saves the tourney when it holds games its file does
    // not (a round just paired) before one of them starts; false when that
    // save failed (SaveFailed then says so).
    bool SaveNewGames();
    // The box that says why play stopped and how to go on.
    void PrintSaveFailure() const;

    // ---- Everyone's --------------------------------------------------------------
    // Harvests every spooled game not in play whose PGN file is there, as
    // the runner's games are, hooks and all; then the SPRT's decision and
    // the tourney's end. Returns how many were harvested.
    size_t GetAllResults();
    // After results set by hand or simulated (Housekeep, SimulateSpooledGames):
    // the log's size check, the Swiss round's end with its hooks, the save.
    void Housekeep();
    // The tourney was saved: records of games it holds READY go once their
    // hooks have run, and play may go on after a failed save.
    void TourneySaved();
    // After Load: takes on every game from where its record stopped,
    // announcing each ("Game 7 was finished while Zorvane was down:
    // harvested."); games whose GUI still runs are returned for the runner
    // to watch; temporary files of interrupted saves, the files of READY
    // games and their debug files (as SaveDebugFiles says) are removed.
    std::vector<SAdoptedGame> Recover(CGameLauncher& launcher);

    // A temporary file that a save cut short leaves (IsTemporaryNameOf)
    // beside a file of the files directory: the game files, the table, the
    // report page, "tourney.ini".
    static bool IsOwnTemporaryFile(const std::string& name);

private:
    // A harvested game whose record stays until the tourney file holds it
    // and its hooks have run.
    struct SOpenGame {
        SGameRecord record;
        uint32_t number = 0;
        uint64_t generation = 0;
        bool saved = false;  // a save of the tourney has come since
        int hooksLeft = 0;
        bool filesLeft = false;  // its batch and PGN files are still there
    };

    // Reads the game's PGN file, appends it to the tourney's PGN file (the
    // record at path says where; an older harvest's too), reads how the
    // game ended and prints the result box; false when there is no game to
    // read.
    bool Harvest(const CGame& game, SGameRecord& record, const std::string& path, int32_t& result,
                 SGameEnd& end);
    // Appends the game's text, its tags rewritten, at offset of the
    // tourney's PGN file pgn; when that fails, says so and keeps the game's
    // own file. True when the game is in the file.
    bool AppendTo(const std::string& pgn, int64_t offset, const std::string& text,
                  const CGame& game);
    // The steps after the result entered the tourney: table, round end,
    // SPRT, record, save, hooks. gameEnd: the game's GameEnd hook is due.
    // keep, when given, names the hooks still to run after a restart: the
    // others ran before it.
    void AfterResult(uint32_t number, SGameRecord record, const std::string& path, bool gameEnd,
                     const std::vector<SHook>* keep = nullptr);
    // RoundEnd and RoundBegin when a Swiss round ended, AutoRun switched off
    // when it was the last.
    void AppendRoundHooks(std::vector<SHook>& hooks);
    // The SPRT decided, or the results made the tourney complete, and no
    // game is in play: TourneyEnd is due (once).
    bool TourneyEndDue(bool resultsCame);
    // Queues the open game's hooks; each done updates its record.
    void QueueHooks(const std::string& path);
    void QueueHook(const SHook& hook);
    void HookDone(const std::string& path, const std::string& name, uint64_t generation);
    // The AutoSave after results; a failure stops play (SaveFailed).
    void SaveAfterResults();
    // Once the tourney file holds the open game: its files go, and its
    // record too when no hook is left. True when the record went.
    bool SettleRecord(const std::string& path);
    void TakeAwayGameFiles(const std::string& path);
    // The game's own debug file, unless SaveDebugFiles keeps it.
    void DropOwnDebugFile(uint32_t number, int32_t result);
    // Recover's steps for one record.
    void RecoverRecord(const std::string& path, SGameRecord& record, CGameLauncher& launcher,
                       std::vector<SAdoptedGame>& adopted);
    // Temporary files of interrupted saves, the files of READY games.
    void RemoveLeftovers();

    CTourney& m_tourney;
    HookSink m_hookSink;
    std::function<void()> m_resultsListener;
    std::map<std::string, SOpenGame> m_open;  // by record path
    // A game in play: its record's path and its start (RecordStart, or the
    // record a restart found), seconds since 1970.
    struct SInPlay {
        std::string path;
        int64_t startedAt = 0;
    };
    std::map<uint32_t, SInPlay> m_inPlay;
    int m_hooksPending = 0;
    bool m_saveFailed = false;
    // The SPRT decided while games were in play: TourneyEnd comes with the
    // last of them.
    bool m_tourneyEndAfterGamesInPlay = false;
};
