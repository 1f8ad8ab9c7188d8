// The output multiplexer: every text the program shows goes through the
// one COutput (g_pOutput), to each open log file and then to the console.
//
// Every operation holds the output lock for the whole call, so a line
// printed by one thread is never cut into by another. The output lock is
// the innermost lock of the program: nothing else is locked while it is
// held (see base/StateLock.h for the whole order).
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "io/LogFile.h"

class COutput {
public:
    COutput();
    virtual ~COutput();
    COutput(const COutput&) = delete;
    COutput& operator=(const COutput&) = delete;

    // Writes text unchanged (a "%" is not interpreted). Always true.
    bool Print(const std::string& text);
    // Formats like printf, then writes as Print. Always true.
    bool Printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Writes line and a line end to the log files only. Always true.
    bool LogOnly(const std::string& line);

    // Opens one more log, emptied. The first log added is the main log.
    // True when the log is open, also when it was open already.
    bool AddLog(const std::string& name);
    // Closes the log of that name; an empty name closes the last one added
    // unless it is the only log. False when nothing was closed.
    bool RemoveLog(const std::string& name);
    // When the main log has reached maxSize bytes (below 1: the default of
    // 1,048,578; never below 2048), keeps only its newer half, starting at
    // a line boundary.
    void HalveMainLog(int32_t maxSize);
    // Runs commandLine with the command processor; every line it prints
    // reaches each log once and the console once. Does not hold the output
    // lock while the command runs. False when it could not be started.
    bool RunCommand(const std::string& commandLine);
    // Runs program with arguments without a shell, its output handled as
    // RunCommand's. False when it could not be started; *whyNot (when
    // given) then says why.
    bool RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                    std::string* whyNot = nullptr);

    // The paths of the open logs, main log first.
    std::vector<std::string> LogPaths();

private:
    void WriteLocked(const std::string& text);
    // Writes one line of a program's output under the output lock.
    void WriteProgramLine(const std::string& line);

    const int32_t m_defaultMaxLogSize = 1048578;
    std::mutex m_mutex;
    std::vector<std::unique_ptr<CLogFile>> m_logs;
};

extern COutput* g_pOutput;
