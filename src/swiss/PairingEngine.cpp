#include "swiss/PairingEngine.h"

#include <algorithm>
#include <utility>

#include "io/Output.h"
#include "platform/Platform.h"
#include "settings/Settings.h"
#include "tourney/Tourney.h"

bool CPairingEngine::s_alternation = false;

CPairingEngine::CPairingEngine(CTourney& tourney)
    : m_tourney(tourney), m_clock(platform::MonotonicMilliseconds) {
    if (g_pSettings != nullptr) nTimeout = g_pSettings->SwissPairTimeout;
}

CPairingEngine::~CPairingEngine() { DestroyAllBrackets(); }

// ---- Bracket bookkeeping -------------------------------------------------------

CBracket* CPairingEngine::NewBracket() {
    m_allBrackets.push_back(std::make_unique<CBracket>(*this));
    return m_allBrackets.back().get();
}

void CPairingEngine::DestroyAllBrackets() {
    pFirstBracket = nullptr;
    m_allBrackets.clear();
}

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
    RememberMeetings();
    const bool created = BuildChain(width, direction);
    ForgetMeetings();
    return created;
}

bool CPairingEngine::BuildChain(int64_t width, int direction) {
    DestroyAllBrackets();
    m_lastWidth = width;
    m_lastDirection = direction;
    std::vector<const CPlayer*> unpaired;
    for (const CPlayer& player : m_tourney.Players()) {
        if (!m_tourney.GameInRound(player, m_tourney.Round, false)) unpaired.push_back(&player);
    }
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
        for (int64_t s = best; s >= 0; s -= w + 1)
            bands.emplace_back(std::max<int64_t>(s - w, 0), s);
    } else {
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
            if (bracket == nullptr) {
                bracket = NewBracket();
                (last == nullptr ? pFirstBracket : last->pNextBracket) = bracket;
                last = bracket;
            }
            bracket->AddEntry(player->Number);
        }
    }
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
        for (size_t e = b->FindUnpairable(); e != CBracket::kNone; e = b->FindUnpairable()) {
            b->pNextBracket->AddEntry(b->Entries[e].nPlayer);
            b->RemoveEntry(e);
        }
    }
}

void CPairingEngine::RemoveEmptyBrackets() {
    CBracket* b = pFirstBracket;
    while (b != nullptr) {
        CBracket* next = b->pNextBracket;
        if (b->Entries.empty()) RemoveBracket(b);
        b = next;
    }
}

// The last bracket has nobody to float to: while it holds a player who
// cannot be paired there, it joins the bracket before it.
void CPairingEngine::MergeUnpairableTail() {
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
    ResetTimer();
    ++m_counters.nAttempts;
    RememberMeetings();
    const int result =
        pFirstBracket != nullptr ? pFirstBracket->PairChain(5, 0) : kSearchBracketFailed;
    ForgetMeetings();
    m_knownFailures.clear();
    m_counters.nSteps += m_steps;
    if (m_timedOut) ++m_counters.nTimeLimitHits;
    // A bracket that runs out of time inside its own pairing reports that
    // it cannot be paired rather than code 8, so the flag is what tells
    // whether the limit ended the attempt.
    if (result != kSearchPaired && m_timedOut) {
        g_pOutput->Print("\n*********************\nTimeout!!!\n*********************\n\n");
        return false;
    }
    if (result != kSearchPaired) return false;
    m_counters.nPairedWidth = m_lastWidth;
    m_counters.nPairedDirection = m_lastDirection;
    return true;
}

