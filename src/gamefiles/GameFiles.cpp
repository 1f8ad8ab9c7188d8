/*
 * Forms the paths of a game's files from FilesPath: the batch and PGN names join a prefix straight
 * to "g" and the number, while the debug files are put into a directory.
 */
#include "gamefiles/GameFiles.h"

#include "platform/Platform.h"

namespace {

bool EndsWithSeparator(const std::string& path) {
    return !path.empty() && path.back() == platform::PathSeparator();
}

}  // namespace

std::string GameFilePrefix(const std::string& filesPath) {
    if (filesPath.empty() || filesPath[0] == platform::PathSeparator()) return filesPath;
    std::string full;
    // When the path cannot be made absolute, the relative one is used as it stands.
    if (!platform::FullPath(filesPath, full)) return filesPath;
    // The separator must survive: with "cup/" game 7 is "g7.BAT" inside cup, without it
    // "cupg7.BAT" beside it.
    if (EndsWithSeparator(filesPath) && !EndsWithSeparator(full)) full += platform::PathSeparator();
    return full;
}

std::string GameFileName(const std::string& filesPath, uint32_t number, const char* extension) {
    return GameFilePrefix(filesPath) + "g" + std::to_string(number) + extension;
}

std::string FilesDirectory(const std::string& filesPath) {
    std::string full;
    if (!filesPath.empty() && platform::IsDirectory(filesPath) &&
        platform::FullPath(filesPath, full)) {
        return full;
    }
    return platform::CurrentDirectory();
}

std::string DebugFilePath(const std::string& filesDirectory) {
    return filesDirectory + platform::PathSeparator() + "winboard.debug";
}

std::string DebugCopyPath(const std::string& filesDirectory, uint32_t number) {
    return filesDirectory + platform::PathSeparator() + OwnDebugFileName(number);
}

std::string OwnDebugFileName(uint32_t number) { return "g" + std::to_string(number) + ".debug"; }
