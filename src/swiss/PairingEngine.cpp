/*
 * Splits the players without a game into a linked chain of brackets, runs the search over it and
 * turns the result into games. CreateBrackets comes first, since the pairing calls work on the
 * chain it left; PairAll only marks partners in the brackets, and CommitAll makes the games
 * afterwards. PairBracket does both for one bracket. Brackets are owned by m_allBrackets but
 * reached through raw pointers from pFirstBracket, so both must change together. Each operation
 * has the search build its table of meetings first and drops it before games are created.
 */
#include "swiss/PairingEngine.h"

#include <algorithm>
#include <utility>

#include "io/Output.h"
#include "settings/Settings.h"
#include "tourney/Tourney.h"

CPairingEngine::CPairingEngine(CTourney& tourney) : m_tourney(tourney), m_search(tourney) {
    // Without settings nTimeout keeps its default of 5 seconds.
    if (g_pSettings != nullptr) nTimeout = g_pSettings->SwissPairTimeout;
}

CPairingEngine::~CPairingEngine() { DestroyAllBrackets(); }

// ---- Bracket bookkeeping -------------------------------------------------------

CBracket* CPairingEngine::NewBracket() {
    // Holding each bracket by unique_ptr keeps its address fixed when the vector grows, which the
    // raw chain pointers rely on.
    m_allBrackets.push_back(std::make_unique<CBracket>(m_search));
    return m_allBrackets.back().get();
}

void CPairingEngine::DestroyAllBrackets() {
    pFirstBracket = nullptr;
    m_allBrackets.clear();
}

// The bracket must be owned by m_allBrackets, because erase needs an element that was found.
// Unlinking comes first, as it reads the bracket's own next pointer, and the erase destroys it.
void CPairingEngine::RemoveBracket(CBracket* bracket) {
    if (bracket == pFirstBracket) {
        pFirstBracket =
            bracket->pNextBracket != nullptr ? bracket->pNextBracket : bracket->tempNextAddress;
    } else {
        for (CBracket* b = pFirstBracket; b != nullptr; b = b->pNextBracket) {
            if (b->pNextBracket == bracket) {
                b->pNextBracket = bracket->pNextBracket;
                break;
            }
        }
    }
    m_allBrackets.erase(std::find_if(
        m_allBrackets.begin(), m_allBrackets.end(),
        [bracket](const std::unique_ptr<CBracket>& owned) { return owned.get() == bracket; }));
}

uint32_t CPairingEngine::NumberBrackets() {
    uint32_t k = 0;
    for (CBracket* b = pFirstBracket; b != nullptr; b = b->pNextBracket) b->nNumber = ++k;
    return k;
}

CBracket* CPairingEngine::FindBracket(uint32_t number) const {
    for (CBracket* b = pFirstBracket; b != nullptr; b = b->pNextBracket) {
        if (b->nNumber == number) return b;
    }
    return nullptr;
}

void CPairingEngine::ShowBrackets() const {
    for (const CBracket* b = pFirstBracket; b != nullptr; b = b->pNextBracket) b->ShowBracket();
}

// ---- CreateBrackets ------------------------------------------------------------

bool CPairingEngine::CreateBrackets(int64_t width, int direction) {
    m_search.RememberMeetings();
    const bool created = BuildChain(width, direction);
    m_search.ForgetMeetings();
    return created;
}

bool CPairingEngine::BuildChain(int64_t width, int direction) {
    DestroyAllBrackets();
    m_lastWidth = width;
    m_lastDirection = direction;
    std::vector<const CPlayer*> unpaired;
    for (const CPlayer& player : m_tourney.Players()) {
        if (!m_tourney.GameInRound(player, m_tourney.Round(), false)) unpaired.push_back(&player);
    }
    // The single bracket skips floating and merging, and it counts as created even when nobody is
    // unpaired.
    if (direction == kDirectionSingle) {
        pFirstBracket = NewBracket();
        for (const CPlayer* player : unpaired) pFirstBracket->AddEntry(player->Number);
        NumberBrackets();
        return true;
    }
    if (unpaired.empty()) return false;

    // Bands of scores [low, high] in quarter points. A negative width would
    // never leave the loops; it counts as 0.
    const int64_t w = std::max<int64_t>(width, 0);
    int64_t best = 0;
    for (const CPlayer* player : unpaired) best = std::max<int64_t>(best, player->Points);
    std::vector<std::pair<int64_t, int64_t>> bands;
    if (direction == kDirectionDown) {
        // With best 10 and w 1 the bands are [9,10], [7,8], [5,6], [3,4], [1,2] and [0,0]; the
        // last is cut off at 0.
        for (int64_t s = best; s >= 0; s -= w + 1)
            bands.emplace_back(std::max<int64_t>(s - w, 0), s);
    } else {
        // The lowest score is taken over all players, paired ones included, so the band limits do
        // not shift with who already has a game. With lowest 2, best 7 and w 3 the bands are [2,5]
        // and [6,9].
        int64_t lowest = best;
        for (const CPlayer& player : m_tourney.Players()) {
            lowest = std::min<int64_t>(lowest, player.Points);
        }
        for (int64_t s = lowest; s <= best; s += w + 1) bands.emplace_back(s, s + w);
    }

    CBracket* last = nullptr;
    for (const auto& [low, high] : bands) {
        CBracket* bracket = nullptr;
        for (const CPlayer* player : unpaired) {
            if (player->Points < low || player->Points > high) continue;
            // A bracket is made only when its band yields a first player, so an empty band leaves
            // no link in the chain.
            if (bracket == nullptr) {
                bracket = NewBracket();
                (last == nullptr ? pFirstBracket : last->pNextBracket) = bracket;
                last = bracket;
            }
            bracket->AddEntry(player->Number);
        }
    }
    // The order matters: floating can empty a bracket, merging needs a last bracket with players
    // in it, and the numbers are given once no more brackets will go.
    FloatUnpairables();
    RemoveEmptyBrackets();
    MergeUnpairableTail();
    g_pOutput->Printf("%u brackets created.\n", NumberBrackets());
    return true;
}

