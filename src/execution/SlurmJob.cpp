#include "execution/SlurmJob.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <utility>

#include "base/TextUtil.h"

namespace {

// srun's words while a job waits, and once it may start.
const char* const kQueued = "queued and waiting for resources";
const char* const kAllocated = "has been allocated resources";

// How often squeue is asked why a job waits.
constexpr int64_t kReasonCheck = 10000;

// The reasons squeue gives for a pending job that no time in the queue
// will start: it asks for more than the partition allows. (A partition
// that is down, or nodes that are busy or drained, may come back.)
const char* const kReasonsForEver[] = {
    "PartitionTimeLimit",
    "PartitionNodeLimit",
    "BadConstraints",
    "AssocMaxWallDurationPerJobLimit",
    "AssocMaxCpuPerJobLimit",
    "AssocMaxNodePerJobLimit",
    "QOSMaxWallDurationPerJobLimit",
    "QOSMaxCpuPerJobLimit",
    "QOSMaxNodePerJobLimit",
};

// How long Kill waits for srun to cancel its job before it kills srun
// (which would leave a pending job in the queue).
constexpr int64_t kCancelWait = 10000;
constexpr int64_t kCancelLook = 50;

bool Contains(const std::string& text, const char* piece) {
    return text.find(piece) != std::string::npos;
}

}  // namespace

CSlurmJob::CSlurmJob(std::unique_ptr<platform::CProcess> srun, const std::string& logPath)
    : CGameProcess(std::move(srun)), m_logPath(logPath) {}

CSlurmJob::~CSlurmJob() {
    if (IsRunning()) {
        Process().AskToEnd();
    } else {
        platform::DeleteFile(m_logPath);
    }
}

void CSlurmJob::Kill() {
    // SIGTERM lets srun cancel the job; SIGKILL would leave a pending job
    // queued, to be started later for nobody.
    Process().AskToEnd();
    for (int64_t waited = 0; waited < kCancelWait && IsRunning(); waited += kCancelLook) {
        platform::SleepMilliseconds(kCancelLook);
    }
    // Only an srun that would not end is killed: the group of one that has
    // ended and been reaped is no longer ours to signal.
    if (IsRunning()) Process().Kill();
}

bool CSlurmJob::IsWaiting() {
    if (m_allocated) return false;
    const std::string log = ReadLog();
    if (Contains(log, kAllocated)) {
        m_allocated = true;
        return false;
    }
    if (!Contains(log, kQueued)) return false;
    if (m_cancelledBecause.empty()) CheckWhyItWaits(log);
    return true;
}

void CSlurmJob::CheckWhyItWaits(const std::string& log) {
    const int64_t now = platform::MonotonicMilliseconds();
    if (m_reasonCheckedAt >= 0 && now - m_reasonCheckedAt < kReasonCheck) return;
    m_reasonCheckedAt = now;
    const std::string id = QueuedJobId(log);
    if (id.empty()) return;
    std::string reason;
    platform::RunProgramCaptured("squeue", {"-h", "-j", id, "-o", "%r"},
                                 [&reason](const std::string& line) { reason += Trim(line); });
    if (!WaitsForEver(reason)) return;
    m_cancelledBecause =
        "squeue: job " + id + " would wait for ever (" + reason + "): cancelled.\n";
    Process().AskToEnd();
}

std::string CSlurmJob::WhyEnded() { return m_cancelledBecause + FailureLines(ReadLog()); }

std::string CSlurmJob::QueuedJobId(const std::string& log) {
    const std::string prefix = "srun: job ";
    const size_t start = log.find(prefix);
    if (start == std::string::npos) return std::string();
    size_t end = start + prefix.size();
    while (end < log.size() && log[end] >= '0' && log[end] <= '9') ++end;
    // Only digits before " queued": nothing else ever goes to squeue.
    if (end == start + prefix.size() || log.compare(end, 8, " queued ") != 0) return std::string();
    return log.substr(start + prefix.size(), end - start - prefix.size());
}

bool CSlurmJob::WaitsForEver(const std::string& reason) {
    for (const char* known : kReasonsForEver) {
        if (reason == known) return true;
    }
    return false;
}

std::string CSlurmJob::FailureLines(const std::string& log) {
    std::istringstream lines(log);
    std::string line;
    std::string failure;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!StartsWithNoCase(line, "srun:") && !StartsWithNoCase(line, "slurmstepd")) continue;
        // Waiting and starting are no failure.
        if (Contains(line, kQueued) || Contains(line, kAllocated)) continue;
        failure += line + "\n";
    }
    return failure;
}

std::string CSlurmJob::ReadLog() const {
    std::ifstream file(m_logPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}
