#include "command/Help.h"

#include "base/MatchCommand.h"
#include "base/TextUtil.h"
#include "io/Output.h"
#include "settings/Settings.h"

namespace {

// The index keeps its own names and layout; several of them are not the
// topics' full names (Forfeit, ShowPlayer, CreateGGames) but still choose
// their topic by prefix.
const char* const kIndex =
    "Available help topics:\n\n"
    "AddAllPlayers     AddPlayer      AddGroup          RemovePlayer\n"
    "CreatePlayer      DeletePlayer   Available         Forfeit\n"
    "GetAllResults     HouseKeep      Load              Save\n"
    "ShowPlayer        Spool          ReadPlayers       Replay\n"
    "Reset             RemoveGame     WritePlayers      ShowGames\n"
    "Run               Stop           Progress          Get\n"
    "Set               Table          TextTable         View\n"
    "CreateRRGames     CreateGGames   Quit              Help\n"
    "CreateBrackets    Pair           ShowBrackets      Unspool\n"
    "ReSpool           Game           Player            AddLogFile\n"
    "RemoveLogFile     Alias          Unalias           Sleep\n"
    "Ratings           Sprt           Elo               Openings\n"
    "Slots             Launcher       Stats             Report\n"
    "Export            GamesPerRun\n";

// The topic whose full name or abbreviation is word, ASCII case ignored.
const SHelpTopic* FindTopicNamed(const std::string& word) {
    for (const SHelpTopic& topic : HelpTopics()) {
        if (EqualsNoCase(word, topic.fullName) || EqualsNoCase(word, topic.abbreviation))
            return &topic;
    }
    return nullptr;
}

// Prints the help on the setting word names (shortKeys: by its short key
// too); false when it names none.
bool PrintSettingHelp(const std::string& word, bool shortKeys) {
    std::string heading;
    std::string text;
    if (!CSettings::HelpOnSetting(word, shortKeys, heading, text)) return false;
    g_pOutput->Print(heading + "\n" + std::string(heading.size(), '-') + "\n" + text);
    return true;
}

}  // namespace

const SHelpTopic* FindHelpTopic(const std::string& word) {
    // MatchCommand over the shorter length would let an empty word match
    // every full name.
    if (word.empty()) return nullptr;
    // A topic's own name wins over a longer name it begins: "get" is Get,
    // not GetAllResults.
    if (const SHelpTopic* named = FindTopicNamed(word)) return named;
    for (const SHelpTopic& topic : HelpTopics()) {
        if (MatchCommand(word, topic.abbreviation, topic.count) ||
            MatchCommand(word, topic.fullName, -1)) {
            return &topic;
        }
    }
    return nullptr;
}

void PrintHelpTopic(const SHelpTopic& topic) {
    std::string heading = topic.heading;
    // One call, so that a runner message cannot land inside the topic.
    g_pOutput->Print(heading + "\n" + std::string(heading.size(), '-') + "\n" + topic.text);
}

void ShowHelp(const std::string& line) {
    const std::string word = TrimEnd(TextAfterFirstWord(line), " \t\n");
    // A setting's whole name comes before the topics it begins with
    // (RunnerInterval is no Run), its short key after them.
    const SHelpTopic* topic = word.empty() ? nullptr : FindTopicNamed(word);
    if (topic == nullptr && !word.empty() && PrintSettingHelp(word, false)) return;
    if (topic == nullptr) topic = FindHelpTopic(word);
    if (topic != nullptr) {
        PrintHelpTopic(*topic);
        return;
    }
    if (!word.empty() && PrintSettingHelp(word, true)) return;
    if (!word.empty())
        g_pOutput->Printf("No help topic or setting is called '%s'.\n", word.c_str());
    g_pOutput->Print(kIndex);
}
