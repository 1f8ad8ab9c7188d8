// The one tourney the program runs at a time: the model. It holds the
// tourney's variables, its players (copies of list players, numbered from
// 1), its games, their schedule and standings, the openings and the SPRT,
// and it changes only through its own operations (a player added, a game
// started, a game ended with its result, a round paired...). It owns no
// worker and starts no thread: the runner, the result table and the Swiss
// pairing engine live above it and read it through its const accessors.
// It calls nothing above it: what follows a game's end, or the runner's
// question for the next game, it answers with data (SAfterGame, SNextGame)
// for the runner to act on.
//
// Each tourney has an identity, made when it begins (start-up, Reset, a new
// schedule) and kept in its file: its games' files live in the folder of
// that identity (gamefiles/GameFolder.h), so that no other tourney meets
// them. A game in play is the runner's alone: whatever would change, move
// or remove it is refused by one guard (RefuseInFlight).
//
// Standings are kept current by every operation that changes a result;
// the Swiss round moves on there too, when a result completes it.
//
// REQUIRES for every operation: the state lock (base/StateLock.h) is held.
// The command loop holds it while a command runs; the runner takes it for
// each look at the tourney.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "base/GameCodes.h"
#include "base/Hook.h"
#include "base/Variable.h"
#include "gamefiles/GameBatchFile.h"
#include "gamefiles/GameFolder.h"
#include "gamefiles/PgnText.h"
#include "io/Persistent.h"
#include "openings/OpeningAssignment.h"
#include "players/Player.h"
#include "settings/SetResult.h"
#include "tourney/Game.h"
#include "tourney/TourneySprt.h"

// The variables Set and Get know and the tourney file keeps.
struct STourneyVariables {
    std::string name;
    std::string hashtables = "Hashtables, what are those?";
    std::string tablebases = "I don't know. Are they related to Excel sheets?";
    std::string whiteOptions;
    std::string blackOptions;
    std::string pgnFile = "default.pgn";
    std::string filesPath;
    bool ponder = false;
    uint32_t time = 300;
    uint32_t inc = 0;
    uint32_t mps = 40;
    uint32_t subRounds = 1;
    uint32_t rounds = 10;
    int32_t type = kTypeSwiss;
};

// What the tourney file keeps of the runner and its schedule, which live
// above the tourney: when the schedule starts and stops the runner
// (seconds since 1970, 0 for none) and whether the runner is on.
struct SRunState {
    int64_t start = 0;
    int64_t stop = 0;
    bool running = false;
};

// The answer to the runner's question for the next game.
struct SNextGame {
    enum EWhy {
        kGame,                // number is the game to start
        kNothingToPlay,       // no game spooled (and AutoRun found none to spool)
        kWaitForGamesInPlay,  // what the games in play end in decides what comes next
        kSprtDecided,         // the SPRT has decided: no game starts any more
        kPairRound,           // AutoRun: the Swiss round is to be paired (or, when it
                              // can't be, its open games played again: Replay)
    };
    EWhy why = kNothingToPlay;
    uint32_t number = 0;
    // AutoRun found nothing left to play: the caller switches it off.
    bool autoRunDone = false;
};

// One game's end as whoever watched or harvested it found it.
struct SEndedGame {
    uint32_t number = 0;
    // The runner's game, started with GameStarted (not: a spooled game
    // whose finished PGN file a harvest found).
    bool played = true;
    int32_t result = kResultUnknown;
    // How it ended (kind kNone: not known).
    SGameEnd end;
    // The game as its GUI wrote it, for the opening check; null: none.
    const std::string* pgnText = nullptr;
};

// Why the tourney is over.
enum class ETourneyOver {
    kNo,
    kAllPlayed,    // every game READY (some may have no result) and, in a Swiss
                   // tourney, every round played
    kSprtDecided,  // the SPRT has decided: no game starts any more
};

