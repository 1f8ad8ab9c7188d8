/*
 * Runs a sequential test of one side's strength over a tourney's games. Evaluate picks the tested
 * side and the way of counting, passes the games through CSprtTally and, while the test is on,
 * turns the counts into an LLR. Counts are worked out afresh on every call; only the on flag, the
 * parameters and the decision are kept. DecideNow stores the first decision reached, which Show
 * and StopNote then report, and LlrHistory replays the same tally in the order the games ended.
 * Save and Load carry the kept state through the tourney file.
 */
#include "tourney/TourneySprt.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <utility>

#include "base/Format.h"
#include "base/TextUtil.h"
#include "io/Output.h"
#include "tourney/Game.h"

namespace {

// Save writes this mark and Load looks for it. With a different mark, blocks already saved would
// pass for other trailing lines and load as a test that is off.
const char* const kBlockMark = "SPRT";
const std::string kStars70(70, '*');

// A number as the file keeps it: as short as reads back the same.
std::string NumberText(double value) {
    // 15 digits keep 0.05 as "0.05"; 17 are enough to bring any double back exactly, so they are
    // the fallback when the short text reads back as another value.
    const std::string text = FormatText("%.15g", value);
    if (std::strtod(text.c_str(), nullptr) == value) return text;
    return FormatText("%.17g", value);
}

// Narrower than IsReady: a game that is over without a win or draw, such as one both sides lose,
// stays out of the test.
bool RealResult(const CGame& game) {
    return game.IsReady() && (game.Result == kResultWhiteWins || game.Result == kResultBlackWins ||
                              game.Result == kResultDraw);
}

// The tested player's half points in a game with a real result.
uint32_t HalfPointsOf(uint32_t player, const CGame& game) {
    // Half points keep the sums whole numbers: 2 for a win, 1 for a draw, 0 for a loss. A player
    // who is not White is taken to be Black, so the caller must first make sure that he played in
    // the game. For Black in a game Black won, both comparisons are false, hence equal, which
    // gives 2.
    if (game.Result == kResultDraw) return 1;
    return (game.White == player) == (game.Result == kResultWhiteWins) ? 2 : 0;
}

// Anything but kAcceptH1 reads as H0, so callers must rule out kNone first.
const char* DecisionText(ESprtDecision decision) {
    return decision == ESprtDecision::kAcceptH1 ? "H1 accepted" : "H0 accepted";
}

}  // namespace

// On an empty text strtod stops at once, which is also the end of the text, so emptiness needs its
// own check. Trailing characters leave end short of the text's end, and a number too large becomes
// infinite; both are refused. value is written even when the result is false.
bool CTourneySprt::ReadNumber(const std::string& text, double& value) {
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return !text.empty() && end == text.c_str() + text.size() && std::isfinite(value);
}

uint32_t SSprtStatus::PairCount() const {
    uint32_t count = 0;
    for (uint32_t value : pairs) count += value;
    return count;
}

void CTourneySprt::Start(const SSprtParameters& parameters) {
    m_on = true;
    m_parameters = parameters;
    m_decision = ESprtDecision::kNone;
}

// The parameters stay as they were; m_on alone tells whether they are in use.
void CTourneySprt::Stop() {
    m_on = false;
    m_decision = ESprtDecision::kNone;
}

namespace {

// Player number of the tourney, or null.
const CPlayer* PlayerOf(const SSprtSubject& tourney, uint32_t number) {
    for (const CPlayer& player : *tourney.players) {
        if (player.Number == number) return &player;
    }
    return nullptr;
}

// The games the test counts, taken one at a time: the tested side's single
// games, or the pairs with the colours reversed. Pairs by key: a gauntlet's
// opponent and pair of rounds, a match's round and pair of sub-rounds. Each
// collects its games' colours and the tested side's half points; a pair
// counts while it holds two games of reversed colours.
class CSprtTally {
public:
    // Keeps a reference to status and counts straight into it, so status must outlive the tally.
    // tested and pentanomial must be set before the first Add, and the counts must start at zero.
    CSprtTally(SSprtStatus& status, bool gauntlet, uint32_t against)
        : m_status(status), m_gauntlet(gauntlet), m_against(against) {}

