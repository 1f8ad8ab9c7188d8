// The one tourney the program runs at a time: the model. It holds the
// tourney's variables, its players (copies of list players, numbered from
// 1), its games, their schedule and standings, the openings and the SPRT,
// and it changes only through its own operations (a player added, a game
// started, a game ended with its result, a round paired...). It owns no
// worker and starts no thread: the runner, the result table and the Swiss
// pairing engine live above it and read it through its const accessors.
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
#include <memory>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/GameCodes.h"
#include "base/Variable.h"
#include "gamefiles/GameBatchFile.h"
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

// What the tourney asks of the rooms above it, which the application
// connects at start-up. Each may be empty: Save then writes no runner
// state, Load restores none, AutoRun pairs no round, nobody hears of saves.
struct STourneyLinks {
    std::function<SRunState()> readRunState;
    std::function<void(const SRunState&)> restoreRunState;
    // Pairs the current Swiss round with the basic method.
    std::function<bool(CTourney&)> pairRound;
    // After each successful save.
    std::function<void()> saved;
};

// The answer to the runner's question for the next game.
struct SNextGame {
    enum EWhy {
        kGame,                // number is the game to start
        kNothingToPlay,       // no game spooled (and AutoRun found none to spool)
        kWaitForGamesInPlay,  // what the games in play end in decides what comes next
        kSprtDecided,         // the SPRT has decided: no game starts any more
    };
    EWhy why = kNothingToPlay;
    uint32_t number = 0;
    // AutoRun found nothing left to play: the caller switches it off.
    bool autoRunDone = false;
};

// What followed a game's end, or any other change of results, for the
// after-game steps: the Swiss round that ended with it and the round that
// begins (0 for none), and whether the tourney ended with that round.
struct SRoundEnd {
    uint32_t ended = 0;
    uint32_t begins = 0;
    bool tourneyFinished = false;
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
    // player. False, after a message, while games are being played.
    bool Reset();
    // Sets one tourney variable by name (see the Set command). A Type value
    // none of G, R, S, a count that is no whole number, negative or above
    // kMaxGames (Rounds, SubRounds), or a Ponder that is no on/off word is
    // refused with a message naming the variable; nothing changes then.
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
    // NameWidth for a game list line: below 6 it is first recomputed (the
    // longest name, at most 20, as the tables take it) and kept.
    uint32_t ListNameWidth() const;
    // The number of the last game created; numbers are never reused.
    uint32_t GameCounter() const { return m_gameCounter; }
    // The game NextGameToStart gave last, while it has not ended; 0 none.
    uint32_t CurrentGame() const { return m_currentGame; }
    // Changes each time the games are replaced (Load, Reset, a new
    // schedule): a game is the same game only within one generation.
    uint64_t Generation() const { return m_generation; }
    // True while games were added (a round paired, a schedule made) that
    // no file holds yet: Save and Load clear it. A game starts only once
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
    // lists. False (nothing printed) when there is no such game.
    bool RemoveGame(uint32_t number);
    // Removes every game that matches, in list order, as RemoveGame does
    // one by one (same messages), in one pass. Returns how many.
    size_t RemoveGamesWhere(const std::function<bool(const CGame&)>& matches);
    // Deletes the game's batch and PGN files (never through a shell) and
    // clears both paths.
    bool DeleteGameFiles(uint32_t number);
    const CGame* FindGame(uint32_t number) const;
    const std::vector<CGame>& Games() const { return m_games; }
    // A result or a status given by hand (the Game command): the game's
    // files go, and the standings follow a result. False when there is no
    // such game. A status of SPOOLED spools the game again; READY comes
    // with result UNKNOWN. A game made READY so ended "not played".
    bool SetGameResult(uint32_t number, int32_t result);
    bool SetGameStatus(uint32_t number, int32_t status);
    // Every game of player number not READY yet is lost by him, "not
    // played". False when there is no such player.
    bool ForfeitPlayer(uint32_t number);

