/*
 * Decides whether an engine command can be started and in what form to hand it on. Check splits
 * off the program word with ProgramOf, tries it as an absolute path, then in the engine's
 * directory, then through SearchPath, and leaves either m_resolved or m_reason filled. CommandWith
 * puts the command together again around the word that was found.
 */
#include "tools/winboard/EngineCheck.h"

#include "platform/Platform.h"

namespace {

std::string JoinPath(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    if (dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

// The program word written back, quoted when it holds a blank.
std::string CommandWith(const std::string& program, const std::string& rest) {
    // ProgramOf has removed the quotes, so a program such as "my engine" needs them again to stay
    // one word.
    std::string command = program.find(' ') == std::string::npos ? program : "\"" + program + "\"";
    if (!rest.empty()) command += " " + rest;
    return command;
}

}  // namespace

// For "my engine" -x 5, with the quotes, the closing quote is at 10, so the program is the 9
// characters from 1, end is 11 and rest becomes -x 5. A command of blanks only gives an empty
// program and an empty rest.
std::string CEngineCheck::ProgramOf(const std::string& command, std::string* rest) {
    size_t start = command.find_first_not_of(' ');
    if (start == std::string::npos) {
        if (rest != nullptr) rest->clear();
        return std::string();
    }
    size_t end;
    std::string program;
    if (command[start] == '"') {
        size_t close = command.find('"', start + 1);
        // An unterminated quote takes everything up to the end as the program and leaves rest
        // empty.
        if (close == std::string::npos) close = command.size();
        program = command.substr(start + 1, close - start - 1);
        end = close == command.size() ? close : close + 1;
    } else {
        end = command.find(' ', start);
        if (end == std::string::npos) end = command.size();
        program = command.substr(start, end - start);
    }
    if (rest != nullptr) {
        size_t next = command.find_first_not_of(' ', end);
        *rest = next == std::string::npos ? std::string() : command.substr(next);
    }
    return program;
}

std::string CEngineCheck::DisplayName(const std::string& command) {
    std::string program = ProgramOf(command);
    // A backslash separates directories here as well, so "engines\foo.exe" gives "foo.exe".
    size_t slash = program.find_last_of("/\\");
    return slash == std::string::npos ? program : program.substr(slash + 1);
}

std::string CEngineCheck::SearchPath(const std::string& name) {
    std::string path;
    if (name.empty() || !platform::GetEnvironment("PATH", path)) return std::string();
    size_t start = 0;
    for (;;) {
        size_t colon = path.find(':', start);
        // For the last entry colon is npos, and the huge count that results makes substr stop at
        // the end of the string.
        std::string dir = path.substr(start, colon - start);
        // An empty entry of PATH means the current directory.
        std::string candidate = JoinPath(dir.empty() ? "." : dir, name);
        if (platform::IsProgramFile(candidate)) return candidate;
        if (colon == std::string::npos) return std::string();
        start = colon + 1;
    }
}

bool CEngineCheck::Check(const std::string& dir, const std::string& command) {
    // Both results are cleared so that nothing from an earlier call on the same object remains.
    m_resolved.clear();
    m_reason.clear();
    std::string rest;
    std::string program = ProgramOf(command, &rest);
    if (program.empty()) {
        m_reason = "no engine command given";
        return false;
    }
    // This comes before the look at the program, so a missing directory fails even a command with
    // an absolute path.
    if (!dir.empty() && !platform::IsDirectory(dir)) {
        m_reason = "engine directory '" + dir + "' does not exist";
        return false;
    }
    if (program.front() == '/') {
        if (!platform::IsProgramFile(program)) {
            m_reason = "'" + program + "' is not an executable file";
            return false;
        }
        m_resolved = CommandWith(program, rest);
        return true;
    }
    // The engine's directory comes first, as it does for WinBoard, which
    // starts the engine there.
    if (platform::IsProgramFile(JoinPath(dir.empty() ? "." : dir, program))) {
        // A word like "bin/foo" already holds a path and is kept; only a bare "foo" becomes
        // "./foo".
        bool hasDirectory = program.find('/') != std::string::npos;
        m_resolved = CommandWith(hasDirectory ? program : "./" + program, rest);
        return true;
    }
    // A word with a slash is a path and is not looked for on PATH. One found there keeps its bare
    // name, without the directory.
    if (program.find('/') == std::string::npos && !SearchPath(program).empty()) {
        m_resolved = CommandWith(program, rest);
        return true;
    }
    m_reason = "'" + program + "' is neither an executable in the engine directory '" +
               (dir.empty() ? std::string(".") : dir) + "' nor on PATH";
    return false;
}
