// The tourney variables: Set, Get and the %-variables.
#include <climits>

#include "base/Format.h"
#include "base/TextUtil.h"
#include "io/Output.h"
#include "platform/Platform.h"
#include "settings/Settings.h"
#include "tourney/Tourney.h"

namespace {

// The variables named in full or by their short name, whole words, case
// ignored.
struct SNamedVariable {
    const char* name;
    const char* shortName;
    enum { kText, kFlag, kNumber } kind;
    std::string CTourney::*text;
    bool CTourney::*flag;
    uint32_t CTourney::*number;
};

const SNamedVariable kNamedVariables[] = {
    {"Hashtables", "hash", SNamedVariable::kText, &CTourney::Hashtables, nullptr, nullptr},
    {"Tablebases", "tableb", SNamedVariable::kText, &CTourney::Tablebases, nullptr, nullptr},
    {"Name", nullptr, SNamedVariable::kText, &CTourney::Name, nullptr, nullptr},
    {"WhiteOptions", "wopt", SNamedVariable::kText, &CTourney::WhiteOptions, nullptr, nullptr},
    {"BlackOptions", "bopt", SNamedVariable::kText, &CTourney::BlackOptions, nullptr, nullptr},
    {"PgnFile", "pgn", SNamedVariable::kText, &CTourney::PgnFile, nullptr, nullptr},
    {"FilesPath", "fp", SNamedVariable::kText, &CTourney::FilesPath, nullptr, nullptr},
    {"Ponder", "pond", SNamedVariable::kFlag, nullptr, &CTourney::Ponder, nullptr},
    {"SubRounds", "sub", SNamedVariable::kNumber, nullptr, nullptr, &CTourney::SubRounds},
    {"Rounds", "rou", SNamedVariable::kNumber, nullptr, nullptr, &CTourney::Rounds},
};

// The time control's parts, known by any name that begins with the keyword.
struct SPrefixNumber {
    const char* keyword;
    const char* label;
    uint32_t CTourney::*number;
};

const SPrefixNumber kPrefixNumbers[] = {
    {"time", "Time", &CTourney::Time},
    {"inc", "Inc", &CTourney::Inc},
    {"mps", "Mps", &CTourney::Mps},
};

static_assert(CTourney::kMaxGames == kMostTourneyRounds);

// The value read like atoi into number when it lies from 0 to most;
// otherwise a message naming label says why, and number stays.
ESetResult ReadCount(const char* label, const std::string& value, int32_t most, uint32_t& number) {
    const int32_t read = ReadDecimal(value);
    if (read >= 0 && read <= most) {
        number = static_cast<uint32_t>(read);
        return ESetResult::kSet;
    }
    // A negative count would become a number of about four billion.
    if (most == INT32_MAX) {
        g_pOutput->Printf("%s can't be negative.\n", label);
    } else {
        g_pOutput->Printf("%s must be between 0 and %d.\n", label, most);
    }
    return ESetResult::kRefused;
}

}  // namespace

ESetResult CTourney::SetVariable(const std::string& name, const std::string& value) {
    const ESetResult opening = SetOpeningVariable(name, value);
    if (opening != ESetResult::kUnknownName) return opening;
    for (const SNamedVariable& variable : kNamedVariables) {
        if (!EqualsNoCase(name, variable.name) &&
            (variable.shortName == nullptr || !EqualsNoCase(name, variable.shortName))) {
            continue;
        }
        switch (variable.kind) {
            case SNamedVariable::kText:
                this->*variable.text = value;
                break;
            case SNamedVariable::kFlag:
                this->*variable.flag = ReadBoolean(value);
                break;
            case SNamedVariable::kNumber:
                // Every round holds a game at least: more rounds than a
                // tourney can hold games is a mistyped number, for which
                // the tables would lay out a column each.
                return ReadCount(variable.name, value, kMostTourneyRounds, this->*variable.number);
        }
        return ESetResult::kSet;
    }
    for (const SPrefixNumber& variable : kPrefixNumbers) {
        if (StartsWithNoCase(name, variable.keyword))
            return ReadCount(variable.label, value, INT32_MAX, this->*variable.number);
    }
    if (!StartsWithNoCase(name, "type")) return ESetResult::kUnknownName;
    switch (LowerAscii(value.empty() ? '\0' : value[0])) {
        case 'g':
            Type = kTypeGauntlet;
            return ESetResult::kSet;
        case 'r':
            Type = kTypeRoundRobin;
            return ESetResult::kSet;
        case 's':
            Type = kTypeSwiss;
            return ESetResult::kSet;
        default:
            g_pOutput->Print("Type must begin with s (Swiss), r (round robin) or g (gauntlet).\n");
            return ESetResult::kRefused;
    }
}

void CTourney::ShowVariables() const {
    g_pOutput->Print("ZORV Tourney related variables:\n");
    g_pOutput->Print(std::string(75, '-') + "\n");
    const std::pair<const char*, std::string> lines[] = {
        {"Hashtables", Hashtables},
        {"Tablebases", Tablebases},
        {"Name", Name},
        {"WhiteOptions", WhiteOptions},
        {"BlackOptions", BlackOptions},
        {"PgnFile", PgnFile},
        {"FilesPath", FilesPath},
        {"SubRounds", FormatNumber(SubRounds)},
        {"Rounds", FormatNumber(Rounds)},
        {"Type", FormatTourneyType(Type)},
        {"Inc", FormatNumber(Inc)},
        {"Mps", FormatNumber(Mps)},
        {"Time", FormatNumber(Time)},
        {"Ponder", FormatBool(Ponder)},
    };
    for (const auto& [label, value] : lines) {
        g_pOutput->Printf("    %-15s     %-s\n", label, value.c_str());
    }
    ShowOpeningVariables();
}

void CTourney::AppendVariables(std::vector<SVariable>& variables) const {
    // In the order they are tried. "%Round" gives the number of rounds,
    // the same value as "%Rounds".
    variables.push_back({"Rounds", FormatNumber(Rounds)});
    variables.push_back({"Round", FormatNumber(Rounds)});
    variables.push_back({"SubRound", FormatNumber(SubRounds)});
    variables.push_back({"WhiteOptions", WhiteOptions});
    variables.push_back({"BlackOptions", BlackOptions});
    variables.push_back({"Ponder", FormatBool(Ponder, true)});
    variables.push_back({"Hashtable", Hashtables});
    variables.push_back({"Tablebase", Tablebases});
    variables.push_back({"FilesPath", FilesPath});
    variables.push_back({"Name", Name});
    variables.push_back({"Pgn", PgnFile});
    variables.push_back({"TimeControl", TimeControlText()});
    variables.push_back({"Time", FormatNumber(Time)});
    variables.push_back({"Inc", FormatNumber(Inc)});
    variables.push_back({"Mps", FormatNumber(Mps)});
    variables.push_back({"Type", FormatTourneyType(Type)});
}

std::string CTourney::TimeControlText() const {
    if (Mps == 0) return FormatNumber(Time) + "+" + FormatNumber(Inc);
    return FormatNumber(Mps) + "/" + FormatNumber(Time);
}

std::string CTourney::PgnFilePath() const {
    // An empty name stays empty: it names no file, and FilesPath alone
    // would name a directory.
    if (PgnFile.empty() || platform::IsAbsolutePath(PgnFile)) return PgnFile;
    return FilesPath + PgnFile;
}
