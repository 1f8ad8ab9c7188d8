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
    Process().Kill();
}

bool CSlurmJob::IsWaiting() {
    if (m_allocated) return false;
    const std::string log = ReadLog();
    if (Contains(log, kAllocated)) {
        m_allocated = true;
        return false;
    }
    return Contains(log, kQueued);
}

std::string CSlurmJob::WhyEnded() { return FailureLines(ReadLog()); }

std::string CSlurmJob::FailureLines(const std::string& log) {
    std::istringstream lines(log);
    std::string line;
    std::string failure;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!StartsWithNoCase(line, "srun:") && !StartsWithNoCase(line, "slurmstepd")) continue;
        if (!Contains(line, "error") && !Contains(line, "revoked") &&
            !Contains(line, "Terminated") && !Contains(line, "CANCELLED")) {
            continue;
        }
        failure += line + "\n";
    }
    return failure;
}

std::string CSlurmJob::ReadLog() const {
    std::ifstream file(m_logPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}
