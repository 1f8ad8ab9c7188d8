#include "tools/winboard/GameSetup.h"

#include <algorithm>
#include <cstdlib>

#include "base/TextUtil.h"

namespace {

// Options whose meaning this program takes over rather than hand on.
bool IsOwnOption(const std::string& name) {
    static const char* const kOwn[] = {
        "debug", "debugFile", "nameOfDebugFile", "ncp", "td", "lgf", "sgf", "fcp", "scp"};
    for (const char* own : kOwn) {
        if (EqualsNoCase(name, own)) return true;
    }
    return false;
}

// "M" or "M:SS" in seconds; false when text is neither.
bool ReadTimeControl(const std::string& text, int64_t& seconds) {
    size_t colon = text.find(':');
    std::string minutes = text.substr(0, colon);
    std::string rest = colon == std::string::npos ? std::string() : text.substr(colon + 1);
    auto allDigits = [](const std::string& part) {
        return !part.empty() && part.find_first_not_of("0123456789") == std::string::npos &&
               part.size() <= 6;
    };
    if (!allDigits(minutes) || (colon != std::string::npos && !allDigits(rest))) return false;
    seconds = std::atoll(minutes.c_str()) * 60 + (rest.empty() ? 0 : std::atoll(rest.c_str()));
    return true;
}

}  // namespace

void CGameSetup::Read(const CCommandLine& line, std::vector<std::string>& notes) {
    for (const std::string& problem : line.Problems()) notes.push_back(problem);
    view = line.Has("ncp");
    debug = line.Has("debug");
    for (const SOption& option : line.Options()) {
        const std::string& name = option.name;
        // The parser has noted a value that is missing.
        if (option.kind == EOptionKind::Valued && !option.hasValue) continue;
        if (EqualsNoCase(name, "sgf")) pgnFile = option.value;
        if ((EqualsNoCase(name, "debugFile") || EqualsNoCase(name, "nameOfDebugFile")) &&
            !option.value.empty())
            debugFile = option.value;
        if (EqualsNoCase(name, "td")) moveDelay = option.value;
        if (EqualsNoCase(name, "lgf")) viewFile = openingGameFile = option.value;
        if (EqualsNoCase(name, "fd")) engines[0].dir = option.value;
        if (EqualsNoCase(name, "sd")) engines[1].dir = option.value;
        if (EqualsNoCase(name, "fcp")) engines[0].command = option.value;
        if (EqualsNoCase(name, "scp")) engines[1].command = option.value;
        if (EqualsNoCase(name, "tc") && !ReadTimeControl(option.value, baseSeconds)) {
            notes.push_back("time control '" + option.value +
                            "' not understood; 5 minutes assumed");
        }
        if (EqualsNoCase(name, "inc")) incrementSeconds = std::atof(option.value.c_str());
        if (EqualsNoCase(name, "mps")) movesPerSession = ReadDecimal(option.value);
        if (EqualsNoCase(name, "mg")) games = std::max(1, ReadDecimal(option.value));
        if (IsOwnOption(name)) continue;
        // Only options XBoard knows reach it: it refuses to start with any
        // other.
        if (option.kind == EOptionKind::Unknown) {
            notes.push_back("option /" + name + " dropped: XBoard does not know it");
        } else if (option.kind == EOptionKind::Flag && option.hasValue &&
                   !ReadBoolean(option.value)) {
            notes.push_back("option /" + name + "=" + option.value +
                            " dropped: XBoard has no way to switch it off by value");
        } else {
            m_passedOn.push_back(option);
        }
    }
    for (const std::string& word : line.Words()) {
        if (view && viewFile.empty()) {
            viewFile = word;
        } else {
            notes.push_back("word '" + word + "' dropped: it belongs to no option");
        }
    }
}

std::vector<std::string> CGameSetup::GameArguments(const std::string& firstCommand,
                                                   const std::string& secondCommand,
                                                   const std::string& xboardDebugPath) const {
    std::vector<std::string> arguments;
    bool matchMode = false;
    for (const SOption& option : m_passedOn) {
        AddPassedOn(option, arguments);
        if (EqualsNoCase(option.name, "mg")) matchMode = true;
    }
    if (!matchMode) arguments.insert(arguments.end(), {"-mg", "1"});
    if (!pgnFile.empty()) arguments.insert(arguments.end(), {"-sgf", pgnFile});
    // -lgi, -lpf and -lpi pass on as read; the file of -lgf, which a view
    // line uses for itself, is added here.
    if (!openingGameFile.empty()) arguments.insert(arguments.end(), {"-lgf", openingGameFile});
    arguments.insert(arguments.end(), {"-fcp", firstCommand, "-scp", secondCommand});
    arguments.insert(arguments.end(), {"-debug", "-nameOfDebugFile", xboardDebugPath});
    AddFixedArguments(arguments);
    return arguments;
}

std::vector<std::string> CGameSetup::ViewArguments() const {
    std::vector<std::string> arguments = {"-ncp"};
    if (!moveDelay.empty()) arguments.insert(arguments.end(), {"-td", moveDelay});
    for (const SOption& option : m_passedOn) AddPassedOn(option, arguments);
    // A bare file name would be read as an option: -lgf names the file.
    if (!viewFile.empty()) arguments.insert(arguments.end(), {"-lgf", viewFile});
    AddFixedArguments(arguments);
    return arguments;
}

void CGameSetup::AddPassedOn(const SOption& option, std::vector<std::string>& arguments) const {
    arguments.push_back("-" + option.name);
    if (EqualsNoCase(option.name, "mg")) {
        arguments.push_back(std::to_string(games));
    } else if (option.kind == EOptionKind::Valued) {
        arguments.push_back(option.value);
    }
    if (option.kind == EOptionKind::Boolean) {
        arguments.push_back(!option.hasValue || ReadBoolean(option.value) ? "true" : "false");
    }
}

void CGameSetup::AddFixedArguments(std::vector<std::string>& arguments) {
    // Without these XBoard would rewrite its settings file after each game,
    // carrying one game's settings into the next, and fill its output with
    // the errors of a sound it cannot play.
    arguments.insert(arguments.end(), {"-saveSettingsOnExit", "false", "-soundMove", ""});
}
