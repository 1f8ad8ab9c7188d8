// A game played as a job of a Slurm cluster: the srun that holds the job.
// srun waits in Slurm's queue, runs the game's program on the node Slurm
// picks and ends when it ends; SIGTERM to srun cancels the job, pending or
// running. What srun says (queued, allocated, refused, cancelled) goes to a
// log file beside the game's files, which the job reads.
#pragma once

#include <memory>
#include <string>

#include "execution/GameProcess.h"

class CSlurmJob : public CGameProcess {
public:
    // srun is the started srun, writing its messages to logPath.
    CSlurmJob(std::unique_ptr<platform::CProcess> srun, const std::string& logPath);
    // A job still pending or running is cancelled, without waiting (the
    // program is quitting, or the game was taken back); an ended job's log
    // is deleted.
    ~CSlurmJob() override;

    // Cancels the job and waits for srun to end (a while at most).
    void Kill() override;
    // True while srun says the job is queued and not yet that it has been
    // allocated resources.
    bool IsWaiting() override;
    // srun's and slurmstepd's lines that tell of an error, a cancellation
    // or a revoked allocation.
    std::string WhyEnded() override;

    // The same as WhyEnded, from the text of a log.
    static std::string FailureLines(const std::string& log);

private:
    std::string ReadLog() const;

    std::string m_logPath;
    bool m_allocated = false;
};
