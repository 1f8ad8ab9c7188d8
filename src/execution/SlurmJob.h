// A game played as a job of a Slurm cluster: the srun that holds the job.
// srun waits in Slurm's queue, runs the game's program on the node Slurm
// picks and ends when it ends; SIGTERM to srun cancels the job, pending or
// running. What srun says (queued, allocated, refused, cancelled) goes to a
// log file beside the game's files, which the job reads.
#pragma once

#include <cstdint>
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
    // allocated resources. Now and then it asks squeue why the job waits
    // (without the state lock, as the runner calls it): a job Slurm will
    // never start as it was submitted (a time or node count over the
    // partition's limits where Slurm does not refuse such jobs at once) is
    // cancelled, and WhyEnded says why.
    bool IsWaiting() override;
    // srun's and slurmstepd's lines (errors, a cancellation, a revoked
    // allocation, an option srun does not know), but for those that say
    // the job waits or may start. Empty when srun said nothing else.
    std::string WhyEnded() override;

    // The same as WhyEnded, from the text of a log.
    static std::string FailureLines(const std::string& log);
    // The job id of srun's "srun: job 17 queued and waiting for resources"
    // line; empty when there is none.
    static std::string QueuedJobId(const std::string& log);
    // True for the reasons squeue gives for a job that waits and will never
    // start as it was submitted.
    static bool WaitsForEver(const std::string& reason);

private:
    std::string ReadLog() const;

    // Asks squeue why the job waits; cancels it when it will never start.
    void CheckWhyItWaits(const std::string& log);

    std::string m_logPath;
    bool m_allocated = false;
    int64_t m_reasonCheckedAt = -1;
    std::string m_cancelledBecause;  // the reason it was cancelled for
};
