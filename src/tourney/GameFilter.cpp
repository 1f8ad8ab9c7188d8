/*
 * Turns the arguments of a game list command into conditions and tests games against them. Parse
 * first notes the first word that means nothing, then fills one member per condition, where 0
 * stands for "not given"; Matches requires all the given ones to hold. Parse does not reset the
 * members, so each command needs a fresh filter, parsed before Matches is asked.
 */
#include "tourney/GameFilter.h"

#include "base/ArgList.h"
#include "base/MatchCommand.h"
#include "base/TextUtil.h"
#include "tourney/Tourney.h"

namespace {

// The options with the number of letters that recognise them.
const struct {
    // The letter count includes the dash. Parse and ReadPlayer pass the same names and counts to
    // Find again, so a change here must be made there too.
    const char* name;
    int letters;
} kOptions[] = {{"-all", 4}, {"-pla", 4}, {"-whi", 4}, {"-bla", 4},
                {"-ro", 3},  {"-sub", 4}, {"-sta", 4}, {"-res", 4}};

// Returns the table's own short name, not the word as typed, so callers can compare with "-ro" or
// "-all" even when the user wrote a longer form.
const char* OptionOf(const std::string& word) {
    for (const auto& option : kOptions) {
        if (MatchCommand(word, option.name, option.letters)) return option.name;
    }
    return nullptr;
}

// The value after the option (found by its first n letters); false when
// the option is not given.
bool OptionValue(const CArgList& args, const char* option, int n, std::string& value) {
    // Position 0 is the command word, so a real option stands at 1 or later. An option given as
    // the last word still counts as given; FindUnreadable is what notices its missing value.
    const int position = args.Find(option, -1, n);
    if (position <= 0) return false;
    value = args.Arg(position + 1);
    return true;
}

// 0 means not understood, which in Matches is the same as no condition. The word is therefore
// reported only through FindUnreadable.
int32_t ReadStatus(const std::string& word) {
    if (StartsWithNoCase(word, "not")) return kStatusNothingDone;
    if (StartsWithNoCase(word, "spo")) return kStatusSpooled;
    if (StartsWithNoCase(word, "rea")) return kStatusReady;
    return 0;
}

// Black needs "bl" because "both" begins with the same letter; a lone "b" is not understood here,
// though the Game command accepts it.
int32_t ReadResult(const std::string& word) {
    if (StartsWithNoCase(word, "1-") || StartsWithNoCase(word, "w")) return kResultWhiteWins;
    if (StartsWithNoCase(word, "1/") || StartsWithNoCase(word, "d")) return kResultDraw;
    if (StartsWithNoCase(word, "0") || StartsWithNoCase(word, "bl")) return kResultBlackWins;
    if (StartsWithNoCase(word, "un")) return kResultUnknown;
    if (StartsWithNoCase(word, "both")) return kResultBothLose;
    return 0;
}

}  // namespace

bool CGameFilter::ReadPlayer(const CArgList& args, const char* option, CTourney& tourney,
                             uint32_t& player) {
    std::string value;
    if (!OptionValue(args, option, 4, value)) return true;
    const int32_t number = ReadDecimal(value);
    // A number is taken without looking the player up. If nobody has it, Parse still succeeds and
    // the condition simply fits no game.
    if (number != 0) {
        player = static_cast<uint32_t>(number);
        return true;
    }
    // An empty value is not looked up, since an empty prefix would fit any name; it is reported as
    // an unknown player instead.
    const CPlayer* found = value.empty() ? nullptr : tourney.FindPlayerByPrefix(value);
    if (found == nullptr) {
        m_unknownPlayer = value;
        return false;
    }
    player = found->Number;
    return true;
}

void CGameFilter::NoteUnreadable(const std::string& word) {
    // Only the first word is kept. The flag is separate from the text because the word can itself
    // be empty, as when an option has no value.
    if (m_hasUnreadable) return;
    m_hasUnreadable = true;
    m_unreadable = word;
}

void CGameFilter::FindUnreadable(const CArgList& args) {
    int32_t number = 0;
    const std::string first = args.Arg(1);
    // The first word may be a game number, so it has a test of its own. A later word without a
    // dash is passed over by the loop.
    if (args.Count() > 1 && OptionOf(first) == nullptr &&
        (!TryReadDecimal(first, number) || number < 0)) {
        NoteUnreadable(first);
    }
    for (int i = 1; i < args.Count(); ++i) {
        const std::string word = args.Arg(i);
        if (word.empty() || word[0] != '-' || (i == 1 && TryReadDecimal(word, number))) continue;
        const char* option = OptionOf(word);
        if (option == nullptr) {
            NoteUnreadable(word);
            continue;
        }
        if (std::string(option) == "-all") continue;
        // The step forward takes the value out of the loop, so a value beginning with "-" is not
        // mistaken for an option.
        const std::string value = args.Arg(++i);
        const std::string name = option;
        // False when the option was the last word. For the player options this is the whole test,
        // because ReadPlayer checks the names; "-ro x" notes "x", and a closing "-ro" notes the
        // missing value.
        bool readable = i < args.Count();
        if (name == "-ro" || name == "-sub") {
            readable = readable && TryReadDecimal(value, number) && number > 0;
        } else if (name == "-sta") {
            readable = readable && ReadStatus(value) != 0;
        } else if (name == "-res") {
            readable = readable && ReadResult(value) != 0;
        }
        if (!readable) NoteUnreadable(value);
    }
}

bool CGameFilter::Parse(const CArgList& args, CTourney& tourney) {
    FindUnreadable(args);
    m_hasArguments = args.Count() > 1;
    m_number = static_cast<uint32_t>(ReadDecimal(args.Arg(1)));
    m_all = args.Find("-all", -1, 4) > 0;
    std::string value;
    if (OptionValue(args, "-ro", 3, value)) m_round = static_cast<uint32_t>(ReadDecimal(value));
    if (OptionValue(args, "-sub", 4, value)) m_subRound = static_cast<uint32_t>(ReadDecimal(value));
    if (OptionValue(args, "-sta", 4, value)) m_status = ReadStatus(value);
    if (OptionValue(args, "-res", 4, value)) m_result = ReadResult(value);
    // Stops at the first player that is not found, so UnknownPlayer names that one and the later
    // conditions stay unset. After false, Matches would therefore let too many games through.
    return ReadPlayer(args, "-pla", tourney, m_player) &&
           ReadPlayer(args, "-whi", tourney, m_white) && ReadPlayer(args, "-bla", tourney, m_black);
}

bool CGameFilter::Matches(const CGame& game) const {
    // -all outweighs every other condition: "-ro 3 -all" matches the games of all rounds.
    if (!m_hasArguments || m_all) return true;
    // A condition that was not given (0) always holds; with none given,
    // every game matches.
    return (m_number == 0 || game.Number == m_number) &&
           (m_player == 0 || game.White == m_player || game.Black == m_player) &&
           (m_white == 0 || game.White == m_white) && (m_black == 0 || game.Black == m_black) &&
           (m_round == 0 || game.Round == m_round) &&
           (m_subRound == 0 || game.SubRound == m_subRound) &&
           (m_status == 0 || game.Status == m_status) && (m_result == 0 || game.Result == m_result);
}
