// The platform layer: every operating-system service the program uses.
//
// Subsystem code reaches the OS only through these declarations. Each
// group is implemented once per platform: *_posix.cpp for what POSIX
// offers (files, clock, console, named events), *_linux.cpp for what it
// does not (the processes, the executable's path), and *_win32.cpp on
// Windows; CMake compiles exactly one set. OS error codes are turned into
// success flags here and nowhere else.
//
// Text is UTF-8 everywhere in the program. The Windows implementation uses
// the wide-character calls and converts at the boundary; its programs also
// carry a manifest that makes UTF-8 their code page, so that the standard
// library's file streams take the same names.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// ---- Paths and files --------------------------------------------------

// The character that separates directories in a path, the one the program
// writes: '/' on POSIX, '\' on Windows.
char PathSeparator();
// True for every character the system takes as a separator ('/' on POSIX;
// '\' and '/' on Windows).
bool IsPathSeparator(char c);
// True when path does not depend on the current directory: "/..." on
// POSIX; on Windows a drive letter with a colon and a separator, or a path
// that begins with a separator (rooted, or a network name "\\server\...").
bool IsAbsolutePath(const std::string& path);

// True when an entry of any kind (file, directory, ...) exists at path.
bool Exists(const std::string& path);
bool IsDirectory(const std::string& path);
// True when path can be opened for reading as a file (directories cannot).
bool CanOpenForReading(const std::string& path);

// True when path is a program file rather than a document: on POSIX a
// regular file with an execute permission bit set; on Windows a file whose
// extension is one of PATHEXT (".COM;.EXE;.BAT;.CMD" when it is not set).
bool IsProgramFile(const std::string& path);

// Deletes a file. Never runs a shell; false when it could not be deleted.
bool DeleteFile(const std::string& path);
// Renames from to to, replacing an existing to in one step where the OS can.
bool RenameFile(const std::string& from, const std::string& to);
// Size of the file in bytes, or -1 when it cannot be read.
int64_t FileSize(const std::string& path);

// Resolves name against the current directory into an absolute path with
// "." and ".." removed (symbolic links are not followed; on Windows a drive
// is added and every separator written as '\'). False when the current
// directory cannot be read.
bool FullPath(const std::string& name, std::string& full);
// The current directory without a trailing separator; empty on failure.
std::string CurrentDirectory();
bool ChangeDirectory(const std::string& path);
// Absolute path of the running executable; empty when it cannot be found.
std::string ExecutablePath();
// The GUI that plays the games unless the WinboardPath setting names
// another, given the program's directory (ending in a separator). Windows:
// where WinBoard's installer puts it,
//     "c:\program files\winboard\winboard.exe";
// POSIX: the stand-in "winboard" beside the program.
std::string DefaultWinboardPath(const std::string& programDirectory);

// The names of the entries of a directory (files and directories, "." and
// ".." left out), in no particular order. False when it cannot be read.
bool ListDirectory(const std::string& path, std::vector<std::string>& names);

// Creates a new directory named prefix followed by a few characters of its
// own choosing (prefix may name a directory, as "/tmp/zorv-test."), and
// stores its path in created. False when no directory could be created.
bool CreateUniqueDirectory(const std::string& prefix, std::string& created);
// Creates the directory path and every missing directory above it (path may
// end in a separator). True when it is a directory afterwards.
bool MakeDirectories(const std::string& path);
// Removes the directory path when it is empty; false otherwise (not empty,
// missing, in use).
bool RemoveEmptyDirectory(const std::string& path);