// What followed a game's end, or any other change of results, as data
// for the runner to act on (CTourney::EndGame, SettleResults).
struct SAfterGame {
    // The game's end was taken: it is READY with result. False when the
    // game was no longer the runner's (taken back with Unspool, or not in
    // this tourney): nothing changed then.
    bool taken = false;
    int32_t result = 0;
    // When the game did not start from its opening: the two lines that
    // say so (no line end after them); else empty.
    std::string missedOpening;
    // What the tourney has to say of what followed, for whoever prints the
    // game's result to print after it: the notices on Rounds and "Tourney
    // finished." when a Swiss round ended, the box of the SPRT's decision.
    std::string notices;
    // The Swiss round that ended with it and the round that begins (0:
    // none; the round paired next, with AutoRun).
    uint32_t roundEnded = 0;
    uint32_t roundBegins = 0;
    // AutoRun's work is done: the last Swiss round ended, or the SPRT
    // decided.
    bool autoRunDone = false;
    // The tourney is over, and why; and no game is in play any more, so
    // the tourney's end has come (its TourneyEnd hook is due).
    ETourneyOver over = ETourneyOver::kNo;
    bool ended = false;
};

// How far the games are, computed in one place for Progress, the progress
// line and the report page: the games READY, those the whole tourney will
// have (in a Swiss tourney the games of the rounds not paired yet too), and
// those of the rounds not paired yet.
struct SGamesLeft {
    uint64_t ready = 0;
    uint64_t total = 0;
    uint64_t unpaired = 0;
    uint64_t Left() const { return total - ready; }
};

class CTourney : public CPersistent {
public:
    // Name "My Own Winboard Tourney" when name is empty; the time control
    // from the settings' defaults.
    explicit CTourney(const std::string& name);
    ~CTourney() override;
    CTourney(const CTourney&) = delete;
    CTourney& operator=(const CTourney&) = delete;

    // ---- Variables -------------------------------------------------------
    // Takes the tourney defaults of the settings and removes every game and
    // player; the tourney gets a new identity. False, after the guard's
    // message, while games are being played.
    bool Reset();
    // Sets one tourney variable by name (see the Set command). A Type value
    // none of G, R, S, a count that is no whole number, negative or above
    // kMaxGames (Rounds, SubRounds), or a Ponder that is no on/off word is
    // refused with a message naming the variable; nothing changes then.
    // FilesPath, PgnFile, Type, Rounds and SubRounds are refused by the
    // guard while games are being played; a FilesPath whose folder does
    // not exist has it made ("Folder '%s' made.\n"), or is refused when it
    // can't be.
    ESetResult SetVariable(const std::string& name, const std::string& value);
    void ShowVariables() const;
    // The tourney's %-variables, from "Rounds" on, in the order tried.
    void AppendVariables(std::vector<SVariable>& variables) const;
    // The time control as a PGN TimeControl value: "300+2", or "40/300" with
    // moves per session.
    std::string TimeControlText() const;

