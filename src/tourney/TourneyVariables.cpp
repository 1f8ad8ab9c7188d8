// The tourney variables: Set, Get and the %-variables.
#include <climits>

#include "base/Format.h"
#include "base/SettingWords.h"
#include "base/TextUtil.h"
#include "io/Output.h"
#include "platform/Platform.h"
#include "settings/Settings.h"
#include "tourney/Tourney.h"

namespace {

// The variables named in full or by their short name, whole words, case
// ignored.
struct SNamedVariable {
    // The spelling used in messages as well: a bad value given to "rou" is refused under the name
    // "Rounds".
    const char* name;
    const char* shortName;
    // Says which one of the three member pointers below is set. The other two are null, so reading
    // through a pointer that doesn't fit the kind would be undefined behaviour.
    enum { kText, kFlag, kNumber } kind;
    std::string STourneyVariables::*text;
    bool STourneyVariables::*flag;
    uint32_t STourneyVariables::*number;
};

// Searched from the top, and the first match ends the search. Because whole words are compared,
// "hash" finds Hashtables but "hasht" does not.
const SNamedVariable kNamedVariables[] = {
    {"Hashtables", "hash", SNamedVariable::kText, &STourneyVariables::hashtables, nullptr, nullptr},
    {"Tablebases", "tableb", SNamedVariable::kText, &STourneyVariables::tablebases, nullptr,
     nullptr},
    {"Name", nullptr, SNamedVariable::kText, &STourneyVariables::name, nullptr, nullptr},
    {"WhiteOptions", "wopt", SNamedVariable::kText, &STourneyVariables::whiteOptions, nullptr,
     nullptr},
    {"BlackOptions", "bopt", SNamedVariable::kText, &STourneyVariables::blackOptions, nullptr,
     nullptr},
    {"PgnFile", "pgn", SNamedVariable::kText, &STourneyVariables::pgnFile, nullptr, nullptr},
    {"FilesPath", "fp", SNamedVariable::kText, &STourneyVariables::filesPath, nullptr, nullptr},
    {"Ponder", "pond", SNamedVariable::kFlag, nullptr, &STourneyVariables::ponder, nullptr},
    {"SubRounds", "sub", SNamedVariable::kNumber, nullptr, nullptr, &STourneyVariables::subRounds},
    {"Rounds", "rou", SNamedVariable::kNumber, nullptr, nullptr, &STourneyVariables::rounds},
};

// The time control's parts, known by any name that begins with the keyword.
struct SPrefixNumber {
    // Compared with the beginning of the typed name, so "time" also accepts "TimeControl" and
    // "inc" accepts "increment".
    const char* keyword;
    const char* label;
    uint32_t STourneyVariables::*number;
};

// No keyword here begins another, so a name can match one row at most and the order of the rows is
// free.
const SPrefixNumber kPrefixNumbers[] = {
    {"time", "Time", &STourneyVariables::time},
    {"inc", "Inc", &STourneyVariables::inc},
    {"mps", "Mps", &STourneyVariables::mps},
};

// SetVariable uses kMostTourneyRounds as the limit for Rounds and SubRounds. This stops the build
// if that limit and the game limit drift apart.
static_assert(CTourney::kMaxGames == kMostTourneyRounds);

// The value, a whole number, into number when it lies from 0 to most;
// otherwise a message naming label says why, and number stays.
ESetResult ReadCount(const char* label, const std::string& value, int32_t most, uint32_t& number) {
    // Read into a signed local first, so that a minus sign can still be seen and number is
    // untouched until the value has passed.
    int32_t read = 0;
    if (!ReadWholeNumber(value, read)) {
        g_pOutput->Print(WholeNumberRefusal(label, value));
        return ESetResult::kRefused;
    }
    // Both ends are allowed: with most at 100000, 0 and 100000 are stored, while -1 and 100001 go
    // on to a message.
    if (read >= 0 && read <= most) {
        number = static_cast<uint32_t>(read);
        return ESetResult::kSet;
    }
    // A negative count would become a number of about four billion.
    if (most == INT32_MAX) {
        // With this limit no int32_t can be too large, so only a negative value gets here and
        // naming a range would tell the user nothing.
        g_pOutput->Printf("%s can't be negative.\n", label);
    } else {
        g_pOutput->Printf("%s must be between 0 and %d.\n", label, most);
    }
    return ESetResult::kRefused;
}

}  // namespace

