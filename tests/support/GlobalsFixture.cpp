/*
 * Gives a test its own directory, output and settings, and points the process's current directory
 * and the two globals at them until the test ends. The fixture owns both objects and the globals
 * only borrow them, so teardown clears each pointer along with its object. Printed text takes the
 * way through a log file in that directory, which Printed reads on from where its last call
 * stopped.
 */
#include "GlobalsFixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "TextLines.h"
#include "platform/Platform.h"

namespace fs = std::filesystem;

void CGlobalsTest::SetUp() {
    ASSERT_TRUE(platform::CreateUniqueDirectory((fs::temp_directory_path() / "zorv-unit.").string(),
                                                m_dir));
    m_previousDirectory = platform::CurrentDirectory();
    ASSERT_TRUE(platform::ChangeDirectory(m_dir));
    m_output = std::make_unique<COutput>();
    g_pOutput = m_output.get();
    m_settings = std::make_unique<CSettings>();
    m_settings->ProgramDir = m_dir + platform::PathSeparator();
    g_pSettings = m_settings.get();
    // What is printed is read back from a log file; stdout stays with the
    // test runner, which reports failures there.
    g_pOutput->AddLog(PathOf("printed.log"));
}

void CGlobalsTest::TearDown() {
    m_settings.reset();
    g_pSettings = nullptr;
    m_output.reset();
    g_pOutput = nullptr;
    // The directory is left before it is removed, since some systems refuse to delete a current
    // directory.
    platform::ChangeDirectory(m_previousDirectory);
    std::error_code ignored;
    fs::remove_all(m_dir, ignored);
}

std::string CGlobalsTest::PathOf(const std::string& name) const {
    if (platform::IsAbsolutePath(name)) return name;
    return m_dir + platform::PathSeparator() + name;
}

std::string CGlobalsTest::Printed() {
    std::string all = ReadFile("printed.log");
    // The offset counts bytes of the raw file, before line ends are converted; the minimum keeps
    // substr from throwing if the file has become shorter.
    std::string text = all.substr(std::min(m_printedSoFar, all.size()));
    m_printedSoFar = all.size();
    return WithUnixLineEnds(text);
}

void CGlobalsTest::WriteFile(const std::string& name, const std::string& contents) const {
    std::ofstream file(PathOf(name), std::ios::binary);
    file << contents;
}

std::string CGlobalsTest::ReadFile(const std::string& name) const {
    std::ifstream file(PathOf(name), std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}