    const std::string& Name() const { return m_vars.name; }
    const std::string& Hashtables() const { return m_vars.hashtables; }
    const std::string& Tablebases() const { return m_vars.tablebases; }
    const std::string& WhiteOptions() const { return m_vars.whiteOptions; }
    const std::string& BlackOptions() const { return m_vars.blackOptions; }
    const std::string& PgnFile() const { return m_vars.pgnFile; }
    const std::string& FilesPath() const { return m_vars.filesPath; }
    bool Ponder() const { return m_vars.ponder; }
    uint32_t Time() const { return m_vars.time; }
    uint32_t Inc() const { return m_vars.inc; }
    uint32_t Mps() const { return m_vars.mps; }
    uint32_t SubRounds() const { return m_vars.subRounds; }
    uint32_t Rounds() const { return m_vars.rounds; }
    int32_t Type() const { return m_vars.type; }
    // The Swiss round being played (from 1).
    uint32_t Round() const { return m_round; }
    uint32_t GauntletPlayer() const { return m_gauntletPlayer; }
    // kStateNoGames ... kStateComplete, kept current with the games.
    int32_t State() const { return m_state; }
    // The width of the name columns of the game lists.
    uint32_t NameWidth() const { return m_nameWidth; }
    // The width of a game list line's names: NameWidth, or below 6 the
    // longest name, at most 20, as the tables take it.
    uint32_t ListNameWidth() const;
    // The number of the last game created; numbers are never reused.
    uint32_t GameCounter() const { return m_gameCounter; }
    // Changes each time the games are replaced (Load, Reset, a new
    // schedule): a game is the same game only within one generation.
    uint64_t Generation() const { return m_generation; }
    // The tourney's identity, and the folder of its games' files.
    const std::string& Identity() const { return m_identity; }
    CGameFolder GameFolder() const { return CGameFolder(m_vars.filesPath, m_identity); }
    // True while games were added (a round paired, a schedule made) that
    // no file holds yet: Write and Read clear it. A game starts only once
    // the file holds it, or a crash would leave it unknown to the next run.
    bool HasUnsavedGames() const { return m_unsavedGames; }

    // ---- Players ---------------------------------------------------------
    bool AddPlayer(const CPlayer& listPlayer);
    bool RemovePlayer(uint32_t number);
    bool RemovePlayerByName(const std::string& name);
    const CPlayer* FindPlayer(uint32_t number) const;
    // First player whose name begins with text, case ignored; null for an
    // empty text.
    const CPlayer* FindPlayerByPrefix(const std::string& text) const;
    // A number from text's decimal value, or the player found by prefix; 0
    // after printing "Can't find player %s.\n" (also for a negative number
    // and an empty text).
    uint32_t ResolvePlayer(const std::string& text) const;
    // Sets one text field of a player (the Player command). False when
    // there is no such player.
    bool SetPlayerText(uint32_t number, std::string CPlayer::*field, const std::string& value);
    // The player number at standings position p (1-based), or 0.
    uint32_t PlayerAtPosition(uint32_t position) const;
    // The length of the longest player name, at most cap.
    uint32_t LongestNameLength(uint32_t cap) const;
    // The details block of a player, followed by its opponents.
    void ShowPlayerDetails(const CPlayer& player) const;
    // A game's line of the game lists, and its details block.
    void ShowGameLine(const CGame& game) const;
    void ShowGameDetails(const CGame& game) const;
    // What the games say of a player: whether it has met player other (a
    // player has always met itself), has a game in round (a READY one with
    // needReady), has finished round (SubRounds READY games), has a READY
    // game with an open result.
    bool HaveMet(const CPlayer& player, uint32_t other) const;
    bool GameInRound(const CPlayer& player, uint32_t round, bool needReady) const;
    bool HasFinishedRound(const CPlayer& player, uint32_t round) const;
    bool HasOpenResult(const CPlayer& player) const;
    const std::vector<CPlayer>& Players() const { return m_players; }

    // ---- Games -----------------------------------------------------------
    // Creates a game numbered from GameCounter and prints its "Adding game"
    // line. Returns its position in the game list.
    size_t AddGame(uint32_t white, uint32_t black, uint32_t round, uint32_t subRound);
    // Deletes the game's files, prints "Removing game %d..." and
    // "removed.\n" and takes it out of the list and the players' game
    // lists. False (nothing printed) when there is no such game, and after
    // the guard's message while it is being played.
    bool RemoveGame(uint32_t number);
    // Removes every game that matches, in list order, as RemoveGame does
    // one by one (same messages), in one pass. Returns how many; none,
    // after the guard's message, when a game that matches is being played.
    size_t RemoveGamesWhere(const std::function<bool(const CGame&)>& matches);
    // Deletes the game's batch and PGN files (never through a shell) and
    // clears both paths.
    bool DeleteGameFiles(uint32_t number);
    const CGame* FindGame(uint32_t number) const;
    const std::vector<CGame>& Games() const { return m_games; }
    // A result or a status given by hand (the Game command): the game's
    // files go, and the standings follow a result. False when there is no
    // such game, and after the guard's message while it is being played. A
    // status prints "Status of game %u. %s - %s set to %s.\nYou should also
    // set the result.\n" first; SPOOLED spools the game again; READY comes
    // with result UNKNOWN. A game made READY so ended "not played".
    bool SetGameResult(uint32_t number, int32_t result);
    bool SetGameStatus(uint32_t number, int32_t status);
    // Every game of player number not READY yet is lost by him, "not
    // played". False when there is no such player, and after the guard's
    // message while one of those games is being played.
    bool ForfeitPlayer(uint32_t number);

