#include "command/BatchFiles.h"

#include <fstream>

#include "platform/Platform.h"
#include "settings/Settings.h"

bool FindBatchFile(const std::string& word, const std::string& filesPath, std::string& path) {
    const std::string extension = "." + g_pSettings->Extension;
    const std::string separator(1, platform::PathSeparator());
    std::vector<std::string> candidates = {word, word + extension};
    auto addDirectory = [&](const std::string& directory) {
        // An empty directory setting means "not set", never the root.
        if (directory.empty()) return;
        candidates.push_back(directory + separator + word);
        candidates.push_back(directory + separator + word + extension);
    };
    addDirectory(platform::CurrentDirectory());
    addDirectory(g_pSettings->BatchDir);
    addDirectory(filesPath);
    candidates.push_back(g_pSettings->ProgramDir + word);
    candidates.push_back(g_pSettings->ProgramDir + word + extension);
    for (const std::string& candidate : candidates) {
        if (platform::Exists(candidate)) {
            path = candidate;
            return true;
        }
    }
    return false;
}

bool ReadBatchFile(const std::string& path, int maxLines, std::vector<std::string>& lines) {
    // Programs have no extension here, so a word that names the program
    // itself (or any other) must not run its bytes as commands.
    if (platform::IsDirectory(path) || platform::IsProgramFile(path)) return false;
    std::ifstream file(path);
    if (!file) return false;
    std::string line;
    while (static_cast<int>(lines.size()) < maxLines && std::getline(file, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return true;
}
