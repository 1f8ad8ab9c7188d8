// The keeper of the tourney file: which file the tourney is saved to and
// loaded from, and what goes with a save and a load. A save writes what the
// file keeps of the runner (its Run and Stop times, whether it runs) and
// tells the games' journal, whose records of the games the file now holds
// may go; a load restores the runner's state. (The games the tourney's
// records left are taken on by the Load command, through the game finisher
// and the runner.) The tourney itself only reads and writes its file's
// format (CTourney::Write, Read).
//
// REQUIRES for every operation: the state lock is held.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "base/TourneySaver.h"

class CGameJournal;
class CTourney;
struct SRunState;

class CTourneyKeeper : public CTourneySaver {
public:
    CTourneyKeeper(CTourney& tourney, CGameJournal& journal);
    ~CTourneyKeeper() override = default;
    CTourneyKeeper(const CTourneyKeeper&) = delete;
    CTourneyKeeper& operator=(const CTourneyKeeper&) = delete;

    // Empty path: the SaveFile setting, the file last saved or loaded; while
    // it is empty, or still its default "tourney.ini" and no file has been
    // saved or loaded yet, FilesPath + "tourney.ini". A given path is taken
    // as it is (a relative one in the current directory). The file used
    // becomes the SaveFile setting when the save or load succeeds. A save
    // to no path, before this run has saved or loaded a file, does not
    // write over the file of another tourney whose games are still being
    // played or not yet saved (their records name that file): it fails,
    // saying so.
    bool Save(const std::string& path) override;
    // AutoSave does not write an empty tourney (no players, no games) over
    // an existing file that this run did not choose for it.
    bool AutoSave() override;
    std::string FileInUse() const override { return ChooseFile(std::string()); }
    uint64_t Saves() const override { return m_saves; }
    // A copy of the tourney to path (the emergency file): the file in use
    // stays as it is, and the games' records stay until it holds them.
    bool SaveCopy(const std::string& path);
    // Reads the tourney from path (see Save for which file) and restores the
    // runner's state; refused while games are being played. False when the
    // file could not be taken (CTourney::LoadError says why, when it can).
    bool Load(const std::string& path);
    // What the file keeps of the runner and its schedule, which live beside
    // the keeper: read at each save, restored at each load. Without them a
    // save keeps no run state and a load restores none.
    void SetRunState(std::function<SRunState()> read,
                     std::function<void(const SRunState&)> restore) {
        m_readRunState = std::move(read);
        m_restoreRunState = std::move(restore);
    }

private:
    std::string ChooseFile(const std::string& path) const;
    // True unless file holds another tourney with games in flight (after
    // a message that names it and how to go on).
    bool MayWriteOver(const std::string& file) const;
    // Save or Load chose the file in use for this tourney (no new tourney
    // began since: Reset, a new schedule).
    bool ChosenForThis() const;
    SRunState RunState() const;

    CTourney& m_tourney;
    CGameJournal& m_journal;
    std::function<SRunState()> m_readRunState;
    std::function<void(const SRunState&)> m_restoreRunState;
    // Save or Load has used a file: SaveFile names it, even when it is
    // "tourney.ini".
    bool m_fileChosen = false;
    // The identity of the tourney the file was chosen for.
    std::string m_chosenFor;
    uint64_t m_saves = 0;
};
