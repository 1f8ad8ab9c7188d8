// The one tourney the program runs at a time: its variables, its players
// (copies of list players, numbered from 1), its games, and the objects it
// owns: the runner, the result table and the Swiss pairing engine.
//
// REQUIRES for every operation: the state lock (base/StateLock.h) is held.
// The command loop holds it while a command runs; the runner takes it for
// each look at the tourney.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/Hook.h"
#include "base/Variable.h"
#include "io/Persistent.h"
#include "openings/OpeningAssignment.h"
#include "players/Player.h"
#include "settings/SetResult.h"
#include "tourney/Game.h"
#include "tourney/GameCodes.h"
#include "tourney/TourneySprt.h"

class CPairingEngine;
class CResultTable;
class CRunner;

class CTourney : public CPersistent {
public:
    // Name "My Own Winboard Tourney" when name is empty. Creates the result
    // table, the pairing engine and the runner; with startThreads the runner
    // and schedule threads start at once.
    explicit CTourney(const std::string& name, bool startThreads = true);
    // Stops the runner and schedule threads first.
    // REQUIRES: the caller does not hold the state lock.
    ~CTourney() override;
    CTourney(const CTourney&) = delete;
    CTourney& operator=(const CTourney&) = delete;

    // ---- Variables -------------------------------------------------------
    // Takes the tourney defaults of the settings and removes every game and
    // player. Always true.
    bool Reset();
    // Sets one tourney variable by name (see the Set command). A Type value
    // that is none of G, R, S, a negative number, or more Rounds or
    // SubRounds than kMaxGames is refused with a message naming the
    // variable; nothing changes then.
    ESetResult SetVariable(const std::string& name, const std::string& value);
    void ShowVariables() const;
    // The tourney's %-variables, from "Rounds" on, in the order tried.
    void AppendVariables(std::vector<SVariable>& variables) const;
    // The time control as a PGN TimeControl value: "300+2", or "40/300" with
    // moves per session.
    std::string TimeControlText() const;
    // A pseudo-random number from 0 to 32767 (seeded with the time at
    // construction): gauntlet colours and simulated results.
    int Random();

    // ---- Players ---------------------------------------------------------
    bool AddPlayer(const CPlayer& listPlayer);
    bool RemovePlayer(uint32_t number);
    bool RemovePlayerByName(const std::string& name);
    void RenumberPlayer(uint32_t oldNumber, uint32_t newNumber);
    CPlayer* FindPlayer(uint32_t number);
    const CPlayer* FindPlayer(uint32_t number) const;
    // First player whose name begins with text, case ignored; null for an
    // empty text.
    CPlayer* FindPlayerByPrefix(const std::string& text);
    // A number from text's decimal value, or the player found by prefix; 0
    // after printing "Can't find player %s.\n" (also for a negative number
    // and an empty text).
    uint32_t ResolvePlayer(const std::string& text);
    // The player number at standings position p (1-based), or 0.
    uint32_t PlayerAtPosition(uint32_t position) const;
    // NameWidth = the longest player name, at least 4.
    void RecomputeNameWidth();
    // The length of the longest player name, at most cap.
    uint32_t LongestNameLength(uint32_t cap) const;
    // The details block of a player, followed by its opponents.
    void ShowPlayerDetails(const CPlayer& player) const;
    // What the games say of a player: whether it has met player other (a
    // player has always met itself), has a game in round (a READY one with
    // needReady), has finished round (SubRounds READY games), has a READY
    // game with an open result.
    bool HaveMet(const CPlayer& player, uint32_t other) const;
    bool GameInRound(const CPlayer& player, uint32_t round, bool needReady) const;
    bool HasFinishedRound(const CPlayer& player, uint32_t round) const;
    bool HasOpenResult(const CPlayer& player) const;
    std::vector<CPlayer>& Players() { return m_players; }
    const std::vector<CPlayer>& Players() const { return m_players; }