bool CPairingEngine::PairBracket(int number) {
    CBracket* bracket = number > 0 ? FindBracket(static_cast<uint32_t>(number)) : nullptr;
    if (bracket == nullptr) {
        g_pOutput->Printf("No bracket number %d found!\n", number);
        return false;
    }
    // A bracket whose games were made already would give its players a
    // second game in the round.
    for (const BracketEntry& entry : bracket->Entries) {
        const CPlayer* player = m_tourney.FindPlayer(entry.nPlayer);
        if (!entry.bAbsent && player != nullptr &&
            m_tourney.GameInRound(*player, m_tourney.Round, false)) {
            g_pOutput->Printf("Player %s already has a pair for round %u!\n", player->Name.c_str(),
                              m_tourney.Round);
            return false;
        }
    }
    ResetTimer();
    RememberMeetings();
    const bool paired = bracket->PairInBracket();
    ForgetMeetings();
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

// ---- Time limit ------------------------------------------------------------------

void CPairingEngine::ResetTimer() {
    m_knownFailures.clear();
    m_timedOut = false;
    m_steps = 0;
    m_startMilliseconds = m_clock();
}

bool CPairingEngine::Tick() {
    ++m_steps;
    return CheckTimeout();
}

bool CPairingEngine::CheckTimeout() {
    if (m_timedOut) return true;
    const int64_t elapsedSeconds = (m_clock() - m_startMilliseconds) / 1000;
    if (elapsedSeconds > nTimeout) m_timedOut = true;
    return m_timedOut;
}

void CPairingEngine::SetClock(std::function<int64_t()> clock) {
    m_clock = clock ? std::move(clock) : std::function<int64_t()>(platform::MonotonicMilliseconds);
}

// ---- Known failures --------------------------------------------------------------

namespace {

// Enough remembered failures for any search that ends within its time; past
// this the search goes on without remembering more.
constexpr size_t kMaxKnownFailures = 1 << 20;

// The key is written into one buffer that is used again and again: the
// search asks millions of times.
const std::string& FailureKey(const CBracket& bracket, std::string& key) {
    key.clear();
    auto append = [&key](const auto& value) {
        key.append(reinterpret_cast<const char*>(&value), sizeof value);
    };
    append(&bracket);
    for (uint32_t player : bracket.FloatersIn) append(player);
    return key;
}

}  // namespace

// What one failure tells about others: the last bracket of the chain pairs
// itself alone, whatever it is asked. Otherwise level 3 tries stage 1;
// level 1 stage 1 and then stage 2 with 1, 2, ... up to n floaters, in the
// same order whatever n is; level 5 adds stages 3 and 4, which do not
// depend on n. So a failure at a level and n means failure at that level
// for every smaller n, and at every lower level. The codes are those the
// levels end with.
bool CPairingEngine::KnownFailure(const CBracket& bracket, int level, int maxFloaters,
                                  int& result) const {
    const auto found = m_knownFailures.find(FailureKey(bracket, m_keyBuffer));
    if (found == m_knownFailures.end()) return false;
    const SKnownFailure& known = found->second;
    if (bracket.pNextBracket == nullptr) {
        result = known.lastBracketResult;
        return known.lastBracketResult != kSearchPaired;
    }
    if (level == 5 && known.allStagesUpTo >= maxFloaters) {
        result = kSearchAllFailed;
        return true;
    }
    if (level == 1 && std::max(known.floatersUpTo, known.allStagesUpTo) >= maxFloaters) {
        result = kSearchFloatersFailed;
        return true;
    }
    if (level == 3 && (known.simplest || known.floatersUpTo >= 0 || known.allStagesUpTo >= 0)) {
        result = kSearchBracketFailed;
        return true;
    }
    return false;
}

void CPairingEngine::NoteFailure(const CBracket& bracket, int level, int maxFloaters, int result) {
    if (m_timedOut || m_knownFailures.size() >= kMaxKnownFailures) return;
    SKnownFailure& known = m_knownFailures[FailureKey(bracket, m_keyBuffer)];
    if (bracket.pNextBracket == nullptr) {
        known.lastBracketResult = result;
    } else if (level == 5) {
        known.allStagesUpTo = std::max(known.allStagesUpTo, maxFloaters);
    } else if (level == 1) {
        known.floatersUpTo = std::max(known.floatersUpTo, maxFloaters);
    } else {
        known.simplest = true;
    }
}

// ---- Players -----------------------------------------------------------------------

// The search asks who has met whom very often; while one of the engine's
// operations runs, the answers come from a table made from the READY games
// when it started (the games do not change before it ends).
void CPairingEngine::RememberMeetings() {
    ++m_metGeneration;
    const std::vector<CPlayer>& players = m_tourney.Players();
    m_metPlayers = players.size();
    m_metWords = (m_metPlayers + 63) / 64;
    m_met.assign(m_metPlayers * m_metWords, 0);
    auto mark = [this](uint32_t a, uint32_t b) {
        m_met[(a - 1) * m_metWords + (b - 1) / 64] |= uint64_t{1} << ((b - 1) % 64);
    };
    for (size_t k = 0; k < m_metPlayers; ++k) {
        if (players[k].Number != k + 1) {
            m_metValid = false;  // numbering in flux: ask the players themselves
            return;
        }
        mark(static_cast<uint32_t>(k + 1), static_cast<uint32_t>(k + 1));
    }
    for (const CGame& game : m_tourney.Games()) {
        const bool known = game.White >= 1 && game.White <= m_metPlayers && game.Black >= 1 &&
                           game.Black <= m_metPlayers;
        if (game.IsReady() && known) {
            mark(game.White, game.Black);
            mark(game.Black, game.White);
        }
    }
    m_metValid = true;
}

// Nothing of the search's working state outlives the operation.
void CPairingEngine::ForgetMeetings() {
    m_metValid = false;
    std::vector<uint64_t>().swap(m_met);
}

bool CPairingEngine::HaveMet(uint32_t a, uint32_t b) const {
    if (m_metValid && a >= 1 && a <= m_metPlayers && b >= 1 && b <= m_metPlayers)
        return (m_met[(a - 1) * m_metWords + (b - 1) / 64] >> ((b - 1) % 64) & 1) != 0;
    const CPlayer* player = m_tourney.FindPlayer(a);
    return player != nullptr && m_tourney.HaveMet(*player, b);
}

int32_t CPairingEngine::CurrentColour(uint32_t player) const {
    const CPlayer* found = m_tourney.FindPlayer(player);
    return found != nullptr ? found->ColourCode : kColourNone;
}

bool CPairingEngine::TakeAlternation() {
    const bool value = s_alternation;
    s_alternation = !s_alternation;
    return value;
}

void CPairingEngine::ResetAlternation() { s_alternation = false; }
