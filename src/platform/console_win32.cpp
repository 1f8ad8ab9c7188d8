// Windows implementation of the console operations of Platform.h.
#include <algorithm>
#include <cstdio>

#include "platform/Platform.h"
#include "platform/Win32Text.h"

// After <windows.h>, which it needs.
#include <shellapi.h>

namespace platform {

using win32::Narrow;
using win32::Widen;

namespace {

bool IsConsole(HANDLE handle) {
    DWORD mode = 0;
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && ::GetConsoleMode(handle, &mode);
}

// Appends what the console gives for one read; false when it has ended.
// Ctrl-C interrupts a read without ending the input (the quit handler acts
// on it); Ctrl-Z at the start of a line ends the input, as for every
// console program.
bool ReadConsoleChunk(HANDLE input, std::string& buffered) {
    wchar_t chunk[1024];
    for (;;) {
        DWORD read = 0;
        if (!::ReadConsoleW(input, chunk, 1024, &read, nullptr)) {
            if (::GetLastError() == ERROR_OPERATION_ABORTED) continue;
            return false;
        }
        if (read == 0) {
            // An interrupted read returns nothing; it must not spin.
            ::Sleep(10);
            continue;
        }
        const std::string text = Narrow(chunk, read);
        const bool lineStart = buffered.empty() || buffered.back() == '\n';
        if (lineStart && !text.empty() && text[0] == '\x1a') return false;
        buffered += text;
        return true;
    }
}

bool ReadPipeChunk(HANDLE input, std::string& buffered) {
    char chunk[4096];
    DWORD read = 0;
    // A pipe whose writer has gone reports ERROR_BROKEN_PIPE: end of input.
    if (!::ReadFile(input, chunk, sizeof chunk, &read, nullptr) || read == 0) return false;
    buffered.append(chunk, read);
    return true;
}

void Write(DWORD which, FILE* stream, const std::string& text) {
    const HANDLE handle = ::GetStdHandle(which);
    if (!IsConsole(handle)) {
        // Text mode: each "\n" becomes "\r\n" in a pipe or a file.
        std::fwrite(text.data(), 1, text.size(), stream);
        std::fflush(stream);
        return;
    }
    std::fflush(stream);
    const std::wstring wide = Widen(text);
    size_t written = 0;
    while (written < wide.size()) {
        DWORD done = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(wide.size() - written, 8192));
        if (!::WriteConsoleW(handle, wide.data() + written, chunk, &done, nullptr) || done == 0) {
            return;
        }
        written += done;
    }
}

std::function<void()>& QuitCallback() {
    static std::function<void()> callback;
    return callback;
}

// Runs on a thread the system starts for the event.
BOOL WINAPI OnConsoleEvent(DWORD event) {
    switch (event) {
        case CTRL_C_EVENT:
        case CTRL_BREAK_EVENT:
            QuitCallback()();
            return TRUE;
        case CTRL_CLOSE_EVENT:
        case CTRL_LOGOFF_EVENT:
        case CTRL_SHUTDOWN_EVENT:
            // The process ends as soon as this returns: it waits here while
            // the command loop quits and the settings are written, and
            // the program's exit ends it. The system does not wait longer
            // than a few seconds either way.
            QuitCallback()();
            ::Sleep(20000);
            return TRUE;
        default:
            return FALSE;
    }
}

}  // namespace

std::vector<std::string> ProgramArguments(int, char**) {
    std::vector<std::string> arguments;
    int count = 0;
    wchar_t** words = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (words == nullptr) return arguments;
    for (int i = 1; i < count; ++i) arguments.push_back(Narrow(std::wstring(words[i])));
    ::LocalFree(words);
    return arguments;
}

std::string RawArguments(int, char**) {
    const std::wstring line = ::GetCommandLineW();
    // The program's name ends at the first blank or tab outside quotes,
    // as the C runtime reads it.
    size_t at = 0;
    bool quoted = false;
    for (; at < line.size(); ++at) {
        if (line[at] == L'"') quoted = !quoted;
        if (!quoted && (line[at] == L' ' || line[at] == L'\t')) break;
    }
    while (at < line.size() && (line[at] == L' ' || line[at] == L'\t')) ++at;
    return Narrow(line.substr(at));
}

bool ReadStandardInputLine(std::string& line) {
    static std::string buffered;
    static bool ended = false;
    const HANDLE input = ::GetStdHandle(STD_INPUT_HANDLE);
    const bool console = IsConsole(input);
    line.clear();
    for (;;) {
        const size_t lineEnd = buffered.find('\n');
        if (lineEnd != std::string::npos) {
            line = buffered.substr(0, lineEnd);
            buffered.erase(0, lineEnd + 1);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            return true;
        }
        if (ended) {
            line.swap(buffered);
            buffered.clear();
            if (!line.empty() && line.back() == '\r') line.pop_back();
            return !line.empty();
        }
        if (!(console ? ReadConsoleChunk(input, buffered) : ReadPipeChunk(input, buffered))) {
            ended = true;
        }
    }
}

void WriteStandardOutput(const std::string& text) { Write(STD_OUTPUT_HANDLE, stdout, text); }

void WriteStandardError(const std::string& text) { Write(STD_ERROR_HANDLE, stderr, text); }

void InstallQuitHandler(std::function<void()> onQuit) {
    QuitCallback() = std::move(onQuit);
    ::SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}

}  // namespace platform