    // ---- Play: what the runner asks and tells ----------------------------
    // The spooled game with the lowest SpoolOrder that is not in play; it
    // becomes CurrentGame. With autoRun, when none is spooled, first the
    // next game is spooled, or in a Swiss tourney the next round paired
    // (with the round pairer) or its open games played again. No game
    // once the SPRT has decided. While games are in play only NOTHING
    // DONE games are spooled: the next Swiss round, the replay of open
    // games and the end of AutoRun wait until every game in play has ended.
    SNextGame NextGameToStart(bool autoRun);
    // The game is being played from now on: NextGameToStart, the harvest
    // of GetAllResults and the replacement of the games leave it alone.
    void GameStarted(uint32_t number);
    // The game has ended with result (READY, standings current; the Swiss
    // round moves on when this completes it). The game leaves play. end
    // says how it ended (the tourney gives it its place in the order of
    // ends); null keeps what the game has, as for a result given by hand
    // while it was being played.
    void GameEnded(uint32_t number, int32_t result, const SGameEnd* end = nullptr);
    // The game leaves play without a result (its GUI could not be
    // watched): it stays as it is.
    void GameLeftPlay(uint32_t number);
    // A game a run spooled and started before the tourney file recorded it
    // (AutoRun spools without a save): SPOOLED again, with the names of its
    // batch and PGN files, nothing written or deleted. False when there is
    // no such game or it is READY.
    bool TakeSpooledFiles(uint32_t number);
    bool IsInPlay(uint32_t number) const { return m_inPlay.count(number) != 0; }
    // The games the whole tourney will have: those created, and in a Swiss
    // tourney those of the rounds not paired yet (half the players a round,
    // SubRounds games a pairing, up to Rounds).
    uint64_t GamesScheduled() const;
    const std::set<uint32_t>& GamesInPlay() const { return m_inPlay; }
    // True while games are in play, after a message that says what cannot
    // be done now (what, e.g. "load a tourney"), names the games and says
    // how to go on.
    bool RefuseWhilePlaying(const char* what) const;
    // The Swiss round a change of results completed, and what follows it,
    // once: the notices on Rounds and "Tourney finished." are printed here.
    // Nothing outside a Swiss tourney.
    SRoundEnd TakeRoundEnd();
    // AutoRun's pairing of the next Swiss round, with the links' pairer.
    // False outside a Swiss tourney, without a pairer, or when the round
    // could not be paired.
    bool PairRoundAutomatically();
    void SetLinks(STourneyLinks links) { m_links = std::move(links); }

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
    // Empty path: the SaveFile setting, the file last saved or loaded; while
    // it is empty, or still its default "tourney.ini" and no file has been
    // saved or loaded yet, FilesPath + "tourney.ini". A given path is taken
    // as it is (a relative one in the current directory). The file used
    // becomes the SaveFile setting when the save or load succeeds. Save
    // replaces the file in one step. Load reads and checks the whole file
    // before it changes anything: a file that is not a tourney file ("Not a
    // tourney file.\n"), ends early or whose records do not fit together is
    // refused, leaving the tourney and SaveFile as they were; so is any
    // Load while games are being played (after the message). A number line
    // without a number leaves the tourney's value as it was. Load hands
    // the stored Run and Stop times and the runner's state to the links.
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
    // The file Save and Load use for an empty path (see Save).
    std::string FileInUse() const { return ChooseFile(std::string()); }

    // ---- Spooling --------------------------------------------------------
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
    bool WriteBatchFile(uint32_t number, bool ownDebugFile);
    // What the batch file of game says: the tourney's time control and
    // options, the players' engines, the game's opening and PGN file, the
    // WinboardPath setting.
    SGameBatchSpec BatchSpec(const CGame& game, bool ownDebugFile) const;
    // Every READY game with an open result is spooled again. True when
    // anything was spooled.
    bool Replay();
    // Every spooled game's batch file written anew, and every spooled game
    // made NOTHING DONE again (its files deleted), with their messages.
    // Games in play are left alone.
    void ReSpool();
    void Unspool();
    void SimulateSpooledGames();

    // ---- Harvest --------------------------------------------------------------
    // The tags of game in the tourney's PGN file.
    SGameTags TagsOf(const CGame& game) const;
    // The game's PGN file was kept (the tourney's could not be written): it
    // is forgotten by the game, so that nothing deletes it.
    void KeepGamePgn(uint32_t number);

    // ---- SPRT ----------------------------------------------------------------
    const CTourneySprt& Sprt() const { return m_sprt; }
    // Set sprt: switches the test on (a decision made before is
    // forgotten) or off.
    void StartSprt(const SSprtParameters& parameters) { m_sprt.Start(parameters); }
    void StopSprt() { m_sprt.Stop(); }
    // After results have come in: records the SPRT's decision when it has
    // just been reached, printing it once; true then.
    bool DecideSprt() { return m_sprt.DecideNow(*this); }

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
    // The games are replaced: a new generation, nothing in play.
    void NewGeneration();

    // Save and Load: choosing the file.
    std::string ChooseFile(const std::string& path) const;
    // Load's work: reads, checks and then takes over the whole file.
    bool ReadFile(const std::string& file);
    // Save's work: writes the whole tourney to the file in one step.
    bool WriteFile(const std::string& file);
    // Standings, in their steps.
    void ScoreGames();
    void ComputeTieBreaks();
    void ComputeRanks();
    void AdvanceSwissRound();
    // The Swiss round whose end comes next, or 0.
    uint32_t TakeEndedRound();
    // The Swiss colour preference of player after a game was added.
    void UpdateColourCode(CPlayer& player);
    // Takes every game away (printing each removal) after deleting files.
    void RemoveAllGames();
    // NextGameToStart with AutoRun on and nothing spooled: spools the next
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
    // A width the game lists keep once they computed it: mutable, as the
    // lists read a const tourney.
    mutable uint32_t m_nameWidth = 0;
    uint32_t m_gameCounter = 0;
    uint32_t m_spoolCounter = 0;
    // The order of the last game that ended (SGameEnd::order).
    uint32_t m_endCounter = 0;
    uint32_t m_currentGame = 0;
    uint64_t m_generation = 1;
    bool m_unsavedGames = false;
    COpeningAssignment m_openings;
    std::string m_loadError;
    // A round the standings completed and moved on from, not yet announced.
    uint32_t m_endedRound = 0;
    // Save or Load has used a file: SaveFile names it, even when it is
    // "tourney.ini".
    bool m_fileChosen = false;
    std::vector<CPlayer> m_players;
    std::vector<CGame> m_games;
    std::mt19937 m_random;
    CTourneySprt m_sprt;
    std::set<uint32_t> m_inPlay;
    STourneyLinks m_links;
};
