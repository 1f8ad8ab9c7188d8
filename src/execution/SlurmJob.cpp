#include "execution/SlurmJob.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <utility>

#include "base/TextUtil.h"
#include "platform/Platform.h"

namespace {

// How long Kill waits for Slurm to end a cancelled job.
constexpr int64_t kCancelWait = 10000;
// How often WaitForExit reads the output file.
constexpr int64_t kExitLook = 20;

bool Contains(const std::string& text, const std::string& piece) {
    return text.find(piece) != std::string::npos;
}

}  // namespace

const char* const CSlurmJob::kProgramEnded = "Zorvane: the game's program ended with status";
const char* const CSlurmJob::kProgramStarts = "Zorvane: the game's program starts.";
const char* const CSlurmJob::kRunAgain =
    "Zorvane: Slurm runs this job again; its game is played by a new job.";

CSlurmJob::CSlurmJob(std::shared_ptr<CSlurmQueue> queue, const std::string& id, uint64_t ticket,
                     const std::string& logPath, bool started)
    : m_queue(std::move(queue)),
      m_id(id),
      m_ticket(ticket),
      m_logPath(logPath),
      m_started(started) {}

CSlurmJob::CSlurmJob(const std::string& refusal, const std::string& logPath, bool lost)
    : m_logPath(logPath), m_refusal(refusal), m_lost(lost) {}

CSlurmJob::~CSlurmJob() {
    if (m_queue != nullptr) {
        const bool mayPlay =
            !m_programEnded && m_queue->Cached(m_id, m_ticket).state != CSlurmQueue::EState::kEnded;
        m_queue->LetGo(m_id, m_ticket, mayPlay);
        if (mayPlay) return;
    }
    platform::DeleteFile(m_logPath);
}

bool CSlurmJob::IsRunning() {
    if (m_queue == nullptr || m_programEnded) return false;
    return m_queue->State(m_id, m_ticket).state != CSlurmQueue::EState::kEnded;
}

bool CSlurmJob::IsWaiting() {
    if (m_queue == nullptr || m_programEnded) return false;
    const CSlurmQueue::EState state = m_queue->State(m_id, m_ticket).state;
    if (state == CSlurmQueue::EState::kWaiting) return true;
    if (state != CSlurmQueue::EState::kRunning || m_started) return false;
    if (Contains(ReadLog(), kProgramStarts)) {
        m_started = true;
        m_queue->NoteRan(m_id, m_ticket);
        return false;
    }
    // While Slurm is silent, "running" is only its last word: the job may
    // as well wait still.
    if (!m_queue->Answers()) {
        m_runningSince = -1;
        return true;
    }
    const int64_t now = m_queue->Now();
    if (m_runningSince < 0) m_runningSince = now;
    m_started = now - m_runningSince >= kStartLineWait;
    return !m_started;
}

bool CSlurmJob::WaitForExit(int64_t milliseconds) {
    const int64_t deadline = platform::MonotonicMilliseconds() + milliseconds;
    for (;;) {
        if (m_queue == nullptr || m_programEnded ||
            m_queue->Cached(m_id, m_ticket).state == CSlurmQueue::EState::kEnded) {
            return true;
        }
        if (ProgramEndedIn(ReadLog())) {
            m_programEnded = true;
            return true;
        }
        if (platform::MonotonicMilliseconds() >= deadline) return false;
        platform::SleepMilliseconds(kExitLook);
    }
}

void CSlurmJob::Kill() {
    if (m_queue == nullptr || m_programEnded) return;
    m_killed = true;
    m_queue->Cancel(m_id, m_ticket, kCancelWait);
}

std::string CSlurmJob::WhyEnded() {
    const std::string log = ReadLog();
    if (m_queue == nullptr) return m_refusal + FailureLines(log);
    const CSlurmQueue::SJob job = m_queue->Cached(m_id, m_ticket);
    std::string why = job.cancelledBecause;
    // The script's last line comes after a program that was killed (a
    // cancelled job) too: only a job Slurm no longer knows is taken to
    // have ended well by it.
    if (job.state == CSlurmQueue::EState::kEnded) {
        if (job.gone) {
            if (!m_programEnded && !ProgramEndedIn(log)) {
                why += "squeue: job " + m_id + " is no longer in Slurm's queue.\n";
            }
        } else if (job.cancelledBecause.empty() && job.word != "COMPLETED") {
            why += "squeue: job " + m_id + " ended " + job.word +
                   (job.reason.empty() || job.reason == "None" ? "" : " (" + job.reason + ")") +
                   ".\n";
        }
    }
    return why + FailureLines(log);
}

