// Linux implementation of the process operations of Platform.h. It uses two
// calls that POSIX (before its 2024 edition) lacks: pipe2, so that the pipe
// of a captured command is never inherited by a program another thread
// starts at the same moment, and posix_spawn_file_actions_addchdir_np, to
// start a program in a working directory without a shell.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <system_error>
#include <thread>

#include "platform/Platform.h"
#include "platform/PosixProcess.h"

extern char** environ;

namespace platform {

namespace {

// Where a child runs.
enum class EGrouping {
    kShared,      // in our own process group
    kOwnGroup,    // in a process group of its own
    kOwnSession,  // in a session (and so a group) of its own
};

// Spawn attributes shared by every child: the signal mask of the parent
// (which blocks the quit signals for its sigwait thread) is not inherited,
// and signals the parent ignores are back at their defaults.
class CSpawnAttributes {
public:
    explicit CSpawnAttributes(bool ownProcessGroup)
        : CSpawnAttributes(ownProcessGroup ? EGrouping::kOwnGroup : EGrouping::kShared) {}
    explicit CSpawnAttributes(EGrouping grouping) {
        posix_spawnattr_init(&m_attributes);
        sigset_t empty;
        sigemptyset(&empty);
        posix_spawnattr_setsigmask(&m_attributes, &empty);
        sigset_t defaults;
        sigemptyset(&defaults);
        sigaddset(&defaults, SIGPIPE);
        sigaddset(&defaults, SIGINT);
        sigaddset(&defaults, SIGTERM);
        posix_spawnattr_setsigdefault(&m_attributes, &defaults);
        short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
        if (grouping == EGrouping::kOwnGroup) {
            flags |= POSIX_SPAWN_SETPGROUP;
            posix_spawnattr_setpgroup(&m_attributes, 0);
        } else if (grouping == EGrouping::kOwnSession) {
            flags |= POSIX_SPAWN_SETSID;
        }
        posix_spawnattr_setflags(&m_attributes, flags);
    }
    ~CSpawnAttributes() { posix_spawnattr_destroy(&m_attributes); }
    CSpawnAttributes(const CSpawnAttributes&) = delete;
    CSpawnAttributes& operator=(const CSpawnAttributes&) = delete;
    const posix_spawnattr_t* Get() const { return &m_attributes; }

private:
    posix_spawnattr_t m_attributes;
};

class CFileActions {
public:
    CFileActions() { posix_spawn_file_actions_init(&m_actions); }
    ~CFileActions() { posix_spawn_file_actions_destroy(&m_actions); }
    CFileActions(const CFileActions&) = delete;
    CFileActions& operator=(const CFileActions&) = delete;
    posix_spawn_file_actions_t* Get() { return &m_actions; }

private:
    posix_spawn_file_actions_t m_actions;
};

// Owns a file descriptor and closes it once.
class CDescriptor {
public:
    explicit CDescriptor(int fd = -1) : m_fd(fd) {}
    ~CDescriptor() { Close(); }
    CDescriptor(const CDescriptor&) = delete;
    CDescriptor& operator=(const CDescriptor&) = delete;
    int Get() const { return m_fd; }
    void Close() {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd;
};

std::vector<char*> ArgumentVector(std::vector<std::string>& words) {
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    return argv;
}

bool SpawnShell(const std::string& commandLine, CFileActions& actions, pid_t& pid) {
    std::vector<std::string> words = {"/bin/sh", "-c", commandLine};
    std::vector<char*> argv = ArgumentVector(words);
    CSpawnAttributes attributes(false);
    return posix_spawn(&pid, "/bin/sh", actions.Get(), attributes.Get(), argv.data(), environ) == 0;
}

}  // namespace

int RunShell(const std::string& commandLine) {
    CFileActions actions;
    pid_t pid = 0;
    if (!SpawnShell(commandLine, actions, pid)) return -1;
    return ExitStatusOf(pid);
}

namespace {

// Why an operation failed with the error number error, in the system's
// words.
std::string ErrorText(int error) { return std::generic_category().message(error); }

// Starts words[0] with its standard output (and with withErrors its
// standard error) on a pipe, through the shell when throughShell; hands
// each line to onLine and waits for the end. Returns the exit status, -1
// when the program did not exit by itself; false, with the reason in
// *whyNot when given, when nothing was started.
bool SpawnCaptured(std::vector<std::string> words, bool throughShell,
                   const std::function<void(const std::string& line)>& onLine,
                   std::string* whyNot = nullptr, bool withErrors = false,
                   int* exitStatus = nullptr) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        if (whyNot != nullptr) *whyNot = ErrorText(errno);
        return false;
    }
    CDescriptor readEnd(ends[0]);
    CDescriptor writeEnd(ends[1]);
    CFileActions actions;
    posix_spawn_file_actions_adddup2(actions.Get(), writeEnd.Get(), STDOUT_FILENO);
    if (withErrors) posix_spawn_file_actions_adddup2(actions.Get(), writeEnd.Get(), STDERR_FILENO);
    pid_t pid = 0;
    if (throughShell) {
        if (!SpawnShell(words[0], actions, pid)) return false;
    } else {
        std::vector<char*> argv = ArgumentVector(words);
        CSpawnAttributes attributes(false);
        const int error = posix_spawnp(&pid, words[0].c_str(), actions.Get(), attributes.Get(),
                                       argv.data(), environ);
        if (error != 0) {
            if (whyNot != nullptr) *whyNot = ErrorText(error);
            return false;
        }
    }
    writeEnd.Close();

