#include "io/WriteFailure.h"

#include "platform/Platform.h"

std::string WriteFailureReason(const std::string& path) {
    if (path.empty()) return "no file is named";
    if (platform::IsDirectory(path)) return "it is a folder";
    size_t separator = path.size();
    while (separator > 0 && !platform::IsPathSeparator(path[separator - 1])) --separator;
    // The folder the file goes in; a name without one is in the current
    // directory, which exists.
    const std::string folder = separator > 1 ? path.substr(0, separator - 1) : std::string();
    if (!folder.empty() && !platform::Exists(folder))
        return "the folder '" + folder + "' does not exist";
    if (!folder.empty() && !platform::IsDirectory(folder)) return "'" + folder + "' is no folder";
    return "the folder or the file may not be written, or the disk is full";
}
