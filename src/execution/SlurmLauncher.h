// Starts each game as a job of a Slurm cluster, submitted with sbatch: the
// job's script runs the program of the game's batch file with its
// arguments as separate words (each quoted, so that the node's shell
// interprets none of them), in the files directory, which must be the same
// path on every node (shared storage). The job is named after the game
// ("zorv-g17"), gets the SlurmOptions setting's words (partition, account,
// time limit, CPUs) after its own, and writes its output to the game's
// ".slurm" file.
//
// sbatch rather than srun: a game in flight costs this machine nothing (no
// srun pair per game); the state of all the launcher's jobs comes from one
// squeue call a look (CSlurmQueue). sbatch reports a refusal at once.
//
// A job is submitted held, and released by the queue's next refresh or by
// a later Launch (with the jobs started meanwhile, in one call): the
// caller records a game's Handle before it starts another game or asks
// anything of a game, so that a kill of the program at any moment leaves
// no job playing a game that nobody will know of. A held job whose handle
// was never recorded is cancelled at the first start of a game in its
// directory by a later run.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "execution/GameLauncher.h"
#include "execution/SlurmQueue.h"

class CSlurmLauncher : public CGameLauncher {
public:
    // Reaches Slurm through queue (by default one of its own, with Slurm's
    // programs from PATH).
    explicit CSlurmLauncher(std::shared_ptr<CSlurmQueue> queue = nullptr);

    // Reads the SlurmOptions and RunnerInterval settings and submits the
    // game (one sbatch call; the first start in a directory also cancels
    // the held jobs an earlier run left there). A job Slurm refuses is
    // returned ended, with sbatch's words; one that could not reach Slurm,
    // or started while Slurm does not answer, is returned ended as lost
    // (CGameProcess::EEnd::kLost). Null when the batch file names
    // no program to start (its PGN file exists already) or sbatch cannot
    // be started (failure says so).
    // REQUIRES: the state lock is held (as for every Launch).
    std::unique_ptr<CGameProcess> Launch(const std::string& batchFile,
                                         const std::string& workingDirectory,
                                         const BeforeRun& beforeRun, std::string& failure) override;
    // The job of a handle "slurm <job id> <output file>" when Slurm still
    // knows it as a job of our user with the game's name and directory,
    // waiting or running (one squeue call); a held one is released at the
    // next refresh. While Slurm does not answer, the job is followed as
    // running (it may be), its state known once Slurm answers again.
    // REQUIRES: the state lock is held.
    std::unique_ptr<CGameProcess> Adopt(const std::string& handle) override;
    // False while Slurm does not answer (CSlurmQueue::AnswersNow, which
    // asks it again when a refresh is due): a game started then is not
    // submitted, and ends lost at once.
    bool TakesGames() override;

    // sbatch's arguments for a game: its own options, then the options of
    // the setting, then the job's script.
    static std::vector<std::string> SbatchArguments(const std::string& jobName,
                                                    const std::string& directory,
                                                    const std::string& logPath,
                                                    const std::vector<std::string>& options,
                                                    const std::string& script);
    // The job's script: a second run of the job (Slurm requeued it) only
    // says so (CSlurmJob::kRunAgain) and ends; the first says that it
    // starts, runs the program with its arguments, each word in single
    // quotes, then says that the program has ended, and ends with the
    // program's exit status.
    static std::string JobScript(const std::string& program,
                                 const std::vector<std::string>& arguments);
    // The job id of sbatch --parsable's lines ("17", or "17;cluster");
    // empty when there is none.
    static std::string SubmittedId(const std::vector<std::string>& lines);
    // Reads a handle of Handle's form; false when it is none.
    static bool ReadHandle(const std::string& handle, std::string& id, std::string& logPath);
    // "zorv-" and the batch file's name without directory and extension.
    static std::string JobName(const std::string& batchFile);
    // The job's output file: the batch file's name with ".slurm" for its
    // extension.
    static std::string LogPath(const std::string& batchFile);

private:
    // Reads the runner's interval for the queue. REQUIRES: the state lock.
    void ReadInterval();
    // Cancels the held jobs of ours in directory that the queue does not
    // follow: a run that died before it recorded them submitted them.
    void CancelUnrecordedJobs(const std::string& directory);

    std::shared_ptr<CSlurmQueue> m_queue;
    std::set<std::string> m_checkedDirectories;
};
