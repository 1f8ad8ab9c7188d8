#include "command/BatchFiles.h"

#include <fstream>

#include "platform/Platform.h"
#include "settings/Settings.h"

bool FindBatchFile(const std::string& word, const std::string& filesPath, std::string& path) {
    const std::string extension = "." + g_pSettings->Extension;
    const std::string separator(1, platform::PathSeparator());
    // In each place the name with the extension first: "demo" runs
    // demo.TCF, not a file or folder "demo" beside it.
    std::vector<std::string> candidates = {word + extension, word};
    auto addDirectory = [&](const std::string& directory) {
        // An empty directory setting means "not set", never the root.
        if (directory.empty()) return;
        candidates.push_back(directory + separator + word + extension);
        candidates.push_back(directory + separator + word);
    };
    addDirectory(platform::CurrentDirectory());
    addDirectory(g_pSettings->BatchDir);
    addDirectory(filesPath);
    candidates.push_back(g_pSettings->ProgramDir + word + extension);
    candidates.push_back(g_pSettings->ProgramDir + word);
    for (const std::string& candidate : candidates) {
        // A folder or a program is never a batch file: the search goes on.
        if (platform::Exists(candidate) && !platform::IsDirectory(candidate) &&
            !platform::IsProgramFile(candidate)) {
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
