// Starts the games the runner plays. The local launcher runs a game's
// batch file on this machine; the Slurm launcher hands it to a Slurm
// cluster as a job. Tests give the runner a launcher of their own.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "execution/GameProcess.h"

class CGameLauncher {
public:
    // Called with a game's handle (CGameProcess::Handle) once its program
    // or job exists and before it can play; false takes the game back.
    using BeforeRun = std::function<bool(const std::string& handle)>;

    virtual ~CGameLauncher() = default;

    // Starts the game whose batch file is batchFile, in workingDirectory,
    // without waiting for it. Returns the game's process: running while
    // the game waits to be played or is being played; Kill ends it (or
    // takes it back before it starts). beforeRun, when given, is called as
    // its type says; when it refuses, the game is ended unplayed and null
    // returned. Null also when the game could not be started, with failure
    // set to what went wrong when there is more to say than that (the
    // runner prints it).
    // Called by the runner with the state lock held: it must not wait for
    // the game (a launcher may run one short program that hands the game
    // to a queue; a queue's job is held until beforeRun has recorded it,
    // so that no job plays a game that a crash would leave unrecorded).
    virtual std::unique_ptr<CGameProcess> Launch(const std::string& batchFile,
                                                 const std::string& workingDirectory,
                                                 const BeforeRun& beforeRun,
                                                 std::string& failure) = 0;

    // The game process that handle (from CGameProcess::Handle of an earlier
    // run, before a crash or a restart) names, when it still waits or plays;
    // null when it has ended or cannot be found. A process found again
    // behaves as one started by Launch in this run.
    // Called with the state lock held: it must not wait long (one query of
    // a queue at most).
    virtual std::unique_ptr<CGameProcess> Adopt(const std::string& /*handle*/) { return nullptr; }

    // False while the launcher cannot start games (a batch queue that does
    // not answer): a game started then ends at once, lost
    // (CGameProcess::EEnd::kLost), and is best not started. It may ask the
    // queue whether it answers again (which may take seconds while it does
    // not): call it without the state lock.
    virtual bool TakesGames() { return true; }
};
