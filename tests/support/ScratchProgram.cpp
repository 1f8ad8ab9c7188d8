/*
 * Gives an end-to-end test a temporary directory, puts files into it, runs a program there and
 * reads back what it left. Run starts the process detached and polls it until it ends or its time
 * is up. The destructor looks for a leased display server before it removes the directory, because
 * the lease that names the server is looked up there.
 */
#include "ScratchProgram.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "platform/Platform.h"
#include "tools/winboard/DisplayLease.h"

namespace fs = std::filesystem;

CScratchProgram::CScratchProgram() {
    if (!platform::CreateUniqueDirectory((fs::temp_directory_path() / "zorv-program.").string(),
                                         m_dir)) {
        // An empty name marks the failure; the destructor then neither looks for a lease nor
        // deletes anything.
        m_dir.clear();
    }
}

CScratchProgram::~CScratchProgram() {
    if (!m_dir.empty()) EndSharedDisplay(m_dir);
    std::error_code ignored;
    if (!m_dir.empty()) fs::remove_all(m_dir, ignored);
}

void CScratchProgram::EndSharedDisplay(const std::string& directory) {
    CDisplayLease lease(directory, platform::HostName(),
                        {platform::Now, platform::LocalSocketAnswers});
    CDisplayLease::SServer server;
    // Ids 0 and 1 must not reach kill: 0 would signal the caller's own process group, and 1 is the
    // init process.
    if (!lease.Read(server) || server.id <= 1) return;
    // Only an Xvfb is ended: the id may have been given to another program.
    std::string name;
    // The name stays empty when no such process exists, and then nothing is signalled.
    std::ifstream("/proc/" + std::to_string(server.id) + "/comm") >> name;
    if (name == "Xvfb") ::kill(static_cast<pid_t>(server.id), SIGTERM);
}

void CScratchProgram::WriteFile(const std::string& name, const std::string& contents,
                                bool executable) const {
    {
        std::ofstream file(PathOf(name), std::ios::binary);
        file << contents;
    }
    // The block above has closed the file by now; Linux refuses to execute a file that is still
    // open for writing.
    if (executable) ::chmod(PathOf(name).c_str(), 0755);
}

std::string CScratchProgram::ReadFile(const std::string& name) const {
    std::ifstream file(PathOf(name), std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

bool CScratchProgram::FileExists(const std::string& name) const {
    return platform::Exists(PathOf(name));
}

bool CScratchProgram::Run(const std::string& program, const std::vector<std::string>& arguments,
                          int64_t timeoutMilliseconds, int64_t* elapsed,
                          const std::string& outputName) const {
    int64_t start = platform::MonotonicMilliseconds();
    std::unique_ptr<platform::CProcess> process =
        outputName.empty()
            ? platform::StartDetached(program, arguments, m_dir)
            : platform::StartDetachedLogged(program, arguments, m_dir, PathOf(outputName));
    if (!process) return false;
    bool ended = true;
    while (process->IsRunning()) {
        // Looked at only between sleeps of 20 ms, so a run can go past its limit by about that
        // much.
        if (platform::MonotonicMilliseconds() - start > timeoutMilliseconds) {
            ended = false;
            break;
        }
        platform::SleepMilliseconds(20);
    }
    process->Kill();
    if (elapsed != nullptr) *elapsed = platform::MonotonicMilliseconds() - start;
    return ended;
}

std::vector<std::string> CScratchProgram::SplitAtBlanks(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream stream(text);
    std::string word;
    while (stream >> word) words.push_back(word);
    return words;
}
