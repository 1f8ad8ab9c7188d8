// The program-wide objects that unit tests of the tourney and the players
// need: the output multiplexer and the settings, created once per test
// program. The settings write their file into a temporary directory.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "TextLines.h"

class CTourney;

// Creates g_pOutput and g_pSettings once; resets the settings fields that
// tests change back to their defaults.
void EnsureTestGlobals();

// A fresh temporary directory for one test, removed by the destructor.
class CTempDir {
public:
    CTempDir();
    ~CTempDir();
    CTempDir(const CTempDir&) = delete;
    CTempDir& operator=(const CTempDir&) = delete;
    const std::string& Path() const { return m_path; }
    // name in the directory, joined with the system's separator.
    std::string File(const std::string& name) const;
    void Write(const std::string& name, const std::string& contents) const;
    std::string Read(const std::string& name) const;

private:
    std::string m_path;
};

// Runs action and returns what it printed to standard output.
template <typename Action>
std::string Printed(Action action) {
    testing::internal::CaptureStdout();
    action();
    return WithUnixLineEnds(testing::internal::GetCapturedStdout());
}
