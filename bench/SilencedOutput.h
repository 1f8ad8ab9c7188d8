// Standard output sent to /dev/null for the lifetime of the object: what
// the benchmarked code prints is not what is measured.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

class CSilencedOutput {
public:
    CSilencedOutput() {
        std::fflush(stdout);
        m_saved = ::dup(STDOUT_FILENO);
        const int null = ::open("/dev/null", O_WRONLY);
        if (null >= 0) {
            ::dup2(null, STDOUT_FILENO);
            ::close(null);
        }
    }
    ~CSilencedOutput() {
        std::fflush(stdout);
        if (m_saved >= 0) {
            ::dup2(m_saved, STDOUT_FILENO);
            ::close(m_saved);
        }
    }
    CSilencedOutput(const CSilencedOutput&) = delete;
    CSilencedOutput& operator=(const CSilencedOutput&) = delete;

private:
    int m_saved = -1;
};