    // ---- Play: what the runner asks and tells ----------------------------
    // The spooled game with the lowest SpoolOrder that is not in play.
    // With autoRun, when none is spooled, first the next game is spooled;
    // in a Swiss tourney with none to spool the answer is kPairRound (the
    // caller pairs the round, or plays the open games again, and asks
    // again). No game once the SPRT has decided. While games are in play
    // only NOTHING DONE games are spooled: the next Swiss round, the
    // replay of open games and the end of AutoRun wait until every game in
    // play has ended.
    SNextGame NextGameToStart(bool autoRun);
    // The games of a GUI run that begins with game first (the answer of
    // NextGameToStart), first among them, at most most of them: the
    // following spooled games of the same two players not in play, in
    // spool order (with autoRun, then the pairing's NOTHING DONE games,
    // spooled now), each with the colours of the one before reversed,
    // up to the first that does not fit: another colour order, or an
    // opening the run's batch file can't say (every game from one
    // opening, or each colour-reversed pair from the next opening of the
    // suite when the run begins at its first). openings says which.
    std::vector<uint32_t> RunFrom(uint32_t first, uint32_t most, bool autoRun,
                                  ERunOpenings& openings);
    // The game is being played from now on: nothing but its end (and
    // Unspool, which takes it back) changes it, and the guard refuses
    // whatever would.
    void GameStarted(uint32_t number);
    // A game's end: the one call that ends a game. The runner's game
    // (ended.played) is taken when it is still in play and not taken
    // back; a spooled game whose finished PGN file a harvest found, when it
    // is SPOOLED and not in play. Taken: READY with the result, its batch
    // and PGN file names forgotten (the files themselves are the runner's
    // to delete once a save holds the game), how it ended stamped with its
    // place in the order of ends, the opening checked, the standings and
    // the Swiss round moved on; then what follows, as SettleResults says.
    // Either way the game has left play. autoRun: the setting.
    SAfterGame EndGame(const SEndedGame& ended, bool autoRun);
    // What follows a change of results (EndGame's, or results given by
    // hand: Housekeep), once: the Swiss round that ended, the SPRT's
    // decision (its notices once), and whether the tourney is over and has
    // ended (nothing in play). Nothing is printed: the notices come back.
    // withRoundEnd false: only the SPRT (GetAllResults that found nothing).
    SAfterGame SettleResults(bool autoRun, bool withRoundEnd);
    // The game leaves play without a result (its GUI could not be
    // watched): it stays as it is.
    void GameLeftPlay(uint32_t number);
    // A game a run spooled and started before the tourney file recorded it
    // (AutoRun spools without a save): SPOOLED again, with the names of its
    // batch and PGN files in folder, nothing written or deleted. False when
    // there is no such game or it is READY.
    bool TakeSpooledFiles(uint32_t number, const CGameFolder& folder);
    // In play: started and not ended yet, also when taken back (Unspool),
    // since its GUI still plays.
    bool IsInPlay(uint32_t number) const { return m_inPlay.count(number) != 0; }
    bool IsTakenBack(uint32_t number) const;
    std::vector<uint32_t> GamesInPlay() const;
    // How far the games are (Progress, the progress line, the report page).
    SGamesLeft GamesLeft() const;

