// A game played as a job of a Slurm cluster, submitted by sbatch: nothing
// of ours or Slurm's runs for it on this machine while it waits or plays.
// Its state is what the launcher's queue (CSlurmQueue) found at its last
// refresh; the job's script writes the game program's output, Slurm's
// words about the job and, once the program has ended, a last line of its
// own to the job's output file beside the game's files, which the job
// reads.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "execution/GameProcess.h"
#include "execution/SlurmQueue.h"

class CSlurmJob : public CGameProcess {
public:
    // The line the job's script writes once the game's program has ended,
    // before its exit status.
    static const char* const kProgramEnded;

    // Job id, followed by queue, writing its output to logPath.
    CSlurmJob(std::shared_ptr<CSlurmQueue> queue, const std::string& id,
              const std::string& logPath);
    // A job Slurm refused at its submission: over from the start, with
    // refusal (sbatch's lines) for WhyEnded.
    CSlurmJob(const std::string& refusal, const std::string& logPath);
    // A job that may still wait or play is cancelled with the queue's next
    // call to Slurm, or when the queue goes (the program is quitting, or the
    // game was taken back); an ended job's output file is deleted. Kill
    // cancels at once.
    ~CSlurmJob() override;

    // True until the queue says the job has ended, or its script has said
    // that the game's program has. The first question of a look (this or
    // IsWaiting) refreshes the queue: one squeue call, best made without
    // the state lock, as the runner makes it.
    bool IsRunning() override;
    // True while the job waits in the queue (held until the queue's next
    // refresh after its submission, then until Slurm starts it).
    bool IsWaiting() override;
    // Waits up to milliseconds for the job's script to say that the game's
    // program has ended (it reads the output file, asking Slurm nothing).
    bool WaitForExit(int64_t milliseconds) override;
    // Cancels the job and waits until Slurm says it has ended (ten seconds
    // at most).
    void Kill() override;
    // What Slurm said of a job it refused, or that ended other than by the
    // end of the game's program: sbatch's errors, why we cancelled it,
    // squeue's last state, and the lines of Slurm and of the job's script
    // in its output. Empty for a game played to its end.
    std::string WhyEnded() override;
    // "slurm <job id> <output file>"; empty for a refused job.
    std::string Handle() const override;

    // The lines of a job's output that tell why it ended early: sbatch's,
    // srun's and slurmstepd's, and the complaints of the job's script.
    static std::string FailureLines(const std::string& log);

private:
    std::string ReadLog() const;
    bool LogSaysProgramEnded() const;

    std::shared_ptr<CSlurmQueue> m_queue;  // null for a refused job
    std::string m_id;
    std::string m_logPath;
    std::string m_refusal;
    bool m_programEnded = false;
};
