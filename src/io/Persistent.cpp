/*
 * Moves single values to and from text lines held in memory, and touches the disk at the two ends
 * alone: OpenForRead loads and splits the whole file, Close hands over what was written. The lines
 * carry no names, so values must be read in the order in which they were written. m_stream is the
 * stream in use, owned or borrowed, while m_ownStream is set just in the record that opened it.
 */
#include "io/Persistent.h"

#include <fstream>
#include <iterator>
#include <limits>

#include "base/Format.h"
#include "base/TextUtil.h"
#include "platform/Platform.h"

CPersistent::~CPersistent() = default;

CPersistent::CPersistent(const CPersistent&) {}

CPersistent& CPersistent::operator=(const CPersistent& other) {
    // The stream stays with the record that opened or borrowed it.
    (void)other;
    return *this;
}

bool CPersistent::OpenForWrite(const std::string& path) {
    Close();
    if (path.empty()) return false;
    m_ownStream = std::make_unique<CLineStream>();
    m_ownStream->writing = true;
    m_ownStream->path = path;
    m_stream = m_ownStream.get();
    return true;
}

bool CPersistent::OpenForRead(const std::string& path) {
    Close();
    if (path.empty() || platform::IsDirectory(path)) return false;
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) return false;
    m_ownStream = std::make_unique<CLineStream>();
    m_ownStream->path = path;
    // A file written with CR LF line ends (its first line ends in CR) reads
    // like one written with LF. In a file written here every line ends in
    // LF alone, so a value that ends in CR keeps it.
    const size_t firstEnd = text.find('\n');
    const bool crLf = firstEnd != std::string::npos && firstEnd > 0 && text[firstEnd - 1] == '\r';
    size_t start = 0;
    // A line end closes a line rather than starting another: "a\nb\n" and "a\nb" both give two
    // lines, while "a\n\n" gives "a" and an empty line.
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (crLf && !line.empty() && line.back() == '\r') line.pop_back();
        m_ownStream->lines.push_back(std::move(line));
        start = end + 1;
    }
    m_stream = m_ownStream.get();
    return true;
}

bool CPersistent::Close() {
    bool ok = true;
    if (m_ownStream != nullptr && m_ownStream->writing) {
        // The text reaches the file here and not in the destructor, so a record that wrote must be
        // closed, or its lines are lost.
        ok = platform::ReplaceTextFile(m_ownStream->path, m_ownStream->written);
    }
    // This frees the stream, so a record that borrowed it through Attach must not use it after
    // this.
    m_ownStream.reset();
    m_stream = nullptr;
    return ok;
}

void CPersistent::Attach(CLineStream* stream) {
    // Attaching the stream already in use must not close it: if this record owned it, the pointer
    // just given would be left dangling.
    if (m_stream != stream) Close();
    m_stream = stream;
}

void CPersistent::WriteInt(int64_t value) { WriteString(std::to_string(value)); }

void CPersistent::WriteBool(bool flag) { WriteString(FormatBool(flag)); }

void CPersistent::WriteString(const std::string& text) {
    if (m_stream == nullptr || !m_stream->writing) return;
    m_stream->written += text;
    m_stream->written += '\n';
}

bool CPersistent::NextLine(std::string& line) {
    if (m_stream == nullptr || m_stream->writing) return false;
    if (m_stream->next >= m_stream->lines.size()) {
        m_stream->failed = true;
        return false;
    }
    line = m_stream->lines[m_stream->next++];
    return true;
}

bool CPersistent::ParseLeadingNumber(const std::string& line, int64_t& value) {
    size_t i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    bool negative = false;
    if (i < line.size() && (line[i] == '+' || line[i] == '-')) negative = line[i++] == '-';
    if (i >= line.size() || line[i] < '0' || line[i] > '9') return false;
    const int64_t limit = std::numeric_limits<int64_t>::max() / 10 - 9;
    int64_t magnitude = 0;
    for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i) {
        // Digits are taken in while magnitude is below limit, so that ten times it plus 9 still
        // fits; later digits are passed over without overflow.
        if (magnitude < limit) magnitude = magnitude * 10 + (line[i] - '0');
    }
    value = negative ? -magnitude : magnitude;
    return true;
}

void CPersistent::ReadInt(int64_t& value) {
    std::string line;
    if (!NextLine(line)) return;
    int64_t number = 0;
    if (ParseLeadingNumber(line, number)) value = number;
}

void CPersistent::ReadInt(int32_t& value) {
    // Starting from the old value lets a missing line or a line without a number leave value as it
    // was.
    int64_t wide = value;
    ReadInt(wide);
    // Values are stored as written; out-of-range ones wrap as a 32-bit field.
    value = static_cast<int32_t>(static_cast<uint32_t>(wide));
}

void CPersistent::ReadInt(uint32_t& value) {
    int64_t wide = value;
    ReadInt(wide);
    value = static_cast<uint32_t>(wide);
}

void CPersistent::ReadBool(bool& flag) {
    std::string line;
    if (!NextLine(line)) return;
    std::string word = TrimStart(line, " \t");
    word = word.substr(0, word.find_first_of(" \t"));
    // Any other word sets false, unlike the integer readers, which keep the old value when a line
    // does not fit.
    flag = StartsWithNoCase(word, "true");
}

void CPersistent::ReadString(std::string& text) {
    std::string line;
    if (NextLine(line)) text = line;
}

bool CPersistent::ReadOk() const { return m_stream != nullptr && !m_stream->failed; }

size_t CPersistent::LinesLeft() const {
    if (m_stream == nullptr || m_stream->next >= m_stream->lines.size()) return 0;
    return m_stream->lines.size() - m_stream->next;
}