    std::string pending;
    char chunk[4096];
    for (;;) {
        ssize_t n = ::read(readEnd.Get(), chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        pending.append(chunk, static_cast<size_t>(n));
        size_t lineEnd;
        while ((lineEnd = pending.find('\n')) != std::string::npos) {
            onLine(pending.substr(0, lineEnd + 1));
            pending.erase(0, lineEnd + 1);
        }
    }
    if (!pending.empty()) onLine(pending);
    const int status = ExitStatusOf(pid);
    if (exitStatus != nullptr) *exitStatus = status;
    return true;
}

}  // namespace

bool RunShellCaptured(const std::string& commandLine,
                      const std::function<void(const std::string& line)>& onLine) {
    return SpawnCaptured({commandLine}, true, onLine);
}

bool RunProgramCaptured(const std::string& program, const std::vector<std::string>& arguments,
                        const std::function<void(const std::string& line)>& onLine,
                        std::string* whyNot) {
    if (program.empty()) {
        if (whyNot != nullptr) *whyNot = "no program is named";
        return false;
    }
    std::vector<std::string> words;
    words.push_back(program);
    words.insert(words.end(), arguments.begin(), arguments.end());
    return SpawnCaptured(words, false, onLine, whyNot);
}

int RunProgramCapturedWithErrors(const std::string& program,
                                 const std::vector<std::string>& arguments,
                                 const std::function<void(const std::string& line)>& onLine,
                                 std::string* whyNot) {
    if (program.empty()) {
        if (whyNot != nullptr) *whyNot = "no program is named";
        return -1;
    }
    std::vector<std::string> words;
    words.push_back(program);
    words.insert(words.end(), arguments.begin(), arguments.end());
    int status = -1;
    if (!SpawnCaptured(words, false, onLine, whyNot, true, &status)) return -1;
    return status;
}

namespace {

// Starts a program in a process group of its own (with kOwnSession also in
// a session of its own, holding none of our descriptors beyond the three
// standard ones); outputPath, when not empty, receives its standard output
// and error and /dev/null becomes its standard input.
std::unique_ptr<CProcess> SpawnInOwnGroup(const std::string& program,
                                          const std::vector<std::string>& arguments,
                                          const std::string& workingDirectory,
                                          const std::string& outputPath,
                                          EGrouping grouping = EGrouping::kOwnGroup) {
    std::vector<std::string> words;
    words.push_back(program);
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv = ArgumentVector(words);
    CFileActions actions;
    if (!outputPath.empty()) {
        posix_spawn_file_actions_addopen(actions.Get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(actions.Get(), STDOUT_FILENO, outputPath.c_str(),
                                         O_WRONLY | O_CREAT | O_APPEND, 0644);
        posix_spawn_file_actions_adddup2(actions.Get(), STDOUT_FILENO, STDERR_FILENO);
    }
    if (!workingDirectory.empty()) {
        posix_spawn_file_actions_addchdir_np(actions.Get(), workingDirectory.c_str());
    }
    if (grouping == EGrouping::kOwnSession) {
        // A server may outlive us by far: it must not keep a pipe or file of
        // ours (or of whoever started us) open all that time.
        posix_spawn_file_actions_addclosefrom_np(actions.Get(), STDERR_FILENO + 1);
    }
    CSpawnAttributes attributes(grouping);
    pid_t pid = 0;
    // posix_spawnp searches PATH for a program named without a directory.
    if (posix_spawnp(&pid, program.c_str(), actions.Get(), attributes.Get(), argv.data(),
                     environ) != 0) {
        return nullptr;
    }
    return std::make_unique<CPosixProcess>(pid);
}

}  // namespace

std::unique_ptr<CProcess> StartDetached(const std::string& program,
                                        const std::vector<std::string>& arguments,
                                        const std::string& workingDirectory) {
    return SpawnInOwnGroup(program, arguments, workingDirectory, std::string());
}

std::unique_ptr<CProcess> StartDetachedLogged(const std::string& program,
                                              const std::vector<std::string>& arguments,
                                              const std::string& workingDirectory,
                                              const std::string& outputPath) {
    if (outputPath.empty()) return nullptr;
    return SpawnInOwnGroup(program, arguments, workingDirectory, outputPath);
}

std::unique_ptr<CProcess> StartServer(const std::string& program,
                                      const std::vector<std::string>& arguments,
                                      const std::string& outputPath) {
    if (outputPath.empty()) return nullptr;
    return SpawnInOwnGroup(program, arguments, std::string(), outputPath, EGrouping::kOwnSession);
}

std::unique_ptr<CProcess> StartCommandLine(const std::string& commandLine,
                                           const std::string& workingDirectory,
                                           const std::function<bool(CProcess&)>& beforeRun) {
    std::string program;
    std::vector<std::string> arguments;
    if (!SplitCommandLine(commandLine, program, arguments)) return nullptr;
    if (!ResolveProgramPath(program)) return nullptr;
    if (beforeRun) return SpawnGated(program, arguments, workingDirectory, beforeRun);
    return StartDetached(program, arguments, workingDirectory);
}

bool GetEnvironment(const std::string& name, std::string& value) {
    const char* text = ::getenv(name.c_str());
    if (text == nullptr) return false;
    value = text;
    return true;
}

bool SetEnvironment(const std::string& name, const std::string& value) {
    if (name.empty() || name.find('=') != std::string::npos) return false;
    return ::setenv(name.c_str(), value.c_str(), 1) == 0;
}

}  // namespace platform
