/*
 * Reads a batch file line by line and acts only on lines whose condition holds. Run starts each
 * such command as it is reached, while CommandToRun keeps only the last one and splits it into
 * program and arguments without starting it. Both get their commands from CommandOf, so they apply
 * the same conditions. The object's only state is the working directory, used both to test
 * relative paths and to start programs.
 */
#include "platform/BatchCommandProcessor.h"

#include <fstream>

#include "base/TextUtil.h"

namespace platform {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

size_t SkipBlanks(const std::string& text, size_t position) {
    while (position < text.size() && IsBlank(text[position])) ++position;
    return position;
}

// The word at position (up to the next blank), moving position past it.
std::string NextWord(const std::string& text, size_t& position) {
    // Leading blanks are skipped first, so an empty result means the text is used up.
    position = SkipBlanks(text, position);
    const size_t start = position;
    while (position < text.size() && !IsBlank(text[position])) ++position;
    return text.substr(start, position - start);
}

}  // namespace

CBatchCommandProcessor::CBatchCommandProcessor(const std::string& workingDirectory)
    : m_workingDirectory(workingDirectory) {}

std::unique_ptr<CProcess> CBatchCommandProcessor::Run(const std::string& batchPath) const {
    std::ifstream file(batchPath, std::ios::binary);
    std::unique_ptr<CProcess> last;
    std::string line;
    while (file && std::getline(file, line)) {
        // Binary mode can leave the '\r' of a "\r\n" line end in place; kept, it would become part
        // of the last word.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string command = CommandOf(line);
        if (command.empty()) continue;
        // A failed start leaves the previous handle in last. Replacing a handle does not end the
        // earlier program.
        if (std::unique_ptr<CProcess> started = Start(command)) last = std::move(started);
    }
    return last;
}

bool CBatchCommandProcessor::CommandToRun(const std::string& batchPath, std::string& program,
                                          std::vector<std::string>& arguments) const {
    std::ifstream file(batchPath, std::ios::binary);
    std::string line;
    std::string last;
    while (file && std::getline(file, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string command = CommandOf(line);
        if (!command.empty()) last = std::move(command);
    }
    // The split must come first, as ResolveProgram rewrites the program it yields. With no command
    // found, program and arguments keep the caller's values.
    return !last.empty() && SplitCommand(last, program, arguments) && ResolveProgram(program);
}

std::string CBatchCommandProcessor::CommandOf(const std::string& line) const {
    size_t position = 0;
    // Each NextWord call moves position on, so the order of these tests is the grammar. "@if NOT
    // EXIST a.txt prog -x" gives "prog -x" while a.txt is missing.
    if (!EqualsNoCase(NextWord(line, position), "@if")) return std::string();
    if (!EqualsNoCase(NextWord(line, position), "not")) return std::string();
    if (!EqualsNoCase(NextWord(line, position), "exist")) return std::string();
    const std::string path = NextWord(line, position);
    if (path.empty() || Exists(InWorkingDirectory(path))) return std::string();
    return line.substr(SkipBlanks(line, position));
}

bool CBatchCommandProcessor::SplitCommand(const std::string& command, std::string& program,
                                          std::vector<std::string>& arguments) {
    program.clear();
    arguments.clear();
    size_t position = SkipBlanks(command, 0);
    if (position < command.size() && command[position] == '"') {
        const size_t close = command.find('"', position + 1);
        const size_t end = close == std::string::npos ? command.size() : close;
        // For "a b" -x in a command, the quotes are at 0 and 4: three characters from 1 are the
        // program, and splitting goes on at 5. Without a closing quote the whole rest is the
        // program.
        program = command.substr(position + 1, end - position - 1);
        position = close == std::string::npos ? command.size() : close + 1;
    } else {
        program = NextWord(command, position);
    }
    for (;;) {
        std::string word = NextWord(command, position);
        if (word.empty()) break;
        arguments.push_back(word);
    }
    return !program.empty();
}

bool CBatchCommandProcessor::ResolveProgram(std::string& program) {
    bool hasDirectory = false;
    for (char c : program) hasDirectory = hasDirectory || IsPathSeparator(c);
    if (!hasDirectory || IsAbsolutePath(program)) return true;
    std::string full;
    // The result goes to a separate string, so program is unchanged on failure.
    if (!FullPath(program, full)) return false;
    program = full;
    return true;
}

std::unique_ptr<CProcess> CBatchCommandProcessor::Start(const std::string& command) const {
    return StartCommandLine(command, m_workingDirectory);
}

std::string CBatchCommandProcessor::InWorkingDirectory(const std::string& path) const {
    // With no working directory set, a relative path is left to the current directory.
    if (IsAbsolutePath(path) || m_workingDirectory.empty()) return path;
    return m_workingDirectory + PathSeparator() + path;
}

// The same on every platform: no command processor of the system ever runs
// a game batch file (on Windows it would read the engines' names and
// options as commands of its own).
std::unique_ptr<CProcess> StartBatchFile(const std::string& batchPath,
                                         const std::string& workingDirectory) {
    return CBatchCommandProcessor(workingDirectory).Run(batchPath);
}

}  // namespace platform
