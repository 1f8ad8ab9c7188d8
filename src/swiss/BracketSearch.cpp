// The pairing search over a chain of brackets.
//
// The search is an exhaustive backtracking search in a fixed order of
// trial, so that the same standings always give the same pairs (as long as
// the time limit is not reached). Its pieces, from the inside out:
//
//  - PairWithin pairs one bracket: first the floaters received from the
//    bracket before, each with the first player who fits; then the top
//    unpaired player against the first of the lower half ("top against
//    middle"), the other candidates following in cyclic order.
//  - PairInBracket chooses the colour strictness from the bracket's size,
//    runs PairWithin and, from round 2 on, exchanges partners between
//    same-colour pairs (SwapColours) as long as that helps.
//  - SelectFloaters moves k players on to the next bracket and steps
//    through the choices of k in lexicographic order of entry index.
//  - TryBracket pairs this bracket without floaters, then the chain after
//    it; TryWithFloaters does the same for every choice of 1, 3, 5, ... (odd
//    bracket) or 2, 4, ... (even) floaters up to a maximum.
//  - PairChain runs the stages for one bracket:
//      1. no floaters (even) or one floater (odd), the rest of the chain
//         searched at level 3 (its own stage 1 only);
//      2. up to the maximum of floaters the caller allows, at level 1;
//      3. up to as many floaters as the bracket has entries, at level 5;
//      4. the rest of the chain merged into this bracket and paired as one.
//    A bracket searched at level 3 stops after stage 1, at level 1 after
//    stage 2; level 5 goes through all four.
//
// Every operation leaves its bracket as it found it when it fails, and the
// time limit (code 8) unwinds the search the same way.
//
// Shortcuts. None of them changes which pairs are found; they only spare
// work whose outcome is certain, so that more of the search fits into the
// time limit:
//  - A failed PairChain leaves its bracket and the chain after it as they
//    were, and its result depends only on them, on the players floated
//    into the bracket (in order) and on the level and maximum of floaters.
//    The engine remembers such failures for the rest of the attempt, with
//    what they imply for lower levels and smaller maxima, and a choice of
//    floaters for which the rest of the chain is known to fail is not
//    paired at all.
//  - PairWithin succeeds only with a pairing of every player left, so it is
//    not started, and a pair is not followed up, when no such pairing is
//    left (a perfect matching of the compatibility graph, kept up to date
//    by CBracketMatching).
//  - A received floater who was floated on again makes the bracket fail as
//    soon as the search comes to him; when that is certain, PairInBracket
//    fails at once.

#include "swiss/Bracket.h"
#include "swiss/PairingSearch.h"
#include "tourney/Tourney.h"

namespace {

constexpr int32_t kMarked = 0;  // nPartner while an entry looks for a partner

// Levels of the search: how many stages a bracket may try.
constexpr int kLevelSimple = 3;
constexpr int kLevelFloaters = 1;
constexpr int kLevelAll = 5;

bool IsOdd(int32_t count) { return count % 2 != 0; }

}  // namespace

// ---- Pairing one bracket ---------------------------------------------------

bool CBracket::PairWithin(size_t floater) {
    if (pSearch->Tick()) return false;
    if (nPlayersToBePaired == 2) {
        const size_t a = NextUnpaired(0);
        if (a == kNone) return false;
        Entries[a].nPartner = kMarked;
        const size_t b = NextUnpaired(a + 1);
        if (b != kNone && CanPair(a, b)) return true;
        Entries[a].nPartner = -1;
        return false;
    }
    if (nPlayersToBePaired == 0) return true;
    if (IsOdd(nPlayersToBePaired)) return false;
    if (floater < FloatersIn.size()) return PairFloater(floater);
    return PairTopAgainstMiddle();
}

