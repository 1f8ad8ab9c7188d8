// A stand-in for the chess GUI in tests: takes the GUI's command line,
// records it, and behaves as "fakegui.cfg" in its current directory says.
//
// Every start appends its arguments, joined by single blanks, as one line
// to "fakegui.log". "fakegui.cfg" holds lines "<pgn-name-or-*> <behaviour>
// [argument]"; the first line whose first word is the base name of the
// /sgf= file, or "*", decides (default: result 1-0):
//   result <1-0|0-1|1/2-1/2|*>  play the game to that result
//   nopgn      debug file with its end line, no PGN
//   noresult   PGN without a Result tag
//   nodebug    PGN, but never a "winboard.debug"
//   hang       the four header lines, then sleep for ever
//   crash      the four header lines, then die
// and, separately, "<name-or-*> delay <milliseconds>" waits that long
// before the game ends.
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

struct SBehaviour {
    std::string kind = "result";
    std::string argument = "1-0";
    int delayMilliseconds = 0;
};

std::string BaseName(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The value of the option "/name=" (first word of it, quotes removed).
std::string OptionWord(const std::vector<std::string>& arguments, const std::string& name) {
    for (const std::string& argument : arguments) {
        if (argument.compare(0, name.size(), name) != 0)
            continue;
        std::string value = argument.substr(name.size());
        std::string word;
        for (char c : value) {
            if (c == '\'' || c == '"')
                continue;
            word += c;
        }
        return word;
    }
    return std::string();
}

SBehaviour ReadBehaviour(const std::string& pgnName) {
    SBehaviour behaviour;
    bool chosen = false;
    bool delayed = false;
    std::ifstream config("fakegui.cfg");
    std::string line;
    while (std::getline(config, line)) {
        std::istringstream words(line);
        std::string name, kind, argument;
        words >> name >> kind >> argument;
        if (name != pgnName && name != "*")
            continue;
        if (kind == "delay") {
            if (!delayed)
                behaviour.delayMilliseconds = std::atoi(argument.c_str());
            delayed = true;
        } else if (!chosen && !kind.empty()) {
            behaviour.kind = kind;
            behaviour.argument = argument;
            chosen = true;
        }
    }
    return behaviour;
}

void WritePgn(const std::string& path, const std::string& white, const std::string& black,
              const std::string& result, bool withResult) {
    std::ofstream pgn(path, std::ios::app);
    pgn << "[Event \"Computer chess game\"]\n"
        << "[Site \"fakehost\"]\n"
        << "[Date \"2002.01.17\"]\n"
        << "[Round \"-\"]\n"
        << "[White \"" << white << "\"]\n"
        << "[Black \"" << black << "\"]\n";
    if (withResult)
        pgn << "[Result \"" << result << "\"]\n";
    pgn << "\n1. e4 e5 2. Nf3 Nc6 " << result << "\n\n";
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    std::string commandLine;
    for (const std::string& argument : arguments) {
        if (!commandLine.empty())
            commandLine += ' ';
        commandLine += argument;
    }
    std::ofstream("fakegui.log", std::ios::app) << commandLine << "\n";

    const std::string pgnPath = OptionWord(arguments, "/sgf=");
    const std::string white = OptionWord(arguments, "/fcp=");
    const std::string black = OptionWord(arguments, "/scp=");
    const SBehaviour behaviour = ReadBehaviour(BaseName(pgnPath));

    const bool debug = behaviour.kind != "nodebug";
    std::ofstream log;
    if (debug) {
        log.open("winboard.debug", std::ios::trunc);
        log << "WinBoard stand-in for tests\n"
            << "recognized 'normal' (-1) as variant normal\n"
            << "GameEnds header lines are skipped\n"
            << "fake: " << white << " vs " << black << "\n"
            << std::flush;
    }
    if (behaviour.kind == "hang") {
        for (;;) ::pause();
    }
    if (behaviour.kind == "crash")
        ::kill(::getpid(), SIGKILL);
    if (debug)
        log << "1 >first : xboard\n2 >second : xboard\n" << std::flush;
    std::this_thread::sleep_for(std::chrono::milliseconds(behaviour.delayMilliseconds));

    const std::string result = behaviour.kind == "result" ? behaviour.argument : "1-0";
    if (behaviour.kind != "nopgn")
        WritePgn(pgnPath, white, black, result, behaviour.kind != "noresult");
    if (debug)
        log << "GameEnds(26, " << result << ", 4)\nexit\n" << std::flush;
    return 0;
}
