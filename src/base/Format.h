// The value formatters: the words and numbers the program prints for
// codes everywhere. Each returns a new string.
#pragma once

#include <cstdint>
#include <string>

// 2 "1-0", 4 "0-1", 8 "1/2", 32 "0-0", any other code " * ".
std::string FormatResult(int32_t result);
// 1 "NOTHING DONE", 2 "SPOOLED", 4 "READY", any other code empty.
std::string FormatStatus(int32_t status);
// Right-aligned in width (zero-padded when zeroPad); plain for width < 1.
std::string FormatNumber(int64_t value, int width = 0, bool zeroPad = false);
// "ON"/"OFF" with onOffStyle, otherwise "TRUE"/"FALSE".
std::string FormatBool(bool value, bool onOffStyle = false);
std::string FormatChar(char c);
// 0 "ALWAYS", 1 "NEVER", any other "AUTO".
std::string FormatDebugFilesMode(int32_t mode);
// 0 "SWISS", 1 "ROUND ROBIN", any other "GAUNTLET".
std::string FormatTourneyType(int32_t type);

// A score kept in quarter points, in whole points with ".5" when its half
// bit (2) is set and ".0" otherwise: 14 "3.5", 13 "3.0".
std::string FormatHalfPoints(uint32_t quarters);
// A score kept in quarter points, with its quarter: ".75", ".5", ".25",
// ".0", or with twoDigits ".75", ".50", ".25", ".00".
std::string FormatQuarterPoints(uint32_t quarters, bool twoDigits = false);

// A count with its noun: "1 game", "0 games", "2 games".
std::string FormatCount(uint64_t count, const char* singular, const char* plural);

// A duration as a clock shows it: "H:MM:SS", or "M:SS" under an hour;
// negative durations as 0:00.
std::string FormatDuration(int64_t milliseconds);
