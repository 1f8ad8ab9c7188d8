// The program's own small command processor for game batch files.
//
// It understands exactly what spooling writes, one line at a time:
//   "@rem ..."                        a comment;
//   "@if NOT EXIST <path> <command>"  runs <command> when <path> does not
//                                     exist (a relative path is taken in
//                                     the working directory);
// and nothing else: other lines are skipped. A command starts its program
// directly (StartCommandLine), never through a shell, so no character in a
// name or an option can start a second command. It serves every platform:
// on Windows too the system's command processor never sees these files.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace platform {

class CBatchCommandProcessor {
public:
    // Programs are started in workingDirectory (empty: the current one).
    explicit CBatchCommandProcessor(const std::string& workingDirectory);
    virtual ~CBatchCommandProcessor() = default;

    // Runs the lines of the batch file in order, without waiting for the
    // programs. Returns the last program started, or null when none was
    // (file unreadable, every condition false, program not startable).
    std::unique_ptr<CProcess> Run(const std::string& batchPath) const;

    // The program and arguments that Run would start last, not started:
    // split as SplitCommand does, the program resolved by ResolveProgram.
    // False when Run would start nothing.
    bool CommandToRun(const std::string& batchPath, std::string& program,
                      std::vector<std::string>& arguments) const;

    // The command a line asks to run: the text after the path of an
    // "@if NOT EXIST" line whose path does not exist; empty for comments,
    // for a condition that is false and for lines not understood.
    std::string CommandOf(const std::string& line) const;

    // Splits a command the way a Windows program sees its raw command line:
    // the program is the first word, or the text inside double quotes when
    // the command begins with one (it may hold blanks); the rest is split
    // at blanks and tabs, every other character (quotes included) kept as
    // written. False when there is no program.
    static bool SplitCommand(const std::string& command, std::string& program,
                             std::vector<std::string>& arguments);

    // The program is started after the change into the working directory,
    // so a relative path with a directory is made absolute against the
    // current directory first; a bare name stays (it is searched for in
    // PATH). False when the current directory cannot be read.
    static bool ResolveProgram(std::string& program);

private:
    // Starts one command in the working directory; null on failure.
    std::unique_ptr<CProcess> Start(const std::string& command) const;
    // path taken in the working directory when it is relative.
    std::string InWorkingDirectory(const std::string& path) const;

    std::string m_workingDirectory;
};

}  // namespace platform