    // True when the game counts (the counts may stay as they were while
    // its pair is not complete).
    bool Add(const CGame& game) {
        const uint32_t tested = m_status.tested;
        if (game.White != tested && game.Black != tested) return false;
        if (m_against != 0 && game.Opponent(tested) != m_against) return false;
        if (!RealResult(game)) return false;
        const uint32_t halfPoints = HalfPointsOf(tested, game);
        if (!m_status.pentanomial) {
            m_status.games.wins += halfPoints == 2;
            m_status.games.draws += halfPoints == 1;
            m_status.games.losses += halfPoints == 0;
            return true;
        }
        // Adding one before halving puts 1 and 2 under key 1, 3 and 4 under key 2, and so on.
        const auto key = m_gauntlet ? std::make_pair(game.Opponent(tested), (game.Round + 1) / 2)
                                    : std::make_pair(game.Round, (game.SubRound + 1) / 2);
        SPair& pair = m_pairs[key];
        // A pair already counted is taken out under its old points before the game changes it. A
        // third game under the same key therefore removes the pair for good, as Counts wants
        // exactly two games; this also keeps halfPoints within 0 to 4 whenever it serves as an
        // index.
        if (pair.Counts()) --m_status.pairs[pair.halfPoints];
        if (++pair.games == 1) {
            pair.firstWhite = game.White;
        } else {
            // Two games with the same White are no reversed pair and stay uncounted.
            pair.reversed = game.White != pair.firstWhite;
        }
        pair.halfPoints += halfPoints;
        // Example: the tested side wins as White (2) and draws as Black (1), so the second game
        // raises pairs[3] by one.
        if (pair.Counts()) ++m_status.pairs[pair.halfPoints];
        return true;
    }

private:
    struct SPair {
        int games = 0;
        uint32_t halfPoints = 0;
        uint32_t firstWhite = 0;
        bool reversed = false;
        bool Counts() const { return games == 2 && reversed; }
    };

    SSprtStatus& m_status;
    bool m_gauntlet;
    uint32_t m_against;
    std::map<std::pair<uint32_t, uint32_t>, SPair> m_pairs;
};

}  // namespace

// tourney.players and tourney.games must be set, as they are used without a check. Callers must
// look at refusal first: when it is set, the counts and the LLR mean nothing.
SSprtStatus CTourneySprt::Evaluate(const SSprtSubject& tourney, uint32_t against) const {
    SSprtStatus status;
    const bool gauntlet = tourney.type == kTypeGauntlet;
    if (gauntlet) {
        status.tested = tourney.gauntletPlayer;
        status.pentanomial = tourney.rounds % 2 == 0;
        if (PlayerOf(tourney, status.tested) == nullptr) {
            status.refusal = "The gauntlet player does not exist.";
            return status;
        }
    } else if (tourney.players->size() == 2) {
        status.tested = 1;
        status.opponent = 2;
        status.pentanomial = tourney.subRounds % 2 == 0;
    } else {
        status.refusal = "SPRT needs a match of two players or a gauntlet.";
        return status;
    }
    CSprtTally tally(status, gauntlet, against);
    for (const CGame& game : *tourney.games) tally.Add(game);
    // When the test is off the counts are still filled in and llr stays 0, so pair figures can be
    // shown without a running test.
    if (m_on) {
        const CSprt sprt(m_parameters);
        status.llr = status.pentanomial ? sprt.Llr(status.pairs) : sprt.Llr(status.games);
    }
    return status;
}

std::vector<double> CTourneySprt::LlrHistory(const SSprtSubject& tourney) const {
    std::vector<double> history;
    // Used here for the refusal, the tested side and the way of counting; its counts are dropped
    // below.
    SSprtStatus status = Evaluate(tourney);
    if (!m_on || status.refusal != nullptr) return history;
    std::vector<const CGame*> games;
    for (const CGame& game : *tourney.games) {
        if (game.IsReady()) games.push_back(&game);
    }
    std::sort(games.begin(), games.end(), [](const CGame* a, const CGame* b) {
        // The game number settles equal orders, since std::sort gives no fixed order to equal
        // elements.
        return a->End.order != b->End.order ? a->End.order < b->End.order : a->Number < b->Number;
    });
    // The replay has to begin at zero, or each game would be counted on top of the final totals.
    status.games = SResultCounts();
    status.pairs = CPairCounts{};
    CSprtTally tally(status, tourney.type == kTypeGauntlet, 0);
    const CSprt sprt(m_parameters);
    double llr = 0;
    for (const CGame* game : games) {
        if (!tally.Add(*game)) continue;
        llr = status.pentanomial ? sprt.Llr(status.pairs) : sprt.Llr(status.games);
        // One entry for each counted game, so in pair counting the first game of a pair repeats
        // the LLR before it.
        history.push_back(llr);
    }
    return history;
}

bool CTourneySprt::DecideNow(const SSprtSubject& tourney, std::string& announcement) {
    // A decision already made blocks this call, which is what limits the announcement to one.
    // Start, Stop and ForgetDecision open the way again.
    if (!m_on || m_decision != ESprtDecision::kNone) return false;
    const SSprtStatus status = Evaluate(tourney);
    if (status.refusal != nullptr) return false;
    const CSprt sprt(m_parameters);
    // Short of a bound this stores kNone again, leaving the test undecided for the next call.
    m_decision = sprt.Decide(status.llr);
    if (m_decision == ESprtDecision::kNone) return false;
    const bool upper = m_decision == ESprtDecision::kAcceptH1;
    // Printed in one call, so that no other output lands inside the box.
    announcement = "\n" + kStars70 + "\n" +
                   FormatText("%s: LLR %.2f reached the %s bound %.2f.\n", DecisionText(m_decision),
                              status.llr, upper ? "upper" : "lower",
                              upper ? sprt.UpperBound() : sprt.LowerBound()) +
                   Heading(tourney, status) + "\nNo further game is started.\n" + kStars70 + "\n> ";
    return true;
}

