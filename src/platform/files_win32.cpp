// Windows implementation of the path and file operations of Platform.h.
#include <algorithm>
#include <atomic>
#include <cctype>
#include <random>

#include "base/CrashPoint.h"
#include "platform/Platform.h"
#include "platform/Win32Handle.h"

namespace platform {

using win32::CHandle;
using win32::Narrow;
using win32::Widen;

namespace {

// Provides path queries, directory work and file writing through the wide-character Windows calls,
// converting UTF-8 names on the way in and results on the way out. Existence and type checks rest
// on one attribute lookup, and calls that fill a buffer of unknown size go through ReadWide.
// ReplaceFile writes a randomly named temporary and hands it to MoveReplacing, which RenameFile
// uses as well. AppendToFile instead locks the file, writes at its end and cuts off a partial
// write. CHandle closes the file handles on the early returns.
DWORD Attributes(const std::string& path) {
    if (path.empty()) return INVALID_FILE_ATTRIBUTES;
    return ::GetFileAttributesW(Widen(path).c_str());
}

// Reads a string that a call writes into a buffer of the given size,
// returning the length it needs when the buffer is too small.
template <typename Call>
std::string ReadWide(Call call) {
    // The call returns the length without the closing null when the text fits, and the size needed
    // with it when it does not. A length below the buffer size therefore means success, and 0 a
    // failure.
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = call(buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) return std::string();
        if (length < buffer.size()) return Narrow(buffer.data(), length);
        // If 300 characters are needed, the first buffer of 260 grows to the larger of 301 and
        // 520. The buffer grows on every round, even if the text gets longer between two calls.
        buffer.resize(std::max<size_t>(length + 1, buffer.size() * 2));
    }
}

bool WriteAll(HANDLE file, const std::string& contents) {
    size_t written = 0;
    while (written < contents.size()) {
        // WriteFile takes a 32-bit length, so larger contents go in pieces of at most 1 GiB; 2.5
        // GiB takes three calls.
        const DWORD chunk =
            static_cast<DWORD>(std::min<size_t>(contents.size() - written, 1 << 30));
        DWORD done = 0;
        // Success with no bytes written is treated as a failure, as the loop would not advance.
        if (!::WriteFile(file, contents.data() + written, chunk, &done, nullptr) || done == 0) {
            return false;
        }
        written += done;
    }
    return true;
}

// A virus scanner or an indexer may hold a file that was just written for
// a moment; a replace is tried again for a short while before it fails.
bool MoveReplacing(const std::wstring& from, const std::wstring& to) {
    for (int attempt = 0;; ++attempt) {
        if (::MoveFileExW(from.c_str(), to.c_str(),
                          MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            return true;
        }
        const DWORD error = ::GetLastError();
        // Only the two errors that a passing hold on the file causes are tried again. Attempts 0
        // to 10 make eleven tries with ten pauses of 50 ms, about half a second in all.
        if (attempt >= 10 || (error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION)) {
            return false;
        }
        ::Sleep(50);
    }
}

// The name is likely to be new but not certain to be, so callers create with a call that fails on
// an existing name and try again. The counter varies the value between calls in one process, the
// process id and seed between processes.
std::string RandomSuffix() {
    static std::atomic<unsigned> counter{0};
    static const unsigned seed = std::random_device()();
    const unsigned value =
        seed ^ (::GetCurrentProcessId() * 2654435761u) ^ (counter++ * 40503u) ^ ::GetTickCount();
    const char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string suffix;
    unsigned rest = value;
    for (int i = 0; i < 6; ++i) {
        // The lowest base-36 digit comes first: a value of 37 gives "110000".
        suffix += digits[rest % 36];
        rest /= 36;
    }
    return suffix;
}

}  // namespace

char PathSeparator() { return '\\'; }

bool IsPathSeparator(char c) { return c == '\\' || c == '/'; }

bool IsAbsolutePath(const std::string& path) {
    // A leading separator is enough, which covers "\\server\share" and also "\games", a path
    // without a drive.
    if (!path.empty() && IsPathSeparator(path[0])) return true;
    // "c:\x" is absolute, but "c:x" is not: it depends on the current directory of that drive.
    return path.size() >= 3 && std::isalpha(static_cast<unsigned char>(path[0])) &&
           path[1] == ':' && IsPathSeparator(path[2]);
}

bool Exists(const std::string& path) { return Attributes(path) != INVALID_FILE_ATTRIBUTES; }

bool IsDirectory(const std::string& path) {
    const DWORD attributes = Attributes(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool CanOpenForReading(const std::string& path) {
    if (path.empty() || IsDirectory(path)) return false;
    // All sharing modes are granted, so that a file which others hold open for writing or deletion
    // can still be opened and they are not hindered.
    CHandle file(::CreateFileW(Widen(path).c_str(), GENERIC_READ,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    return static_cast<bool>(file);
}

bool IsProgramFile(const std::string& path) {
    const DWORD attributes = Attributes(path);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return false;
    }
    // What the command processor would run: the extensions of PATHEXT.
    std::string extensions;
    if (!GetEnvironment("PATHEXT", extensions) || extensions.empty()) {
        extensions = ".COM;.EXE;.BAT;.CMD";
    }
    const size_t dot = path.find_last_of('.');
    if (dot == std::string::npos) return false;
    std::string extension;
    for (size_t i = dot; i < path.size(); ++i) {
        // A separator after the last dot means that the dot belongs to a directory, as in
        // "v1.2\tool", and the file has no extension.
        if (IsPathSeparator(path[i])) return false;
        extension += static_cast<char>(std::toupper(static_cast<unsigned char>(path[i])));
    }
    std::string upper;
    for (char c : extensions)
        upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    size_t start = 0;
    while (start <= upper.size()) {
        size_t end = upper.find(';', start);
        if (end == std::string::npos) end = upper.size();
        // Whole entries are compared, both sides in upper case. For "x.exe" and ".COM;.EXE", the
        // entry at 0 differs and the one at 5 matches; ".EX" would not match.
        if (upper.compare(start, end - start, extension) == 0) return true;
        start = end + 1;
    }
    return false;
}

bool DeleteFile(const std::string& path) {
    return !path.empty() && ::DeleteFileW(Widen(path).c_str()) != 0;
}

bool RenameFile(const std::string& from, const std::string& to) {
    // An existing target is replaced, and a briefly held file is retried.
    return MoveReplacing(Widen(from), Widen(to));
}

int64_t FileSize(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (path.empty() ||
        !::GetFileAttributesExW(Widen(path).c_str(), GetFileExInfoStandard, &data)) {
        return -1;
    }
    // The size comes in two 32-bit halves. The high one is widened before the shift: 1 and 5 give
    // 4294967301.
    return (static_cast<int64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

std::string CurrentDirectory() {
    return ReadWide(
        [](wchar_t* buffer, DWORD size) { return ::GetCurrentDirectoryW(size, buffer); });
}

bool ChangeDirectory(const std::string& path) {
    return !path.empty() && ::SetCurrentDirectoryW(Widen(path).c_str()) != 0;
}

bool FullPath(const std::string& name, std::string& full) {
    // GetFullPathNameW fails on an empty name; the current directory is the answer here.
    if (name.empty()) {
        full = CurrentDirectory();
        return !full.empty();
    }
    const std::wstring wide = Widen(name);
    const std::string resolved = ReadWide([&wide](wchar_t* buffer, DWORD size) {
        return ::GetFullPathNameW(wide.c_str(), size, buffer, nullptr);
    });
    // full is assigned only on success, so a name that cannot be resolved leaves it as it was.
    if (resolved.empty()) return false;
    full = resolved;
    return true;
}

std::string ExecutablePath() {
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) return std::string();
        // A full buffer means the name was cut.
        if (length < buffer.size()) return Narrow(buffer.data(), length);
        // A cut name does not come with the length needed, so the buffer just doubles: 260, 520,
        // 1040.
        buffer.resize(buffer.size() * 2);
    }
}

std::string DefaultWinboardPath(const std::string&) {
    return "c:\\program files\\winboard\\winboard.exe";
}

bool ListDirectory(const std::string& path, std::vector<std::string>& names) {
    std::string pattern = path.empty() ? std::string(".") : path;
    // The separator has to stand before the "*": "games*" would list the neighbours of games that
    // begin with the same letters instead of its contents.
    if (!IsPathSeparator(pattern.back())) pattern += '\\';
    WIN32_FIND_DATAW found;
    HANDLE search = ::FindFirstFileW(Widen(pattern + "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return false;
    names.clear();
    // FindFirstFileW has already delivered the first entry, so it is handled before the next one
    // is asked for.
    do {
        const std::string name = Narrow(found.cFileName);
        if (name != "." && name != "..") names.push_back(name);
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
    return true;
}

bool CreateUniqueDirectory(const std::string& prefix, std::string& created) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string path = prefix + RandomSuffix();
        // Creating the directory is itself the test for a free name, so two processes cannot both
        // get the same one. Only a name already taken leads to another try.
        if (::CreateDirectoryW(Widen(path).c_str(), nullptr)) {
            created = path;
            return true;
        }
        if (::GetLastError() != ERROR_ALREADY_EXISTS) return false;
    }
    return false;
}

bool MakeDirectories(const std::string& path) {
    if (path.empty()) return false;
    if (IsDirectory(path)) return true;
    std::string trimmed = path;
    while (trimmed.size() > 1 && IsPathSeparator(trimmed.back())) trimmed.pop_back();
    // Both separators count, so "games/a\b" is divided at the backslash and its parent again at
    // the slash.
    const size_t slash = trimmed.find_last_of("/\\");
    // "c:" above "c:\\games" is no directory to make.
    if (slash != std::string::npos && slash > 0 && trimmed[slash - 1] != ':' &&
        !MakeDirectories(trimmed.substr(0, slash)))
        return false;
    // Another process may make it at the same moment.
    return ::CreateDirectoryW(Widen(trimmed).c_str(), nullptr) || IsDirectory(trimmed);
}

bool RemoveEmptyDirectory(const std::string& path) {
    return !path.empty() && ::RemoveDirectoryW(Widen(path).c_str());
}

bool ReplaceFile(const std::string& path, const std::string& contents) {
    if (path.empty()) return false;
    std::wstring temporary;
    CHandle file;
    for (int attempt = 0; attempt < 100 && !file; ++attempt) {
        temporary = Widen(path + "." + RandomSuffix());
        // CREATE_NEW fails on an existing file, so no other file is overwritten. The temporary
        // lies beside the target, which keeps the later move on the same volume.
        file.Reset(::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                 FILE_ATTRIBUTE_NORMAL, nullptr));
        // Only a name collision is worth another random name; other errors, such as a missing
        // directory, end the attempt at once.
        if (!file && ::GetLastError() != ERROR_FILE_EXISTS) return false;
    }
    if (!file) return false;
    // The contents are flushed to disk before the move makes them visible under the final name.
    bool ok = WriteAll(file.Get(), contents) && ::FlushFileBuffers(file.Get());
    // The file was opened without sharing, so it must be closed before it can be moved or deleted.
    file.Close();
    if (ok) CrashPoint("replacing");
    if (ok) ok = MoveReplacing(temporary, Widen(path));
    // After a failure the temporary is removed, and the target has not been written to.
    if (!ok) ::DeleteFileW(temporary.c_str());
    return ok;
}

bool ReplaceTextFile(const std::string& path, const std::string& text) {
    std::string lines;
    // Room for one added "\r" in 16 characters; it only saves reallocations, and the string grows
    // when there are more.
    lines.reserve(text.size() + text.size() / 16);
    // Every "\n", also one after a "\r" of the text itself: a value that
    // ends in CR is written "\r\r\n" and reads back with its CR.
    for (char c : text) {
        // "a\nb" becomes "a\r\nb". ReplaceFile writes bytes unchanged, so the line ends have to be
        // converted here.
        if (c == '\n') lines += '\r';
        lines += c;
    }
    return ReplaceFile(path, lines);
}

bool AppendToFile(const std::string& path, const std::string& contents) {
    if (path.empty()) return false;
    CHandle file(::CreateFileW(Widen(path).c_str(), GENERIC_WRITE,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    // Every append locks the same byte far beyond any end of the file: the
    // appends of other processes wait, so that the end taken here is still
    // the end when this write comes (and when a short one is taken back).
    OVERLAPPED lockAt{};
    // The two halves form the offset 0x7FFFFFFFFFFFFFFE. Locking a byte there leaves the file's
    // real contents open to readers.
    lockAt.Offset = 0xFFFFFFFE;
    lockAt.OffsetHigh = 0x7FFFFFFF;
    const bool locked = ::LockFileEx(file.Get(), LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &lockAt);
    LARGE_INTEGER before;
    LARGE_INTEGER zero;
    zero.QuadPart = 0;
    // Moves to the end and stores that position in before, which is both where the write starts
    // and where a partial one is cut off.
    const bool atEnd = ::SetFilePointerEx(file.Get(), zero, &before, FILE_END);
    const bool ok = atEnd && WriteAll(file.Get(), contents);
    // A short write (a full disk) is taken back, so that the file never
    // ends in half a record.
    if (atEnd && !ok && ::SetFilePointerEx(file.Get(), before, nullptr, FILE_BEGIN))
        ::SetEndOfFile(file.Get());
    // Unlocking comes after the truncation; earlier, another process could append behind the
    // partial data and lose its record to the cut.
    if (locked) ::UnlockFileEx(file.Get(), 0, 1, 0, &lockAt);
    return ok;
}

}  // namespace platform
