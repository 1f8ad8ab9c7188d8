// Finds the program of an engine command before XBoard is asked to start it.
#pragma once

#include <string>

// XBoard shows an error window and never exits when it cannot start an
// engine, so each engine is checked first: the first word of its command
// must name an executable file, given as an absolute path, relative to the
// engine's directory, or found on PATH.
class CEngineCheck {
public:
    CEngineCheck() = default;
    virtual ~CEngineCheck() = default;

    // Checks the command of an engine that runs in dir (the current
    // directory when empty). On success resolved holds the command as XBoard
    // must get it: a program found only in the engine's directory is named
    // "./program", since XBoard's engine directory sets only where the
    // engine runs, not where it is looked for. On failure reason says why.
    bool Check(const std::string& dir, const std::string& command);

    const std::string& Resolved() const { return m_resolved; }
    const std::string& Reason() const { return m_reason; }

    // The first word of a command (double quotes group a word with blanks)
    // and the text after it.
    static std::string ProgramOf(const std::string& command, std::string* rest = nullptr);
    // The program's file name without directories, for the PGN's tags.
    static std::string DisplayName(const std::string& command);
    // The first executable file called name in the directories of PATH, or
    // empty.
    static std::string SearchPath(const std::string& name);

private:
    std::string m_resolved;
    std::string m_reason;
};