// A player who cannot be paired in his bracket (he has met everybody there,
// or is alone) moves on to the next bracket. Colours do not count yet.
void CPairingEngine::FloatUnpairables() {
    for (CBracket* b = pFirstBracket; b != nullptr && b->pNextBracket != nullptr;
         b = b->pNextBracket) {
        // The search starts afresh after every removal, since the indices have changed and the one
        // who left may have been another player's last possible opponent. A floater is added
        // before the next bracket is examined, so he can move on through several.
        for (size_t e = b->FindUnpairable(); e != CBracket::kNone; e = b->FindUnpairable()) {
            b->pNextBracket->AddEntry(b->Entries[e].nPlayer);
            b->RemoveEntry(e);
        }
    }
}

void CPairingEngine::RemoveEmptyBrackets() {
    CBracket* b = pFirstBracket;
    while (b != nullptr) {
        // The successor is read first because RemoveBracket destroys b.
        CBracket* next = b->pNextBracket;
        if (b->Entries.empty()) RemoveBracket(b);
        b = next;
    }
}

// The last bracket has nobody to float to: while it holds a player who
// cannot be paired there, it joins the bracket before it.
void CPairingEngine::MergeUnpairableTail() {
    // Each pass removes one bracket, so this ends at the latest with a single bracket, which is
    // kept even if it holds someone who cannot be paired.
    while (pFirstBracket != nullptr && pFirstBracket->pNextBracket != nullptr) {
        CBracket* before = pFirstBracket;
        while (before->pNextBracket->pNextBracket != nullptr) before = before->pNextBracket;
        CBracket* last = before->pNextBracket;
        if (last->FindUnpairable() == CBracket::kNone) return;
        for (const BracketEntry& entry : last->Entries) before->AddEntry(entry.nPlayer);
        RemoveBracket(last);
    }
}

// ---- Pairing -------------------------------------------------------------------

bool CPairingEngine::PairAll(int strongSize, int weakSize) {
    nStrongSize = strongSize;
    nWeakSize = weakSize;
    // StartAttempt hands the two sizes to the search, so they are set before it.
    StartAttempt();
    ++m_counters.nAttempts;
    m_search.RememberMeetings();
    // An empty chain counts as a failed attempt.
    const int result =
        pFirstBracket != nullptr ? pFirstBracket->PairChain(5, 0) : kSearchBracketFailed;
    m_search.ForgetMeetings();
    m_search.ForgetFailures();
    m_counters.nSteps += m_search.Steps();
    const bool timedOut = m_search.TimedOut();
    if (timedOut) ++m_counters.nTimeLimitHits;
    // A bracket that runs out of time inside its own pairing reports that
    // it cannot be paired rather than code 8, so the flag is what tells
    // whether the limit ended the attempt.
    if (result != kSearchPaired && timedOut) {
        g_pOutput->Print("\n*********************\nTimeout!!!\n*********************\n\n");
        return false;
    }
    // A pairing that was found counts even if the limit passed meanwhile; nTimeLimitHits has then
    // gone up as well.
    if (result != kSearchPaired) return false;
    m_counters.nPairedWidth = m_lastWidth;
    m_counters.nPairedDirection = m_lastDirection;
    return true;
}

bool CPairingEngine::PairBracket(int number) {
    // Numbers below 1 are refused before the cast, which would turn a negative one into a large
    // unsigned number.
    CBracket* bracket = number > 0 ? FindBracket(static_cast<uint32_t>(number)) : nullptr;
    if (bracket == nullptr) {
        g_pOutput->Printf("No bracket number %d found!\n", number);
        return false;
    }
    // A bracket whose games were made already would give its players a
    // second game in the round.
    for (const BracketEntry& entry : bracket->Entries) {
        const CPlayer* player = m_tourney.FindPlayer(entry.nPlayer);
        // An absent entry takes no part in this bracket, so a game he has elsewhere does not block
        // it.
        if (!entry.bAbsent && player != nullptr &&
            m_tourney.GameInRound(*player, m_tourney.Round(), false)) {
            g_pOutput->Printf("Player %s already has a pair for round %u!\n", player->Name.c_str(),
                              m_tourney.Round());
            return false;
        }
    }
    // The colour sizes are those the engine holds at this moment, such as the ones the last
    // PairAll set.
    StartAttempt();
    m_search.RememberMeetings();
    const bool paired = bracket->PairInBracket();
    // The table is dropped before CreateGames, as it would not know the new games.
    m_search.ForgetMeetings();
    if (!paired) {
        g_pOutput->Print("Pairing failed!\n");
        return false;
    }
    bracket->ShowBracket();
    bracket->CreateGames();
    return true;
}

void CPairingEngine::CommitAll() {
    for (CBracket* b = pFirstBracket; b != nullptr; b = b->pNextBracket) b->CreateGames();
}

void CPairingEngine::StartAttempt() {
    // The limit counts whole elapsed seconds and must be exceeded: with nTimeout 5, 5999 ms is
    // still in time and 6000 ms is not. The reset also clears the step count and the known
    // failures of the previous attempt.
    m_search.ResetTimer(nTimeout);
    m_search.nStrongSize = nStrongSize;
    m_search.nWeakSize = nWeakSize;
}

// ---- Time limit ------------------------------------------------------------------
