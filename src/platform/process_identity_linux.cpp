// Programs that can be found again by another process of ours (Linux):
// the child handle, the identity of a program (its id, its start time and
// the boot), the start held at a gate until its caller has recorded it, and
// the handle of a program found again after a restart.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/PosixProcess.h"

extern char** environ;

namespace platform {

namespace {

// The 22nd field of /proc/<pid>/stat: when the program started, in clock
// ticks since boot. The second field (the program's name, in parentheses)
// may hold blanks and parentheses itself, so counting starts after the
// last ')'.
std::string StartTicks(pid_t pid) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    if (!file || !std::getline(file, text)) return std::string();
    const size_t close = text.rfind(')');
    if (close == std::string::npos) return std::string();
    std::istringstream fields(text.substr(close + 1));
    std::string field;
    // Fields 3 (state) to 22 (start time).
    for (int k = 3; k <= 22; ++k) {
        if (!(fields >> field)) return std::string();
        // A zombie has ended: nothing of it runs any more.
        if (k == 3 && field == "Z") return std::string();
    }
    return field;
}

std::string BootId() {
    std::ifstream file("/proc/sys/kernel/random/boot_id");
    std::string id;
    std::getline(file, id);
    return id;
}

bool WaitForPidfd(pid_t pid, int64_t milliseconds) {
    const int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (pidfd < 0) return false;
    pollfd entry{pidfd, POLLIN, 0};
    int ready;
    do {
        ready = ::poll(&entry, 1, static_cast<int>(std::clamp<int64_t>(milliseconds, 0, INT_MAX)));
    } while (ready < 0 && errno == EINTR);
    ::close(pidfd);
    return true;
}

// A program started by another process of ours, found again by its
// identity: not our child, so it is watched, never reaped.
class CFoundProcess : public CProcess {
public:
    CFoundProcess(pid_t pid, std::string identity, std::string ticks)
        : m_pid(pid), m_identity(std::move(identity)), m_ticks(std::move(ticks)) {}
    bool IsRunning() override {
        // The id may have passed to another program: the start time tells.
        return ::kill(m_pid, 0) == 0 && StartTicks(m_pid) == m_ticks;
    }
    bool WaitForExit(int64_t milliseconds) override {
        if (!IsRunning()) return true;
        if (!WaitForPidfd(m_pid, milliseconds)) {
            const int64_t deadline = MonotonicMilliseconds() + milliseconds;
            while (IsRunning() && MonotonicMilliseconds() < deadline) SleepMilliseconds(5);
        }
        return !IsRunning();
    }
    int64_t Id() const override { return m_pid; }
    std::string Identity() const override { return m_identity; }
    void Kill() override {
        // Its own process group, as every game program is started in one.
        if (IsRunning()) ::kill(-m_pid, SIGKILL);
        WaitForExit(5000);
    }
    void AskToEnd() override {
        if (IsRunning()) ::kill(m_pid, SIGTERM);
    }

private:
    pid_t m_pid;
    std::string m_identity;
    std::string m_ticks;
};

// The program's path as execve needs it: one with a directory as it is, a
// bare name searched for in PATH. Empty when no executable file is found.
std::string ExecutablePathOf(const std::string& program) {
    if (program.find('/') != std::string::npos) {
        return ::access(program.c_str(), X_OK) == 0 ? program : std::string();
    }
    const char* path = ::getenv("PATH");
    std::istringstream directories(path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin");
    std::string directory;
    while (std::getline(directories, directory, ':')) {
        const std::string candidate = (directory.empty() ? "." : directory) + "/" + program;
        struct stat status {};
        if (::stat(candidate.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
            ::access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return std::string();
}

// The child's side of SpawnGated, between fork and exec: only calls that
// are safe after a fork in a program with threads.
[[noreturn]] void RunChild(int gate, int gateWriteEnd, const char* path, char* const* argv,
                           const char* directory) {
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::signal(SIGPIPE, SIG_DFL);
    ::signal(SIGINT, SIG_DFL);
    ::signal(SIGTERM, SIG_DFL);
    ::setpgid(0, 0);
    // Only our parent may keep the gate open: its end is the word "go".
    ::close(gateWriteEnd);
    char go = 0;
    ssize_t read;
    do {
        read = ::read(gate, &go, 1);
    } while (read < 0 && errno == EINTR);
    // The end of the pipe without the word: our parent is gone or refused.
    if (read != 1 || go != 'g') ::_exit(127);
    if (directory[0] != '\0' && ::chdir(directory) != 0) ::_exit(127);
    ::execve(path, argv, environ);
    ::_exit(127);
}

}  // namespace

int ExitStatusOf(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return -1;
}

CPosixProcess::~CPosixProcess() {
    if (m_reaped) return;
    pid_t pid = m_pid;
    std::thread([pid] { ExitStatusOf(pid); }).detach();
}

bool CPosixProcess::IsRunning() {
    if (m_reaped) return false;
    int status = 0;
    pid_t result = ::waitpid(m_pid, &status, WNOHANG);
    if (result == 0) return true;
    m_reaped = true;
    return false;
}

bool CPosixProcess::WaitForExit(int64_t milliseconds) {
    if (!IsRunning()) return true;
    // A pidfd becomes readable when the program ends; kernels without
    // pidfd_open get short looks instead.
    if (WaitForPidfd(m_pid, milliseconds)) return !IsRunning();
    const int64_t deadline = MonotonicMilliseconds() + milliseconds;
    while (IsRunning()) {
        if (MonotonicMilliseconds() >= deadline) return false;
        SleepMilliseconds(5);
    }
    return true;
}

std::string CPosixProcess::Identity() const {
    return m_reaped ? std::string() : IdentityOfProcess(m_pid);
}

void CPosixProcess::Kill() {
    ::kill(-m_pid, SIGKILL);
    if (m_reaped) return;
    ExitStatusOf(m_pid);
    m_reaped = true;
}

void CPosixProcess::AskToEnd() {
    // Not reaped yet, the id is still ours even when the program ended.
    if (!m_reaped) ::kill(m_pid, SIGTERM);
}

std::string IdentityOfProcess(pid_t pid) {
    const std::string ticks = StartTicks(pid);
    const std::string boot = BootId();
    if (ticks.empty() || boot.empty()) return std::string();
    return std::to_string(pid) + " " + ticks + " " + boot;
}

std::unique_ptr<CProcess> SpawnGated(const std::string& program,
                                     const std::vector<std::string>& arguments,
                                     const std::string& workingDirectory,
                                     const std::function<bool(CProcess&)>& beforeRun) {
    const std::string path = ExecutablePathOf(program);
    if (path.empty()) return nullptr;
    // Everything the child uses is made before the fork: it may not
    // allocate afterwards.
    std::vector<std::string> words;
    words.push_back(program);
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    int gate[2];
    if (::pipe2(gate, O_CLOEXEC) != 0) return nullptr;
    const pid_t pid = ::fork();
    if (pid == 0) RunChild(gate[0], gate[1], path.c_str(), argv.data(), workingDirectory.c_str());
    ::close(gate[0]);
    if (pid < 0) {
        ::close(gate[1]);
        return nullptr;
    }
    // Both sides put the child into its group, so that it is there
    // whichever runs first.
    ::setpgid(pid, pid);
    auto process = std::make_unique<CPosixProcess>(pid);
    const bool go = beforeRun(*process);
    if (go) {
        ssize_t written;
        do {
            written = ::write(gate[1], "g", 1);
        } while (written < 0 && errno == EINTR);
    }
    ::close(gate[1]);
    if (!go) {
        process->Kill();
        return nullptr;
    }
    return process;
}

std::unique_ptr<CProcess> FindProcess(const std::string& identity) {
    std::istringstream fields(identity);
    long long id = 0;
    std::string ticks;
    std::string boot;
    if (!(fields >> id >> ticks >> boot) || id <= 0 || id > INT_MAX) return nullptr;
    const pid_t pid = static_cast<pid_t>(id);
    if (boot != BootId() || StartTicks(pid) != ticks) return nullptr;
    return std::make_unique<CFoundProcess>(pid, identity, ticks);
}

}  // namespace platform
