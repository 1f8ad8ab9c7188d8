// The output and the settings the benched code prints and saves through,
// made once for the whole bench program. The settings file and the files
// the benches write go to a directory of their own.
#pragma once

#include <filesystem>

#include "io/Output.h"
#include "settings/Settings.h"

struct SBenchGlobals {
    SBenchGlobals() {
        std::filesystem::create_directories(directory);
        g_pOutput = &output;
        g_pSettings = &settings;
        settings.ProgramDir = directory.string() + "/";
    }
    std::filesystem::path directory = std::filesystem::temp_directory_path() / "zorv-bench";
    COutput output;
    CSettings settings;
};

inline SBenchGlobals& BenchGlobals() {
    static SBenchGlobals globals;
    return globals;
}
