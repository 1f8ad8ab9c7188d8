/*
 * Prints a boxed title with the build's version and contact details through g_pOutput, which must
 * be set before the call.
 */
#include "app/Banner.h"

#include <string>

#include "BuildInfo.h"
#include "io/Output.h"

namespace {

const char* const kProductName = "Zorvane";

// "|", three blanks, the text, blanks up to the closing "|" in column 40.
std::string BoxLine(const std::string& text) {
    // A seven-letter text makes 11 characters with the prefix, so 28 blanks fill the line to 39
    // and the bar lands in column 40. Text longer than 35 characters is not cut and pushes the bar
    // right.
    std::string line = "|   " + text;
    if (line.size() < 39) line.append(39 - line.size(), ' ');
    return line + "|\n";
}

}  // namespace

void PrintBanner() {
    const std::string name = kProductName;
    const std::string lines[] = {
        "\n ______________________________________\n",
        BoxLine(""),
        BoxLine(name),
        BoxLine(std::string(name.size(), '=')),
        BoxLine(""),
        BoxLine(std::string("version ") + ZORV_BUILD_VERSION),
        BoxLine("17.1.2002"),
        BoxLine(""),
        BoxLine("Author:"),
        BoxLine(ZORV_BUILD_AUTHOR),
        BoxLine(""),
        BoxLine("E-mail:"),
        BoxLine(ZORV_BUILD_EMAIL),
        BoxLine(""),
        BoxLine("Home page:"),
        BoxLine(ZORV_BUILD_HOMEPAGE),
        BoxLine(""),
        "|______________________________________|\n",
    };
    for (const std::string& line : lines) g_pOutput->Print(line);
}
