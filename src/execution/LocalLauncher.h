// Starts each game on this machine: the program's own command processor
// runs the game's batch file (gamefiles/BatchCommandProcessor.h). A game's
// handle is "local", the host's name and the program's identity
// (platform::CProcess::Identity): a program of another host is not looked
// for.
#pragma once

#include "execution/GameLauncher.h"

class CLocalLauncher : public CGameLauncher {
public:
    // Leaves failure empty: a game that did not start shows itself to the
    // runner by the debug file it never writes.
    std::unique_ptr<CGameProcess> Launch(const std::string& batchFile,
                                         const std::string& workingDirectory,
                                         const BeforeRun& beforeRun, std::string& failure) override;
    std::unique_ptr<CGameProcess> Adopt(const std::string& handle) override;

    // The first word of every handle of this launcher.
    static constexpr const char* kHandleWord = "local";
};
