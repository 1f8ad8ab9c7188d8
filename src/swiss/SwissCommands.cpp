// The Swiss round commands: Pair, CreateBrackets and ShowBrackets.
#include "swiss/SwissCommands.h"

#include <string>

#include "base/ArgList.h"
#include "base/TextUtil.h"
#include "io/Output.h"
#include "settings/Settings.h"
#include "swiss/PairingEngine.h"
#include "tourney/Tourney.h"

namespace {

// The options of Pair. Each is found by its first three characters
// anywhere in the line; its value is the next argument, and a value of 0
// (or text) leaves the default.
struct SPairOptions {
    int size = 0;
    int timeLimit = 0;
    bool down = false;
    bool up = false;
    int weak = 0;
    int strong = 0;
    bool given = false;  // some option asks for the operator's own method
};

SPairOptions ReadPairOptions(const CArgList& args) {
    SPairOptions options;
    options.weak = g_pSettings->SwissMaxWeakSize;
    options.strong = g_pSettings->SwissMaxStrongSize;
    auto readValue = [&args, &options](const char* option, int& value) {
        const int position = args.Find(option, -1, 3);
        if (position == 0) return;
        const int32_t read = ReadDecimal(args.Arg(position + 1));
        if (read != 0) {
            value = read;
            options.given = true;
        }
    };
    readValue("-si", options.size);
    readValue("-ti", options.timeLimit);
    readValue("-we", options.weak);
    readValue("-st", options.strong);
    options.down = args.Find("-do", -1, 3) != 0;
    options.up = args.Find("-up", -1, 3) != 0;
    options.given = options.given || options.down || options.up;
    return options;
}

// A player named on the command line: a number from 1 up, or else the
// beginning of a name. Null, after a message, when it names nobody.
const CPlayer* ResolvePairPlayer(CTourney& tourney, const std::string& text) {
    const int32_t number = ReadDecimal(text);
    const CPlayer* player = nullptr;
    if (number >= 1) {
        player = tourney.FindPlayer(static_cast<uint32_t>(number));
    } else if (!text.empty()) {
        player = tourney.FindPlayerByPrefix(text);
    }
    if (player == nullptr) g_pOutput->Printf("Can't find player %s.\n", text.c_str());
    return player;
}

// Pairs two players by hand; the first plays White in the first game.
void PairManually(CTourney& tourney, const std::string& first, const std::string& second) {
    const CPlayer* a = ResolvePairPlayer(tourney, first);
    if (a == nullptr) return;
    const CPlayer* b = ResolvePairPlayer(tourney, second);
    if (b == nullptr) return;
    const uint32_t round = tourney.Round();
    const bool aPaired = tourney.GameInRound(*a, round, false);
    const bool bPaired = tourney.GameInRound(*b, round, false);
    if (aPaired && bPaired) {
        g_pOutput->Printf("Both players already have pairs for round %u!\n", round);
    } else if (aPaired || bPaired) {
        g_pOutput->Printf("Player %s already has a pair for round %u!\n",
                          (aPaired ? a : b)->Name.c_str(), round);
    } else if (tourney.HaveMet(*a, b->Number)) {
        g_pOutput->Printf("Players %s and %s have already met each other in this tourney!\n",
                          a->Name.c_str(), b->Name.c_str());
    } else {
        tourney.AddPairing(a->Number, b->Number, round);
    }
}

}  // namespace

void CmdPair(SCommandContext& context) {
    CTourney& tourney = *context.tourney;
    const CArgList& args = context.args;
    if (tourney.Type() != kTypeSwiss) {
        g_pOutput->Print(
            "This command has only effect on swiss tourneys. Try CreateRRGames or "
            "CreateGauntletGames instead.\n");
        return;
    }
    if (tourney.Players().size() % 2 != 0) {
        g_pOutput->Print("In swiss tourneys total number of players must be even.\n");
        return;
    }
    if (args.Count() == 2) {
        const int32_t bracket = ReadDecimal(args.Arg(1));
        if (bracket != 0) {
            context.pairing->PairBracket(bracket);
            return;
        }
    }
    SPairOptions options = ReadPairOptions(args);
    // Two arguments are always two players, even when they look like options.
    if (args.Count() == 3) {
        PairManually(tourney, args.Arg(1), args.Arg(2));
        return;
    }
    if (!options.given) {
        context.pairing->PairRoundBasic();
        return;
    }
    if (!options.down && !options.up) {
        options.down = true;
        options.up = true;
    }
    context.pairing->PairRound(options.timeLimit, false, options.down, options.up, options.size,
                               options.strong, options.weak);
}

void CmdCreateBrackets(SCommandContext& context) {
    CPairingEngine& engine = *context.pairing;
    engine.CreateBrackets(0, kDirectionDown);
    engine.ShowBrackets();
}

void CmdShowBrackets(SCommandContext& context) {
    if (context.tourney->Type() == kTypeSwiss) context.pairing->ShowBrackets();
}
