// Windows implementation of the process operations of Platform.h.
//
// Handles that a child inherits are made inheritable only for the moment
// of its creation, under one lock: otherwise a program started at the same
// time on another thread (the runner's GUI while a command runs) would
// inherit them too and, holding a pipe's write end, keep its reader waiting
// until it ends.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

#include "platform/Platform.h"
#include "platform/Win32Handle.h"

namespace platform {

using win32::CHandle;
using win32::Narrow;
using win32::Widen;

namespace {

std::mutex g_inheritanceMutex;

// What one CreateProcessW call needs.
struct SLaunch {
    std::wstring application;  // empty: the first word of commandLine, searched for
    std::wstring commandLine;
    std::wstring workingDirectory;  // empty: our own
    DWORD flags = 0;
    // Standard handles of the child; null: no redirection.
    HANDLE input = nullptr;
    HANDLE output = nullptr;
    HANDLE error = nullptr;
};

// An inheritable duplicate of one of our handles; null when there is none.
CHandle InheritableCopy(HANDLE handle) {
    HANDLE copy = nullptr;
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return CHandle();
    ::DuplicateHandle(::GetCurrentProcess(), handle, ::GetCurrentProcess(), &copy, 0, TRUE,
                      DUPLICATE_SAME_ACCESS);
    return CHandle(copy);
}

// REQUIRES: g_inheritanceMutex held when any standard handle is given.
bool Launch(const SLaunch& launch, PROCESS_INFORMATION& process) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    const bool redirected = launch.input != nullptr || launch.output != nullptr;
    if (redirected) {
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = launch.input;
        startup.hStdOutput = launch.output;
        startup.hStdError = launch.error;
    }
    // CreateProcessW may write into the command line.
    std::wstring commandLine = launch.commandLine;
    process = PROCESS_INFORMATION{};
    return ::CreateProcessW(
               launch.application.empty() ? nullptr : launch.application.c_str(),
               commandLine.data(), nullptr, nullptr, redirected ? TRUE : FALSE, launch.flags,
               nullptr, launch.workingDirectory.empty() ? nullptr : launch.workingDirectory.c_str(),
               &startup, &process) != 0;
}

int WaitForExit(HANDLE process) {
    ::WaitForSingleObject(process, INFINITE);
    DWORD status = 0;
    if (!::GetExitCodeProcess(process, &status)) return -1;
    return static_cast<int>(status);
}

// The command processor and the line that has it run commandLine as is:
// with /s, the quotes around the line are the only ones it removes.
SLaunch ShellLaunch(const std::string& commandLine) {
    SLaunch launch;
    std::string shell;
    if (!GetEnvironment("COMSPEC", shell) || shell.empty()) shell = "cmd.exe";
    launch.application = IsAbsolutePath(shell) ? Widen(shell) : std::wstring();
    launch.commandLine =
        win32::CommandLineOf(shell, {}) + L" /s /c \"" + Widen(commandLine) + L"\"";
    return launch;
}

// Runs launch with its standard output (and with withErrors its standard
// error) on a pipe, handing each line to onLine (converted from codePage to
// UTF-8), and waits for the end, whose exit status goes to *exitStatus
// when given. False, with the reason in *whyNot when given, when nothing
// was started.
bool RunCaptured(SLaunch launch, UINT codePage,
                 const std::function<void(const std::string& line)>& onLine,
                 std::string* whyNot = nullptr, bool withErrors = false,
                 int* exitStatus = nullptr) {
    CHandle readEnd;
    CHandle child;
    {
        std::lock_guard<std::mutex> lock(g_inheritanceMutex);
        SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
        HANDLE reading = nullptr;
        HANDLE writing = nullptr;
        if (!::CreatePipe(&reading, &writing, &inheritable, 0)) {
            if (whyNot != nullptr) *whyNot = win32::ErrorText(::GetLastError());
            return false;
        }
        readEnd.Reset(reading);
        CHandle writeEnd(writing);
        ::SetHandleInformation(reading, HANDLE_FLAG_INHERIT, 0);
        CHandle input = InheritableCopy(::GetStdHandle(STD_INPUT_HANDLE));
        CHandle error = InheritableCopy(::GetStdHandle(STD_ERROR_HANDLE));
        launch.input = input.Get();
        launch.output = writeEnd.Get();
        launch.error = withErrors ? writeEnd.Get() : error.Get();
        PROCESS_INFORMATION process;
        if (!Launch(launch, process)) {
            if (whyNot != nullptr) *whyNot = win32::ErrorText(::GetLastError());
            return false;
        }
        ::CloseHandle(process.hThread);
        child.Reset(process.hProcess);
    }
    std::string pending;
    auto deliver = [&](std::string line) {
        if (line.size() >= 2 && line.compare(line.size() - 2, 2, "\r\n") == 0) {
            line.erase(line.size() - 2, 1);
        }
        onLine(win32::FromCodePage(line, codePage));
    };
    char chunk[4096];
    DWORD read = 0;
    while (::ReadFile(readEnd.Get(), chunk, sizeof chunk, &read, nullptr) && read > 0) {
        pending.append(chunk, read);
        size_t lineEnd;
        while ((lineEnd = pending.find('\n')) != std::string::npos) {
            deliver(pending.substr(0, lineEnd + 1));
            pending.erase(0, lineEnd + 1);
        }
    }
    if (!pending.empty()) deliver(pending);
    const int status = WaitForExit(child.Get());
    if (exitStatus != nullptr) *exitStatus = status;
    return true;
}

// Jobs of programs whose handles were let go while they still ran: they
// stay open (closing would end the programs) until nothing runs in them;
// the last ones close with our process, which ends what still runs.
class CJobKeeper {
public:
    static CJobKeeper& Instance() {
        static CJobKeeper keeper;
        return keeper;
    }
    virtual ~CJobKeeper() = default;

