// A test fixture that sets up the program's globals (output and settings)
// in a temporary directory, which is also the current directory while the
// test runs, and captures what is printed.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "io/Output.h"
#include "settings/Settings.h"

class CGlobalsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Everything printed since the last call.
    std::string Printed();
    // Files by name in the test's directory, or by absolute path.
    void WriteFile(const std::string& name, const std::string& contents) const;
    std::string ReadFile(const std::string& name) const;

    // name in the test's directory, joined with the system's separator (an
    // absolute name as it is).
    std::string PathOf(const std::string& name) const;

    std::string m_dir;  // ends without a separator

private:
    std::string m_previousDirectory;
    std::unique_ptr<COutput> m_output;
    std::unique_ptr<CSettings> m_settings;
    size_t m_printedSoFar = 0;
};
