// A game played as a job of a Slurm cluster, submitted by sbatch: nothing
// of ours or Slurm's runs for it on this machine while it waits or plays.
// Its state is what the launcher's queue (CSlurmQueue) found at its last
// refresh; the job's script writes a line of its own when it starts on its
// node, the game program's output, Slurm's words about the job and, once
// the program has ended, a last line of its own to the job's output file
// beside the game's files, which the job reads.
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
    // The line the job's script writes on its node before it starts the
    // game's program.
    static const char* const kProgramStarts;
    // The line the job's script writes, and nothing else, when Slurm runs
    // the job a second time (a requeue): its game is played by a new job.
    static const char* const kRunAgain;
    // How long a job that Slurm says runs may take to start its script
    // (the line kProgramStarts) before it counts as started all the same.
    static constexpr int64_t kStartLineWait = 120000;

    // Job id, followed by queue under ticket (CSlurmQueue::Follow), writing
    // its output to logPath. started: its script has started already (a
    // job found running again after a restart).
    CSlurmJob(std::shared_ptr<CSlurmQueue> queue, const std::string& id, uint64_t ticket,
              const std::string& logPath, bool started = false);
    // A job that never reached the queue: over from the start, with
    // refusal (sbatch's lines) for WhyEnded; lost when Slurm could not be
    // reached (its game is to be played again), refused otherwise.
    CSlurmJob(const std::string& refusal, const std::string& logPath, bool lost = false);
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
    // refresh after its submission, then until Slurm starts it), and once
    // Slurm says it runs, until its script has said so in its output (a
    // node that starts many jobs at once may take seconds), kStartLineWait
    // at most.
    bool IsWaiting() override;
    // Waits up to milliseconds for the job's script to say that the game's
    // program has ended by itself (it reads the output file, asking Slurm
    // nothing).
    bool WaitForExit(int64_t milliseconds) override;
    // Cancels the job and waits until Slurm says it has ended (ten seconds
    // at most).
    void Kill() override;
    // What Slurm said of a job it refused, or that ended other than by the
    // end of the game's program: sbatch's errors, why we cancelled it,
    // squeue's last state, and the lines of Slurm and of the job's script
    // in its output. Empty for a game played to its end.
    std::string WhyEnded() override;
    // Once ended: played (its program's end line, or a job Slurm ended
    // well), refused or ended for good (sbatch's refusal, a job that would
    // wait for ever, TIMEOUT, OUT_OF_MEMORY, a script that could not start
    // the program), lost (NODE_FAIL, BOOT_FAIL, PREEMPTED, forgotten by
    // Slurm, not submitted because Slurm did not answer), requeued (also
    // cancelled by Slurm after a requeue, before its script ran), or
    // cancelled (from outside, or by Kill). It may ask Slurm once: called
    // without the state lock.
    EEnd HowEnded() override;
    // "slurm <job id> <output file>"; empty for a refused job.
    std::string Handle() const override;

    // The lines of a job's output that tell why it ended early: sbatch's,
    // srun's and slurmstepd's, and the complaints of the job's script.
    static std::string FailureLines(const std::string& log);
    // Whether a job's output says that the game's program ended by itself:
    // its script's end line, after no line of slurmstepd's that it was
    // cancelled (a program killed by Slurm ends too, and its script writes
    // the line after it).
    static bool ProgramEndedIn(const std::string& log);
    // How a job ended, from what the queue knew of it at last and its
    // output (see HowEnded).
    static EEnd EndOf(const CSlurmQueue::SJob& job, const std::string& log);

private:
    std::string ReadLog() const;

    std::shared_ptr<CSlurmQueue> m_queue;  // null when not submitted
    std::string m_id;
    uint64_t m_ticket = 0;
    std::string m_logPath;
    std::string m_refusal;
    bool m_lost = false;  // not submitted: Slurm did not answer
    bool m_programEnded = false;
    bool m_started = false;       // its script has said it started
    int64_t m_runningSince = -1;  // Slurm said it runs, without the line yet
    bool m_killed = false;
};
