// Starts each game as a job of a Slurm cluster: srun runs the program of
// the game's batch file, with its arguments as separate words (never
// through a shell), in the files directory, which must be the same path on
// every node (shared storage). The job is named after the game ("zorv-g17")
// and gets the SlurmOptions setting's words (partition, account, time
// limit, CPUs).
//
// srun rather than sbatch: srun lives exactly as long as the job, pending
// or running, so it is the game's process with no polling of Slurm;
// SIGTERM to it cancels the job; it reports a refusal on its standard
// error at once; and it starts a job in about a tenth of a second where
// sbatch's jobs wait for the scheduler's next pass.
#pragma once

#include <string>
#include <vector>

#include "execution/GameLauncher.h"

class CSlurmLauncher : public CGameLauncher {
public:
    // Reads the SlurmOptions setting. Null when the batch file names no
    // program to start (its PGN file exists already) or srun cannot be
    // started (failure says so).
    // REQUIRES: the state lock is held (as for every Launch).
    std::unique_ptr<CGameProcess> Launch(const std::string& batchFile,
                                         const std::string& workingDirectory,
                                         const BeforeRun& beforeRun, std::string& failure) override;

    // srun's arguments for a game: its own options, then the options of
    // the setting, then the program with its arguments.
    static std::vector<std::string> SrunArguments(const std::string& jobName,
                                                  const std::vector<std::string>& options,
                                                  const std::string& program,
                                                  const std::vector<std::string>& arguments);
    // "zorv-" and the batch file's name without directory and extension.
    static std::string JobName(const std::string& batchFile);
    // Where srun's messages go: the batch file's name with ".slurm" for its
    // extension.
    static std::string LogPath(const std::string& batchFile);
};