    // ---- Games -----------------------------------------------------------
    // Creates a game numbered from GameCounter and prints its "Adding game"
    // line. Returns its position in the game list.
    size_t AddGame(uint32_t white, uint32_t black, uint32_t round, uint32_t subRound);
    // Deletes the game's files, prints "Removing game %d..." and
    // "removed.\n" and takes it out of the list and the players' game
    // lists. False (nothing printed) when there is no such game.
    bool RemoveGame(uint32_t number);
    // Removes every game that matches, in list order, as RemoveGame does
    // one by one (same messages), in one pass. Returns how many.
    size_t RemoveGamesWhere(const std::function<bool(const CGame&)>& matches);
    // Deletes the game's batch and PGN files (never through a shell) and
    // clears both paths.
    bool DeleteGameFiles(uint32_t number);
    // First game with that number, or null.
    CGame* FindGame(uint32_t number);
    std::vector<CGame>& Games() { return m_games; }
    const std::vector<CGame>& Games() const { return m_games; }
    void UpdateState();
    // The spooled game with the lowest SpoolOrder that is not in play, made
    // CurrentGame; with AutoRun on it first spools or pairs more games.
    // Null when none, and always once the SPRT has decided. While games are
    // in play only NOTHING DONE games are spooled: the next Swiss round, the
    // replay of open games and the end of AutoRun wait until every game in
    // play has ended.
    CGame* NextGameToRun();
    // The games a runner slot plays now. GetAllResults and NextGameToRun
    // leave them alone, so that no game is harvested while its WinBoard
    // still writes it, nor started twice. Not saved; Load keeps it.
    void MarkInPlay(uint32_t number, bool inPlay);
    bool IsInPlay(uint32_t number) const { return m_inPlay.count(number) != 0; }

    // ---- Schedules and standings -------------------------------------------
    // The most games a tourney holds. A schedule that would need more (a
    // mistyped Rounds or SubRounds) is refused before anything changes.
    static constexpr uint64_t kMaxGames = 100000;
    // True when count more games fit; otherwise prints "A tourney can't
    // hold %llu games.\n" with the number it would have.
    bool RoomForGames(uint64_t count) const;
    bool CreateRRGames();
    bool CreateGauntletGames(const std::string& playerText);
    // The SubRounds games of one Swiss pairing.
    void AddPairing(uint32_t white, uint32_t black, uint32_t round);
    void AdjustRounds();
    uint32_t FindCurrentRound();
    void ComputeStandings();

    // ---- Openings --------------------------------------------------------
    // The variables Openings, OpeningOrder and OpeningSeed
    // (COpeningAssignment::SetVariable); kUnknownName for other names.
    // Games that exist keep their openings.
    ESetResult SetOpeningVariable(const std::string& name, const std::string& value);
    // The Get lines of the three, shown once a suite or the random order
    // has been set.
    void ShowOpeningVariables() const;
    // Gives the games at positions (those of one pairing, created just
    // now) the next opening of the suite, the same for all of them. Nothing
    // without a suite.
    void GiveNextOpening(const std::vector<size_t>& positions);
    // The schedule is made anew: the next pairing takes the first opening
    // of the order again.
    void RestartOpenings() { m_openings.Restart(); }
    const COpeningAssignment& Openings() const { return m_openings; }
    // Whether the harvested game (its PGN text) began with its opening:
    // sets the game's OpeningMissed and, when it did not, returns the two
    // lines that say so (MissedOpeningText, then what it began with; no
    // line end after them); else "".
    std::string CheckOpeningPlayed(CGame& game, const std::string& pgnText);
    // "Game 5 did not start from its opening (line 3 of '...'): see
    // g5.debug." for a game whose OpeningMissed is set.
    std::string MissedOpeningText(const CGame& game) const;
    // For the statistics: a line naming the READY games that did not start
    // from their openings, or "" when there are none.
    std::string MissedOpeningsNote() const;

