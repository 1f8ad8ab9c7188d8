// The player commands: filling and writing the player list, moving players
// from the list into the tourney, and viewing or editing tourney players.
#include "tourney/PlayerCommands.h"

#include <climits>

#include "base/ArgList.h"
#include "base/MatchCommand.h"
#include "base/TextUtil.h"
#include "base/Tokenizer.h"
#include "base/TourneySaver.h"
#include "io/Output.h"
#include "players/PlayerList.h"
#include "settings/Settings.h"
#include "tourney/Tourney.h"

namespace {

// The text after the first `words` words of the line, without trailing
// blanks, tabs and line ends: values that may hold blanks.
std::string ValueAfterWords(const std::string& line, int words) {
    return TrimEnd(TextAfterWords(line, words), " \t\n");
}

// The words of text as the default tokenizer splits them.
std::vector<std::string> Words(const std::string& text) {
    CTokenizer tokenizer;
    tokenizer.SetText(text);
    std::vector<std::string> words;
    for (int k = 0; k < tokenizer.Count(); ++k) words.push_back(tokenizer.Token(k));
    return words;
}

// The list players in AddAllPlayers -rank order: descending rating, equal
// ratings in list order. Only ratings strictly between -2,000,000,000 and
// 2,000,000,000 take part.
std::vector<size_t> RankOrder(const std::vector<CPlayer>& players) {
    const int32_t kLimit = 2000000000;
    std::vector<size_t> order;
    if (players.empty()) return order;
    // Each turn of the loop picks one player: the next one after current whose rating equals
    // bound, or else the highest rating below bound. Ratings 2500, 2600, 2500, 2600 give the
    // places 1, 3, 0, 2: the first 2600 is at 1 and its equal at 3, then the search from the start
    // finds 2500 at 0 and its equal at 2.
    int32_t bound = kLimit;
    size_t current = 0;
    for (;;) {
        // players.size() stands for nothing found, here and in the search below.
        size_t next = players.size();
        for (size_t k = current + 1; k < players.size(); ++k) {
            if (players[k].Rating == bound) {
                next = k;
                break;
            }
        }
        if (next == players.size()) {
            // This search starts at 0 again, because a lower rating may stand before current.
            for (size_t k = 0; k < players.size(); ++k) {
                const int32_t rating = players[k].Rating;
                // Among equal ratings the strict comparison keeps the first, which the forward
                // search above relies on to reach the others. As rating must be below bound, bound
                // falls with each search and the loop comes to an end.
                if (rating > -kLimit && rating < bound &&
                    (next == players.size() || rating > players[next].Rating)) {
                    next = k;
                }
            }
            if (next == players.size()) return order;
            bound = players[next].Rating;
        }
        order.push_back(next);
        current = next;
    }
}

}  // namespace

void CmdReadPlayers(SCommandContext& context) {
    const std::string path = context.args.Arg(1);
    if (path.empty()) {
        // The result is not looked at, so this form prints neither of the messages below.
        context.players->ReadPlayerFile(std::string());
        return;
    }
    g_pOutput->Print(context.players->ReadPlayerFile(path) ? "Players read.\n"
                                                           : "Reading players failed!\n");
}

void CmdWritePlayers(SCommandContext& context) {
    const std::string path = context.args.Arg(1);
    if (path.empty()) {
        g_pOutput->Print("I need a file where to write!\n");
        return;
    }
    // The size test keeps size() - 12 from wrapping around, which would make substr throw. Only
    // the last twelve characters count, in upper or lower case, so a path with directories before
    // the name is refused as well.
    if (path.size() > 11 && EqualsNoCase(path.substr(path.size() - 12), "winboard.ini")) {
        g_pOutput->Print("This command must not be used with winboard.ini!\n");
        return;
    }
    g_pOutput->Print(context.players->WritePlayerFile(path) ? "Players written.\n"
                                                            : "Writing players to file failed!\n");
}

void CmdAvailable(SCommandContext& context) {
    const CArgList& args = context.args;
    const int group = args.Find("-g", -1, 2);
    // Position 0 is the command word, so an option can only stand after it. The group listing is
    // an addition: the call below runs with or without it.
    if (group > 0) context.players->ShowAvailable(args.Arg(group + 1), true);
    context.players->ShowAvailable(args.Count() < 2 ? std::string() : args.Arg(1), false);
}

