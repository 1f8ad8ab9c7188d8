// Helpers of the Windows implementation of the platform layer: conversion
// between the program's UTF-8 and the UTF-16 of the wide-character calls,
// and the quoting of command lines. Included by *_win32.cpp files only.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

// <windows.h> maps these names to their A or W variants; the platform
// layer has functions of its own by these names.
#undef DeleteFile
#undef ReplaceFile

#include <string>
#include <vector>

namespace platform::win32 {

// UTF-8 to UTF-16 and back; invalid sequences become U+FFFD.
std::wstring Widen(const std::string& text);
std::string Narrow(const std::wstring& text);
std::string Narrow(const wchar_t* text, size_t length);
// Bytes in the given code page (a console's, for example) as UTF-8.
std::string FromCodePage(const std::string& bytes, unsigned codePage);

// The system's words for a Win32 error code (GetLastError), without the
// closing full stop and line end; "error <code>" when it has none.
std::string ErrorText(DWORD error);

// A command line whose arguments a program's C runtime reads back exactly
// as given (blanks, quotes, backslashes and empty arguments included). The
// program itself is written in double quotes when it has a blank.
std::wstring CommandLineOf(const std::string& program, const std::vector<std::string>& arguments);

}  // namespace platform::win32