    // ---- The guard of the games in play -------------------------------------
    // The one decision whether a change may touch a game being played. True
    // when the change what (e.g. "remove games", "load a tourney") would
    // touch one: the games touches names (every game without it), after the
    // one text that names those in play and how to go on:
    //     "Can't %s while game(s) <numbers> is/are being played.\n"
    //     "Stop the runner and wait until they have ended (Progress shows
    //      them), then try again.\n"
    // Operations that touch many games leave those in play alone after the
    // same text (MayTouch tells them apart).
    bool RefuseInFlight(const std::string& what,
                        const std::function<bool(const CGame&)>& touches = nullptr) const;
    bool MayTouch(const CGame& game) const { return !IsInPlay(game.Number); }

    // ---- Schedules and standings -------------------------------------------
    // The most games a tourney holds. A schedule that would need more (a
    // mistyped Rounds or SubRounds) is refused before anything changes.
    static constexpr uint64_t kMaxGames = 100000;
    // True when count more games fit; otherwise prints "A tourney can't
    // hold %llu games.\n" with the number it would have.
    bool RoomForGames(uint64_t count) const;
    // Both replace every game; refused while games are being played.
    bool CreateRRGames();
    bool CreateGauntletGames(const std::string& playerText);
    // The SubRounds games of one Swiss pairing.
    void AddPairing(uint32_t white, uint32_t black, uint32_t round);
    // Rounds fitted to the number of players (round robin and Swiss, with
    // a notice in a Swiss tourney).
    void AdjustRounds();
    // Swiss: the first round with a player missing a game becomes Round.
    uint32_t FindCurrentRound();
    // Points, games, percentages, tie-breaks and ranks from the games.
    void ComputeStandings();
    // What a cross table asks of the tourney before it is written: the
    // standings computed (never the round moved on), Rounds fitted to the
    // players (AdjustRounds) and the game lists' name width taken from the
    // table's (the longest name, at most 20). Whoever writes a table calls
    // it first.
    void SettleForTable();
    // Swiss: every player has finished the last round.
    bool AllRoundsFinished() const;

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
    std::string CheckOpeningPlayed(uint32_t number, const std::string& pgnText);
    // "Game 5 did not start from its opening (line 3 of '...'): see
    // g5.debug." for a game whose OpeningMissed is set.
    std::string MissedOpeningText(const CGame& game) const;
    // For the statistics: a line naming the READY games that did not start
    // from their openings, or "" when there are none.
    std::string MissedOpeningsNote() const;

    // ---- File ------------------------------------------------------------
    // The tourney file's format; which file, and when, is its keeper's
    // (execution/TourneyKeeper.h). Write replaces file in one step with the
    // tourney and run, the runner's state. Read reads and checks the whole
    // file before it changes anything: a file that is not a tourney file
    // ("Not a tourney file.\n"), ends early or whose records do not fit
    // together is refused, leaving the tourney as it was; so is any Read
    // while games are being played (after the guard's message). A number
    // line without a number leaves the tourney's value as it was; run gets
    // the stored Run and Stop times and the runner's state. A file without
    // an identity (written before tourneys had one) gives the tourney a
    // new one.
    bool Write(const std::string& file, const SRunState& run);
    bool Read(const std::string& file, SRunState& run);
    // Why the last Read failed ("line 57: a game record is damaged"); empty
    // after a Read that succeeded or a file that is no tourney file.
    const std::string& LoadError() const { return m_loadError; }
    // What a tourney file says of its tourney without loading it: its
    // name, FilesPath and identity (empty when it keeps none). False when
    // it is no tourney file (or can't be read).
    static bool PeekFile(const std::string& file, std::string& name, std::string& filesPath,
                         std::string& identity);
    // Tells, one line each, of other tourneys whose games are being played
    // or not yet saved in FilesPath, and which file to Load to take them on
    // (at start-up, Load, Reset, a new FilesPath):
    //     "Tourney '%s' has %s in play or not yet saved in '%s': Load '%s' to
    //      take them on.\n"
    // or, when that file holds another tourney now, "...; its file '%s'
    // holds another tourney now.\n".
    void TellOfOtherTourneys() const;