    // ---- File ------------------------------------------------------------
    // Empty path: the SaveFile setting, the file last saved or loaded; while
    // it is empty, or still its default "tourney.ini" and no file has been
    // saved or loaded yet, FilesPath + "tourney.ini". A given path is taken
    // as it is (a relative one in the current directory). The file used
    // becomes the SaveFile setting when the save or load succeeds. Save
    // replaces the file in one step. Load reads and checks the whole file
    // before it changes anything: a file that is not a tourney file ("Not a
    // tourney file.\n"), ends early or whose records do not fit together is
    // refused, leaving the tourney and SaveFile as they were. A number line
    // without a number leaves the tourney's value as it was. Load announces
    // the stored Run and Stop times it keeps and those it drops because
    // they have passed (CSchedule::RestoreTimes).
    bool Save(const std::string& path = std::string());
    bool Load(const std::string& path = std::string());
    // Why the last Load failed ("line 57: a game record is damaged"); empty
    // after a Load that succeeded or a file that is no tourney file.
    const std::string& LoadError() const { return m_loadError; }
    // Save to the default file when the AutoSave setting is on; a failure is
    // reported ("Saving tourney to '%s' failed!\n"), since nobody asked for
    // this save and nobody would notice otherwise. True when the setting is
    // off or the save succeeded.
    bool AutoSave();

    // ---- Spooling and results ---------------------------------------------
    // Number 0 spools the NOTHING DONE game of the lowest round.
    bool SpoolGame(uint32_t number);
    bool SpoolRound(uint32_t round);
    bool SpoolNextRound();
    bool SpoolAll();
    bool SpoolPlayer(uint32_t number);
    // Writes the game's batch file (and sets its BatFile, PgnFile and
    // CmdLine) without changing its status or spool order. With
    // ownDebugFile WinBoard is told to write its debug output to the game's
    // own file (OwnDebugFileName) instead of the shared "winboard.debug", so
    // that games played at once share no file. False after the message
    // when the file cannot be written.
    bool WriteBatchFile(CGame& game, bool ownDebugFile);
    // Harvests one played game from its PGN file: appends it to the
    // tourney's PGN file, records the result, makes it READY, deletes its
    // files, prints the result box and rewrites the HTML table. False (the
    // game unchanged, nothing printed) when there is no such game or its PGN
    // file cannot be read.
    bool GetResult(uint32_t number);
    // GetResult for every SPOOLED game not in play, then UpdateState. Returns how many
    // games were harvested.
    size_t GetAllResults();
    // Every READY game with an open result is spooled again. True when
    // anything was spooled.
    bool Replay();
    void ReSpool();
    void Unspool();
    void SimulateSpooledGames();
    // The after-game housekeeping: log halving, AutoSave, Swiss round end
    // (which queues the RoundEnd and RoundBegin hooks with QueueHook).
    void Housekeep();
    // Where QueueHook sends the hooks of the tourney and its runner.
    void SetHookSink(HookSink sink) { m_hookSink = std::move(sink); }
    // Hands the hook to the hook sink; without one only its variables are
    // set (as aliases), as nobody would run its line.
    void QueueHook(const SHook& hook);
    // Swiss: every player has finished the last round.
    bool AllRoundsFinished() const;

    // ---- Swiss -----------------------------------------------------------
    // Pairs the current round and creates its games. The basic method
    // widens the brackets until a pairing is found and, when even one
    // bracket fails, pairs the round with the colour rules relaxed (true
    // also when no pairing without a repeat game exists, after advice);
    // otherwise brackets of size half points are tried in the directions
    // asked for. False, after a message, in a tourney that is not Swiss or
    // while an earlier round is not finished.
    bool PairSwissRound(int timeLimitSeconds, bool basic, bool down, bool up, int size,
                        int strongSize, int weakSize);
    // PairSwissRound with the basic method: the settings' time limit and
    // the fixed colour sizes 16 and 10. Pair without options and AutoRun.
    bool PairSwissRoundBasic();

    // The SPRT: once it has decided, NextGameToRun gives no game.
    CTourneySprt& Sprt() { return m_sprt; }
    const CTourneySprt& Sprt() const { return m_sprt; }

