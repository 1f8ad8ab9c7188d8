// Pairing a round with the colour rules relaxed.
//
// The players to pair are the vertices of a graph with an edge between
// every two who have not met, so a perfect matching of it is a pairing
// without a repeat game. Each edge weighs a fixed top less the cost of the
// pair, and every perfect matching has the same number of edges, so the
// heaviest one is the pairing of least total cost. The cost ranks pairings
// by these criteria, each counting only among pairings equal in all the
// criteria before it:
//   1. the fewest broken absolute colour rules (two players who must both
//      have the same colour meet);
//   2. the fewest broken strong colour wishes;
//   3. score groups kept together: the least sum, over the pairs, of the
//      squared distance in score groups (half points), so that a leader
//      against the bottom player costs more than several pairs one group
//      apart;
//   4. the fewest broken weak colour wishes.
// This is the order of the search itself, which widens its brackets rather
// than break a strong wish (in brackets of up to 16 players), with one
// difference: a weak wish gives way before a pairing across the score
// groups does. Each criterion's unit is one more than the most that all the
// criteria after it can add up to over a whole pairing, so no number of
// lesser faults outweighs one step of a greater one.
#include "swiss/RelaxedPairing.h"

#include <algorithm>
#include <cstdlib>

#include "io/Output.h"
#include "swiss/Bracket.h"
#include "swiss/PairingEngine.h"
#include "swiss/PerfectMatching.h"
#include "tourney/Tourney.h"

namespace {

using Weight = int64_t;

// The matching computes with four times the weights and with sums of them;
// this leaves it room to spare (CPerfectMatching).
constexpr Weight kWeightLimit = Weight{1} << 56;

// The unit of each criterion, and the top every pair's cost is taken from.
struct SUnits {
    Weight weak = 1;
    Weight score = 0;
    Weight strong = 0;
    Weight absolute = 0;
    Weight top = 0;
    int64_t distanceCap = 0;  // larger distances in score groups cost as much as this
};

// a * b + c for non-negative values; false past kWeightLimit.
bool MulAdd(Weight a, Weight b, Weight c, Weight& result) {
    if (c > kWeightLimit || (b != 0 && a > (kWeightLimit - c) / b)) return false;
    result = a * b + c;
    return true;
}

bool MakeUnitsFor(Weight pairs, int64_t cap, SUnits& units) {
    units.distanceCap = cap;
    Weight below = pairs;  // every pair breaking a weak wish
    Weight scoreMost = 0;
    if (!MulAdd(cap, cap, 0, scoreMost)) return false;
    if (!MulAdd(pairs, 1, 1, units.score) || !MulAdd(pairs, scoreMost, 0, below) ||
        !MulAdd(below, units.score, pairs, below) || !MulAdd(below, 1, 1, units.strong) ||
        !MulAdd(pairs, units.strong, below, below) || !MulAdd(below, 1, 1, units.absolute)) {
        return false;
    }
    // The dearest pair breaks an absolute rule across the widest distance;
    // the whole pairing's weight must fit as well.
    Weight dearest = 0;
    Weight total = 0;
    return MulAdd(scoreMost, units.score, units.absolute, dearest) &&
           MulAdd(dearest, 1, 1, units.top) && MulAdd(pairs, units.top, 0, total);
}

// With very many players and rounds the weights would not fit: then larger
// and larger distances are taken as equally bad. False when not even that
// helps (tens of thousands of players).
bool MakeUnits(Weight pairs, int64_t maxDistance, SUnits& units) {
    for (int64_t cap = std::max<int64_t>(maxDistance, 1); cap > 0; cap /= 2) {
        if (MakeUnitsFor(pairs, cap, units)) return true;
    }
    return false;
}

Weight PairCost(const SUnits& units, int64_t distance, EColourBreak broken) {
    const Weight d = std::min(distance, units.distanceCap);
    const Weight breakUnits[] = {0, units.weak, units.strong, units.absolute};
    return d * d * units.score + breakUnits[broken];
}

// The strength of a colour wish: the highest of the wish bits (0x10
// absolute, 0x8 strong, 0x4 weak; code 2 has none).
EColourBreak WishStrength(int32_t code) {
    if ((code & 0x10) != 0) return kBreakAbsolute;
    if ((code & 0x8) != 0) return kBreakStrong;
    if ((code & 0x4) != 0) return kBreakWeak;
    return kBreakNone;
}

const char* WishName(EColourBreak broken) {
    switch (broken) {
        case kBreakAbsolute:
            return "absolute";
        case kBreakStrong:
            return "strong";
        default:
            return "weak";
    }
}

const char* ColourName(bool white) { return white ? "White" : "Black"; }

}  // namespace

CRelaxedPairing::CRelaxedPairing(CPairingEngine& engine) : m_engine(engine) {}

CRelaxedPairing::~CRelaxedPairing() = default;

EColourBreak CRelaxedPairing::ColourBreak(int32_t a, int32_t b, uint32_t subRounds) {
    if (subRounds > 1 || ((a ^ b) & 1) != 0) return kBreakNone;
    return std::min(WishStrength(a), WishStrength(b));
}

