/*
 * Runs one zorv process in a temporary directory and talks to it over two pipes. Start() creates
 * the pipes and spawns the program, Send() writes to its input, and ReadMore() collects its output
 * in m_buffer, from which ReadUntil() and the methods built on it cut what the test asked for.
 * Text past that point stays for the next read, so reads must follow the order of the output.
 * Wait() or Kill() ends a run and resets m_pid; the destructor kills a process that is still
 * there.
 */
#include "ZorvSession.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "BuildInfo.h"
#include "ScratchProgram.h"
#include "platform/Platform.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

int64_t NowMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void CopyProgram(const std::string& from, const std::string& directory) {
    fs::path target = fs::path(directory) / fs::path(from).filename();
    fs::copy_file(from, target, fs::copy_options::overwrite_existing);
    fs::permissions(target, fs::perms::owner_all, fs::perm_options::add);
}

}  // namespace

CZorvSession::CZorvSession(const std::vector<std::string>& extraPrograms, const SZorvBuild& build)
    : m_build(build) {
    if (!platform::CreateUniqueDirectory((fs::temp_directory_path() / "zorv-test.").string(),
                                         m_dir)) {
        ADD_FAILURE() << "cannot create the session directory";
    }
    CopyProgram(m_build.zorv, m_dir);
    for (const std::string& program : extraPrograms) CopyProgram(program, m_dir);
}

CZorvSession::~CZorvSession() {
    if (m_pid > 0) {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
    }
    if (m_toChild >= 0) ::close(m_toChild);
    if (m_fromChild >= 0) ::close(m_fromChild);
    CScratchProgram::EndSharedDisplay(m_dir);
    // Set to any value, even an empty one, the variable keeps the directory for inspection.
    if (std::getenv("ZORV_KEEP_TEST_DIRS") == nullptr) {
        std::error_code ignored;
        fs::remove_all(m_dir, ignored);
    }
}

void CZorvSession::WriteFile(const std::string& name, const std::string& contents) const {
    std::ofstream file(PathOf(name), std::ios::binary);
    file << contents;
}

