// POSIX implementation of the path and file operations of Platform.h.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#include "base/CrashPoint.h"
#include "platform/Platform.h"

namespace platform {

// Answers questions about paths, lists and makes directories, and writes files through POSIX
// system calls, reporting failure by return value. Writing takes two routes that share WriteAll:
// ReplaceFile builds a complete temporary file and renames it over the old one, while AppendToFile
// extends the file in place under a lock and cuts off a partial write. FullPath builds on
// CurrentDirectory, and MakeDirectories calls itself for the parent first.
char PathSeparator() { return '/'; }

bool IsPathSeparator(char c) { return c == '/'; }

bool IsAbsolutePath(const std::string& path) { return !path.empty() && path[0] == '/'; }

bool Exists(const std::string& path) {
    struct stat info;
    return !path.empty() && ::stat(path.c_str(), &info) == 0;
}

bool IsDirectory(const std::string& path) {
    struct stat info;
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool CanOpenForReading(const std::string& path) {
    // open with O_RDONLY succeeds on a directory, so directories have to be ruled out first.
    if (path.empty() || IsDirectory(path)) return false;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

bool IsProgramFile(const std::string& path) {
    struct stat info;
    // One execute bit of the three is enough; whether this user holds that permission is not
    // checked.
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           (info.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0;
}

bool DeleteFile(const std::string& path) { return !path.empty() && ::unlink(path.c_str()) == 0; }

bool RenameFile(const std::string& from, const std::string& to) {
    return ::rename(from.c_str(), to.c_str()) == 0;
}

int64_t FileSize(const std::string& path) {
    struct stat info;
    if (::stat(path.c_str(), &info) != 0) return -1;
    return static_cast<int64_t>(info.st_size);
}

std::string CurrentDirectory() {
    std::vector<char> buffer(256);
    // ERANGE means that the buffer is too small, and it is doubled until the path fits; another
    // error gives an empty string.
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE) return std::string();
        buffer.resize(buffer.size() * 2);
    }
    return std::string(buffer.data());
}

bool ChangeDirectory(const std::string& path) { return ::chdir(path.c_str()) == 0; }

// Works on the text alone: the file need not exist and symbolic links are not followed. An empty
// name gives the current directory. When that directory cannot be read, full keeps its old value.
bool FullPath(const std::string& name, std::string& full) {
    std::string joined;
    if (!name.empty() && name[0] == '/') {
        joined = name;
    } else {
        std::string current = CurrentDirectory();
        if (current.empty()) return false;
        joined = current + "/" + name;
    }
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= joined.size()) {
        size_t end = joined.find('/', start);
        if (end == std::string::npos) end = joined.size();
        std::string part = joined.substr(start, end - start);
        // ".." drops the part before it, and at the root it has no effect: "/a/b/../c" becomes
        // "/a/c" and "/../x" becomes "/x". Empty parts from doubled slashes and "." are left out.
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    full.clear();
    for (const std::string& part : parts) full += "/" + part;
    if (full.empty()) full = "/";
    return true;
}

std::string DefaultWinboardPath(const std::string& programDirectory) {
    return programDirectory + "winboard";
}

bool ListDirectory(const std::string& path, std::vector<std::string>& names) {
    // An empty path means the current directory. When opening fails, names keeps what it held,
    // since it is cleared only afterwards.
    DIR* directory = ::opendir(path.empty() ? "." : path.c_str());
    if (directory == nullptr) return false;
    names.clear();
    while (const dirent* entry = ::readdir(directory)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(directory);
    return true;
}

bool CreateUniqueDirectory(const std::string& prefix, std::string& created) {
    std::string pattern = prefix + "XXXXXX";
    // mkdtemp writes the chosen name over the six X, so it needs a writable, null-terminated copy.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (::mkdtemp(name.data()) == nullptr) return false;
    created = name.data();
    return true;
}

bool MakeDirectories(const std::string& path) {
    if (path.empty()) return false;
    if (IsDirectory(path)) return true;
    std::string trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
    const size_t slash = trimmed.find_last_of('/');
    // Parents are made first: for "a/b/c" the calls go down to "a" before a directory is made. A
    // slash at 0 is the root, which ends the recursion. Parents already made stay when a later
    // step fails.
    if (slash != std::string::npos && slash > 0 && !MakeDirectories(trimmed.substr(0, slash)))
        return false;
    // Another process may make it at the same moment.
    return ::mkdir(trimmed.c_str(), 0755) == 0 || IsDirectory(trimmed);
}

bool RemoveEmptyDirectory(const std::string& path) {
    return !path.empty() && ::rmdir(path.c_str()) == 0;
}

namespace {

bool WriteAll(int fd, const std::string& contents) {
    size_t written = 0;
    while (written < contents.size()) {
        ssize_t n = ::write(fd, contents.data() + written, contents.size() - written);
        if (n < 0 && errno == EINTR) continue;
        // A write of no bytes counts as a failure, as retrying it could loop forever.
        if (n <= 0) return false;
        written += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

bool ReplaceFile(const std::string& path, const std::string& contents) {
    // The temporary lies beside the target, so the rename stays within one file system and swaps
    // the file in one step: readers see the old contents or the new, not a mixture.
    std::string temporary = path + ".XXXXXX";
    std::vector<char> name(temporary.begin(), temporary.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    if (fd < 0) return false;
    temporary = name.data();
    // mkstemp creates the file readable by its owner only; a replaced file
    // keeps the usual permissions.
    ::fchmod(fd, 0644);
    // The data must reach the disk before the rename; otherwise a system crash could leave the new
    // name on an incomplete file.
    bool ok = WriteAll(fd, contents) && ::fsync(fd) == 0;
    // close stands first so that it also runs after a failed write; its own error counts too.
    ok = (::close(fd) == 0) && ok;
    // Here the temporary is complete and path still has its old contents.
    if (ok) CrashPoint("replacing");
    if (ok) ok = ::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) ::unlink(temporary.c_str());
    return ok;
}

bool ReplaceTextFile(const std::string& path, const std::string& text) {
    return ReplaceFile(path, text);
}

bool AppendToFile(const std::string& path, const std::string& contents) {
    // O_APPEND puts each write at the current end of the file, so no seek is needed.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    // Held until the file is closed. Without it, another process's append
    // between the size taken here and this write would be cut off with a
    // short write of this one.
    while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
    struct stat before;
    // Without a known size there is nothing to cut back to, and a partial write stays.
    const bool sized = ::fstat(fd, &before) == 0;
    bool ok = WriteAll(fd, contents);
    // A short write (a full disk) is taken back, so that the file never
    // ends in half a record.
    if (!ok && sized) {
        while (::ftruncate(fd, before.st_size) != 0 && errno == EINTR) {
        }
    }
    // Closing also releases the lock, so it has to come after the truncation.
    ok = (::close(fd) == 0) && ok;
    return ok;
}

}  // namespace platform
