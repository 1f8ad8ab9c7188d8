// What the fuzz entries share: the program's globals and a scratch
// directory, and the splitting of an input into parts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CSettings;

// Creates g_pOutput and g_pSettings when they are missing, and a scratch
// directory for the files of the entries; returns that directory (without
// a separator at its end).
const std::string& FuzzScratchDirectory();
// The input as text.
std::string FuzzText(const uint8_t* data, size_t size);
// The input cut into at most count parts at the byte 0x01; missing parts
// are empty.
std::vector<std::string> FuzzParts(const uint8_t* data, size_t size, size_t count);
// Writes contents to a file of the scratch directory; returns its path.
std::string FuzzWriteFile(const std::string& name, const std::string& contents);
// The whole file, or nothing when it cannot be read.
std::string FuzzReadFile(const std::string& path);
// The lines of text (split at line feeds).
std::vector<std::string> FuzzLines(const std::string& text);
// Sends standard output to the null device: the readers print, and the
// console would only slow the fuzzer down.
void FuzzSilenceStandardOutput();
// A settings object for one input, made g_pSettings while it lives; it
// writes no file when it goes.
class CFuzzSettings {
public:
    CFuzzSettings();
    ~CFuzzSettings();
    CFuzzSettings(const CFuzzSettings&) = delete;
    CFuzzSettings& operator=(const CFuzzSettings&) = delete;

private:
    CSettings* m_previous;
    std::unique_ptr<CSettings> m_settings;
};
