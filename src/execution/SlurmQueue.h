// What Slurm's queue says of the jobs of one Slurm launcher, shared by the
// launcher and its jobs. One squeue call refreshes the state of every job
// followed, at most once a look of the runner: the first question of a
// look refreshes, the others read what it found. The same refresh first
// releases the jobs submitted held since the last one and cancels the jobs
// let go while they still waited or played, each group with one call.
// Nothing runs per job on this machine between two refreshes.
//
// A query that fails (the controller is down, restarting or too busy to
// answer) ends no job: the jobs keep the state of the last answer, the
// queue says once that Slurm does not answer, again when that has lasted
// kSilenceNoted, and when Slurm answers again; meanwhile nothing is
// submitted (Answers). A job that Slurm starts again after it had run
// (requeued, or a launch on a node that failed) has ended for the queue:
// it is cancelled at once, so that it plays nothing twice.
//
// Every member may be called from any thread; none holds the queue's own
// lock (a leaf) while a Slurm program runs.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

class CSlurmQueue {
public:
    // Runs a Slurm program with arguments (never through a shell) and hands
    // back every line it wrote, its errors included, without line ends.
    // Returns its exit status; -1 when it could not be run.
    using Command =
        std::function<int(const std::string& program, const std::vector<std::string>& arguments,
                          std::vector<std::string>& lines)>;

    enum class EState { kWaiting, kRunning, kEnded };

    // A job as the queue knows it.
    struct SJob {
        EState state = EState::kWaiting;
        std::string word;    // squeue's state ("PENDING", "CANCELLED"...)
        std::string reason;  // squeue's reason ("Resources", "JobHeldUser")
        bool gone = false;   // Slurm no longer knows it
        bool ran = false;    // Slurm has said it runs
        // Slurm put it back in the queue after it had run: ended for us,
        // and cancelled.
        bool requeued = false;
        // Why we cancelled it (it would wait for ever, or was requeued), a
        // line; else empty.
        std::string cancelledBecause;
    };

    // One line of squeue's output in kFormat.
    struct SLine {
        std::string id;
        std::string word;
        std::string name;
        std::string reason;
        std::string directory;
    };

    // squeue's output format for every query: id, state, name, reason and
    // working directory, separated by tabs (a reason holds blanks).
    static const char* const kFormat;
    // squeue's reason for a job submitted with --hold, or held by its user.
    static const char* const kHeld;
    // The reason of a job that Slurm requeued (a launch on a node that
    // failed, say): it may start again only after a pause (our jobs never
    // ask for a begin time).
    static const char* const kRequeuedReason;
    // How long Slurm may stay silent before the queue says so a second time.
    static constexpr int64_t kSilenceNoted = 5 * 60 * 1000;

    // Reaches Slurm through command (by default its programs in PATH) and
    // reads the time from clock (by default the monotonic one).
    explicit CSlurmQueue(Command command = RunSlurmProgram,
                         std::function<int64_t()> clock = DefaultClock);
    // Cancels, with one call, the jobs let go that were to be cancelled.
    ~CSlurmQueue();
    CSlurmQueue(const CSlurmQueue&) = delete;
    CSlurmQueue& operator=(const CSlurmQueue&) = delete;

    // The runner's interval between looks: refreshes come at least three
    // quarters of it apart, so that each look refreshes once.
    void SetLookInterval(int64_t milliseconds);

    // Follows job id from now on, known to be as job says; with release it
    // is released at the next refresh (it was submitted held, or was found
    // held after a crash). Returns the ticket that names this job with its
    // id from now on: a controller that lost its state gives the ids of the
    // jobs it forgot to new ones, and a job followed under an id that a
    // later Follow takes is gone for Slurm.
    uint64_t Follow(const std::string& id, const SJob& job, bool release);
    // Stops following the job of id and ticket; with cancel, it is
    // cancelled at the next call to Slurm (a refresh, CancelLetGo, or the
    // queue's end).
    void LetGo(const std::string& id, uint64_t ticket, bool cancel);
    bool IsFollowed(const std::string& id) const;

    // The state of a job followed, after a refresh when one is due; a job
    // not followed is gone. The refresh cancels, with WhyEnded's line, a
    // job that waits for a reason no time in the queue ends, and a job
    // requeued after it ran.
    SJob State(const std::string& id, uint64_t ticket);
    // The state as the last refresh found it.
    SJob Cached(const std::string& id, uint64_t ticket) const;
    // Cancels the job now and waits until Slurm says it has ended, up to
    // milliseconds (a running job's program is signalled, then killed).
    SJob Cancel(const std::string& id, uint64_t ticket, int64_t milliseconds);
    // The job has said, in its output, that it runs on its node.
    void NoteRan(const std::string& id, uint64_t ticket);