    void Keep(CHandle job) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_jobs.push_back(std::move(job));
    }
    void CloseFinished() {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (size_t i = 0; i < m_jobs.size();) {
            if (Running(m_jobs[i].Get())) {
                ++i;
            } else {
                m_jobs.erase(m_jobs.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
    }
    static bool Running(HANDLE job) {
        JOBOBJECT_BASIC_ACCOUNTING_INFORMATION info{};
        if (!::QueryInformationJobObject(job, JobObjectBasicAccountingInformation, &info,
                                         sizeof info, nullptr)) {
            return false;
        }
        return info.ActiveProcesses > 0;
    }

private:
    std::mutex m_mutex;
    std::vector<CHandle> m_jobs;
};

// "<process id> <creation time>": the id alone may pass to another
// program once this one has ended.
std::string IdentityOf(HANDLE process) {
    FILETIME created{};
    FILETIME exited{};
    FILETIME kernel{};
    FILETIME user{};
    if (!::GetProcessTimes(process, &created, &exited, &kernel, &user)) return std::string();
    const uint64_t time = (uint64_t{created.dwHighDateTime} << 32) | created.dwLowDateTime;
    return std::to_string(::GetProcessId(process)) + " " + std::to_string(time);
}

class CWin32Process : public CProcess {
public:
    CWin32Process(CHandle process, CHandle job)
        : m_process(std::move(process)), m_job(std::move(job)) {}
    ~CWin32Process() override {
        if (m_job && CJobKeeper::Running(m_job.Get()))
            CJobKeeper::Instance().Keep(std::move(m_job));
    }
    bool IsRunning() override { return ::WaitForSingleObject(m_process.Get(), 0) == WAIT_TIMEOUT; }
    bool WaitForExit(int64_t milliseconds) override {
        const DWORD wait = static_cast<DWORD>(std::clamp<int64_t>(milliseconds, 0, INFINITE - 1));
        return ::WaitForSingleObject(m_process.Get(), wait) != WAIT_TIMEOUT;
    }
    int64_t Id() const override { return ::GetProcessId(m_process.Get()); }
    std::string Identity() const override { return IdentityOf(m_process.Get()); }
    void Kill() override {
        // The job holds everything the program started (the engines of a
        // GUI), also after the program itself has ended.
        if (m_job) {
            ::TerminateJobObject(m_job.Get(), 1);
        } else {
            ::TerminateProcess(m_process.Get(), 1);
        }
        ::WaitForSingleObject(m_process.Get(), 10000);
    }

private:
    CHandle m_process;
    CHandle m_job;
};

// Starts launch in a job of its own that ends with it (see StartDetached);
// beforeRun, when given, sees the program while it is still suspended.
std::unique_ptr<CProcess> LaunchInJob(SLaunch launch,
                                      const std::function<bool(CProcess&)>& beforeRun = nullptr) {
    CJobKeeper::Instance().CloseFinished();
    CHandle job(::CreateJobObjectW(nullptr, nullptr));
    if (job) {
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
        limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
        if (!::SetInformationJobObject(job.Get(), JobObjectExtendedLimitInformation, &limits,
                                       sizeof limits)) {
            job.Close();
        }
    }
    launch.flags |= CREATE_SUSPENDED | CREATE_NEW_PROCESS_GROUP | CREATE_NO_WINDOW;
    PROCESS_INFORMATION process;
    if (!Launch(launch, process)) return nullptr;
    // A system that refuses a job inside the one we may run in leaves the
    // program without one: Kill then ends the program alone.
    if (job && !::AssignProcessToJobObject(job.Get(), process.hProcess)) job.Close();
    auto started = std::make_unique<CWin32Process>(CHandle(process.hProcess), std::move(job));
    if (beforeRun && !beforeRun(*started)) {
        started->Kill();
        ::CloseHandle(process.hThread);
        return nullptr;
    }
    ::ResumeThread(process.hThread);
    ::CloseHandle(process.hThread);
    return started;
}

// A program started by another process of ours, found again by its
// identity: watched and ended, but not in a job of ours.
class CFoundWin32Process : public CProcess {
public:
    CFoundWin32Process(CHandle process, std::string identity)
        : m_process(std::move(process)), m_identity(std::move(identity)) {}
    bool IsRunning() override { return ::WaitForSingleObject(m_process.Get(), 0) == WAIT_TIMEOUT; }
    bool WaitForExit(int64_t milliseconds) override {
        const DWORD wait = static_cast<DWORD>(std::clamp<int64_t>(milliseconds, 0, INFINITE - 1));
        return ::WaitForSingleObject(m_process.Get(), wait) != WAIT_TIMEOUT;
    }
    int64_t Id() const override { return ::GetProcessId(m_process.Get()); }
    std::string Identity() const override { return m_identity; }
    void Kill() override {
        ::TerminateProcess(m_process.Get(), 1);
        ::WaitForSingleObject(m_process.Get(), 10000);
    }

private:
    CHandle m_process;
    std::string m_identity;
};

SLaunch ProgramLaunch(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& workingDirectory) {
    SLaunch launch;
    std::string resolved = program;
    bool hasDirectory = false;
    for (char c : program) hasDirectory = hasDirectory || IsPathSeparator(c) || c == ':';
    if (hasDirectory) {
        if (!FullPath(program, resolved)) resolved = program;
        launch.application = Widen(resolved);
    }
    launch.commandLine = win32::CommandLineOf(program, arguments);
    launch.workingDirectory = Widen(workingDirectory);
    return launch;
}

}  // namespace

int RunShell(const std::string& commandLine) {
    SLaunch launch = ShellLaunch(commandLine);
    CHandle child;
    {
        std::lock_guard<std::mutex> lock(g_inheritanceMutex);
        CHandle input = InheritableCopy(::GetStdHandle(STD_INPUT_HANDLE));
        CHandle output = InheritableCopy(::GetStdHandle(STD_OUTPUT_HANDLE));
        CHandle error = InheritableCopy(::GetStdHandle(STD_ERROR_HANDLE));
        launch.input = input.Get();
        launch.output = output.Get();
        launch.error = error.Get();
        // Whatever we wrote must come before what the command writes.
        std::fflush(stdout);
        PROCESS_INFORMATION process;
        if (!Launch(launch, process)) return -1;
        ::CloseHandle(process.hThread);
        child.Reset(process.hProcess);
    }
    return WaitForExit(child.Get());
}

bool RunShellCaptured(const std::string& commandLine,
                      const std::function<void(const std::string& line)>& onLine) {
    // The command processor writes in the console's code page.
    UINT codePage = ::GetConsoleOutputCP();
    if (codePage == 0) codePage = ::GetOEMCP();
    return RunCaptured(ShellLaunch(commandLine), codePage, onLine);
}

bool RunProgramCaptured(const std::string& program, const std::vector<std::string>& arguments,
                        const std::function<void(const std::string& line)>& onLine,
                        std::string* whyNot) {
    if (program.empty()) {
        if (whyNot != nullptr) *whyNot = "no program is named";
        return false;
    }
    return RunCaptured(ProgramLaunch(program, arguments, std::string()), CP_UTF8, onLine, whyNot);
}

int RunProgramCapturedWithErrors(const std::string& program,
                                 const std::vector<std::string>& arguments,
                                 const std::function<void(const std::string& line)>& onLine,
                                 std::string* whyNot) {
    if (program.empty()) {
        if (whyNot != nullptr) *whyNot = "no program is named";
        return -1;
    }
    int status = -1;
    if (!RunCaptured(ProgramLaunch(program, arguments, std::string()), CP_UTF8, onLine, whyNot,
                     true, &status)) {
        return -1;
    }
    return status;
}

std::unique_ptr<CProcess> StartDetached(const std::string& program,
                                        const std::vector<std::string>& arguments,
                                        const std::string& workingDirectory) {
    if (program.empty()) return nullptr;
    return LaunchInJob(ProgramLaunch(program, arguments, workingDirectory));
}

namespace {

// The standard handles of a program that reads NUL and appends its output
// and errors to a file; inheritable, so they are opened with
// g_inheritanceMutex held and must stay open until the program has started.
struct SLogHandles {
    CHandle input;
    CHandle output;

    // Opens them for outputPath and hands them to launch; false when either
    // cannot be opened.
    bool Open(const std::string& outputPath, SLaunch& launch) {
        SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
        input = CHandle(::CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      &inheritable, OPEN_EXISTING, 0, nullptr));
        output = CHandle(::CreateFileW(Widen(outputPath).c_str(), FILE_APPEND_DATA | SYNCHRONIZE,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                       &inheritable, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!input || !output) return false;
        launch.input = input.Get();
        launch.output = output.Get();
        launch.error = output.Get();
        return true;
    }
};

}  // namespace

std::unique_ptr<CProcess> StartDetachedLogged(const std::string& program,
                                              const std::vector<std::string>& arguments,
                                              const std::string& workingDirectory,
                                              const std::string& outputPath) {
    if (program.empty() || outputPath.empty()) return nullptr;
    SLaunch launch = ProgramLaunch(program, arguments, workingDirectory);
    std::lock_guard<std::mutex> lock(g_inheritanceMutex);
    SLogHandles handles;
    if (!handles.Open(outputPath, launch)) return nullptr;
    return LaunchInJob(launch);
}

std::unique_ptr<CProcess> StartServer(const std::string& program,
                                      const std::vector<std::string>& arguments,
                                      const std::string& outputPath) {
    if (program.empty() || outputPath.empty()) return nullptr;
    SLaunch launch = ProgramLaunch(program, arguments, std::string());
    std::lock_guard<std::mutex> lock(g_inheritanceMutex);
    SLogHandles handles;
    if (!handles.Open(outputPath, launch)) return nullptr;
    // No job of ours: the server outlives us. A job we run in that allows
    // no breakaway keeps it, and it then ends with that job.
    launch.flags = DETACHED_PROCESS | CREATE_NEW_PROCESS_GROUP | CREATE_BREAKAWAY_FROM_JOB;
    PROCESS_INFORMATION process;
    if (!Launch(launch, process)) {
        launch.flags &= ~static_cast<DWORD>(CREATE_BREAKAWAY_FROM_JOB);
        if (!Launch(launch, process)) return nullptr;
    }
    ::CloseHandle(process.hThread);
    return std::make_unique<CWin32Process>(CHandle(process.hProcess), CHandle());
}

std::unique_ptr<CProcess> StartCommandLine(const std::string& commandLine,
                                           const std::string& workingDirectory,
                                           const std::function<bool(CProcess&)>& beforeRun) {
    std::string program;
    std::vector<std::string> arguments;
    if (!SplitCommandLine(commandLine, program, arguments)) return nullptr;
    SLaunch launch = ProgramLaunch(program, arguments, workingDirectory);
    // The program reads its options from the line exactly as written.
    launch.commandLine = Widen(commandLine);
    return LaunchInJob(launch, beforeRun);
}

std::unique_ptr<CProcess> FindProcess(const std::string& identity) {
    const size_t blank = identity.find(' ');
    if (blank == std::string::npos) return nullptr;
    char* end = nullptr;
    const unsigned long id = std::strtoul(identity.c_str(), &end, 10);
    if (end != identity.c_str() + blank || id == 0) return nullptr;
    CHandle process(
        ::OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION | PROCESS_TERMINATE, FALSE,
                      static_cast<DWORD>(id)));
    if (!process || IdentityOf(process.Get()) != identity ||
        ::WaitForSingleObject(process.Get(), 0) != WAIT_TIMEOUT) {
        return nullptr;
    }
    return std::make_unique<CFoundWin32Process>(std::move(process), identity);
}

bool GetEnvironment(const std::string& name, std::string& value) {
    if (name.empty()) return false;
    const std::wstring wide = Widen(name);
    std::wstring buffer(256, L'\0');
    for (;;) {
        ::SetLastError(ERROR_SUCCESS);
        const DWORD length = ::GetEnvironmentVariableW(wide.c_str(), buffer.data(),
                                                       static_cast<DWORD>(buffer.size()));
        if (length == 0) {
            if (::GetLastError() == ERROR_ENVVAR_NOT_FOUND) return false;
            value.clear();
            return true;
        }
        if (length < buffer.size()) {
            value = Narrow(buffer.data(), length);
            return true;
        }
        buffer.resize(length);
    }
}

bool SetEnvironment(const std::string& name, const std::string& value) {
    if (name.empty() || name.find('=') != std::string::npos) return false;
    return ::SetEnvironmentVariableW(Widen(name).c_str(), Widen(value).c_str()) != 0;
}

}  // namespace platform
