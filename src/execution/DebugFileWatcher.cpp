/*
 * Follows a growing debug file from a remembered byte position, skips its header lines and reports
 * when the end-of-game line appears.
 */
#include "execution/DebugFileWatcher.h"

#include "base/TextUtil.h"
#include "execution/RunnerFiles.h"

void CDebugFileWatcher::Reset() {
    m_position = 0;
    m_linesSkipped = 0;
}

CDebugFileWatcher::EState CDebugFileWatcher::Look(const CRunnerFiles& files,
                                                  const std::string& path, bool final) {
    std::string added;
    if (!files.ReadFrom(path, m_position, added)) return kMissing;
    size_t start = 0;
    while (start < added.size()) {
        size_t end = added.find('\n', start);
        if (end == std::string::npos) {
            if (!final) break;
            end = added.size();
        }
        const std::string line = added.substr(start, end - start);
        start = end + 1;
        // The position moves past whole lines, counting the line end if there was one: with
        // "abc\nde" added and final unset it grows by 4, so "de" is read again next time.
        m_position += static_cast<int64_t>(line.size()) + (end < added.size() ? 1 : 0);
        if (m_linesSkipped < kHeaderLines) {
            ++m_linesSkipped;
        } else if (StartsWithNoCase(line, "gameends")) {
            return kEnded;
        }
    }
    return kPlaying;
}
