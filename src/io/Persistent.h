// Base of the records kept in the tourney file (CPlayer, CGame, CTourney):
// writes and reads single values as text lines.
//
// The stream is a block of lines in memory. Writing collects the lines and
// Close hands them to the file in one step (a temporary file renamed over
// the old one), so a crash never leaves a torn file. Reading takes the
// whole file into memory first, so lines of any length are read whole. A
// record borrows the stream of another with Attach.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The lines of one file being written or read.
class CLineStream {
public:
    virtual ~CLineStream() = default;

    bool writing = false;
    std::string path;
    std::string written;             // the text written so far
    std::vector<std::string> lines;  // the lines read, without line ends
    size_t next = 0;                 // the next line to read
    bool failed = false;             // a read went past the end of the file
};

class CPersistent {
public:
    virtual ~CPersistent();

    // Closes any open stream, then starts writing path. The file is written
    // by Close. False when path is empty.
    bool OpenForWrite(const std::string& path);
    // Closes any open stream, then reads the whole file. False when it
    // cannot be opened.
    bool OpenForRead(const std::string& path);
    // Ends the stream if this record owns it; a written stream goes to its
    // file now. False when writing the file failed. A borrowed stream is
    // only forgotten.
    bool Close();
    // Uses a stream opened by another record; the borrower does not close it.
    void Attach(CLineStream* stream);
    CLineStream* Stream() const { return m_stream; }

    // Each writer adds one line. Without an open stream nothing happens.
    void WriteInt(int64_t value);
    void WriteBool(bool flag);
    void WriteString(const std::string& text);
    void WriteLine(const std::string& text) { WriteString(text); }
    // Each reader takes the next line. An integer line that does not begin
    // with a number leaves the value unchanged. At the end of the file the
    // value is left unchanged and the stream marked failed.
    void ReadInt(int32_t& value);
    void ReadInt(uint32_t& value);
    void ReadInt(int64_t& value);
    // True exactly when the line's first word begins with "true", case
    // ignored.
    void ReadBool(bool& flag);
    void ReadString(std::string& text);
    // True while a stream is open and no read has gone past its end.
    bool ReadOk() const;
    // The number of lines not read yet (0 without a stream).
    size_t LinesLeft() const;

protected:
    CPersistent() = default;
    // Copies share no stream: a copy starts without one.
    CPersistent(const CPersistent& other);
    CPersistent& operator=(const CPersistent& other);

private:
    bool NextLine(std::string& line);
    // The number at the start of line, widened; false when there is none.
    static bool ParseLeadingNumber(const std::string& line, int64_t& value);

    CLineStream* m_stream = nullptr;
    std::unique_ptr<CLineStream> m_ownStream;
};
