/*
 * Chooses the programs an end-to-end session runs and adapts names and paths to them. UnderTest()
 * takes the choice from the environment, and the windows flag it sets decides what ProgramName()
 * and TargetPath() return.
 */
#include "ZorvBuild.h"

#include <cstdlib>

SZorvBuild SZorvBuild::Native() {
    SZorvBuild build;
    build.zorv = ZORV_BINARY;
    build.fakeWinboard = FAKE_WINBOARD_BINARY;
    return build;
}

SZorvBuild SZorvBuild::UnderTest() {
    const char* directory = std::getenv("ZORV_TEST_WINDOWS_BUILD");
    if (directory == nullptr || *directory == '\0') return Native();
    const char* wine = std::getenv("ZORV_TEST_WINE");
    SZorvBuild build;
    build.launcher = {wine != nullptr && *wine != '\0' ? wine : "/usr/lib/wine/wine64"};
    build.zorv = std::string(directory) + "/zorv.exe";
    build.fakeWinboard = std::string(directory) + "/tests/fakewinboard.exe";
    build.windows = true;
    return build;
}

std::string SZorvBuild::ProgramName(const std::string& name) const {
    return windows ? name + ".exe" : name;
}

std::string SZorvBuild::TargetPath(const std::string& hostPath) const {
    if (!windows) return hostPath;
    // "/tmp/a" becomes "Z:\tmp\a"; hostPath has to be absolute for the drive to fit.
    std::string path = "Z:" + hostPath;
    for (char& c : path) {
        if (c == '/') c = '\\';
    }
    return path;
}