std::string CZorvSession::ReadFile(const std::string& name) const {
    std::ifstream file(PathOf(name), std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

bool CZorvSession::FileExists(const std::string& name) const { return fs::exists(PathOf(name)); }

std::string CZorvSession::GameFolder(const std::string& filesDir) const {
    std::vector<std::string> found;
    std::error_code error;
    // With the error code, a missing directory gives an empty loop and so the test failure below,
    // not an exception.
    for (const fs::directory_entry& entry : fs::directory_iterator(PathOf(filesDir), error)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_directory() && name.rfind("games-", 0) == 0) found.push_back(name);
    }
    if (found.size() != 1) {
        std::string all;
        for (const fs::directory_entry& entry : fs::directory_iterator(PathOf(filesDir), error))
            all += " " + entry.path().filename().string();
        ADD_FAILURE() << found.size() << " game folders in '" << PathOf(filesDir) << "':" << all;
        return std::string();
    }
    return filesDir + found[0] + "/";
}

void CZorvSession::Kill() {
    if (m_pid > 0) {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
    }
    m_pid = -1;
    CloseInput();
    if (m_fromChild >= 0) ::close(m_fromChild);
    m_fromChild = -1;
    // Output of the killed process must not satisfy a read meant for the next one, and FillPipe()
    // adds to m_fillerLeft, which therefore has to start at zero.
    m_buffer.clear();
    m_raw.clear();
    m_fillerLeft = 0;
}

void CZorvSession::FillPipe(int writeEnd) {
    m_holdOutput = false;
    ::fcntl(writeEnd, F_SETPIPE_SZ, 4096);
    // The filling writes must not block; zorv then gets the descriptor back
    // in blocking mode (the flag belongs to the pipe, not to one process).
    const int flags = ::fcntl(writeEnd, F_GETFL);
    ::fcntl(writeEnd, F_SETFL, flags | O_NONBLOCK);
    const std::string filler(4096, '#');
    ssize_t n;
    // The write fails once the pipe is full, which ends the loop. The count lets ReadMore() drop
    // exactly these bytes ahead of zorv's own output.
    while ((n = ::write(writeEnd, filler.data(), filler.size())) > 0) {
        m_fillerLeft += static_cast<size_t>(n);
    }
    ::fcntl(writeEnd, F_SETFL, flags);
}

void CZorvSession::Start(const std::vector<std::string>& arguments, const std::string& program) {
    int input[2];
    int output[2];
    // Close-on-exec keeps the parent's ends out of the child: with a copy of input[1], zorv would
    // never see its input end after CloseInput(). The copies that dup2 makes stay open.
    ASSERT_EQ(::pipe2(input, O_CLOEXEC), 0);
    ASSERT_EQ(::pipe2(output, O_CLOEXEC), 0);
    if (m_holdOutput) FillPipe(output[1]);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    const std::string workingDirectory =
        m_workingSubdirectory.empty() ? m_dir : PathOf(m_workingSubdirectory);
    posix_spawn_file_actions_addchdir_np(&actions, workingDirectory.c_str());
    // The launcher comes first, so wine gets the program's path as its argument; with an empty
    // launcher the program itself is argv[0].
    std::vector<std::string> words = m_build.launcher;
    words.push_back(PathOf(m_build.ProgramName(program)));
    words.insert(words.end(), arguments.begin(), arguments.end());
    m_raw.clear();
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    int spawned = posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(input[0]);
    ::close(output[1]);
    // The child's ends are closed above because ReadMore() sees the end of output only when no
    // process holds output[1] any more.
    m_toChild = input[1];
    m_fromChild = output[0];
    ASSERT_EQ(spawned, 0) << "cannot start zorv";
}

bool CZorvSession::ReadMore(int timeoutMilliseconds) {
    struct pollfd ready = {m_fromChild, POLLIN, 0};
    // A timeout counts as true, not as the end of output, so callers must check their own
    // deadline.
    if (::poll(&ready, 1, timeoutMilliseconds) <= 0) return true;
    char chunk[4096];
    ssize_t n = ::read(m_fromChild, chunk, sizeof chunk);
    if (n <= 0) return false;
    // With 4096 filler bytes left, a read of 4096 bytes is dropped whole and the count falls to 0;
    // a following read of 10 bytes is then kept whole.
    size_t skipped = std::min(m_fillerLeft, static_cast<size_t>(n));
    m_fillerLeft -= skipped;
    m_raw.append(chunk + skipped, static_cast<size_t>(n) - skipped);
    m_buffer.append(chunk + skipped, static_cast<size_t>(n) - skipped);
    if (m_build.windows) {
        // "\r\n" reads as "\n"; a "\r" at the very end waits for what follows.
        for (size_t at = 0; (at = m_buffer.find("\r\n", at)) != std::string::npos;) {
            m_buffer.erase(at, 1);
        }
    }
    return true;
}

std::string CZorvSession::ReadUntil(const std::string& text, int timeoutMilliseconds) {
    // One deadline covers the whole wait: output that trickles in without the text does not extend
    // it.
    int64_t deadline = NowMilliseconds() + timeoutMilliseconds;
    size_t found;
    while ((found = m_buffer.find(text)) == std::string::npos) {
        int64_t left = deadline - NowMilliseconds();
        if (left <= 0 || !ReadMore(static_cast<int>(left))) {
            ADD_FAILURE() << "no \"" << text << "\" in the output; it was:\n" << m_buffer;
            // After a failure the caller gets all the text there was, and the buffer is left empty
            // so that later reads do not see it again.
            std::string all;
            all.swap(m_buffer);
            return all;
        }
    }
    std::string read = m_buffer.substr(0, found + text.size());
    m_buffer.erase(0, found + text.size());
    return read;
}

std::string CZorvSession::ReadUntilPrompt(int timeoutMilliseconds) {
    std::string read = ReadUntil("\n> ", timeoutMilliseconds);
    // After a failed read the text lacks the prompt and may be shorter than it, so only a real
    // prompt is cut: "ok\n> " becomes "ok".
    if (read.size() >= 3 && read.compare(read.size() - 3, 3, "\n> ") == 0) {
        read.resize(read.size() - 3);
    }
    return read;
}

void CZorvSession::Send(const std::string& text) {
    ssize_t written = ::write(m_toChild, text.data(), text.size());
    EXPECT_EQ(written, static_cast<ssize_t>(text.size()));
}

std::string CZorvSession::Command(const std::string& line) {
    Send(line + "\n");
    return ReadUntilPrompt();
}

void CZorvSession::CloseInput() {
    if (m_toChild >= 0) ::close(m_toChild);
    m_toChild = -1;
}

int CZorvSession::Wait(std::string* rest, int timeoutMilliseconds) {
    int64_t deadline = NowMilliseconds() + timeoutMilliseconds;
    // Output is read while waiting, since zorv could not end while blocked on a full pipe. The
    // short slices let the loop notice the deadline; the end of output leaves it early.
    while (NowMilliseconds() < deadline) {
        if (!ReadMore(50)) break;
    }
    if (rest != nullptr) rest->append(m_buffer);
    m_buffer.clear();
    int status = 0;
    // The output can end a little before the process does, so its exit is polled for until the
    // same deadline.
    for (;;) {
        pid_t done = ::waitpid(m_pid, &status, WNOHANG);
        if (done == m_pid) break;
        if (NowMilliseconds() >= deadline) {
            ADD_FAILURE() << "zorv did not end";
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, &status, 0);
            break;
        }
        ::usleep(20000);
    }
    m_pid = -1;
    // A process ended by a signal, including the kill above, gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int CZorvSession::RunWithInput(const std::string& input, std::string& output,
                               const std::vector<std::string>& arguments) {
    Start(arguments);
    Send(input);
    CloseInput();
    output.clear();
    return Wait(&output);
}

std::string ExpectedBanner() {
    // Each line is padded to 39 characters and closed with "|", 40 in all. The frame and indent
    // take 4, so a text longer than 35 characters would be cut.
    auto box = [](const std::string& text) {
        std::string line = "|   " + text;
        line.resize(39, ' ');
        return line + "|\n";
    };
    return "\n ______________________________________\n" + box("") + box("Zorvane") +
           box("=======") + box("") + box("version 0.42") + box("17.1.2002") + box("") +
           box("Author:") + box(ZORV_BUILD_AUTHOR) + box("") + box("E-mail:") +
           box(ZORV_BUILD_EMAIL) + box("") + box("Home page:") + box(ZORV_BUILD_HOMEPAGE) +
           box("") + "|______________________________________|\n";
}