    // ---- Spooling --------------------------------------------------------
    // Number 0 spools the NOTHING DONE game of the lowest round. The batch
    // file goes into the tourney's game folder (made when missing). A game
    // being played is refused by the guard (the choices of several games
    // leave such games alone after the guard's text).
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
    bool WriteBatchFile(uint32_t number, bool ownDebugFile);
    // Writes the batch file of the GUI run of games (RunFrom, at least two)
    // in the game folder: the first game's line, played as a match of that
    // many games (CGameBatchFile), with the run's PGN and debug files
    // (CGameFolder::RunPgnFile, RunDebugFileName). No game changes. The
    // batch file's path; empty, after the message, when it can't be
    // written.
    std::string WriteRunBatchFile(const std::vector<uint32_t>& games, ERunOpenings openings);
    // What the batch file of game says: the tourney's time control and
    // options, the players' engines, the game's opening and PGN file, the
    // WinboardPath setting.
    SGameBatchSpec BatchSpec(const CGame& game, bool ownDebugFile) const;
    // Every READY game with an open result is spooled again. True when
    // anything was spooled.
    bool Replay();
    // Every spooled game's batch file written anew (games in play left
    // alone after the guard's text), and every spooled game made NOTHING
    // DONE again (its files deleted), with their messages. Unspool takes
    // back a game being played too: its GUI plays on, what it plays is not
    // taken (EndGame), and it can't be spooled again until its GUI ends.
    void ReSpool();
    void Unspool();
    void SimulateSpooledGames();

    // ---- Harvest --------------------------------------------------------------
    // The tags of game in the tourney's PGN file.
    SGameTags TagsOf(const CGame& game) const;

    // ---- SPRT ----------------------------------------------------------------
    const CTourneySprt& Sprt() const { return m_sprt; }
    // What the test reads of the tourney.
    SSprtSubject SprtSubject() const {
        return {m_vars.type,      m_gauntletPlayer, m_vars.rounds,
                m_vars.subRounds, &m_players,       &m_games};
    }
    // Set sprt: switches the test on (a decision made before is
    // forgotten) or off.
    void StartSprt(const SSprtParameters& parameters) { m_sprt.Start(parameters); }
    void StopSprt() { m_sprt.Stop(); }

    // The tourney file of the first Save: FilesPath followed directly by
    // "tourney.ini".
    std::string DefaultFileName() const { return m_vars.filesPath + "tourney.ini"; }
    // The tourney's PGN file: PgnFile, a relative name taken in FilesPath
    // (prefixed as it stands, like the table and the game files).
    std::string PgnFilePath() const;

private:
    // Unit tests pose situations (a player's points, a round) directly.
    friend class CTourneyTestAccess;

