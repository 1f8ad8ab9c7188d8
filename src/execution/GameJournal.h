// The records of the games' lives, and what a restart finds of them: each
// game in play has a record on disk (gamefiles/GameRecord.h) in its
// tourney's game folder from the moment its GUI exists; the record follows
// its harvest, and keeps the hooks still to run once its result is in. It
// goes, with the game's files, once a save of the tourney holds the game
// and its hooks have run. The journal records and recovers; what is done
// at each step is the game finisher's (execution/GameFinisher.h).
//
// A record names its tourney by its identity: a record of another tourney
// is never taken. Records written before tourneys had an identity are
// known by the tourney's name and PGN file, as they always were.
//
// REQUIRES for every operation: the state lock is held.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gamefiles/GameFolder.h"
#include "gamefiles/GameRecord.h"

class CTourney;

// A record a restart found of a game of the loaded tourney.
struct SFoundRecord {
    CGameFolder folder;
    SGameRecord record;
};

class CGameJournal {
public:
    CGameJournal() = default;
    virtual ~CGameJournal() = default;
    CGameJournal(const CGameJournal&) = delete;
    CGameJournal& operator=(const CGameJournal&) = delete;

    // The game's GUI exists and has not run yet: writes the record (step
    // started) in folder. False when it cannot be written.
    bool RecordStart(const CGameFolder& folder, const SGameRecord& record);
    // The game in play has left it (its end, or its GUI lost): where its
    // record is, and when it started (seconds since 1970; 0 when not
    // known). False when the game was not recorded as in play.
    bool TakeInPlay(uint32_t number, std::string& path, int64_t& startedAt);
    // A game of a restart still in play: the runner watches it again.
    void NoteInPlay(uint32_t number, const std::string& path, int64_t startedAt);
    // The record is rewritten as it stands (the harvest's step): false when
    // it could not be written (the harvest goes on without it).
    static bool Write(const std::string& path, const SGameRecord& record);
    // The game's result is in the tourney (step harvested, its hooks still
    // to run): the record is kept until a save holds the game and its hooks
    // have run. keepPgn: the game's own PGN file stays for good (the
    // tourney's PGN file could not take it). saved: the tourney file holds
    // the game already (a restart found it so).
    void RecordHarvested(const CGameFolder& folder, const std::string& path, SGameRecord record,
                         bool keepPgn, bool saved = false);
    // The place of the next hook among all hooks (SHook::order).
    uint64_t NextHookOrder();
    // A hook of the game whose record is at path has run.
    void HookRan(const std::string& path, uint64_t order);
    // The tourney was saved: the records of the games it holds go, with
    // the games' files, once their hooks have run.
    void TourneySaved();
    // Without AutoSave nothing keeps the game's files for a later harvest:
    // they go at once, and the record once its hooks have run.
    void SettleUnsaved(const std::string& path);

    // The records in the tourney's game folder (and, for a tourney file of
    // before identities, directly in FilesPath) that are of its games, by
    // game number; records this run keeps for their hooks are left out.
    std::vector<SFoundRecord> FindRecords(const CTourney& tourney) const;
    // Whether record is of game number of tourney.
    static bool RecordIsOf(const SGameRecord& record, const CTourney& tourney);
    // After a restart: temporary files that interrupted saves left in the
    // game folder, in FilesPath and beside the tourney file (tourneyFile),
    // the files of games the tourney holds READY, and their debug files
    // as the setting SaveDebugFiles says.
    void RemoveLeftovers(const CTourney& tourney, const std::string& tourneyFile) const;

    // A temporary file that a save cut short leaves (IsTemporaryNameOf)
    // beside a file of ours: the game files, the table, the report page,
    // "tourney.ini".
    static bool IsOwnTemporaryFile(const std::string& name);

private:
    // A harvested game whose record stays until the tourney file holds it
    // and its hooks have run.
    struct SOpenGame {
        CGameFolder folder;
        SGameRecord record;
        bool saved = false;  // a save of the tourney has come since
        bool filesLeft = true;
        bool keepPgn = false;
    };
    // Once a save holds the open game: its files go, and its record too
    // when no hook is left. True when the record went.
    bool Settle(const std::string& path);
    void TakeAwayFiles(SOpenGame& open);

    std::map<std::string, SOpenGame> m_open;  // by record path
    // A game in play: its record's path and its start.
    struct SInPlay {
        std::string path;
        int64_t startedAt = 0;
    };
    std::map<uint32_t, SInPlay> m_inPlay;
    uint64_t m_lastHookOrder = 0;
};