bool CRelaxedPairing::FindPairs(const CBracket& bracket, std::vector<SRelaxedPair>& pairs) const {
    pairs.clear();
    const CTourney& tourney = m_engine.Tourney();
    std::vector<const BracketEntry*> entries;
    std::vector<int64_t> groups;  // score groups: half points
    for (const BracketEntry& entry : bracket.Entries) {
        if (entry.bAbsent) continue;
        const CPlayer* player = tourney.FindPlayer(entry.nPlayer);
        entries.push_back(&entry);
        groups.push_back(player != nullptr ? player->Points / 2 : 0);
    }
    if (entries.empty() || entries.size() % 2 != 0) return false;
    const auto [lowest, highest] = std::minmax_element(groups.begin(), groups.end());
    SUnits units;
    if (!MakeUnits(static_cast<Weight>(entries.size() / 2), *highest - *lowest, units))
        return false;

    CPerfectMatching matching(entries.size());
    for (size_t a = 0; a < entries.size(); ++a) {
        for (size_t b = a + 1; b < entries.size(); ++b) {
            if (m_engine.HaveMet(entries[a]->nPlayer, entries[b]->nPlayer)) continue;
            const EColourBreak broken =
                ColourBreak(entries[a]->nColour, entries[b]->nColour, tourney.SubRounds());
            matching.AddEdge(a, b,
                             units.top - PairCost(units, std::abs(groups[a] - groups[b]), broken));
        }
    }
    if (!matching.Run()) return false;
    for (size_t a = 0; a < entries.size(); ++a) {
        const size_t b = matching.Mate(a);
        if (b < a) continue;
        SRelaxedPair pair;
        pair.nFirst = entries[a]->nPlayer;
        pair.nSecond = entries[b]->nPlayer;
        pair.eBreak = ColourBreak(entries[a]->nColour, entries[b]->nColour, tourney.SubRounds());
        pair.bDueWhite = (entries[a]->nColour & 1) != 0;
        pairs.push_back(pair);
    }
    return true;
}

bool CRelaxedPairing::PairFailedRound() {
    g_pOutput->Print("\nEven pairing one big bracket failed!\n");
    CBracket* bracket = m_engine.pFirstBracket;
    std::vector<SRelaxedPair> pairs;
    if (bracket == nullptr || bracket->pNextBracket != nullptr || !FindPairs(*bracket, pairs) ||
        !PlacePairs(*bracket, pairs)) {
        g_pOutput->Print(
            "In order to continue you should either give more time or do some pairing "
            "manually.\n");
        return false;
    }
    const uint32_t round = m_engine.Tourney().Round();
    g_pOutput->Printf("Pairing round %u with the colour rules relaxed.\n", round);
    bracket->CreateGames();
    AnnounceBrokenRules(pairs);
    return true;
}

// The pairs go into the bracket's entries, as the search would leave them,
// so that the games are made with the usual colours. The bracket accepts any
// colours here; a pair it refuses all the same (a repeat game) leaves the
// bracket unpaired.
bool CRelaxedPairing::PlacePairs(CBracket& bracket, const std::vector<SRelaxedPair>& pairs) {
    bracket.UnpairAll();
    bracket.nColourMode = kModeIgnoreColours;
    auto present = [&bracket](uint32_t player) {
        for (size_t k = 0; k < bracket.Entries.size(); ++k) {
            if (bracket.Entries[k].nPlayer == player && !bracket.Entries[k].bAbsent) return k;
        }
        return CBracket::kNone;
    };
    for (const SRelaxedPair& pair : pairs) {
        const size_t a = present(pair.nFirst);
        const size_t b = present(pair.nSecond);
        if (a == CBracket::kNone || b == CBracket::kNone || !bracket.CanPair(a, b)) {
            bracket.UnpairAll();
            return false;
        }
    }
    return true;
}

void CRelaxedPairing::AnnounceBrokenRules(const std::vector<SRelaxedPair>& pairs) const {
    const CTourney& tourney = m_engine.Tourney();
    bool anyBroken = false;
    for (const SRelaxedPair& pair : pairs) {
        if (pair.eBreak == kBreakNone) continue;
        const auto game = std::find_if(
            tourney.Games().begin(), tourney.Games().end(), [&](const CGame& candidate) {
                return candidate.Round == tourney.Round() &&
                       ((candidate.White == pair.nFirst && candidate.Black == pair.nSecond) ||
                        (candidate.White == pair.nSecond && candidate.Black == pair.nFirst));
            });
        const CPlayer* white =
            game != tourney.Games().end() ? tourney.FindPlayer(game->White) : nullptr;
        const CPlayer* black = white != nullptr ? tourney.FindPlayer(game->Black) : nullptr;
        if (black == nullptr) continue;
        // Both were due the same colour; the one who did not get it gave way.
        const CPlayer* gaveWay = pair.bDueWhite ? black : white;
        g_pOutput->Printf("Colour rule broken in %s - %s: %s plays %s, due %s (%s wish).\n",
                          white->Name.c_str(), black->Name.c_str(), gaveWay->Name.c_str(),
                          ColourName(!pair.bDueWhite), ColourName(pair.bDueWhite),
                          WishName(pair.eBreak));
        anyBroken = true;
    }
    if (!anyBroken) g_pOutput->Print("No colour rule was broken.\n");
}
