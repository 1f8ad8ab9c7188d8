#include "io/LogFile.h"

CLogFile::CLogFile(const std::string& path, const char* mode) : m_path(path) {
    m_stream = std::fopen(path.c_str(), mode);
}

CLogFile::~CLogFile() { Close(); }

void CLogFile::Write(const std::string& text) {
    if (m_stream == nullptr) return;
    std::fwrite(text.data(), 1, text.size(), m_stream);
    // Flushed at once: the log is the transcript of a session that may run
    // for days, and it must be complete up to the moment anything happens.
    std::fflush(m_stream);
}

void CLogFile::Flush() {
    if (m_stream != nullptr) std::fflush(m_stream);
}

bool CLogFile::Reopen(const char* mode) {
    Close();
    m_stream = std::fopen(m_path.c_str(), mode);
    return m_stream != nullptr;
}

void CLogFile::Close() {
    if (m_stream != nullptr) std::fclose(m_stream);
    m_stream = nullptr;
}
