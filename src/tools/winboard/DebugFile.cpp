/*
 * Writes the debug log one whole line at a time. Begin replaces the old file with the header,
 * after which Note and CopyOutput add lines and Finish ends the log. XBoard's text may arrive cut
 * anywhere, so its unfinished tail waits in m_pending until a line end or a flush. Only Finish
 * puts the end marker in unbroken.
 */
#include "tools/winboard/DebugFile.h"

#include "base/TextUtil.h"
#include "platform/Platform.h"

namespace {

const char kMarker[] = "gameends";
const size_t kMarkerLength = sizeof kMarker - 1;

// One line of text: line ends inside it become blanks.
std::string SingleLine(const std::string& text) {
    std::string line = text;
    for (char& c : line) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    return line;
}

}  // namespace

CDebugFile::CDebugFile(const std::string& path, bool active) : m_path(path), m_active(active) {}

std::string CDebugFile::Neutralise(const std::string& line) {
    std::string result;
    size_t position = 0;
    while (position < line.size()) {
        if (StartsWithNoCase(line.substr(position, kMarkerLength), kMarker)) {
            result += line.substr(position, 4) + "-" + line.substr(position + 4, 4);
            position += kMarkerLength;
        } else {
            result += line[position++];
        }
    }
    return result;
}

bool CDebugFile::Begin(const std::vector<std::string>& headerLines) {
    if (!m_active) return true;
    platform::DeleteFile(m_path);
    std::string header;
    // Missing header lines become empty ones and a fifth or later one is ignored, so the header is
    // four lines whatever the caller passes.
    for (size_t i = 0; i < 4; ++i) {
        header += i < headerLines.size() ? Neutralise(SingleLine(headerLines[i])) : "";
        header += "\n";
    }
    return platform::AppendToFile(m_path, header);
}

void CDebugFile::Note(const std::string& text) {
    Append("winboard: " + Neutralise(SingleLine(text)) + "\n");
}

void CDebugFile::CopyOutput(const std::string& text) {
    // With "ab" pending, the piece "c\nde" writes the line "abc" and leaves "de" pending.
    m_pending += text;
    size_t lastEnd = m_pending.rfind('\n');
    if (lastEnd == std::string::npos) return;
    std::string lines = m_pending.substr(0, lastEnd + 1);
    m_pending.erase(0, lastEnd + 1);
    std::string cleaned;
    size_t start = 0;
    while (start < lines.size()) {
        size_t end = lines.find('\n', start);
        std::string line = lines.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        cleaned += Neutralise(line) + "\n";
        start = end + 1;
    }
    Append(cleaned);
}

void CDebugFile::FlushOutput() {
    if (m_pending.empty()) return;
    std::string last = m_pending;
    // CopyOutput adds its text to m_pending, so without this the last line would be written with
    // its own text in front.
    m_pending.clear();
    CopyOutput(last + "\n");
}

void CDebugFile::Finish(const std::string& result) {
    // The tail must go out first, or it would be lost or follow the end line.
    FlushOutput();
    Append(std::string(kMarker) + " " + SingleLine(result) + "\n");
}

void CDebugFile::Append(const std::string& text) {
    if (m_active) platform::AppendToFile(m_path, text);
}
