/*
 * Turns a game's batch file into started programs, or into the one command to start, without a
 * shell. Run and CommandToRun read the file line by line and pass each line to CommandOf, which
 * yields a command only while the path it names is missing. The conditions are therefore tested
 * against the disk at the moment of reading, and nothing is kept between calls.
 */
#include "gamefiles/BatchCommandProcessor.h"

#include <fstream>

#include "base/TextUtil.h"

namespace {

size_t SkipBlanks(const std::string& text, size_t position) {
    while (position < text.size() && (text[position] == ' ' || text[position] == '\t')) ++position;
    return position;
}

}  // namespace

CBatchCommandProcessor::CBatchCommandProcessor(const std::string& workingDirectory)
    : m_workingDirectory(workingDirectory) {}

std::unique_ptr<platform::CProcess> CBatchCommandProcessor::Run(
    const std::string& batchPath, const std::function<bool(platform::CProcess&)>& beforeRun) const {
    std::ifstream file(batchPath, std::ios::binary);
    std::unique_ptr<platform::CProcess> last;
    std::string line;
    while (file && std::getline(file, line)) {
        // Binary mode keeps the carriage return of a CRLF line, which would otherwise end up in
        // the command's last argument.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string command = CommandOf(line);
        if (command.empty()) continue;
        if (std::unique_ptr<platform::CProcess> started =
                platform::StartCommandLine(command, m_workingDirectory, beforeRun)) {
            // A command that fails to start leaves the earlier process as the result.
            last = std::move(started);
        }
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
    return !last.empty() && platform::SplitCommandLine(last, program, arguments) &&
           platform::ResolveProgramPath(program);
}

std::string CBatchCommandProcessor::CommandOf(const std::string& line) const {
    size_t position = 0;
    // Each call moves position past one word, so the order of these tests matters: "@if NOT EXIST
    // a.pgn prog /x" gives "prog /x" while a.pgn is missing.
    if (!EqualsNoCase(NextBlankSeparatedWord(line, position), "@if")) return std::string();
    if (!EqualsNoCase(NextBlankSeparatedWord(line, position), "not")) return std::string();
    if (!EqualsNoCase(NextBlankSeparatedWord(line, position), "exist")) return std::string();
    const std::string path = NextBlankSeparatedWord(line, position);
    if (path.empty() || platform::Exists(InWorkingDirectory(path))) return std::string();
    return line.substr(SkipBlanks(line, position));
}

std::string CBatchCommandProcessor::InWorkingDirectory(const std::string& path) const {
    // With an empty directory, the join would turn "a.pgn" into a path starting with the
    // separator.
    if (platform::IsAbsolutePath(path) || m_workingDirectory.empty()) return path;
    return m_workingDirectory + platform::PathSeparator() + path;
}