// Tries the opening variables, then whole names, then prefixes, then the type. kUnknownName means
// that none of them matched the name; the refusals made here and in ReadCount have already printed
// their reason.
ESetResult CTourney::SetVariable(const std::string& name, const std::string& value) {
    const ESetResult opening = SetOpeningVariable(name, value);
    // A refusal ends the search too: only a name unknown there is looked up in the tables below.
    if (opening != ESetResult::kUnknownName) return opening;
    for (const SNamedVariable& variable : kNamedVariables) {
        // The null test has to come before the second comparison, because Name has no short form.
        if (!EqualsNoCase(name, variable.name) &&
            (variable.shortName == nullptr || !EqualsNoCase(name, variable.shortName))) {
            continue;
        }
        switch (variable.kind) {
            case SNamedVariable::kText:
                // Text is stored as given, with no check; an empty value clears the variable.
                m_vars.*variable.text = value;
                break;
            case SNamedVariable::kFlag:
                // This break leaves only the switch, and the return after it reports kSet.
                if (ReadOnOff(value, m_vars.*variable.flag)) break;
                g_pOutput->Print(OnOffRefusal(variable.name));
                return ESetResult::kRefused;
            case SNamedVariable::kNumber:
                // Every round holds a game at least: more rounds than a
                // tourney can hold games is a mistyped number, for which
                // the tables would lay out a column each.
                return ReadCount(variable.name, value, kMostTourneyRounds, m_vars.*variable.number);
        }
        return ESetResult::kSet;
    }
    for (const SPrefixNumber& variable : kPrefixNumbers) {
        // Runs after the whole-word table, so an exact name there wins over a prefix here.
        if (StartsWithNoCase(name, variable.keyword))
            return ReadCount(variable.label, value, INT32_MAX, m_vars.*variable.number);
    }
    if (!StartsWithNoCase(name, "type")) return ESetResult::kUnknownName;
    // Only the first letter counts, in either case: "r", "Round" and "robin" all choose round
    // robin. An empty value becomes '\0', which matches no case and is refused.
    switch (LowerAscii(value.empty() ? '\0' : value[0])) {
        case 'g':
            m_vars.type = kTypeGauntlet;
            return ESetResult::kSet;
        case 'r':
            m_vars.type = kTypeRoundRobin;
            return ESetResult::kSet;
        case 's':
            m_vars.type = kTypeSwiss;
            return ESetResult::kSet;
        default:
            g_pOutput->Print("Type must begin with s (Swiss), r (round robin) or g (gauntlet).\n");
            return ESetResult::kRefused;
    }
}

void CTourney::ShowVariables() const {
    g_pOutput->Print("ZORV Tourney related variables:\n");
    g_pOutput->Print(std::string(75, '-') + "\n");
    // The array owns its strings, so the c_str() pointers passed to Printf below stay valid while
    // each line is printed.
    const std::pair<const char*, std::string> lines[] = {
        {"Hashtables", m_vars.hashtables},
        {"Tablebases", m_vars.tablebases},
        {"Name", m_vars.name},
        {"WhiteOptions", m_vars.whiteOptions},
        {"BlackOptions", m_vars.blackOptions},
        {"PgnFile", m_vars.pgnFile},
        {"FilesPath", m_vars.filesPath},
        {"SubRounds", FormatNumber(m_vars.subRounds)},
        {"Rounds", FormatNumber(m_vars.rounds)},
        {"Type", FormatTourneyType(m_vars.type)},
        {"Inc", FormatNumber(m_vars.inc)},
        {"Mps", FormatNumber(m_vars.mps)},
        {"Time", FormatNumber(m_vars.time)},
        {"Ponder", FormatBool(m_vars.ponder)},
    };
    for (const auto& [label, value] : lines) {
        g_pOutput->Printf("    %-15s     %-s\n", label, value.c_str());
    }
    ShowOpeningVariables();
}

void CTourney::AppendVariables(std::vector<SVariable>& variables) const {
    // In the order they are tried. "%Round" gives the number of rounds,
    // the same value as "%Rounds".
    variables.push_back({"Rounds", FormatNumber(m_vars.rounds)});
    // Must stay after "Rounds", which begins with the same letters; likewise "TimeControl" is
    // listed before "Time".
    variables.push_back({"Round", FormatNumber(m_vars.rounds)});
    variables.push_back({"SubRound", FormatNumber(m_vars.subRounds)});
    variables.push_back({"WhiteOptions", m_vars.whiteOptions});
    variables.push_back({"BlackOptions", m_vars.blackOptions});
    variables.push_back({"Ponder", FormatBool(m_vars.ponder, true)});
    variables.push_back({"Hashtable", m_vars.hashtables});
    variables.push_back({"Tablebase", m_vars.tablebases});
    variables.push_back({"FilesPath", m_vars.filesPath});
    variables.push_back({"Name", m_vars.name});
    variables.push_back({"Pgn", m_vars.pgnFile});
    variables.push_back({"TimeControl", TimeControlText()});
    variables.push_back({"Time", FormatNumber(m_vars.time)});
    variables.push_back({"Inc", FormatNumber(m_vars.inc)});
    variables.push_back({"Mps", FormatNumber(m_vars.mps)});
    variables.push_back({"Type", FormatTourneyType(m_vars.type)});
}

// With mps 0, time 5 and inc 3 the text is "5+3"; with mps 40 and time 5 it is "40/5", and inc is
// left out even when it is set.
std::string CTourney::TimeControlText() const {
    if (m_vars.mps == 0) return FormatNumber(m_vars.time) + "+" + FormatNumber(m_vars.inc);
    return FormatNumber(m_vars.mps) + "/" + FormatNumber(m_vars.time);
}

std::string CTourney::PgnFilePath() const {
    // An empty name stays empty: it names no file, and FilesPath alone
    // would name a directory.
    if (m_vars.pgnFile.empty() || platform::IsAbsolutePath(m_vars.pgnFile)) return m_vars.pgnFile;
    // Nothing is put between the two parts, so filesPath has to end with its own separator:
    // "games/" and "a.pgn" give "games/a.pgn". An empty filesPath leaves the name relative.
    return m_vars.filesPath + m_vars.pgnFile;
}
