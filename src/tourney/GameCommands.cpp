// The commands on the game list: ShowGames, RemoveGame, Game and
// ForfeitPlayer.
#include "tourney/GameCommands.h"

#include "base/ArgList.h"
#include "base/Format.h"
#include "base/MatchCommand.h"
#include "base/TextUtil.h"
#include "base/TourneySaver.h"
#include "io/Output.h"
#include "settings/Settings.h"
#include "tourney/GameFilter.h"
#include "tourney/Tourney.h"

// Only an unknown player stops the listing. Unreadable words are not asked about here, so
// "ShowGames foo" sets no condition and lists every game.
void CmdShowGames(SCommandContext& context) {
    CGameFilter filter;
    if (!filter.Parse(context.args, *context.tourney)) {
        g_pOutput->Printf("Player '%s' is not in this tourney; no games shown.\n",
                          filter.UnknownPlayer().c_str());
        return;
    }
    for (const CGame& game : context.tourney->Games()) {
        if (filter.Matches(game)) context.tourney->ShowGameLine(game);
    }
}

void CmdRemoveGame(SCommandContext& context) {
    CTourney& tourney = *context.tourney;
    // Called before anything is removed, and therefore also when the command goes on to refuse its
    // arguments.
    context.saver->AutoSave();
    // The command word itself counts as an argument, so below 2 means nothing was given. This must
    // be caught here, because a filter without arguments matches every game.
    if (context.args.Count() < 2) {
        g_pOutput->Print("No games removed, because you didn't specify one!\n");
        return;
    }
    CGameFilter filter;
    if (!filter.Parse(context.args, tourney)) {
        g_pOutput->Printf("Player '%s' is not in this tourney; no games removed.\n",
                          filter.UnknownPlayer().c_str());
        return;
    }
    // Without a condition every game goes, so a word that was meant as one
    // but is understood as nothing must not remove them all.
    if (filter.HasUnreadable()) {
        g_pOutput->Printf("I don't understand '%s'; no games removed.\n",
                          filter.Unreadable().c_str());
        return;
    }
    // A game number decides alone: "RemoveGame 12 -ro 3" removes game 12 whatever its round.
    // Number 0 counts as not given, and the filter's other conditions then choose the games.
    if (filter.GameNumber() != 0) {
        tourney.RemoveGame(filter.GameNumber());
    } else {
        tourney.RemoveGamesWhere([&filter](const CGame& game) { return filter.Matches(game); });
    }
    // Runs after the removal, so the round is worked out from the games that are left; 0 prints no
    // line.
    if (uint32_t round = tourney.FindCurrentRound()) g_pOutput->Printf("Round set to %u.\n", round);
}