    // A pseudo-random number from 0 to 32767 (seeded with the time at
    // construction): gauntlet colours and simulated results.
    int Random();
    CPlayer* MutablePlayer(uint32_t number);
    CGame* MutableGame(uint32_t number);
    void RenumberPlayer(uint32_t oldNumber, uint32_t newNumber);
    // NameWidth = the longest player name, at least 4.
    void RecomputeNameWidth();
    // After results changed: standings, the Swiss round, the state.
    void ResultsChanged();
    // After games came or went: standings and state, the round as it is.
    void RefreshStandings();
    void UpdateState();
    // The games are replaced: a new generation, nothing in play; with
    // newIdentity (all but Load) a new identity.
    void NewGeneration(bool newIdentity);
    // The guard's text for the games in play among numbers.
    void PrintInFlight(const std::string& what, const std::vector<uint32_t>& numbers) const;
    // Bulk operations: the games in play among those that would be
    // touched, after the guard's text naming them (none: nothing printed).
    std::vector<uint32_t> InPlayAmong(const std::string& what,
                                      const std::function<bool(const CGame&)>& touches) const;
    // Set FilesPath: the folder of value made when missing; false after a
    // message when it can't be.
    bool MakeFilesFolder(const std::string& value);
    // The block of the identity, the last of the file: "IDENTITY" and the
    // token. ReadIdentity finds the last such block after line from (the
    // games' end) and leaves the reading position as it was; an identity
    // that is not well formed is no identity.
    void WriteIdentity();
    std::string ReadIdentity(size_t from);
    // Standings, in their steps.
    void ScoreGames();
    void ComputeTieBreaks();
    void ComputeRanks();
    void AdvanceSwissRound();
    // The Swiss round whose end comes next, or 0.
    uint32_t TakeEndedRound();
    // The Swiss round a change of results completed, and what follows it,
    // once, with its notices. Nothing outside a Swiss tourney.
    void TakeRoundEnd(SAfterGame& after);
    // What follows a change of results (EndGame, SettleResults): the round's
    // end, the SPRT's decision, whether the tourney is over and has ended.
    void Settle(SAfterGame& after, bool autoRun, bool withRoundEnd = true);
    // Every game READY and, in a Swiss tourney, every round played (with
    // AutoRun, no open result left to play again).
    bool AllPlayed(bool autoRun) const;
    // The Swiss colour preference of player after a game was added.
    void UpdateColourCode(CPlayer& player);
    // Takes every game away (printing each removal) after deleting files.
    void RemoveAllGames();

    // The blocks of the tourney file after the games: the opening variables
    // and each game's opening, then the games that did not start from
    // theirs. Each is written only when there is something to keep, so a
    // tourney without openings keeps the file of old. ReadOpenings finds
    // them wherever they stand after the games; false (why says what is
    // wrong) when one is damaged or names games the file does not hold.
    void WriteOpenings();
    bool ReadOpenings(SOpeningVariables& variables, std::vector<CGame>& games, std::string& why);
    // The block of how the games ended: the counter of ends, then one line
    // per game that has an end (number, kind, side charged, plies, seconds,
    // order, text), written only when a game has one. ReadGameEnds finds it
    // wherever it stands after the games and leaves the reading position
    // as it was; false (why says what is wrong) when it is damaged.
    void WriteGameEnds();
    bool ReadGameEnds(std::vector<CGame>& games, uint32_t& counter, std::string& why);
    // The game ended as end says, after every game that ended before it.
    void StampEnd(CGame& game, SGameEnd end);

    // Takes the variables read by Load and reads the suite file again;
    // says so when it can't. The games not yet played whose index names no
    // opening of their suite (a suite that shrank, an edited file) get the
    // opening it wraps to, and this is announced.
    void TakeOpenings(const SOpeningVariables& variables);

    STourneyVariables m_vars;
    uint32_t m_round = 1;
    uint32_t m_gauntletPlayer = 1;
    int32_t m_state = kStatePending;
    uint32_t m_nameWidth = 0;
    uint32_t m_gameCounter = 0;
    uint32_t m_spoolCounter = 0;
    // The order of the last game that ended (SGameEnd::order).
    uint32_t m_endCounter = 0;
    uint64_t m_generation = 1;
    std::string m_identity;
    bool m_unsavedGames = false;
    COpeningAssignment m_openings;
    std::string m_loadError;
    // A round the standings completed and moved on from, not yet announced.
    uint32_t m_endedRound = 0;
    std::vector<CPlayer> m_players;
    std::vector<CGame> m_games;
    std::mt19937 m_random;
    CTourneySprt m_sprt;
    // The games in play, each with whether it was taken back (Unspool).
    std::map<uint32_t, bool> m_inPlay;
};
