// One open log file of the output multiplexer.
#pragma once

#include <cstdio>
#include <string>

class CLogFile {
public:
    // Opens path with the given fopen mode ("w" empties the file, "a"
    // appends). IsOpen tells whether that worked.
    CLogFile(const std::string& path, const char* mode);
    virtual ~CLogFile();
    CLogFile(const CLogFile&) = delete;
    CLogFile& operator=(const CLogFile&) = delete;

    const std::string& Path() const { return m_path; }
    bool IsOpen() const { return m_stream != nullptr; }
    void Write(const std::string& text);
    void Flush();
    // Closes the stream and opens the same path again with mode.
    bool Reopen(const char* mode);
    void Close();

private:
    std::string m_path;
    FILE* m_stream = nullptr;
};
