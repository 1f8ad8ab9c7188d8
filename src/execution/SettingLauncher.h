// The runner's launcher unless a test gives it another: starts each game
// with the launcher the Launcher setting names at that moment, on this
// machine or as a job of a Slurm cluster.
#pragma once

#include <atomic>

#include "execution/GameLauncher.h"
#include "execution/LocalLauncher.h"
#include "execution/SlurmLauncher.h"

class CSettingLauncher : public CGameLauncher {
public:
    // REQUIRES: the state lock is held (as for every Launch).
    std::unique_ptr<CGameProcess> Launch(const std::string& batchFile,
                                         const std::string& workingDirectory,
                                         const BeforeRun& beforeRun, std::string& failure) override;
    // The launcher that the handle's first word names ("local" or "slurm")
    // adopts it, whatever the Launcher setting says now; null for any other
    // handle.
    // REQUIRES: the state lock is held.
    std::unique_ptr<CGameProcess> Adopt(const std::string& handle) override;

    // Whether the launcher of the last game started takes games now.
    // Called without the state lock.
    bool TakesGames() override;

private:
    CLocalLauncher m_local;
    CSlurmLauncher m_slurm;
    std::atomic<bool> m_lastWasSlurm{false};
};