std::string CTourneySprt::Heading(const SSprtSubject& tourney, const SSprtStatus& status) const {
    const CPlayer* tested = PlayerOf(tourney, status.tested);
    const CPlayer* opponent = PlayerOf(tourney, status.opponent);
    // In a gauntlet status.opponent is 0, and players are numbered from 1, so the lookup finds
    // nobody and the general wording is used.
    const std::string against =
        opponent != nullptr ? opponent->Name : std::string("the gauntlet's opponents");
    return FormatText("SPRT of %s against %s: elo0 %g, elo1 %g, alpha %g, beta %g\n",
                      tested != nullptr ? tested->Name.c_str() : "?", against.c_str(),
                      m_parameters.elo0, m_parameters.elo1, m_parameters.alpha, m_parameters.beta) +
           Counts(status);
}

std::string CTourneySprt::Counts(const SSprtStatus& status) {
    if (!status.pentanomial) {
        return "Trinomial, " + FormatCount(status.games.Games(), "game", "games") +
               FormatText(": +%u =%u -%u", status.games.wins, status.games.draws,
                          status.games.losses);
    }
    // The index is the tested side's half points in the pair, so p[3] holds the pairs worth 3/2
    // points.
    const CPairCounts& p = status.pairs;
    return "Pentanomial, " + FormatCount(status.PairCount(), "game pair", "game pairs") +
           FormatText(" by points: 0: %u, 1/2: %u, 1: %u, 3/2: %u, 2: %u", p[0], p[1], p[2], p[3],
                      p[4]);
}

std::string CTourneySprt::StopNote() const {
    if (m_decision == ESprtDecision::kNone) return std::string();
    return std::string("The SPRT has decided (") + DecisionText(m_decision) +
           "): no game starts.\n"
           "Set sprt off, or Set sprt with new values, to go on.\n";
}

void CTourneySprt::Show(const SSprtSubject& tourney, const std::string& note) const {
    if (!m_on) {
        g_pOutput->Print("SPRT is off. Set sprt <elo0> <elo1> [<alpha> <beta>] starts it.\n");
        return;
    }
    const SSprtStatus status = Evaluate(tourney);
    if (status.refusal != nullptr) {
        g_pOutput->Printf("%s\n", status.refusal);
        return;
    }
    const CSprt sprt(m_parameters);
    std::string text = Heading(tourney, status) + "\n";
    text += FormatText("LLR %.2f, bounds %.2f and %.2f: ", status.llr, sprt.LowerBound(),
                       sprt.UpperBound());
    // The stored decision goes before the current LLR: games still being played when it was made
    // count afterwards and may move the LLR back between the bounds.
    if (m_decision != ESprtDecision::kNone) {
        text += std::string(DecisionText(m_decision)) + ".\n";
    } else if (sprt.Decide(status.llr) != ESprtDecision::kNone) {
        text += "a bound is reached; the runner decides at its next look.\n";
    } else {
        text += "no decision yet.\n";
    }
    text += note;
    g_pOutput->Print(text);
}

void CTourneySprt::Save(CPersistent& file) const {
    if (!m_on) return;
    // Load reads these lines in the same order, so a change here needs the same change there.
    file.WriteLine(kBlockMark);
    for (double value :
         {m_parameters.elo0, m_parameters.elo1, m_parameters.alpha, m_parameters.beta}) {
        file.WriteString(NumberText(value));
    }
    file.WriteInt(static_cast<int64_t>(m_decision));
}

bool CTourneySprt::Load(CPersistent& file) {
    *this = CTourneySprt();
    // Every way out before Start leaves the test off, because the object was reset first. A file
    // without the block is no error.
    if (file.LinesLeft() == 0) return true;
    std::string mark;
    file.ReadString(mark);
    if (mark != kBlockMark) return true;
    SSprtParameters parameters;
    for (double* value :
         {&parameters.elo0, &parameters.elo1, &parameters.alpha, &parameters.beta}) {
        std::string text;
        file.ReadString(text);
        if (!ReadNumber(text, *value)) return false;
    }
    // -1 lies outside the accepted 0 to 2, so the starting value cannot pass for a decision.
    int32_t decision = -1;
    file.ReadInt(decision);
    if (!file.ReadOk() || !parameters.Valid() || decision < 0 || decision > 2) return false;
    // Start clears the decision, so the saved one must be set after it. Start does not check the
    // parameters itself; Valid above does that.
    Start(parameters);
    m_decision = static_cast<ESprtDecision>(decision);
    return true;
}