// A received floater takes the first player who fits, in entry order. One
// who has meanwhile been floated on is absent: nobody can pair with him, so
// the bracket fails, as a floater must not pass through.
bool CBracket::PairFloater(size_t floater) {
    const size_t e = m_floaterEntries[floater];
    if (e == kNone || Entries[e].nPartner >= 0) return PairWithin(floater + 1);
    Entries[e].nPartner = kMarked;
    for (size_t c = 0; c < Entries.size(); ++c) {
        if (!IsUnpaired(c) || !CanPair(e, c)) continue;
        const size_t checkpoint = m_matching.Checkpoint();
        if (FollowsUp(e, c) && PairWithin(floater + 1)) return true;
        m_matching.Rollback(checkpoint);
        Unpair(e, c);
    }
    Entries[e].nPartner = -1;
    return false;
}

bool CBracket::PairTopAgainstMiddle() {
    if (nPlayersToBePaired == 0) return true;
    if (IsOdd(nPlayersToBePaired)) return false;
    const int32_t half = nPlayersToBePaired / 2;
    const size_t a = NextUnpaired(0);
    if (a == kNone) return false;
    Entries[a].nPartner = kMarked;
    // With 2m players left, a meets the m-th unpaired player after him.
    size_t c = a;
    for (int32_t step = 0; step < half && c != kNone; ++step) c = NextUnpaired(c + 1);
    if (c == kNone) {
        Entries[a].nPartner = -1;
        return false;
    }
    auto tryPartner = [this, a](size_t d) {
        if (!IsUnpaired(d) || !CanPair(a, d)) return false;
        const size_t checkpoint = m_matching.Checkpoint();
        if (FollowsUp(a, d) && PairWithin(0)) return true;
        m_matching.Rollback(checkpoint);
        Unpair(a, d);
        return false;
    };
    if (tryPartner(c)) return true;
    if (half > 1) {
        for (size_t d = c + 1; d < Entries.size(); ++d) {
            if (tryPartner(d)) return true;
        }
        for (size_t d = 0; d < c; ++d) {
            if (tryPartner(d)) return true;
        }
    }
    Entries[a].nPartner = -1;
    return false;
}

// ---- Colour exchange -----------------------------------------------------------

// Two pairs whose players are due the same colour inside each pair, but
// different colours between the pairs, exchange partners. The partner's
// colour is the player's current code.
bool CBracket::SwapColours() {
    auto dueColour = [this](uint32_t player) { return pSearch->CurrentColour(player) & 1; };
    for (size_t a = 0; a < Entries.size(); ++a) {
        const BracketEntry& first = Entries[a];
        if (first.bAbsent || first.nPartner <= 0) continue;
        const uint32_t pa = static_cast<uint32_t>(first.nPartner);
        if ((first.nColour & 1) != dueColour(pa)) continue;
        for (size_t b = a + 1; b < Entries.size(); ++b) {
            const BracketEntry& second = Entries[b];
            if (second.bAbsent || second.nPartner <= 0 || second.nPlayer == pa) continue;
            const uint32_t pb = static_cast<uint32_t>(second.nPartner);
            if ((second.nColour & 1) != dueColour(pb)) continue;
            if ((first.nColour & 1) == (second.nColour & 1)) continue;
            if (TrySwap(a, b)) return true;
        }
    }
    return false;
}

bool CBracket::TrySwap(size_t a, size_t b) {
    const uint32_t playerA = Entries[a].nPlayer;
    const uint32_t playerB = Entries[b].nPlayer;
    const uint32_t pa = static_cast<uint32_t>(Entries[a].nPartner);
    const uint32_t pb = static_cast<uint32_t>(Entries[b].nPartner);
    if (!HaveMet(pb, playerA) && !HaveMet(pa, playerB)) {
        Repair(a, pb);
        Repair(b, pa);
        return true;
    }
    if (HaveMet(playerA, playerB) || HaveMet(pa, pb)) return false;
    Repair(a, playerB);
    const size_t partnerOfA = FindPresentEntry(pa);
    if (partnerOfA != kNone) Repair(partnerOfA, pb);
    return true;
}

