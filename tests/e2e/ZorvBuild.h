// Which build of zorv an end-to-end session runs, and how it is started.
//
// By default the Linux build of this tree. With ZORV_TEST_WINDOWS_BUILD set
// to the directory of a Windows build (cmake/mingw-w64-x86_64.cmake), the
// sessions run its zorv.exe and fakewinboard.exe under wine: ZORV_TEST_WINE
// names wine's loader (default /usr/lib/wine/wine64), and wine takes its
// prefix and server from the environment (scripts/test.sh starts them).
#pragma once

#include <string>
#include <vector>

struct SZorvBuild {
    // Put before the program's path when it is started: wine, or nothing.
    std::vector<std::string> launcher;
    // The programs to copy into a session directory.
    std::string zorv;
    std::string fakeWinboard;
    // True for the Windows build: programs end in ".exe", paths are
    // written with a drive and backslashes, text lines end in "\r\n".
    bool windows = false;

    // The Linux build of this tree.
    static SZorvBuild Native();
    // The Windows build when the environment names one, else Native().
    static SZorvBuild UnderTest();

    // A program's file name in this build ("zorv" or "zorv.exe").
    std::string ProgramName(const std::string& name) const;
    // A path of this machine as the build's programs write it: unchanged on
    // Linux; under wine on drive Z: with backslashes.
    std::string TargetPath(const std::string& hostPath) const;
};
