#include "tourney/PgnAppend.h"

#include <algorithm>
#include <cstdint>
#include <fstream>

#include "platform/Platform.h"

namespace {

// The length recorded in a journal; false when there is none to read.
bool ReadJournal(const std::string& path, int64_t& length) {
    std::ifstream file(path, std::ios::binary);
    std::string line;
    if (!file || !std::getline(file, line) || line.empty()) return false;
    int64_t value = 0;
    for (char c : line) {
        if (c < '0' || c > '9' || value > (INT64_MAX - 9) / 10) return false;
        value = value * 10 + (c - '0');
    }
    length = value;
    return true;
}

// Up to count bytes of the file from offset on.
std::string ReadFrom(const std::string& path, int64_t offset, size_t count) {
    std::ifstream file(path, std::ios::binary);
    if (!file.seekg(offset)) return std::string();
    std::string text(count, '\0');
    file.read(text.data(), static_cast<std::streamsize>(count));
    text.resize(static_cast<size_t>(std::max<std::streamsize>(0, file.gcount())));
    return text;
}

}  // namespace

std::string HarvestJournalPath(const std::string& gamePgnFile) { return gamePgnFile + ".harvest"; }

bool AppendGameOnce(const std::string& pgnPath, const std::string& journalPath,
                    const std::string& game) {
    int64_t recorded = 0;
    if (platform::Exists(journalPath) && ReadJournal(journalPath, recorded)) {
        const int64_t size = platform::FileSize(pgnPath);
        if (size >= recorded) {
            const std::string there = ReadFrom(pgnPath, recorded, game.size());
            if (there == game) return true;
            // Only the end of the file can hold a game cut short.
            if (size == recorded + static_cast<int64_t>(there.size()) &&
                game.compare(0, there.size(), there) == 0) {
                return platform::AppendToFile(pgnPath, game.substr(there.size()));
            }
        }
    }
    const int64_t length = std::max<int64_t>(0, platform::FileSize(pgnPath));
    // Without a journal (a full disk) the game is still appended; only the
    // protection against a crash in the next moments is lost.
    platform::ReplaceFile(journalPath, std::to_string(length) + "\n");
    return platform::AppendToFile(pgnPath, game);
}
