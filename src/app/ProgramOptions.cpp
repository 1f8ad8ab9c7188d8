/*
 * Sorts the program's arguments into the options it knows and those it does not, and builds the
 * texts that main prints for them. ReadProgramOptions only records what it finds: main answers
 * help or version before anything is started, and prints one UnknownOptionText for each collected
 * option after the banner. Nothing here prints or keeps state between calls.
 */
#include "app/ProgramOptions.h"

#include "BuildInfo.h"

SProgramOptions ReadProgramOptions(const std::vector<std::string>& arguments) {
    SProgramOptions options;
    for (const std::string& argument : arguments) {
        // InitialCommandLine in main.cpp makes the same test, so an argument is either an option
        // or a candidate for the first command, never both. A lone "-" counts as an option and
        // ends up in unknown.
        if (argument.empty() || argument[0] != '-') continue;
        // The comparison is exact and keeps case: "-v" and "--help=x" are unknown options. The
        // scan goes on after a hit, so both flags can be set; main then prints the help.
        if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (argument == "--version" || argument == "-V") {
            options.version = true;
        } else {
            options.unknown.push_back(argument);
        }
    }
    return options;
}

std::string UsageText() {
    // Must be kept in step with the options that ReadProgramOptions accepts.
    return "Usage: zorv [<command>]\n"
           "       zorv --help | --version\n"
           "\n"
           "Zorvane organises and runs tourneys of chess engines; a chess GUI plays\n"
           "each game. Commands are typed at the prompt \"> \", or read from a pipe\n"
           "or a file: at the end of its input zorv finishes the games in hand and\n"
           "quits (zorv tourney <commands.txt runs and ends).\n"
           "\n"
           "The first argument that does not begin with \"-\" is the first command,\n"
           "run as if typed: the name of a batch file of commands (zorv demo runs\n"
           "demo.TCF), or a command in quotes (zorv \"Load night.ini\"). Further\n"
           "arguments are ignored.\n"
           "\n"
           "To start:\n"
           "  help                  the topics; help <command> explains one\n"
           "  ReadPlayers <file>    reads the engines (a player file, winboard.ini)\n"
           "  AddAllPlayers         adds them to the tourney; then CreateRRGames,\n"
           "                        Set AutoRun on and Run play a round robin\n"
           "  quit                  ends the program\n"
           "\n"
           "Options:\n"
           "  -h, --help            this text\n"
           "  -V, --version         the version and the build\n"
           "\n"
           "The README (README.md of the sources, README.txt of the Windows\n"
           "package) describes every command and setting.\n";
}

std::string VersionText(const std::string& commit) {
    // Starting from a std::string makes every following + a string concatenation.
    return std::string("Zorvane (zorv) version ") + ZORV_BUILD_VERSION + "\n" + "Build: " + commit +
           ", " + ZORV_BUILD_TYPE + ", " + ZORV_BUILD_COMPILER + ", for " + ZORV_BUILD_SYSTEM +
           "\n";
}

std::string UnknownOptionText(const std::string& option) {
    return "Unknown option '" + option + "' (ignored); zorv --help lists the options.\n";
}
