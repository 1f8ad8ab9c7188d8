// The program's own options: arguments that begin with "-". The first
// argument that does not is the first command line (main.cpp); every
// other argument is ignored, as it always was, except the options below,
// and an option the program does not know is named as unknown.
#pragma once

#include <string>
#include <vector>

struct SProgramOptions {
    bool help = false;                 // -h, --help: the usage text, then exit 0
    bool version = false;              // -V, --version: the version and build, then exit 0
    std::vector<std::string> unknown;  // other arguments beginning with "-"
};

// Reads the arguments (without the program's name).
SProgramOptions ReadProgramOptions(const std::vector<std::string>& arguments);
// What --help prints.
std::string UsageText();
// What --version prints; commit names the sources the build was made from.
std::string VersionText(const std::string& commit);
// The line printed for an option the program does not know.
std::string UnknownOptionText(const std::string& option);
