/*
 * Gives the fuzz entries their surroundings: a scratch directory, the global output and settings
 * objects, and helpers that split an input and move it through files. FuzzScratchDirectory() sets
 * all this up on its first call, and FuzzWriteFile() and CFuzzSettings go through it. A
 * CFuzzSettings object puts fresh settings in place for its lifetime, so that one input cannot
 * affect the next through them.
 */
#include "FuzzSupport.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "io/Output.h"
#include "platform/Platform.h"
#include "settings/Settings.h"

namespace {

// The scratch directory, removed when the process ends. In memory where
// there is a tmpfs: the readers replace files with a flush to disk each time.
struct SScratch {
    SScratch() {
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        if (!platform::CreateUniqueDirectory((base / "zorv-fuzz.").string(), path)) std::abort();
    }
    ~SScratch() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::string path;
};

}  // namespace

const std::string& FuzzScratchDirectory() {
    // Statics are destroyed in reverse order, so the directory is removed only after the settings
    // and output objects are gone.
    static SScratch scratch;
    static COutput output;
    static CSettings settings;
    if (g_pOutput == nullptr) g_pOutput = &output;
    if (g_pSettings == nullptr) {
        settings.ProgramDir = scratch.path + "/";
        g_pSettings = &settings;
    }
    return scratch.path;
}

std::string FuzzText(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

std::vector<std::string> FuzzParts(const uint8_t* data, size_t size, size_t count) {
    std::vector<std::string> parts(count);
    size_t part = 0;
    for (size_t i = 0; i < size; ++i) {
        // The last part keeps further separators: with count 2, "a", 0x01, "b", 0x01, "c" gives
        // "a" and "b", 0x01, "c". Parts the input lacks stay empty, so callers may index all count
        // of them.
        if (data[i] == 0x01 && part + 1 < count) {
            ++part;
            continue;
        }
        parts[part] += static_cast<char>(data[i]);
    }
    return parts;
}

std::string FuzzWriteFile(const std::string& name, const std::string& contents) {
    const std::string path = FuzzScratchDirectory() + "/" + name;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << contents;
    return path;
}

std::string FuzzReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::vector<std::string> FuzzLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    // The "<=" yields a last line even when it is empty: "a\n" gives "a" and "", and an empty text
    // gives one empty line.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

void FuzzSilenceStandardOutput() {
    const int null = ::open("/dev/null", O_WRONLY);
    if (null >= 0) {
        ::dup2(null, STDOUT_FILENO);
        ::close(null);
    }
}

CFuzzSettings::CFuzzSettings()
    : m_previous(g_pSettings), m_settings(std::make_unique<CSettings>()) {
    FuzzScratchDirectory();
    // A directory that does not exist: the settings file is never written.
    m_settings->ProgramDir = "/nonexistent-zorv-fuzz/";
    m_settings->BatchDir = FuzzScratchDirectory();
    g_pSettings = m_settings.get();
}

// The old pointer is back before m_settings is freed. If it was null, the next
// FuzzScratchDirectory() call installs the shared settings again.
CFuzzSettings::~CFuzzSettings() { g_pSettings = m_previous; }
