#include "execution/DebugFileWatcher.h"

#include <fstream>
#include <iterator>

#include "base/TextUtil.h"

void CDebugFileWatcher::Reset() {
    m_position = 0;
    m_linesSkipped = 0;
}

CDebugFileWatcher::EState CDebugFileWatcher::Look(const std::string& path, bool final) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return kMissing;
    file.seekg(m_position);
    if (!file) return kPlaying;
    const std::string added((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
    size_t start = 0;
    while (start < added.size()) {
        size_t end = added.find('\n', start);
        if (end == std::string::npos) {
            if (!final) break;
            end = added.size();
        }
        const std::string line = added.substr(start, end - start);
        start = end + 1;
        m_position += static_cast<int64_t>(line.size()) + (end < added.size() ? 1 : 0);
        if (m_linesSkipped < kHeaderLines) {
            ++m_linesSkipped;
        } else if (StartsWithNoCase(line, "gameends")) {
            return kEnded;
        }
    }
    return kPlaying;
}