// Makes the entry at index and the present entry of partner a pair.
void CBracket::Repair(size_t index, uint32_t partner) {
    Entries[index].nPartner = static_cast<int32_t>(partner);
    const size_t other = FindPresentEntry(partner);
    if (other != kNone) Entries[other].nPartner = static_cast<int32_t>(Entries[index].nPlayer);
}

bool CBracket::PairInBracket() {
    nColourMode = kModeStrong;
    if (nPlayersToBePaired <= pSearch->nStrongSize) nColourMode = kModeWeak;
    if (nPlayersToBePaired <= pSearch->nWeakSize) nColourMode = kModeNoPreference;
    m_floaterEntries.clear();
    for (uint32_t player : FloatersIn) m_floaterEntries.push_back(FindEntry(player));
    // Without any pairing of the whole bracket the search is not started.
    if (FloatedOnAgainBlocks() || !PrepareMatching() || !PairWithin(0)) return false;
    if (Tourney().Round() < 2) return true;
    while (SwapColours()) {
    }
    return true;
}

// ---- Floaters --------------------------------------------------------------------

// A floater must have somebody in the next bracket he has not met.
bool CBracket::IsEligibleFloater(size_t index) const {
    if (!IsUnpaired(index)) return false;
    const uint32_t player = Entries[index].nPlayer;
    for (const BracketEntry& entry : pNextBracket->Entries) {
        if (!HaveMet(player, entry.nPlayer)) return true;
    }
    return false;
}

size_t CBracket::NextEligibleFloater(size_t from) const {
    for (size_t index = from; index < Entries.size(); ++index) {
        if (IsEligibleFloater(index)) return index;
    }
    return kNone;
}

void CBracket::MoveOut(size_t index) {
    const uint32_t player = Entries[index].nPlayer;
    Entries[index].bAbsent = true;
    MovedOut.push_back(index);
    pNextBracket->AddEntry(player);
    pNextBracket->FloatersIn.push_back(player);
    --nPlayersToBePaired;
}

void CBracket::TakeBackLastMove() {
    const size_t index = MovedOut.back();
    MovedOut.pop_back();
    BracketEntry& entry = Entries[index];
    entry.bAbsent = false;
    // The floater's entry is the last one of his in the next bracket.
    std::vector<BracketEntry>& next = pNextBracket->Entries;
    for (size_t k = next.size(); k-- > 0;) {
        if (next[k].nPlayer == entry.nPlayer) {
            pNextBracket->RemoveEntry(k);
            break;
        }
    }
    if (!pNextBracket->FloatersIn.empty()) pNextBracket->FloatersIn.pop_back();
    ++nPlayersToBePaired;
}

void CBracket::TakeBackAllMoves() {
    while (!MovedOut.empty()) TakeBackLastMove();
}

bool CBracket::SelectFloaters(int k) {
    if (k <= 0) {
        if (MovedOut.empty()) return false;
        TakeBackAllMoves();
        return true;
    }
    const size_t wanted = static_cast<size_t>(k);
    if (wanted != MovedOut.size()) {
        // A fresh start: the first k eligible entries in index order.
        TakeBackAllMoves();
        size_t from = 0;
        while (MovedOut.size() < wanted) {
            const size_t index = NextEligibleFloater(from);
            if (index == kNone) return false;
            MoveOut(index);
            from = index + 1;
        }
        return true;
    }
    // The next choice: advance the last floater; when it has run out, take
    // it back and advance the one before. The first floater never moves on,
    // so with k of 2 or more it stays the first eligible entry.
    size_t last = MovedOut.back();
    TakeBackLastMove();
    int budget = 1;
    while (MovedOut.size() < wanted) {
        if (--budget < 0) {
            if (pSearch->CheckTimeout()) {
                TakeBackAllMoves();
                return false;
            }
            budget = 100;
        }
        const size_t index = NextEligibleFloater(last + 1);
        if (index != kNone) {
            MoveOut(index);
            last = index;
            continue;
        }
        if (MovedOut.empty()) return false;
        last = MovedOut.back();
        TakeBackLastMove();
        if (MovedOut.empty()) return false;
    }
    return true;
}

