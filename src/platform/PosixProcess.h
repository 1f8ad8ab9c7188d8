// The POSIX program handle of the process layer (Linux): a child of ours,
// reaped by us. Shared by the files of src/platform that start programs;
// nothing outside src/platform includes it.
#pragma once

#include <sys/types.h>
#include <sys/wait.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace platform {

// The exit status of child pid, waiting for it; -1 when it did not exit
// normally.
int ExitStatusOf(pid_t pid);

class CPosixProcess : public CProcess {
public:
    explicit CPosixProcess(pid_t pid) : m_pid(pid) {}
    // Nobody waits for the program any more; a thread of its own reaps it
    // when it ends so that it does not linger as a zombie.
    ~CPosixProcess() override;
    bool IsRunning() override;
    bool WaitForExit(int64_t milliseconds) override;
    int64_t Id() const override { return m_pid; }
    // Read from /proc while the child is not reaped (until then its id is
    // ours and names no other program).
    std::string Identity() const override;
    // Signals the whole process group, even when the leader has already
    // ended: programs it started (chess engines, for example) may outlive
    // it. The group's id is not reused while any member is alive.
    void Kill() override;
    void AskToEnd() override;

private:
    pid_t m_pid;
    bool m_reaped = false;
};

// "<pid> <start time in clock ticks since boot> <boot id>", from /proc;
// empty when the process cannot be read.
std::string IdentityOfProcess(pid_t pid);

// Starts program (found in PATH when it has no directory) in a process
// group of its own in workingDirectory, held before its first instruction
// until beforeRun has returned true (see StartCommandLine). Null when the
// program cannot be found or started, or beforeRun refused it.
std::unique_ptr<CProcess> SpawnGated(const std::string& program,
                                     const std::vector<std::string>& arguments,
                                     const std::string& workingDirectory,
                                     const std::function<bool(CProcess&)>& beforeRun);

}  // namespace platform