namespace {

const char* const kResultChoices =
    "1-0     = white win\n"
    "1/2-1/2 = draw\n"
    "0-1     = black win\n";

// These digits are what the user types; SetGameStatus translates them, so they need not equal the
// values of the status constants.
const char* const kStatusChoices =
    "0 = NOTHING DONE\n"
    "1 = SPOOLED\n"
    "2 = READY\n";

// The result a Game command parameter names, or 0.
int32_t ReadGameResult(const std::string& word) {
    // An empty word yields a zero character, which fits none of the letters below, so word[0] is
    // never read from an empty string.
    const char first = LowerAscii(word.empty() ? '\0' : word[0]);
    // The character after the 1 separates a win from a draw: "1-0" is a white win and "1/2-1/2" a
    // draw, while a bare "1" is not understood. A first letter is enough for the words, as in "w"
    // or "draw".
    if (StartsWithNoCase(word, "1-") || first == 'w') return kResultWhiteWins;
    if (StartsWithNoCase(word, "1/") || first == 'd') return kResultDraw;
    if (StartsWithNoCase(word, "0-") || first == 'b') return kResultBlackWins;
    // Since 0 reports a word that was not understood, this works only while kResultUnknown is some
    // other value.
    if (StartsWithNoCase(word, "un")) return kResultUnknown;
    return 0;
}

// Each text is a format for the game number and the two names, in that order; a new one must keep
// the same placeholders, because SetGameResult passes them blindly.
const char* ResultMessage(int32_t result) {
    switch (result) {
        case kResultWhiteWins:
            return "Result of game %u. %s - %s set 1 - 0.\n";
        case kResultDraw:
            return "Result of game %u. %s - %s set 1/2 - 1/2.\n";
        case kResultBlackWins:
            return "Result of game %u. %s - %s set 0 - 1.\n";
        default:
            return "Result of game %u. %s - %s set *.\n";
    }
}

void SetGameResult(CTourney& tourney, const CGame& game, const std::string& parameter) {
    if (parameter.empty()) {
        g_pOutput->Print(std::string("You didn't specify result.\nPossible choices:\n") +
                         kResultChoices);
        return;
    }
    const int32_t result = ReadGameResult(parameter);
    if (result == 0) {
        g_pOutput->Printf("I don't understand the result '%s'.\nPossible choices:\n",
                          parameter.c_str());
        g_pOutput->Print(kResultChoices);
        return;
    }
    // When the tourney refuses the change, no confirmation is printed. The names are read from
    // game after the call, so the reference must still be good then.
    if (!tourney.SetGameResult(game.Number, result)) return;
    g_pOutput->Printf(ResultMessage(result), game.Number, game.WhiteName.c_str(),
                      game.BlackName.c_str());
}

// Standings are left alone: a status change asks for a result as well.
void SetGameStatus(CTourney& tourney, const CGame& game, const std::string& parameter) {
    if (parameter.empty()) {
        g_pOutput->Print(std::string("You didn't specify status.\nPossible choices:\n") +
                         kStatusChoices);
        return;
    }
    // The empty parameter has been dealt with, so there is a first character, and it alone
    // decides: "r", "ready" and "2" all mean READY.
    const char first = LowerAscii(parameter[0]);
    int32_t status = 0;
    if (first == '0' || first == 'n') {
        status = kStatusNothingDone;
    } else if (first == '1' || first == 's') {
        status = kStatusSpooled;
    } else if (first == '2' || first == 'r') {
        status = kStatusReady;
    } else {
        g_pOutput->Printf("I don't understand the status '%s'.\nPossible choices:\n",
                          parameter.c_str());
        g_pOutput->Print(kStatusChoices);
        return;
    }
    // Unlike a result, a status change is not confirmed by any message from here.
    tourney.SetGameStatus(game.Number, status);
}

}  // namespace

// The words are the game number, then the sub-command, then its value. The game is looked up
// before the sub-command is read, so a wrong number is reported first.
void CmdGame(SCommandContext& context) {
    const CArgList& args = context.args;
    if (args.Count() < 2) {
        g_pOutput->Print("You didn't specify a game.\n");
        return;
    }
    // 0 stands for "no number", so a typed 0 gets the same message as a word.
    const int32_t number = ReadDecimal(args.Arg(1));
    if (number == 0) {
        g_pOutput->Printf("Game number expected, '%s' found.\n", args.Arg(1).c_str());
        return;
    }
    // A negative number wraps to a huge one in the cast, -1 to 4294967295, and ends in the "does
    // not exist" message, which prints the number as it was typed.
    const CGame* game = context.tourney->FindGame(static_cast<uint32_t>(number));
    if (game == nullptr) {
        g_pOutput->Printf("Game number %d does not exist.\n", number);
        return;
    }
    // A missing word has to arrive as an empty string: that is what selects the details here, and
    // the list of choices in SetGameResult and SetGameStatus.
    const std::string command = args.Arg(2);
    if (command.empty()) {
        g_pOutput->Print("You didn't specify a command for game, so here's it's data:\n");
        context.tourney->ShowGameDetails(*game);
    } else if (MatchCommand(command, "res", 3)) {
        SetGameResult(*context.tourney, *game, args.Arg(3));
    } else if (MatchCommand(command, "sta", 3)) {
        SetGameStatus(*context.tourney, *game, args.Arg(3));
    }
}

void CmdForfeitPlayer(SCommandContext& context) {
    CTourney& tourney = *context.tourney;
    if (context.args.Count() < 2) {
        g_pOutput->Print("Forfeiting player failed, because you didn't specify one!\n");
        return;
    }
    const uint32_t number = tourney.ResolvePlayer(context.args.Arg(1));
    if (number == 0) return;
    // Fetched before the games are adjudicated and used for the name afterwards, so ForfeitPlayer
    // must not remove or move the player.
    const CPlayer* player = tourney.FindPlayer(number);
    if (player == nullptr) {
        g_pOutput->Printf("Can't find a player by number %u!\n", number);
        return;
    }
    // On false the command ends without claiming that the games were adjudicated.
    if (!tourney.ForfeitPlayer(number)) return;
    g_pOutput->Printf("All games of player %s adjudicated as win for the opponent.\n",
                      player->Name.c_str());
}
