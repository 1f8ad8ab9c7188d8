// Pairing one Swiss round: the checks, then bracket layouts from the
// finest to one single bracket until the engine finds a pairing.
#include <cstdint>

#include "io/Output.h"
#include "settings/Settings.h"
#include "swiss/PairingEngine.h"
#include "swiss/RelaxedPairing.h"
#include "tourney/Tourney.h"

namespace {

const char* const kNoBrackets =
    "Can't create brackets. Maybe there are still games to be played?\n";

// Every game of an earlier round must be READY with a known result
// (UNFINISHED counts as known: it has been played out).
bool EarlierRoundsDone(const CTourney& tourney) {
    for (const CGame& game : tourney.Games()) {
        if (game.Round < tourney.Round() && (!game.IsReady() || game.Result == kResultUnknown))
            return false;
    }
    return true;
}

enum EAttempt { kAttemptPaired, kAttemptFailed, kAttemptNoBrackets };

EAttempt TryLayout(CPairingEngine& engine, int64_t width, int direction, int strong, int weak) {
    if (!engine.CreateBrackets(width, direction)) {
        g_pOutput->Print(kNoBrackets);
        return kAttemptNoBrackets;
    }
    if (!engine.PairAll(strong, weak)) return kAttemptFailed;
    engine.CommitAll();
    return kAttemptPaired;
}

// Widens the brackets step by step, down and then up at each width, and
// ends with one bracket; when even that fails, the round is paired with the
// colour rules relaxed. True also when that too is impossible (after
// advice).
bool PairBasic(CTourney& tourney, CPairingEngine& engine, int strong, int weak) {
    for (int64_t w = 0; w < 2 * int64_t{tourney.Round()}; w += 2) {
        EAttempt attempt = TryLayout(engine, w, kDirectionDown, strong, weak);
        if (attempt != kAttemptFailed) return attempt == kAttemptPaired;
        g_pOutput->Printf(" DOWN(%lld)", static_cast<long long>(w));
        attempt = TryLayout(engine, w, kDirectionUp, strong, weak);
        if (attempt != kAttemptFailed) return attempt == kAttemptPaired;
        g_pOutput->Printf(" UP(%lld)", static_cast<long long>(w));
    }
    engine.CreateBrackets(0, kDirectionSingle);
    if (engine.PairAll(strong, weak)) {
        engine.CommitAll();
    } else {
        CRelaxedPairing(engine).PairFailedRound();
    }
    return true;
}

// The operator's layout: brackets of size half points, in the directions
// asked for, down first.
bool PairGiven(CPairingEngine& engine, bool down, bool up, int size, int strong, int weak) {
    const int64_t width = 2 * int64_t{size};
    const struct {
        bool wanted;
        const char* name;
        int direction;
    } tries[] = {{down, "Down", kDirectionDown}, {up, "Up", kDirectionUp}};
    for (const auto& attempt : tries) {
        if (!attempt.wanted) continue;
        g_pOutput->Printf("Pairing %s, Bracket size %lld...\n", attempt.name,
                          static_cast<long long>(width));
        const EAttempt result = TryLayout(engine, width, attempt.direction, strong, weak);
        if (result != kAttemptFailed) return result == kAttemptPaired;
        g_pOutput->Print("failed.\n");
    }
    return false;
}

}  // namespace

bool CPairingEngine::PairRound(int timeLimitSeconds, bool basic, bool down, bool up, int size,
                               int strongSize, int weakSize) {
    CTourney& tourney = Tourney();
    if (tourney.Type() != kTypeSwiss) {
        g_pOutput->Print("This is not a swiss tourney, so no swiss round can be paired!\n");
        g_pOutput->Print("Try CreateRRGames or CreateGauntletGames instead.\n");
        return false;
    }
    g_pOutput->Printf("Pairing swiss round %u... ", tourney.Round());
    if (strongSize < weakSize) strongSize = weakSize;
    nTimeout = timeLimitSeconds >= 1 ? timeLimitSeconds : g_pSettings->SwissPairTimeout;
    if (!EarlierRoundsDone(tourney)) {
        g_pOutput->Print(
            "There are games that are either not played or whose result is unknown on former "
            "rounds.\n");
        g_pOutput->Printf("Therefore pairing for round %u can't be done.\n", tourney.Round());
        return false;
    }
    if (basic) return PairBasic(tourney, *this, strongSize, weakSize);
    return PairGiven(*this, down, up, size, strongSize, weakSize);
}

bool CPairingEngine::PairRoundBasic() {
    return PairRound(0, true, false, false, 0, kBasicStrongSize, kBasicWeakSize);
}
