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

CSlurmJob::CSlurmJob(std::shared_ptr<CSlurmQueue> queue, const std::string& id,
                     const std::string& logPath)
    : m_queue(std::move(queue)), m_id(id), m_logPath(logPath) {}

CSlurmJob::CSlurmJob(const std::string& refusal, const std::string& logPath)
    : m_logPath(logPath), m_refusal(refusal) {}

CSlurmJob::~CSlurmJob() {
    if (m_queue != nullptr) {
        const bool mayPlay =
            !m_programEnded && m_queue->Cached(m_id).state != CSlurmQueue::EState::kEnded;
        m_queue->LetGo(m_id, mayPlay);
        if (mayPlay) return;
    }
    platform::DeleteFile(m_logPath);
}

bool CSlurmJob::IsRunning() {
    if (m_queue == nullptr || m_programEnded) return false;
    return m_queue->State(m_id).state != CSlurmQueue::EState::kEnded;
}

bool CSlurmJob::IsWaiting() {
    if (m_queue == nullptr || m_programEnded) return false;
    return m_queue->State(m_id).state == CSlurmQueue::EState::kWaiting;
}

bool CSlurmJob::WaitForExit(int64_t milliseconds) {
    const int64_t deadline = platform::MonotonicMilliseconds() + milliseconds;
    for (;;) {
        if (m_queue == nullptr || m_programEnded ||
            m_queue->Cached(m_id).state == CSlurmQueue::EState::kEnded) {
            return true;
        }
        if (LogSaysProgramEnded()) {
            m_programEnded = true;
            return true;
        }
        if (platform::MonotonicMilliseconds() >= deadline) return false;
        platform::SleepMilliseconds(kExitLook);
    }
}

void CSlurmJob::Kill() {
    if (m_queue == nullptr || m_programEnded) return;
    m_queue->Cancel(m_id, kCancelWait);
}

std::string CSlurmJob::WhyEnded() {
    const std::string log = ReadLog();
    if (m_queue == nullptr) return m_refusal + FailureLines(log);
    const CSlurmQueue::SJob job = m_queue->Cached(m_id);
    std::string why = job.cancelledBecause;
    // The script's last line comes after a program that was killed (a
    // cancelled job) too: only a job Slurm no longer knows is taken to
    // have ended well by it.
    if (job.state == CSlurmQueue::EState::kEnded) {
        if (job.gone) {
            if (!m_programEnded && !Contains(log, kProgramEnded)) {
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
            StartsWithNoCase(line, "slurmstepd") || Contains(line, "slurm_script: ")) {
            failure += line + "\n";
        }
    }
    return failure;
}

std::string CSlurmJob::ReadLog() const {
    std::ifstream file(m_logPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

bool CSlurmJob::LogSaysProgramEnded() const { return Contains(ReadLog(), kProgramEnded); }