CGameProcess::EEnd CSlurmJob::HowEnded() {
    if (m_queue == nullptr) return m_lost ? EEnd::kLost : EEnd::kRefused;
    if (m_programEnded) return EEnd::kPlayed;
    if (m_killed) return EEnd::kCancelled;
    const std::string log = ReadLog();
    const EEnd end = EndOf(m_queue->Cached(m_id, m_ticket), log);
    // A job whose launch failed on a busy node is requeued by Slurm, and
    // may be cancelled by it before its script ever ran (it was submitted
    // with --no-requeue): Slurm's count of its restarts tells it from a job
    // cancelled by its user.
    if (end == EEnd::kCancelled && !Contains(log, kProgramStarts) &&
        m_queue->RestartCount(m_id) > 0) {
        return EEnd::kRequeued;
    }
    return end;
}

CGameProcess::EEnd CSlurmJob::EndOf(const CSlurmQueue::SJob& job, const std::string& log) {
    if (job.requeued) return EEnd::kRequeued;
    if (!job.cancelledBecause.empty()) return EEnd::kRefused;
    const std::string& word = job.word;
    // A node that failed took the game's program with it, whatever its
    // script could still write after it (the runner harvests a game whose
    // GUI had written its result all the same).
    if (word == "NODE_FAIL" || word == "BOOT_FAIL" || word == "PREEMPTED" || word == "REVOKED") {
        return EEnd::kLost;
    }
    if (ProgramEndedIn(log)) return EEnd::kPlayed;
    // slurmstepd's words in the output say why Slurm ended the program.
    if (Contains(log, "DUE TO JOB REQUEUE") || Contains(log, kRunAgain)) return EEnd::kRequeued;
    if (Contains(log, "DUE TO NODE FAILURE") || Contains(log, "DUE TO PREEMPTION")) {
        return EEnd::kLost;
    }
    if (Contains(log, "DUE TO TIME LIMIT")) return EEnd::kRefused;
    // Slurm requeues a job whose launch failed (a node too busy to start
    // it in time) and may then cancel it: the game never started.
    if (word == "CANCELLED") {
        return job.reason == CSlurmQueue::kRequeuedReason ? EEnd::kRequeued : EEnd::kCancelled;
    }
    if (word == "TIMEOUT" || word == "DEADLINE" || word == "OUT_OF_MEMORY" || word == "FAILED" ||
        word == "SPECIAL_EXIT") {
        return EEnd::kRefused;
    }
    // Forgotten without its end line: a controller that lost its state
    // (its node then kills the job as an orphan).
    if (job.gone) return EEnd::kLost;
    return EEnd::kPlayed;
}

std::string CSlurmJob::Handle() const {
    if (m_queue == nullptr) return std::string();
    return "slurm " + m_id + " " + m_logPath;
}

std::string CSlurmJob::FailureLines(const std::string& log) {
    std::istringstream lines(log);
    std::string line;
    std::string failure;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // The job's script is run by the node's shell, which names it so
        // when it cannot start the game's program.
        if (StartsWithNoCase(line, "sbatch:") || StartsWithNoCase(line, "srun:") ||
            StartsWithNoCase(line, "slurmstepd") || Contains(line, "slurm_script: ") ||
            StartsWithNoCase(line, kRunAgain)) {
            failure += line + "\n";
        }
    }
    return failure;
}

bool CSlurmJob::ProgramEndedIn(const std::string& log) {
    const size_t ended = log.rfind(kProgramEnded);
    if (ended == std::string::npos) return false;
    // slurmstepd: "*** JOB 21 ON vm CANCELLED AT 2026-12-15T23:06:16 [DUE TO ...] ***"
    const size_t cancelled = log.find(" CANCELLED AT ");
    return cancelled == std::string::npos || cancelled > ended;
}

std::string CSlurmJob::ReadLog() const {
    std::ifstream file(m_logPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}
