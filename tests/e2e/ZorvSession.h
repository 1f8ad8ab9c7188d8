// Drives the real zorv binary for end-to-end tests. Each session has its
// own temporary directory holding its own copy of the binary (the settings
// file "ZORV.ini" lives beside the executable, the log in the current
// directory, which is the session directory too, unless a test chooses a
// subdirectory). The binary is the one of the build under test
// (ZorvBuild.h): the Linux build, or the Windows build under wine, whose
// "\r\n" line ends the session reads as "\n".
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "ZorvBuild.h"

class CZorvSession {
public:
    // Creates the directory and copies zorv of the given build (and every
    // program named in extraPrograms, by path) into it.
    explicit CZorvSession(const std::vector<std::string>& extraPrograms = {},
                          const SZorvBuild& build = SZorvBuild::UnderTest());
    ~CZorvSession();
    CZorvSession(const CZorvSession&) = delete;
    CZorvSession& operator=(const CZorvSession&) = delete;

    const std::string& Dir() const { return m_dir; }
    pid_t Pid() const { return m_pid; }
    const SZorvBuild& Build() const { return m_build; }
    std::string PathOf(const std::string& name) const { return m_dir + "/" + name; }
    // The path of a file of the session directory as zorv writes it.
    std::string TargetPathOf(const std::string& name) const {
        return m_build.TargetPath(PathOf(name));
    }
    void WriteFile(const std::string& name, const std::string& contents) const;
    std::string ReadFile(const std::string& name) const;
    bool FileExists(const std::string& name) const;
    // The game folder of the tourney playing in the files directory
    // filesDir (relative to the session directory, ending in "/"; empty: the
    // session directory): filesDir, "games-<identity>/". Empty, after a test
    // failure, unless there is exactly one.
    std::string GameFolder(const std::string& filesDir = "") const;

    // Starts zorv in the session directory (or the subdirectory set with
    // SetWorkingDirectory) with the given arguments; program names the copy
    // to run, relative to the session directory and without ".exe".
    void Start(const std::vector<std::string>& arguments = {}, const std::string& program = "zorv");
    // The subdirectory of the session directory that later starts run in.
    void SetWorkingDirectory(const std::string& subdirectory) {
        m_workingSubdirectory = subdirectory;
    }
    // Every byte zorv printed since it was started, line ends as written.
    const std::string& RawOutput() const { return m_raw; }
    // Makes the next Start hand zorv a full output pipe: its first write to
    // the console blocks until the test reads. What zorv's other threads do
    // meanwhile (read the input sent) thus comes before everything zorv's
    // main thread does after that write.
    void HoldOutputAtStart() { m_holdOutput = true; }
    // Ends zorv at once with SIGKILL (as a crash would) and forgets what it
    // printed; Start may then start it again.
    void Kill();
    // The output up to the next prompt "\n> " (which is consumed but not
    // returned). Fails the test on timeout or when zorv ends first.
    std::string ReadUntilPrompt(int timeoutMilliseconds = 20000);
    // Reads until text has appeared; returns everything read up to and
    // including it.
    std::string ReadUntil(const std::string& text, int timeoutMilliseconds = 20000);
    // Sends one line (a line end is added) and returns the output up to the
    // next prompt.
    std::string Command(const std::string& line);
    void Send(const std::string& text);
    void CloseInput();
    // Waits for zorv to end; returns its exit status and appends whatever it
    // printed after the last read to *rest.
    int Wait(std::string* rest = nullptr, int timeoutMilliseconds = 20000);

    // Runs zorv once with all of input on its standard input (closed after
    // it); returns the exit status and stores the whole output.
    int RunWithInput(const std::string& input, std::string& output,
                     const std::vector<std::string>& arguments = {});

private:
    // Reads what is available within the timeout into m_buffer; false at end
    // of output.
    bool ReadMore(int timeoutMilliseconds);
    // Fills the pipe zorv is to write to (HoldOutputAtStart).
    void FillPipe(int writeEnd);

    SZorvBuild m_build;
    std::string m_dir;
    std::string m_workingSubdirectory;
    std::string m_raw;
    pid_t m_pid = -1;
    int m_toChild = -1;
    int m_fromChild = -1;
    std::string m_buffer;
    bool m_holdOutput = false;
    size_t m_fillerLeft = 0;  // bytes of the full pipe not yet read away
};

// The banner zorv prints at start-up, up to its prompt.
std::string ExpectedBanner();
