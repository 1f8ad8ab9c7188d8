// The runner's file operations on this machine's files (platform/).
#pragma once

#include "execution/RunnerFiles.h"

// Gives the runner this machine's real files behind the CRunnerFiles interface. It adds no state
// of its own, and CRunner makes one when it is handed none.
class CLocalRunnerFiles : public CRunnerFiles {
public:
    bool Exists(const std::string& path) const override;
    bool CanRead(const std::string& path) const override;
    bool ReadFrom(const std::string& path, int64_t offset, std::string& text) const override;
    bool Delete(const std::string& path) override;
    bool Replace(const std::string& path, const std::string& contents) override;
    bool Rename(const std::string& from, const std::string& to) override;
};
