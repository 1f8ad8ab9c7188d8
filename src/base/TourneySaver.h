// Who saves the tourney: the keeper of the tourney file (execution/), which
// knows the file, what the file keeps of the runner and who must hear of a
// save. The application hands it down to every command (SCommandTargets) and
// to the runner, so that a command below it can save first and the runner
// can save after a game without reaching up.
#pragma once

#include <cstdint>
#include <string>

class CTourneySaver {
public:
    virtual ~CTourneySaver() = default;

    // Saves to path (empty: the file in use, FileInUse); the file used
    // becomes the one in use. False when it could not be written.
    virtual bool Save(const std::string& path) = 0;
    // Save to the file in use when the AutoSave setting is on; a failure is
    // reported ("Saving tourney to '%s' failed!\n"), since nobody asked for
    // this save and nobody would notice otherwise. True when the setting is
    // off or the save succeeded.
    virtual bool AutoSave() = 0;
    // The file Save and Load use for an empty path.
    virtual std::string FileInUse() const = 0;
    // How many saves have succeeded since the program started.
    virtual uint64_t Saves() const = 0;
};
