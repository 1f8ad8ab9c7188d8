/*
 * Turns WinBoard's two engine lists into SWinboardEngine records. Import looks for the first list
 * and then, from the line where that one ended, for the second. ImportList finds where a list's
 * value begins and whether it is braced, quoted or kept in a file of its own, and passes it line
 * by line to ParseEngineLine. That method splits a line into the command and the options and hands
 * the record to m_onEngine at once, so nothing is collected here.
 */
#include "players/WinboardIniReader.h"

#include <fstream>

#include "base/TextUtil.h"
#include "base/Tokenizer.h"
#include "io/Output.h"
#include "platform/Platform.h"

namespace {

const char* const kFirstList = "/firstChessProgramNames";

// In a quoted list a backslash is written twice; each pair, taken from the
// end of the value, becomes one.
std::string Unescape(const std::string& value) {
    // An odd backslash is kept: three in a row become two, the last two as a pair and the first by
    // itself.
    std::string result;
    size_t k = value.size();
    while (k > 0) {
        if (k >= 2 && value[k - 1] == '\\' && value[k - 2] == '\\') {
            result.insert(result.begin(), '\\');
            k -= 2;
        } else {
            result.insert(result.begin(), value[k - 1]);
            --k;
        }
    }
    return result;
}

}  // namespace

bool CWinboardIniReader::ReadLines(const std::string& path, std::vector<std::string>& lines) {
    if (path.empty() || platform::IsDirectory(path)) return false;
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    std::string line;
    while (std::getline(file, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return true;
}

bool CWinboardIniReader::HoldsEngineList(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        if (StartsWithNoCase(line, kFirstList)) return true;
    }
    return false;
}

bool CWinboardIniReader::Import(const std::vector<std::string>& lines) {
    size_t next = 0;
    if (!ImportList(lines, next, kFirstList, true)) return false;
    // next already stands after the first list, so a second list is found only behind it. It is
    // optional: its result does not count.
    ImportList(lines, next, "/secondChessProgramNames", false);
    return true;
}

bool CWinboardIniReader::ImportList(const std::vector<std::string>& lines, size_t& next,
                                    const std::string& option, bool firstList) {
    while (next < lines.size() && !StartsWithNoCase(lines[next], option)) ++next;
    if (next >= lines.size()) return false;
    const std::string& header = lines[next++];
    // The value starts after the option's name and the separator after it.
    const size_t valueStart = option.size() + 1;
    // A header that ends with the option's name is refused; one more character is enough. With the
    // 23 characters of /firstChessProgramNames the value starts at 24, and substr accepts a start
    // equal to the length, giving an empty value.
    if (header.size() + 1 < valueStart + 1) {
        g_pOutput->Printf("Can't understand the line '%s'", (header + "\n").c_str());
        return false;
    }
    CTokenizer tokenizer;
    tokenizer.SetText(header.substr(valueStart));
    const std::string first = tokenizer.Token(0);
    const bool braced = !first.empty() && first[0] == '{';
    // The @ may follow the opening brace or quote directly, or after a gap, when the brace or
    // quote is a token by itself.
    const bool fileReference = (first.size() == 1 && tokenizer.Token(1).rfind('@', 0) == 0) ||
                               (first.size() >= 2 && first[1] == '@');
    // The first engine entry follows the opening brace or quote.
    std::string line = header.size() > valueStart + 1 ? header.substr(valueStart + 1) : "";
    if (fileReference) {
        tokenizer.AddSeparator("\"");
        tokenizer.AddSeparator("@");
        tokenizer.SetText(line);
        std::vector<std::string> engines;
        // A file that can't be read adds no engines, and the list still counts as found.
        ReadLines(tokenizer.Token(0, true), engines);
        for (const std::string& engine : engines) {
            ParseEngineLine(engine, braced, firstList);
        }
        return true;
    }
    const std::string endMark = braced ? "}" : "\"";
    for (;;) {
        tokenizer.SetText(line);
        // The end mark is looked for before the line is parsed, so it must be the first token of
        // its line. A list without one runs to the end of the lines.
        if (tokenizer.Token(0, true) == endMark) break;
        ParseEngineLine(line, braced, firstList);
        if (next >= lines.size()) break;
        line = lines[next++];
    }
    return true;
}

void CWinboardIniReader::ParseEngineLine(const std::string& line, bool braced, bool firstList) {
    CTokenizer lineTokens;
    CTokenizer commandTokens;
    for (CTokenizer* tokenizer : {&lineTokens, &commandTokens}) {
        tokenizer->AddSeparator("=");
        tokenizer->AddSeparator(";");
        tokenizer->ClearEnclosers();
    }
    // A braced list quotes with plain quotes; a quoted list, being inside
    // quotes itself, with escaped ones.
    if (braced) {
        lineTokens.AddEncloser("\"");
        lineTokens.AddEncloser("'");
    } else {
        lineTokens.AddEncloser("\\\"");
        lineTokens.AddEncloser("\\'");
    }
    lineTokens.SetText(line);
    // The line's first token is the whole engine command; split again, it gives the program and,
    // joined by single blanks, its arguments.
    commandTokens.SetText(lineTokens.Token(0, true));
    if (commandTokens.Count() == 0) return;

    std::string programExe = commandTokens.Token(0);
    std::string name = programExe;
    std::string initString;
    for (int k = 1; k < commandTokens.Count(); ++k) {
        initString += (k > 1 ? " " : "") + commandTokens.Token(k);
    }
    std::string dir, group, options;
    int32_t rating = 0;
    for (int k = 1; k < lineTokens.Count(); ++k) {
        const std::string token = lineTokens.Token(k);
        const bool isDir =
            firstList
                ? (StartsWithNoCase(token, "/fd") || StartsWithNoCase(token, "/firstDirectory"))
                : (StartsWithNoCase(token, "/sd") || StartsWithNoCase(token, "/secondDirectory"));
        if (isDir) {
            // ++k steps over the option's value, which would otherwise be taken for an option
            // itself.
            dir = lineTokens.Token(++k, true);
        } else if (StartsWithNoCase(token, "/group")) {
            group = lineTokens.Token(++k);
        } else if (StartsWithNoCase(token, "/name")) {
            name = lineTokens.Token(++k);
        } else if (StartsWithNoCase(token, "/rating")) {
            rating = ReadDecimal(lineTokens.Token(++k));
        } else {
            options += token + " ";
        }
    }
    if (!braced) {
        for (std::string* field : {&programExe, &name, &initString, &dir, &group, &options}) {
            *field = Unescape(*field);
        }
    }
    m_onEngine({name, dir, initString, firstList ? options : std::string(),
                firstList ? std::string() : options, programExe, group, rating});
}
