// The entry functions of the fuzz targets: each feeds one input to one
// reader of outside text. The libFuzzer targets (tests/fuzz/*.cpp) call
// them, and so does the normal test suite, which replays every seed and
// every input that once crashed (tests/unit/FuzzReplayTest.cpp).
//
// The entries need the program's output and settings; they create them
// (output only to the console, settings in a directory of their own) when
// nobody has, and they work in a scratch directory of their own.
#pragma once

#include <cstddef>
#include <cstdint>

using FuzzEntry = int (*)(const uint8_t* data, size_t size);

int FuzzArgList(const uint8_t* data, size_t size);
int FuzzTokenizer(const uint8_t* data, size_t size);
int FuzzLinePreparation(const uint8_t* data, size_t size);
int FuzzSettingsFile(const uint8_t* data, size_t size);
int FuzzPlayerFile(const uint8_t* data, size_t size);
int FuzzTourneyFile(const uint8_t* data, size_t size);
int FuzzPgn(const uint8_t* data, size_t size);
int FuzzScheduleTime(const uint8_t* data, size_t size);
int FuzzTableGetSet(const uint8_t* data, size_t size);
int FuzzOpeningPgn(const uint8_t* data, size_t size);
int FuzzOpeningEpd(const uint8_t* data, size_t size);
int FuzzOpeningFen(const uint8_t* data, size_t size);
int FuzzOpeningCheck(const uint8_t* data, size_t size);

// One fuzz target: its name (that of its source tests/fuzz/<name>.cpp, its
// seed corpus tests/fuzz/corpus/<name>/ and its regressions
// tests/fuzz/regressions/<name>/) and its entry.
struct SFuzzTarget {
    const char* name;
    FuzzEntry entry;
};
extern const SFuzzTarget kFuzzTargets[13];
