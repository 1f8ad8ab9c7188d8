/*
 * Supplies the output and settings that tourney code reaches through global pointers, and scratch
 * directories for tests. One static object owns both and lives until the program exits.
 * EnsureTestGlobals points the globals at it on every call and resets some settings, so a test
 * starts from known values.
 */
#include "TestGlobals.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "io/Output.h"
#include "platform/Platform.h"
#include "settings/Settings.h"

namespace fs = std::filesystem;

namespace {

std::string MakeTempDir() {
    std::string path;
    if (!platform::CreateUniqueDirectory((fs::temp_directory_path() / "zorv-unit.").string(),
                                         path)) {
        ADD_FAILURE() << "cannot create a temporary directory";
    }
    return path;
}

struct SGlobals {
    SGlobals() {
        g_pOutput = &output;
        g_pSettings = &settings;
        settings.ProgramDir = settingsDir.Path() + "/";
    }
    ~SGlobals() {
        g_pSettings = nullptr;
        g_pOutput = nullptr;
    }
    // Declared first so that it is destroyed last: the directory outlives the settings that point
    // into it.
    CTempDir settingsDir;
    COutput output;
    CSettings settings;
};

}  // namespace

void EnsureTestGlobals() {
    static SGlobals globals;
    // A fixture of its own (CGlobalsTest) may have pointed the globals
    // elsewhere and left them null, when tests of both kinds share a run.
    g_pOutput = &globals.output;
    g_pSettings = &globals.settings;
    globals.settings.AutoSave = false;
    globals.settings.AutoRun = false;
    globals.settings.SaveFile = "tourney.ini";
    globals.settings.EchoCommands = true;
}

CTempDir::CTempDir() : m_path(MakeTempDir()) {}

CTempDir::~CTempDir() {
    // Taking an error code keeps a failed removal from throwing a filesystem error out of the
    // destructor.
    std::error_code ignored;
    fs::remove_all(m_path, ignored);
}

std::string CTempDir::File(const std::string& name) const {
    return m_path + platform::PathSeparator() + name;
}

void CTempDir::Write(const std::string& name, const std::string& contents) const {
    std::ofstream file(File(name), std::ios::binary);
    file << contents;
}

std::string CTempDir::Read(const std::string& name) const {
    // Binary mode keeps "\r\n" as written; a file that cannot be opened gives an empty string.
    std::ifstream file(File(name), std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}
