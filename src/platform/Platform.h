// The platform layer: every operating-system service the program uses.
//
// Subsystem code reaches the OS only through these declarations. Each
// group is implemented once per platform: *_posix.cpp for what POSIX
// offers (files, clock, console), *_linux.cpp for what it does not (the
// processes, the executable's path), and *_win32.cpp on Windows; CMake
// compiles exactly one set.
// OS error codes are turned into success flags here and nowhere else.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// ---- Paths and files --------------------------------------------------

// The character that separates directories in a path ('/' on POSIX).
char PathSeparator();
// True when path names a file without help of the current directory ("/x"
// on POSIX; "c:\x" or "\\server\x" on Windows).
bool IsAbsolutePath(const std::string& path);

// True when an entry of any kind (file, directory, ...) exists at path.
bool Exists(const std::string& path);
bool IsDirectory(const std::string& path);
// True when path can be opened for reading as a file (directories cannot).
bool CanOpenForReading(const std::string& path);

// True when path is a program file rather than a document: on POSIX a
// regular file with an execute permission bit set.
bool IsProgramFile(const std::string& path);

// Deletes a file. Never runs a shell; false when it could not be deleted.
bool DeleteFile(const std::string& path);
// Renames from to to, replacing an existing to in one step where the OS can.
bool RenameFile(const std::string& from, const std::string& to);
// Size of the file in bytes, or -1 when it cannot be read.
int64_t FileSize(const std::string& path);

// Resolves name against the current directory into an absolute path with
// "." and ".." removed (symbolic links are not followed). False when the
// current directory cannot be read.
bool FullPath(const std::string& name, std::string& full);
// The current directory without a trailing separator; empty on failure.
std::string CurrentDirectory();
bool ChangeDirectory(const std::string& path);
// Absolute path of the running executable; empty when it cannot be found.
std::string ExecutablePath();

// Replaces the whole file with contents: writes a temporary file beside it,
// flushes it to disk and renames it over path, so that a crash leaves
// either the old or the new file, never a torn one. False on any failure
// (the old file is then untouched and the temporary file removed).
bool ReplaceFile(const std::string& path, const std::string& contents);
// Appends contents to the file (created when missing) with one write, so
// that a reader never sees half of it. False on failure or a short write;
// what a short write (a full disk) added is then cut off again.
bool AppendToFile(const std::string& path, const std::string& contents);

// ---- Clock ------------------------------------------------------------

// A local calendar time. Fields may be out of range when given to
// MakeLocalTime, which carries them over into the next larger unit.
struct SCalendarTime {
    int year = 1970;  // e.g. 2002
    int month = 1;    // 1..12
    int day = 1;      // 1..31
    int hour = 0;     // 0..23
    int minute = 0;   // 0..59
    int second = 0;   // 0..59
    int weekday = 0;  // 0 = Sunday; set by LocalTime, ignored by MakeLocalTime
};

// Seconds since 1 January 1970 (UTC).
int64_t Now();
// Milliseconds from an arbitrary fixed start; never goes backwards.
int64_t MonotonicMilliseconds();
SCalendarTime LocalTime(int64_t secondsSinceEpoch);
// Interprets the fields as local time, normalising out-of-range fields
// (31 February becomes 3 March). False when the result is not representable.
bool MakeLocalTime(const SCalendarTime& fields, int64_t& secondsSinceEpoch);
void SleepMilliseconds(int64_t milliseconds);

// ---- Console ------------------------------------------------------------

// Reads one line of standard input, of any length, without its line end.
// False at end of input or on a read error. Only one thread may read.
bool ReadStandardInputLine(std::string& line);
// Writes text to standard output (or standard error) and flushes it.
void WriteStandardOutput(const std::string& text);
void WriteStandardError(const std::string& text);

// Calls onQuit (on a thread of its own) when the process is asked to end
// with SIGINT or SIGTERM (Ctrl-C, Ctrl-Break or a close request on
// Windows). Must be called before any other thread is started.
void InstallQuitHandler(std::function<void()> onQuit);

// ---- Processes ----------------------------------------------------------

// Runs commandLine with the system's command processor, its output going
// straight to the console, and waits for it. Returns its exit status, or
// -1 when it could not be started.
int RunShell(const std::string& commandLine);
// Runs commandLine with the command processor and waits for it, handing
// every line it writes to standard output to onLine (with its line end,
// when it had one). False when the command could not be started.
bool RunShellCaptured(const std::string& commandLine,
                      const std::function<void(const std::string& line)>& onLine);
// Runs program with the given arguments (argument 0 is not included)
// without a shell, so that no argument is ever interpreted, and waits for
// it, handing every line it writes to standard output to onLine as
// RunShellCaptured does. A program named without a directory is searched
// for in PATH. False when the program could not be started; *whyNot (when
// given) then says why, in the system's words ("No such file or
// directory").
bool RunProgramCaptured(const std::string& program, const std::vector<std::string>& arguments,
                        const std::function<void(const std::string& line)>& onLine,
                        std::string* whyNot = nullptr);

// A program started by StartDetached. Destroying the handle neither waits
// for the program nor ends it; a finished program is reaped either way.
class CProcess {
public:
    virtual ~CProcess() = default;
    // True while the program has not ended.
    virtual bool IsRunning() = 0;
    // Ends the program and everything it started (its process group).
    virtual void Kill() = 0;
};

// Starts program with the given arguments (argument 0 is not included)
// in workingDirectory, without a shell and without waiting, in a process
// group of its own so that the console's Ctrl-C does not reach it.
// Returns null when the program could not be started.
std::unique_ptr<CProcess> StartDetached(const std::string& program,
                                        const std::vector<std::string>& arguments,
                                        const std::string& workingDirectory);

// As StartDetached, but the program reads its standard input from the null
// device and appends its standard output and standard error to outputPath
// (created when missing; a relative path is taken from our own current
// directory), so that nothing it prints reaches our console.
// Returns null when the program could not be started.
std::unique_ptr<CProcess> StartDetachedLogged(const std::string& program,
                                              const std::vector<std::string>& arguments,
                                              const std::string& workingDirectory,
                                              const std::string& outputPath);

// ---- Environment ----------------------------------------------------------

// The value of an environment variable; false when it is not set.
bool GetEnvironment(const std::string& name, std::string& value);
// Sets an environment variable for this process and the programs it starts
// from now on. False when the name is not acceptable.
bool SetEnvironment(const std::string& name, const std::string& value);

// Runs a game batch file (its "@rem" and "@if NOT EXIST" lines) in
// workingDirectory and starts the program it names as StartDetached does,
// never through a shell. Returns the program started, or null when none
// was (see BatchCommandProcessor.h).
std::unique_ptr<CProcess> StartBatchFile(const std::string& batchPath,
                                         const std::string& workingDirectory);

}  // namespace platform
