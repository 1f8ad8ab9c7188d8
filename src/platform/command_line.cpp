// How a game batch file's command line is split into a program and its
// arguments, the same on every system (platform/Platform.h).
#include "base/TextUtil.h"
#include "platform/Platform.h"

namespace platform {

namespace {

// Splits a command line into a program and its arguments, and makes a program's relative path
// absolute. SplitCommandLine moves one position through the text: first over the program, quoted
// or not, then word by word until none is left. ResolveProgramPath is a separate step on the
// program alone.
size_t SkipBlanks(const std::string& text, size_t position) {
    while (position < text.size() && (text[position] == ' ' || text[position] == '\t')) ++position;
    return position;
}

}  // namespace

bool SplitCommandLine(const std::string& command, std::string& program,
                      std::vector<std::string>& arguments) {
    program.clear();
    arguments.clear();
    size_t position = SkipBlanks(command, 0);
    if (position < command.size() && command[position] == '"') {
        const size_t close = command.find('"', position + 1);
        // An unclosed quote takes the rest of the line. For "a b" c the closing quote is at 4, the
        // program is a b and the arguments are read from 5.
        const size_t end = close == std::string::npos ? command.size() : close;
        program = command.substr(position + 1, end - position - 1);
        position = close == std::string::npos ? command.size() : close + 1;
    } else {
        program = NextBlankSeparatedWord(command, position);
    }
    for (;;) {
        std::string word = NextBlankSeparatedWord(command, position);
        if (word.empty()) break;
        arguments.push_back(word);
    }
    return !program.empty();
}

bool ResolveProgramPath(std::string& program) {
    bool hasDirectory = false;
    for (char c : program) hasDirectory = hasDirectory || IsPathSeparator(c);
    // A bare name stays as it is, to be found in PATH. A path like bin/x is tied to the current
    // directory here, so a later change of directory does not alter its meaning.
    if (!hasDirectory || IsAbsolutePath(program)) return true;
    std::string full;
    if (!FullPath(program, full)) return false;
    program = full;
    return true;
}

}  // namespace platform
