#include "command/Help.h"

#include "base/MatchCommand.h"
#include "base/TextUtil.h"
#include "io/Output.h"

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
    "Run               Stop           Get               Set\n"
    "Table             TextTable      View              CreateRRGames\n"
    "CreateGGames      Quit           Help              CreateBrackets\n"
    "Pair              ShowBrackets   Unspool           ReSpool\n"
    "Game              Player         AddLogFile        RemoveLogFile\n"
    "Alias             Unalias        Progress\n";

}  // namespace

const SHelpTopic* FindHelpTopic(const std::string& word) {
    // MatchCommand over the shorter length would let an empty word match
    // every full name.
    if (word.empty()) return nullptr;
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
    const SHelpTopic* topic = FindHelpTopic(TrimEnd(TextAfterFirstWord(line), " \t\n"));
    if (topic == nullptr) {
        g_pOutput->Print(kIndex);
        return;
    }
    PrintHelpTopic(*topic);
}
