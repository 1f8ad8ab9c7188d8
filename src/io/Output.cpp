#include "io/Output.h"

#include <cstdarg>
#include <cstdio>
#include <fstream>

#include "base/TextUtil.h"
#include "platform/Platform.h"

COutput* g_pOutput = nullptr;

namespace {

std::string ResolvedPath(const std::string& name) {
    std::string full;
    if (platform::FullPath(name, full)) return full;
    return name;
}

// The log's path with its extension replaced by ".$$$"; the directory
// and base name are kept.
std::string HalvingTemporaryName(const std::string& path) {
    size_t nameStart = path.find_last_of(platform::PathSeparator());
    nameStart = (nameStart == std::string::npos) ? 0 : nameStart + 1;
    size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || dot < nameStart) return path + ".$$$";
    return path.substr(0, dot) + ".$$$";
}

}  // namespace

COutput::COutput() = default;

COutput::~COutput() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_logs.clear();
}

void COutput::WriteLocked(const std::string& text) {
    for (auto& log : m_logs) log->Write(text);
    platform::WriteStandardOutput(text);
}

bool COutput::Print(const std::string& text) {
    std::lock_guard<std::mutex> lock(m_mutex);
    WriteLocked(text);
    return true;
}

bool COutput::Printf(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    std::string text = FormatTextV(format, arguments);
    va_end(arguments);
    return Print(text);
}

bool COutput::LogOnly(const std::string& line) {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto& log : m_logs) log->Write(line + "\n");
    return true;
}

bool COutput::AddLog(const std::string& name) {
    std::string path = ResolvedPath(name);
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto& log : m_logs) {
        if (log->Path() == path) return true;
    }
    auto log = std::make_unique<CLogFile>(path, "w");
    if (!log->IsOpen()) return false;
    m_logs.push_back(std::move(log));
    return true;
}

bool COutput::RemoveLog(const std::string& name) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (name.empty()) {
        if (m_logs.size() <= 1) return false;
        m_logs.pop_back();
        return true;
    }
    std::string path = ResolvedPath(name);
    for (auto it = m_logs.begin(); it != m_logs.end(); ++it) {
        if ((*it)->Path() == path) {
            m_logs.erase(it);
            return true;
        }
    }
    return false;
}

void COutput::HalveMainLog(int32_t maxSize) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_logs.empty()) return;
    int64_t threshold = maxSize < 1 ? m_defaultMaxLogSize : maxSize;
    if (threshold < 2048) threshold = 2048;
    CLogFile& mainLog = *m_logs.front();
    mainLog.Flush();
    int64_t length = platform::FileSize(mainLog.Path());
    if (length < threshold) return;

    mainLog.Close();
    std::ifstream in(mainLog.Path(), std::ios::binary);
    std::string kept;
    if (in) {
        in.seekg(length / 2);
        std::string partial;
        std::getline(in, partial);  // the rest of the line cut at the middle
        kept.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    in.close();
    // The newer half goes to the ".$$$" file, which then replaces the log
    // in one rename: a crash in between leaves the whole old log.
    std::string temporary = HalvingTemporaryName(mainLog.Path());
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << kept;
    out.close();
    if (out) platform::RenameFile(temporary, mainLog.Path());
    // A log that cannot be reopened is dropped: an entry without a stream
    // would break the invariant that every listed log is open.
    if (!mainLog.Reopen("a")) m_logs.erase(m_logs.begin());
}

bool COutput::RunCommand(const std::string& commandLine) {
    // The command's output is read through a pipe rather than by
    // redirecting our own standard output, which the runner and schedule
    // threads keep printing to while the command runs.
    return platform::RunShellCaptured(commandLine,
                                      [this](const std::string& line) { WriteProgramLine(line); });
}

bool COutput::RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                         std::string* whyNot) {
    return platform::RunProgramCaptured(
        program, arguments, [this](const std::string& line) { WriteProgramLine(line); }, whyNot);
}

void COutput::WriteProgramLine(const std::string& line) {
    std::lock_guard<std::mutex> lock(m_mutex);
    WriteLocked(line);
}

std::vector<std::string> COutput::LogPaths() {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<std::string> paths;
    for (auto& log : m_logs) paths.push_back(log->Path());
    return paths;
}
