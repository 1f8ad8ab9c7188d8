// The commands that give games to the runner or take them back without
// asking it: Spool and Replay.
#include "tourney/GameRunCommands.h"

#include "base/ArgList.h"
#include "base/TextUtil.h"
#include "io/Output.h"
#include "platform/Platform.h"
#include "settings/Settings.h"
#include "tourney/Tourney.h"

namespace {

// The number in the word after the option at position, or 0.
int32_t NumberAfter(const CArgList& args, int position) {
    return ReadDecimal(args.Arg(position + 1));
}

// Spool with options: the first option present, in the order -n, -a, -r,
// -g, -p, decides (only two characters are compared, so -next or -round
// work too); without one the first word is a game number.
void SpoolByOptions(CTourney& tourney, const CArgList& args) {
    const bool threeWords = args.Count() >= 3;
    if (args.Find("-n", -1, 2) != 0) {
        tourney.SpoolGame(0);
    } else if (args.Find("-a", -1, 2) != 0) {
        tourney.SpoolAll();
    } else if (int roundAt = args.Find("-r", -1, 2)) {
        if (!threeWords) {
            tourney.SpoolNextRound();
        } else if (int32_t round = NumberAfter(args, roundAt)) {
            tourney.SpoolRound(static_cast<uint32_t>(round));
        }
    } else if (int gameAt = args.Find("-g", -1, 2)) {
        if (!threeWords) {
            tourney.SpoolGame(0);
        } else if (int32_t number = NumberAfter(args, gameAt)) {
            tourney.SpoolGame(static_cast<uint32_t>(number));
        }
    } else if (int playerAt = threeWords ? args.Find("-p", -1, 2) : 0) {
        const std::string word = args.Arg(playerAt + 1);
        if (uint32_t player = tourney.ResolvePlayer(word)) {
            tourney.SpoolPlayer(player);
        } else {
            g_pOutput->Printf("Can't find player '%s'.\n", word.c_str());
        }
    } else if (int32_t number = ReadDecimal(args.Arg(1)); number > 0) {
        tourney.SpoolGame(static_cast<uint32_t>(number));
    } else {
        g_pOutput->Printf("I just don't know what you mean by '%s'.\n", args.Arg(1).c_str());
    }
}

}  // namespace

void CmdSpool(SCommandContext& context) {
    const std::string& winboard = g_pSettings->WinboardPath;
    if (!platform::CanOpenForReading(winboard)) {
        g_pOutput->Print("Your Winboard path is incorrect; I can't open file\n");
        g_pOutput->Printf("'%s'. There's no use spooling games with incorrect winboard path.\n",
                          winboard.c_str());
        return;
    }
    if (context.args.Count() < 2) {
        g_pOutput->Print("Spooling the next game.\n");
        context.tourney->SpoolGame(0);
        return;
    }
    SpoolByOptions(*context.tourney, context.args);
}

void CmdReplay(SCommandContext& context) { context.tourney->Replay(); }