void CmdDeletePlayer(SCommandContext& context) {
    const std::string text = context.args.Arg(1);
    if (context.args.Count() < 2) {
        g_pOutput->Print("Deleting player failed!\n");
        return;
    }
    // A nonzero number decides for the lookup by number, so a name that reads as such a number is
    // not tried as a name. Only the first argument is used, whereas CmdAddPlayer takes the rest of
    // the line as an unquoted name.
    const int32_t number = ReadDecimal(text);
    CPlayer* player = number != 0 ? context.players->FindByNumber(static_cast<uint32_t>(number))
                                  : context.players->FindByName(text);
    if (player == nullptr) {
        g_pOutput->Printf("Can't find player '%s'.\n", text.c_str());
        g_pOutput->Print("Note that when deleting, player name is case-sensitive.\n");
        return;
    }
    // Both lookups end in the player's own number, so the deletion takes one path however the
    // player was named.
    context.players->DeletePlayer(player->Number);
}

void CmdAddPlayer(SCommandContext& context) {
    if (context.args.Count() < 2) {
        g_pOutput->Print("Adding player failed!\n");
        return;
    }
    const std::string text = context.args.Arg(1);
    const int32_t number = ReadDecimal(text);
    // As in CmdDeletePlayer, 0 means that the text is no number and has to be a name. An unknown
    // number is refused here and not tried as a name.
    if (number != 0) {
        CPlayer* player = context.players->FindByNumber(static_cast<uint32_t>(number));
        if (player == nullptr) {
            g_pOutput->Printf("Adding player failed: player no. %d does not exist.\n", number);
            return;
        }
        context.tourney->AddPlayer(*player);
        return;
    }
    // A quoted name is the quoted argument; otherwise the whole rest of the
    // line is the name, so names with blanks need no quotes.
    const std::string name = context.args.Quoted(1) ? text : ValueAfterWords(context.line, 1);
    CPlayer* player = context.players->FindByName(name);
    if (player == nullptr) {
        g_pOutput->Printf(
            "Adding player failed: player named '%s' does not exist.\nPlease notice that names "
            "are case sensitive.\n",
            name.c_str());
        return;
    }
    context.tourney->AddPlayer(*player);
}

void CmdAddAllPlayers(SCommandContext& context) {
    const std::vector<CPlayer>& players = context.players->Players();
    if (!MatchCommand(context.args.Arg(1), "-rank", 5)) {
        for (const CPlayer& player : players) context.tourney->AddPlayer(player);
        return;
    }
    // A player rated -2,000,000,000 or lower is left out here, though the form without -rank adds
    // him.
    for (size_t k : RankOrder(players)) context.tourney->AddPlayer(players[k]);
}

void CmdAddGroup(SCommandContext& context) {
    const std::vector<CPlayer>& players = context.players->Players();
    // The groups are taken in the order typed, and for each the whole list in its own order. If
    // player 1 has the group B and player 2 has A B, then AddGroup A B hands over player 2, player
    // 1 and player 2 again. Words must match whole and in case. Without an argument there are no
    // groups and nobody is added.
    for (const std::string& group : Words(ValueAfterWords(context.line, 1))) {
        for (const CPlayer& player : players) {
            for (const std::string& word : Words(player.Group)) {
                if (word == group) context.tourney->AddPlayer(player);
            }
        }
    }
}

void CmdRemovePlayer(SCommandContext& context) {
    if (context.args.Count() < 2) {
        g_pOutput->Print("Removing player failed, because you didn't specify one!\n");
        return;
    }
    // Called before the removal, while the player is still in the tourney. It also runs when no
    // player turns out to match, but not when the argument is missing.
    context.saver->AutoSave();
    const std::string text = context.args.Arg(1);
    const int32_t number = ReadDecimal(text);
    const bool removed = number != 0 ? context.tourney->RemovePlayer(static_cast<uint32_t>(number))
                                     : context.tourney->RemovePlayerByName(text);
    g_pOutput->Print(removed ? "Player removed succesfully.\n" : "Remove player failed!\n");
}

void CmdShowPlayers(SCommandContext& context) {
    CTourney& tourney = *context.tourney;
    if (context.args.Count() < 2) {
        g_pOutput->Printf("Players currently at tourney '%s':\n", tourney.Name().c_str());
        for (const CPlayer& player : tourney.Players()) tourney.ShowPlayerDetails(player);
        return;
    }
    const std::string text = context.args.Arg(1);
    const int32_t number = ReadDecimal(text);
    if (number != 0) {
        // A number without a player prints nothing, unlike an unknown name, which gets a message
        // below.
        if (const CPlayer* player = tourney.FindPlayer(static_cast<uint32_t>(number))) {
            tourney.ShowPlayerDetails(*player);
        }
        return;
    }
    bool found = false;
    for (const CPlayer& player : tourney.Players()) {
        // The text is matched as the beginning of a name, so alpha shows both Alpha 1 and Alpha 2.
        // The test for empty text is needed because a quoted empty argument would otherwise begin
        // every name.
        if (!text.empty() && StartsWithNoCase(player.Name, text)) {
            tourney.ShowPlayerDetails(player);
            found = true;
        }
    }
    if (!found) g_pOutput->Printf("Player named '%s' not found.\n", text.c_str());
}

