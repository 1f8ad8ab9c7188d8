// The program's own small command processor for game batch files.
//
// It understands exactly what spooling writes, one line at a time:
//   "@rem ..."                        a comment;
//   "@if NOT EXIST <path> <command>"  runs <command> when <path> does not
//                                     exist (a relative path is taken in
//                                     the working directory);
// and nothing else: other lines are skipped. A command starts its program
// directly (platform::StartCommandLine), never through a shell, so no
// character in a name or an option can start a second command. It serves
// every platform: on Windows too the system's command processor never sees
// these files.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Platform.h"

class CBatchCommandProcessor {
public:
    // Programs are started in workingDirectory (empty: the current one).
    explicit CBatchCommandProcessor(const std::string& workingDirectory);
    virtual ~CBatchCommandProcessor() = default;

    // Runs the lines of the batch file in order, without waiting for the
    // programs. Returns the last program started, or null when none was
    // (file unreadable, every condition false, program not startable).
    // beforeRun, when given, is called for each program between its start
    // and its first instruction (see platform::StartCommandLine).
    std::unique_ptr<platform::CProcess> Run(
        const std::string& batchPath,
        const std::function<bool(platform::CProcess&)>& beforeRun = nullptr) const;

    // The program and arguments that Run would start last, not started:
    // split as platform::SplitCommandLine does, the program resolved by
    // platform::ResolveProgramPath. False when Run would start nothing.
    bool CommandToRun(const std::string& batchPath, std::string& program,
                      std::vector<std::string>& arguments) const;

    // The command a line asks to run: the text after the path of an
    // "@if NOT EXIST" line whose path does not exist; empty for comments,
    // for a condition that is false and for lines not understood.
    std::string CommandOf(const std::string& line) const;

private:
    // path taken in the working directory when it is relative.
    std::string InWorkingDirectory(const std::string& path) const;

    std::string m_workingDirectory;
};
