// Starts each game on this machine: the platform's command processor runs
// the game's batch file (on Linux, the program's own; see
// platform/BatchCommandProcessor.h).
#pragma once

#include "execution/GameLauncher.h"

class CLocalLauncher : public CGameLauncher {
public:
    // Leaves failure empty: a game that did not start shows itself to the
    // runner by the debug file it never writes.
    std::unique_ptr<CGameProcess> Launch(const std::string& batchFile,
                                         const std::string& workingDirectory,
                                         std::string& failure) override;
};
