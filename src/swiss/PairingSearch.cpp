#include "swiss/PairingSearch.h"

#include <algorithm>
#include <utility>

#include "platform/Platform.h"
#include "tourney/Tourney.h"

CPairingSearch::CPairingSearch(CTourney& tourney)
    : m_tourney(tourney), m_clock(platform::MonotonicMilliseconds) {}

// ---- Time limit ------------------------------------------------------------------

void CPairingSearch::ResetTimer(int32_t timeoutSeconds) {
    m_timeoutSeconds = timeoutSeconds;
    m_knownFailures.clear();
    m_timedOut = false;
    m_steps = 0;
    m_startMilliseconds = m_clock();
}

bool CPairingSearch::Tick() {
    ++m_steps;
    return CheckTimeout();
}

bool CPairingSearch::CheckTimeout() {
    if (m_timedOut) return true;
    const int64_t elapsedSeconds = (m_clock() - m_startMilliseconds) / 1000;
    if (elapsedSeconds > m_timeoutSeconds) m_timedOut = true;
    return m_timedOut;
}

void CPairingSearch::SetClock(std::function<int64_t()> clock) {
    m_clock = clock ? std::move(clock) : std::function<int64_t()>(platform::MonotonicMilliseconds);
}

// ---- Known failures --------------------------------------------------------------

namespace {

// Enough remembered failures for any search that ends within its time; past
// this the search goes on without remembering more.
constexpr size_t kMaxKnownFailures = 1 << 20;

// The key is written into one buffer that is used again and again: the
// search asks millions of times.
const std::string& FailureKey(const SSearchBracket& bracket, std::string& key) {
    key.clear();
    auto append = [&key](const auto& value) {
        key.append(reinterpret_cast<const char*>(&value), sizeof value);
    };
    append(bracket.bracket);
    for (uint32_t player : bracket.floatersIn) append(player);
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
bool CPairingSearch::KnownFailure(const SSearchBracket& bracket, int level, int maxFloaters,
                                  int& result) const {
    const auto found = m_knownFailures.find(FailureKey(bracket, m_keyBuffer));
    if (found == m_knownFailures.end()) return false;
    const SKnownFailure& known = found->second;
    if (bracket.last) {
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

void CPairingSearch::NoteFailure(const SSearchBracket& bracket, int level, int maxFloaters,
                                 int result) {
    if (m_timedOut || m_knownFailures.size() >= kMaxKnownFailures) return;
    SKnownFailure& known = m_knownFailures[FailureKey(bracket, m_keyBuffer)];
    if (bracket.last) {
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
void CPairingSearch::RememberMeetings() {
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
            m_metValid = false;  // numbering in flux: ask the tourney each time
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
void CPairingSearch::ForgetMeetings() {
    m_metValid = false;
    std::vector<uint64_t>().swap(m_met);
}

bool CPairingSearch::HaveMet(uint32_t a, uint32_t b) const {
    if (m_metValid && a >= 1 && a <= m_metPlayers && b >= 1 && b <= m_metPlayers)
        return (m_met[(a - 1) * m_metWords + (b - 1) / 64] >> ((b - 1) % 64) & 1) != 0;
    const CPlayer* player = m_tourney.FindPlayer(a);
    return player != nullptr && m_tourney.HaveMet(*player, b);
}

int32_t CPairingSearch::CurrentColour(uint32_t player) const {
    const CPlayer* found = m_tourney.FindPlayer(player);
    return found != nullptr ? found->ColourCode : kColourNone;
}

bool CPairingSearch::TakeAlternation() {
    const bool value = m_alternation;
    m_alternation = !m_alternation;
    return value;
}