    // False while Slurm does not answer: its last query, or a submission
    // since, failed to reach it. A game submitted then would wait for its
    // sbatch to time out with the state lock held, and maybe be submitted
    // all the same (a held job the next start cancels).
    bool Answers() const;
    // Answers, after a refresh when one is due and Slurm was silent (with
    // no job followed, the refresh asks "scontrol ping"): it may wait for
    // Slurm's timeouts, best called without the state lock.
    bool AnswersNow();
    // A call to Slurm failed to reach it, with line for the words: the
    // queue takes Slurm for silent until a query works again.
    void NoteSilence(const std::string& line);
    // True for the words of a Slurm program that could not reach the
    // controller (down, restarting, too busy), rather than refused.
    static bool SaysUnreachable(const std::string& line);
    // The queue's clock (monotonic milliseconds).
    int64_t Now() const { return m_clock(); }
    // Cancels the jobs let go that were to be cancelled, with one call.
    void CancelLetGo();
    // Releases, with one call, the jobs to be released, once the first of
    // them has waited at least milliseconds for it (so that the starts of
    // many games share a call).
    void ReleaseWaitingSince(int64_t milliseconds);

    // squeue's line for job id (only jobs of our user); false when Slurm
    // does not know it or does not answer. silent, when given, tells the
    // two apart: true when Slurm did not answer (the queue then takes it
    // for silent, as NoteSilence).
    bool QueryJob(const std::string& id, SLine& line, bool* silent = nullptr);
    // How many times Slurm has started job id again (squeue's RestartCnt):
    // 0 for a job never requeued, -1 when Slurm does not answer or no
    // longer knows it.
    int RestartCount(const std::string& id);
    // squeue's lines for every pending job of our user.
    std::vector<SLine> PendingJobsOfOurs();
    // Runs a Slurm program through the queue's command.
    int Run(const std::string& program, const std::vector<std::string>& arguments,
            std::vector<std::string>& lines);

    // The state a word of squeue's names: waiting for a node, running
    // (COMPLETING too: Slurm still ends the job's processes), or over (a
    // word not known counts as running: the job's end will show).
    static EState StateOf(const std::string& word);
    // True for the reasons squeue gives for a pending job that no time in
    // the queue will start: it asks for more than the partition allows.
    static bool WaitsForEver(const std::string& reason);
    // Reads one line of squeue's output in kFormat; false when it is none.
    static bool ParseLine(const std::string& text, SLine& line);
    // The command that runs Slurm's programs from PATH.
    static int RunSlurmProgram(const std::string& program,
                               const std::vector<std::string>& arguments,
                               std::vector<std::string>& lines);

private:
    static int64_t DefaultClock();
    // One refresh, unless the last is too recent or another runs now.
    void RefreshIfDue();
    // Takes squeue's answer for ids (exit status status); returns the ids
    // to cancel because they would wait for ever or were requeued.
    std::vector<std::string> Apply(const std::vector<std::string>& ids,
                                   const std::vector<std::string>& lines, int status);
    // Takes one job's line of squeue's answer; true when the job is to be
    // cancelled.
    bool ApplyLine(const std::string& id, const SLine& line, SJob& job);
    // Notes whether Slurm answered a query (lines: its words when it did
    // not) and says so when that changed or lasted. REQUIRES: m_mutex.
    void NoteAnswer(bool answered, const std::vector<std::string>& lines);
    void RunCancel(const std::vector<std::string>& ids);

    Command m_command;
    std::function<int64_t()> m_clock;
    mutable std::mutex m_mutex;
    struct SFollowed {
        SJob job;
        bool release = false;
        uint64_t ticket = 0;
    };
    // The job of id and ticket, or null when it is not followed.
    const SFollowed* Find(const std::string& id, uint64_t ticket) const;
    // Takes the ids to release (under the lock).
    std::vector<std::string> TakeReleases();
    void RunRelease(const std::vector<std::string>& ids);
    std::map<std::string, SFollowed> m_jobs;
    std::vector<std::string> m_toCancel;
    int64_t m_minimumAge = 75;
    int64_t m_refreshedAt = -1;
    int64_t m_releaseWaitsSince = -1;  // the first job to release; -1: none
    bool m_refreshing = false;
    uint64_t m_lastTicket = 0;
    int64_t m_silentSince = -1;   // the first failed call since Slurm answered; -1: it answers
    bool m_silenceNoted = false;  // kSilenceNoted has passed and was said
};
