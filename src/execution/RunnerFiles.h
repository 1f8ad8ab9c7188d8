// The file operations of the runner: what it does with WinBoard's debug
// file, its kept copies and the game's batch file. The local files are
// this machine's; tests give the runner files of their own. (Harvesting a
// game's result is the tourney's and uses the machine's files.)
#pragma once

#include <cstdint>
#include <string>

class CRunnerFiles {
public:
    virtual ~CRunnerFiles() = default;

    // True when an entry of any kind exists at path.
    virtual bool Exists(const std::string& path) const = 0;
    // True when path can be opened for reading as a file.
    virtual bool CanRead(const std::string& path) const = 0;
    // What the file holds from byte offset on (empty when offset is at or
    // beyond its end). False when the file cannot be opened.
    virtual bool ReadFrom(const std::string& path, int64_t offset, std::string& text) const = 0;
    // False when the file could not be deleted (it is held, or missing).
    virtual bool Delete(const std::string& path) = 0;
    // Replaces the whole file with contents in one step.
    virtual bool Replace(const std::string& path, const std::string& contents) = 0;
    // Renames from to to, replacing an existing to.
    virtual bool Rename(const std::string& from, const std::string& to) = 0;
};
