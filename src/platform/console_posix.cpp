// POSIX implementation of the console operations of Platform.h.
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/Platform.h"

namespace platform {

std::vector<std::string> ProgramArguments(int argc, char** argv) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
    return arguments;
}

std::string RawArguments(int argc, char** argv) {
    std::string line;
    for (int i = 1; i < argc; ++i) line += (i > 1 ? " " : "") + std::string(argv[i]);
    return line;
}

// Standard input is read with read(2), not through stdio: the reader
// thread may still be blocked in it when the program exits, and it must not
// hold the stdio lock that exit() takes to flush the streams.
bool ReadStandardInputLine(std::string& line) {
    static std::string buffered;
    static bool ended = false;
    line.clear();
    for (;;) {
        size_t lineEnd = buffered.find('\n');
        if (lineEnd != std::string::npos) {
            line = buffered.substr(0, lineEnd);
            buffered.erase(0, lineEnd + 1);
            return true;
        }
        if (ended) {
            line.swap(buffered);
            buffered.clear();
            return !line.empty();
        }
        char chunk[4096];
        ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ended = true;
        } else {
            buffered.append(chunk, static_cast<size_t>(n));
        }
    }
}

void WriteStandardOutput(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

void WriteStandardError(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

void InstallQuitHandler(std::function<void()> onQuit) {
    // A console whose reader has gone away must not kill the program in
    // the middle of a write; failed writes are simply lost.
    ::signal(SIGPIPE, SIG_IGN);
    // The signals are blocked here and so in every thread started later;
    // one thread of our own takes them with sigwait and calls onQuit
    // outside any signal handler.
    sigset_t quitSignals;
    sigemptyset(&quitSignals);
    sigaddset(&quitSignals, SIGINT);
    sigaddset(&quitSignals, SIGTERM);
    ::pthread_sigmask(SIG_BLOCK, &quitSignals, nullptr);
    std::thread([quitSignals, onQuit = std::move(onQuit)] {
        for (;;) {
            int signal = 0;
            if (::sigwait(&quitSignals, &signal) == 0) onQuit();
        }
    }).detach();
}

}  // namespace platform
