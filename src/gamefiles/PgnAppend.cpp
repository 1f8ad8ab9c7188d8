/*
 * Appends a game to a PGN file in a way that can be repeated: the bytes at the recorded length
 * tell whether the game is there whole, in part or not at all. Also reads the journal that holds
 * such a length as one decimal line.
 */
#include "gamefiles/PgnAppend.h"

#include <algorithm>
#include <cstdint>
#include <fstream>

#include "platform/Platform.h"

namespace {

// Up to count bytes of the file from offset on.
std::string ReadFrom(const std::string& path, int64_t offset, size_t count) {
    std::ifstream file(path, std::ios::binary);
    if (!file.seekg(offset)) return std::string();
    std::string text(count, '\0');
    file.read(text.data(), static_cast<std::streamsize>(count));
    // Near the end of the file fewer bytes arrive than asked for; the text shrinks to what was
    // read.
    text.resize(static_cast<size_t>(std::max<std::streamsize>(0, file.gcount())));
    return text;
}

}  // namespace

bool AppendGameAt(const std::string& pgnPath, int64_t recordedLength, const std::string& game) {
    const int64_t size = platform::FileSize(pgnPath);
    if (recordedLength >= 0 && size >= recordedLength) {
        const std::string there = ReadFrom(pgnPath, recordedLength, game.size());
        if (there == game) return true;
        // Only the end of the file can hold a game cut short.
        if (size == recordedLength + static_cast<int64_t>(there.size()) &&
            game.compare(0, there.size(), there) == 0) {
            return platform::AppendToFile(pgnPath, game.substr(there.size()));
        }
    }
    return platform::AppendToFile(pgnPath, game);
}

std::string HarvestJournalPath(const std::string& gamePgnFile) { return gamePgnFile + ".harvest"; }

bool ReadHarvestJournal(const std::string& gamePgnFile, int64_t& length) {
    const std::string path = HarvestJournalPath(gamePgnFile);
    if (gamePgnFile.empty() || !platform::Exists(path)) return false;
    std::ifstream file(path, std::ios::binary);
    std::string line;
    if (!file || !std::getline(file, line) || line.empty()) return false;
    int64_t value = 0;
    for (char c : line) {
        // The bound leaves room for one more digit, so the next step cannot overflow.
        if (c < '0' || c > '9' || value > (INT64_MAX - 9) / 10) return false;
        value = value * 10 + (c - '0');
    }
    length = value;
    return true;
}