namespace {

// One editable field of the Player command: its three-letter keyword, the
// field, what an empty value does, and the message with the new value.
struct SPlayerField {
    const char* keyword;
    // A pointer to the member, so that one loop in CmdPlayer can serve all the fields.
    std::string CPlayer::*field;
    const char* emptyMessage;  // set empty and print this; null: refuse
    // Must be set where emptyMessage is null, as CmdPlayer then prints it without a further test.
    const char* refusal;       // printed when the value is empty and refused
    // Used as a Printf format with the value as its one argument, so it needs exactly one %s.
    const char* setMessage;
};

// CmdPlayer takes the first row that matches, so a new keyword must not be caught by an earlier
// one. Rows may share a field, as pro and exe do.
const SPlayerField kPlayerFields[] = {
    {"dir", &CPlayer::Dir, "Player dir set to ''.\n", nullptr, "Player dir set to %s.\n"},
    {"ini", &CPlayer::InitString, "Player init string set to ''.\n", nullptr,
     "Player init string set to %s.\n"},
    {"nam", &CPlayer::Name, nullptr, "You must specify a name!\n", "Player name set to %s.\n"},
    {"whi", &CPlayer::WhiteOptions, "Player white options set to ''.\n", nullptr,
     "Player white options set to %s.\n"},
    {"bla", &CPlayer::BlackOptions, "Player black options set to ''.\n", nullptr,
     "Player black options set to %s.\n"},
    {"pro", &CPlayer::ProgramExe, nullptr, "You must specify the program exe!\n",
     "Player program exe set to %s.\n"},
    {"exe", &CPlayer::ProgramExe, nullptr, "You must specify the program exe!\n",
     "Player program exe set to %s.\n"},
    {"gro", &CPlayer::Group, "Player group cleared.\n", nullptr, "Player group set to %s.\n"},
};

// The value of the Player command: the raw text after the variable word,
// which may hold blanks; the player before it may be quoted. A value that
// is one quoted word loses its quotes, as Set's values do; backslashes stay
// as typed (directories).
std::string PlayerValue(const CArgList& args) {
    const std::string value = TrimEnd(args.TextAfter(2), " \t\n");
    // Four arguments are the command, the player, the variable and one value, so "my dir" loses
    // its quotes: eight characters, of which substr(1, 6) keeps the middle. Quotes in a value of
    // several words stay. Blanks inside the quotes survive the trimming, and "" becomes an empty
    // value, which CmdPlayer treats like a missing one.
    if (args.Count() == 4 && args.Quoted(3) && value.size() >= 2) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

}  // namespace

void CmdPlayer(SCommandContext& context) {
    if (context.args.Count() < 2) {
        g_pOutput->Print("You didn't specify a player.\n");
        return;
    }
    const uint32_t number = context.tourney->ResolvePlayer(context.args.Arg(1));
    // Player numbers count as found only when nonzero. This command adds no message of its own
    // here.
    if (number == 0) return;
    // The pointer serves to prove that the player exists and to show him. Changes go through
    // SetPlayerText with the number.
    const CPlayer* player = context.tourney->FindPlayer(number);
    if (player == nullptr) {
        g_pOutput->Printf("Can't find player number %u.\n", number);
        return;
    }
    const std::string variable = context.args.Arg(2);
    if (variable.empty()) {
        g_pOutput->Print("You didn't specify a command for player, so here's it's data:\n");
        context.tourney->ShowPlayerDetails(*player);
        return;
    }
    const std::string value = PlayerValue(context.args);
    for (const SPlayerField& field : kPlayerFields) {
        if (!MatchCommand(variable, field.keyword, 3)) continue;
        // What a missing value does depends on the row: Player 2 dir clears the directory, while
        // Player 2 nam is refused and leaves the name as it was.
        if (value.empty()) {
            if (field.emptyMessage == nullptr) {
                g_pOutput->Print(field.refusal);
                return;
            }
            context.tourney->SetPlayerText(number, field.field, std::string());
            g_pOutput->Print(field.emptyMessage);
            return;
        }
        // A name of the player list stays unique among the list's players.
        if (field.field == &CPlayer::Name && !context.players->NameFree(value)) {
            g_pOutput->Printf("Name %s already taken.\n", value.c_str());
            return;
        }
        // All refusals have returned by now, so a refused value never changes the player.
        context.tourney->SetPlayerText(number, field.field, value);
        g_pOutput->Printf(field.setMessage, value.c_str());
        return;
    }
    // Reached only when no row matched the variable, since each matching row returns from inside
    // the loop.
    g_pOutput->Printf("I don't understand the command '%s'.\n", variable.c_str());
}