// Replaces the whole file with contents: writes a temporary file beside it
// (path, "." and six letters or digits), flushes it to disk and renames it
// over path, so that a crash leaves either the old or the new file, never
// a torn one. False on any failure (the old file is then untouched and the
// temporary file removed).
bool ReplaceFile(const std::string& path, const std::string& contents);
// Appends contents to the file (created when missing) with one write, so
// that a reader never sees half of it. False on failure or a short write;
// what a short write (a full disk) added is then cut off again. The file is
// locked against the appends of other processes meanwhile (this program's
// in another process: two tourneys may share a PGN file), so that no
// append lands in another's place and the cut takes back only its own.
bool AppendToFile(const std::string& path, const std::string& contents);
// ReplaceFile for a text file that users and other programs of the system
// read and edit (settings, tourney, player and game batch files): each
// "\n" of text is written as the system's line end, "\r\n" on Windows.
// The program's readers take either line end on every platform.
bool ReplaceTextFile(const std::string& path, const std::string& text);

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

// The program's arguments, argument 0 left out, in UTF-8 (on Windows read
// from the wide command line, whatever the console's code page).
std::vector<std::string> ProgramArguments(int argc, char** argv);
// The program's command line after the program's own name, as whoever
// started it wrote it: on Windows the raw command line (WinBoard reads its
// options from it, quotes and all); on POSIX the arguments joined by single
// blanks, which gives the same text for a line that StartCommandLine
// started.
std::string RawArguments(int argc, char** argv);

// Reads one line of standard input, of any length, without its line end
// ("\n" or "\r\n"). False at end of input or on a read error. Only one
// thread may read. On Windows a console is read through the console API
// (any characters); a pipe or file is taken as UTF-8.
bool ReadStandardInputLine(std::string& line);
// Writes text to standard output (or standard error) and flushes it. On
// Windows each "\n" reaches a pipe or a file as "\r\n", and a console
// gets the text through the console API (any characters).
void WriteStandardOutput(const std::string& text);
void WriteStandardError(const std::string& text);

// Calls onQuit (on a thread of its own) when the process is asked to end
// with SIGINT or SIGTERM (Ctrl-C, Ctrl-Break or a close request on
// Windows). Must be called before any other thread is started.
void InstallQuitHandler(std::function<void()> onQuit);

// ---- Processes ----------------------------------------------------------

// Runs commandLine with the system's command processor ("/bin/sh -c"; on
// Windows %COMSPEC%, "cmd.exe", with "/s /c" and the line in quotes, so that
// it sees the line exactly as written), its output going straight to the
// console, and waits for it. Returns its exit status, or -1 when it could
// not be started.
int RunShell(const std::string& commandLine);
// Runs commandLine with the command processor and waits for it, handing
// every line it writes to standard output to onLine (with its line end,
// when it had one; a "\r\n" arrives as "\n"; on Windows converted from the
// console's code page, in which the command processor writes). False when
// the command could not be started.
bool RunShellCaptured(const std::string& commandLine,
                      const std::function<void(const std::string& line)>& onLine);
// Runs program with the given arguments (argument 0 is not included)
// without a shell, so that no argument is ever interpreted, and waits for
// it, handing every line it writes to standard output to onLine as
// RunShellCaptured does. A program named without a directory is searched
// for in PATH. The program's output is taken as UTF-8. False when the
// program could not be started; *whyNot (when given) then says why, in the
// system's words ("No such file or directory").
bool RunProgramCaptured(const std::string& program, const std::vector<std::string>& arguments,
                        const std::function<void(const std::string& line)>& onLine,
                        std::string* whyNot = nullptr);
// As RunProgramCaptured, but what the program writes to standard error
// reaches onLine too, on the same pipe (so in the order it was written),
// and nothing of it reaches our console. Returns the program's exit
// status, or -1 when it could not be started (*whyNot then says why) or
// did not exit by itself.
int RunProgramCapturedWithErrors(const std::string& program,
                                 const std::vector<std::string>& arguments,
                                 const std::function<void(const std::string& line)>& onLine,
                                 std::string* whyNot = nullptr);