    CResultTable& ResultTable() { return *m_resultTable; }
    CPairingEngine& PairingEngine() { return *m_pairingEngine; }
    CRunner& Runner() { return *m_runner; }

    // The tourney file of the first Save: FilesPath followed directly by
    // "tourney.ini".
    std::string DefaultFileName() const { return FilesPath + "tourney.ini"; }
    // The tourney's PGN file: PgnFile, a relative name taken in FilesPath
    // (prefixed as it stands, like the table and the game files).
    std::string PgnFilePath() const;

    // ---- Variables (public, as the whole program reads them) ---------------
    std::string Name;
    std::string Hashtables = "Hashtables, what are those?";
    std::string Tablebases = "I don't know. Are they related to Excel sheets?";
    std::string WhiteOptions;
    std::string BlackOptions;
    std::string PgnFile = "default.pgn";
    std::string FilesPath;
    bool Ponder = false;
    uint32_t Time = 300;
    uint32_t Inc = 0;
    uint32_t Mps = 40;
    uint32_t SubRounds = 1;
    uint32_t Rounds = 10;
    uint32_t Round = 1;
    int32_t Type = kTypeSwiss;
    uint32_t GauntletPlayer = 1;
    int32_t State = kStatePending;
    uint32_t NameWidth = 0;
    uint32_t GameCounter = 0;
    uint32_t SpoolCounter = 0;
    uint32_t CurrentGame = 0;  // number of the game the runner plays; 0 none

private:
    // Save and Load: choosing the file, and the state of the schedule and
    // the runner (start time, stop time, running) that the file keeps.
    std::string ChooseFile(const std::string& path) const;
    // Load's work: reads, checks and then takes over the whole file.
    bool ReadFile(const std::string& file);
    // Save's work: writes the whole tourney to the file in one step.
    bool WriteFile(const std::string& file);
    void RunnerStateForFile(int64_t& start, int64_t& stop, bool& running) const;
    void RestoreRunnerState(int64_t start, int64_t stop, bool running);
    // Standings, in their steps.
    void ScoreGames();
    void ComputeTieBreaks();
    void ComputeRanks();
    void AdvanceSwissRound();
    // The Swiss round whose end the housekeeping announces next, or 0.
    uint32_t TakeEndedRound();
    // The Swiss colour preference of player after a game was added.
    void UpdateColourCode(CPlayer& player);
    // Takes every game away (printing each removal) after deleting files.
    void RemoveAllGames();
    // NextGameToRun with AutoRun on and nothing spooled: spools the next
    // game (a Swiss tourney pairs its next round or replays open games
    // first when there is none). True when something was spooled.
    bool SpoolMoreGames();

    // The blocks of the tourney file after the games: the opening variables
    // and each game's opening, then the games that did not start from
    // theirs. Each is written only when there is something to keep, so a
    // tourney without openings keeps the file of old. ReadOpenings finds
    // them wherever they stand after the games; false (why says what is
    // wrong) when one is damaged or names games the file does not hold.
    void WriteOpenings();
    bool ReadOpenings(SOpeningVariables& variables, std::vector<CGame>& games, std::string& why);
    // Takes the variables read by Load and reads the suite file again;
    // says so when it can't. The games not yet played whose index names no
    // opening of their suite (a suite that shrank, an edited file) get the
    // opening it wraps to, and this is announced.
    void TakeOpenings(const SOpeningVariables& variables);

    COpeningAssignment m_openings;
    std::string m_loadError;
    // A round the standings completed and moved on from, not yet announced.
    uint32_t m_endedRound = 0;
    // Save or Load has used a file: SaveFile names it, even when it is
    // "tourney.ini".
    bool m_fileChosen = false;
    std::vector<CPlayer> m_players;
    std::vector<CGame> m_games;
    std::unique_ptr<CResultTable> m_resultTable;
    std::unique_ptr<CPairingEngine> m_pairingEngine;
    std::unique_ptr<CRunner> m_runner;
    HookSink m_hookSink;
    std::mt19937 m_random;
    CTourneySprt m_sprt;
    std::set<uint32_t> m_inPlay;
};
