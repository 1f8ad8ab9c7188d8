/*
 * Carries out the runner's file operations on this machine; all but ReadFrom go straight to the
 * platform functions.
 */
#include "execution/LocalRunnerFiles.h"

#include <fstream>
#include <iterator>

#include "platform/Platform.h"

bool CLocalRunnerFiles::Exists(const std::string& path) const { return platform::Exists(path); }

bool CLocalRunnerFiles::CanRead(const std::string& path) const {
    return platform::CanOpenForReading(path);
}

bool CLocalRunnerFiles::ReadFrom(const std::string& path, int64_t offset, std::string& text) const {
    text.clear();
    // Binary mode keeps offset a plain count of bytes, with no line ends translated.
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    file.seekg(offset);
    // Only a file that cannot be opened gives false; a failed seek counts as nothing to read.
    if (!file) return true;
    text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return true;
}

bool CLocalRunnerFiles::Delete(const std::string& path) { return platform::DeleteFile(path); }

bool CLocalRunnerFiles::Replace(const std::string& path, const std::string& contents) {
    return platform::ReplaceFile(path, contents);
}

bool CLocalRunnerFiles::Rename(const std::string& from, const std::string& to) {
    return platform::RenameFile(from, to);
}