// A program started by StartDetached. Destroying the handle neither waits
// for the program nor ends it; a finished program is reaped either way.
class CProcess {
public:
    virtual ~CProcess() = default;
    // True while the program has not ended.
    virtual bool IsRunning() = 0;
    // Waits up to milliseconds for the program to end, waking as soon as it
    // does; true when it has ended.
    virtual bool WaitForExit(int64_t milliseconds) = 0;
    // Ends the program and everything it started (its process group; on
    // Windows its job object).
    virtual void Kill() = 0;
    // The system's id of the program (the process id); 0 when unknown.
    virtual int64_t Id() const { return 0; }
    // A text that names this program for as long as it runs, also to a
    // later process of ours (its id and when the system started it, so
    // that another program given the same id later is not taken for it);
    // see FindProcess. Empty when unknown.
    virtual std::string Identity() const { return std::string(); }
    // Asks the program to end and returns at once, without waiting: on
    // POSIX it gets SIGTERM (and may clean up first); where programs cannot
    // be asked (Windows), the same as Kill.
    virtual void AskToEnd() { Kill(); }
};

// Starts program with the given arguments (argument 0 is not included)
// in workingDirectory, without a shell and without waiting, in a process
// group of its own so that the console's Ctrl-C does not reach it. On
// Windows it has no console window and runs in a job object of its own,
// with everything it starts; the job ends when Kill is called or when our
// own process ends, whichever comes first.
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

// Starts program as a server that outlives this process and everything
// that ends it: in a session of its own (no process group, terminal
// hang-up or job of ours reaches it), reading the null device, its
// standard output and error appended to outputPath, and holding none of
// our other files. Kill on the handle ends it; dropping the handle leaves
// it running. Returns null when the program could not be started.
std::unique_ptr<CProcess> StartServer(const std::string& program,
                                      const std::vector<std::string>& arguments,
                                      const std::string& outputPath);

// ---- This host --------------------------------------------------------------

// The name of the computer we run on, as the system knows it; empty when it
// cannot be read.
std::string HostName();
// True when a server accepts connections on the local (Unix-domain) socket
// at path: connects and closes the connection at once, sending nothing.
// Always false on Windows, where the programs that need it do not run.
bool LocalSocketAnswers(const std::string& path);

// ---- Environment ----------------------------------------------------------

// The value of an environment variable; false when it is not set.
bool GetEnvironment(const std::string& name, std::string& value);
// Sets an environment variable for this process and the programs it starts
// from now on. False when the name is not acceptable.
bool SetEnvironment(const std::string& name, const std::string& value);

// Splits a command the way a Windows program sees its raw command line:
// the program is the first word, or the text inside double quotes when the
// command begins with one (it may hold blanks); the rest is split at blanks
// and tabs, every other character (quotes included) kept as written. False
// when there is no program. The same on every system.
bool SplitCommandLine(const std::string& command, std::string& program,
                      std::vector<std::string>& arguments);
// A program is started after the change into its working directory, so a
// relative path with a directory is made absolute against the current
// directory first; a bare name stays (it is searched for in PATH). False
// when the current directory cannot be read.
bool ResolveProgramPath(std::string& program);

// Starts a command line as a game batch file holds it, in workingDirectory,
// as StartDetached does (never through a shell). The program is split off
// by SplitCommandLine and resolved by ResolveProgramPath. On Windows the
// program receives commandLine itself as its raw command line, unchanged;
// on POSIX it receives the words after the program. Null when nothing was
// started.
// beforeRun, when given, is called once the program exists (its Identity
// is known) but before it has run a single instruction of its own: when
// it returns false the program is ended unstarted and null returned. If
// our process ends before beforeRun has returned, the program never runs.
// This lets a caller record the program before it can do anything.
std::unique_ptr<CProcess> StartCommandLine(
    const std::string& commandLine, const std::string& workingDirectory,
    const std::function<bool(CProcess&)>& beforeRun = nullptr);

// The program named by identity (CProcess::Identity, possibly of another
// process of ours, before a crash) while it still runs: a handle that
// tells whether it runs, waits for its end and ends it (with its process
// group or job) but does not own it. Null when it has ended, the identity
// is of another boot of the system, or it cannot be read.
std::unique_ptr<CProcess> FindProcess(const std::string& identity);

}  // namespace platform