// ---- The chain ---------------------------------------------------------------------

int CBracket::TryBracket(int level, int maxFloaters) {
    if (IsOdd(nPlayersToBePaired)) return kSearchOdd;
    if (!PairInBracket()) return kSearchBracketFailed;
    if (pNextBracket == nullptr) return kSearchPaired;
    const int result = pNextBracket->PairChain(level, maxFloaters);
    if (result == kSearchPaired) return kSearchPaired;
    UnpairAll();
    return result == kSearchTimedOut ? kSearchTimedOut : kSearchChainFailed;
}

int CBracket::TryWithFloaters(int level, int maxFloaters) {
    if (pNextBracket == nullptr) return kSearchFloatersFailed;
    const int entries = static_cast<int>(Entries.size());
    int nextResult = -1;
    for (int k = IsOdd(nPlayersToBePaired) ? 1 : 0;
         k <= maxFloaters && k < entries && k <= entries / 2; k += 2) {
        while (SelectFloaters(k)) {
            // With these floaters the rest of the chain is known to fail,
            // so pairing this bracket for it would change nothing.
            int known = kSearchPaired;
            if (pSearch->KnownFailure(pNextBracket->AsSearchBracket(), level, maxFloaters, known))
                continue;
            if (PairInBracket()) {
                nextResult = pNextBracket->PairChain(level, maxFloaters);
                if (nextResult == kSearchPaired) return kSearchPaired;
            }
            UnpairAll();
            if (nextResult == kSearchTimedOut) {
                TakeBackAllMoves();
                return kSearchTimedOut;
            }
        }
    }
    SelectFloaters(0);
    return kSearchFloatersFailed;
}

int CBracket::PairChain(int level, int maxFloaters) {
    if (pSearch->Tick()) return kSearchTimedOut;
    int result = kSearchPaired;
    if (pSearch->KnownFailure(AsSearchBracket(), level, maxFloaters, result)) return result;
    result = SearchChain(level, maxFloaters);
    if (result != kSearchPaired)
        pSearch->NoteFailure(AsSearchBracket(), level, maxFloaters, result);
    return result;
}

int CBracket::SearchChain(int level, int maxFloaters) {
    if (pNextBracket == nullptr) return TryBracket(level, maxFloaters);
    const bool odd = IsOdd(nPlayersToBePaired);

    // Stage 1: the simplest layout, the rest of the chain at its simplest.
    int result = odd ? TryWithFloaters(kLevelSimple, 1) : TryBracket(kLevelSimple, 0);
    if (result == kSearchPaired || result == kSearchTimedOut) return result;
    if (level == kLevelSimple) return kSearchBracketFailed;

    // Stage 2: as many floaters as the caller allows.
    for (int k = odd ? 1 : 2; k <= maxFloaters; k += 2) {
        if (!odd && TryBracket(kLevelFloaters, k) == kSearchPaired) return kSearchPaired;
        result = TryWithFloaters(kLevelFloaters, k);
        if (result == kSearchPaired) return kSearchPaired;
    }
    if (result == kSearchTimedOut) return kSearchTimedOut;
    if (level == kLevelFloaters) return kSearchFloatersFailed;

    // Stage 3: any number of floaters, the rest of the chain searched fully.
    const int all = static_cast<int>(Entries.size());
    result = TryBracket(kLevelAll, all);
    if (result == kSearchPaired || result == kSearchTimedOut) return result;
    result = TryWithFloaters(kLevelAll, all);
    if (result == kSearchPaired || result == kSearchTimedOut) return result;

    // Stage 4: the rest of the chain joins this bracket. A success keeps
    // the merged bracket as the end of the chain.
    MergeFollowing();
    result = TryBracket(kLevelSimple, 0);
    if (result == kSearchPaired) return kSearchPaired;
    RestoreMerged();
    return result == kSearchTimedOut ? kSearchTimedOut : kSearchAllFailed;
}
