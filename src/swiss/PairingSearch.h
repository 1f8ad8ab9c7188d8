// What the brackets ask while the pairing engine's search runs: the time
// limit with its step count, the failures already seen in the attempt, who
// has met whom, the players' colour codes, the colour sizes of the attempt
// and the colour alternation of the pairing run. The engine owns one and sets it
// up at the start of each of its operations; the brackets only ask. Kept
// apart from the engine, so that the brackets, which the engine owns, do
// not know the engine.
//
// REQUIRES for every operation: the state lock is held.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

class CTourney;

// What the search operations report.
enum ESearchResult : int {
    kSearchPaired = 0,          // this bracket and the rest of the chain are paired
    kSearchBracketFailed = 1,   // this bracket could not be paired (or stage 1 failed at level 3)
    kSearchChainFailed = 2,     // this bracket was paired, the rest of the chain was not
    kSearchFloatersFailed = 4,  // no choice of floaters worked (or stage 2 failed at level 1)
    kSearchAllFailed = 6,       // every stage failed, the merge included
    kSearchOdd = 7,             // an odd number of players to pair
    kSearchTimedOut = 8,        // the time limit was passed
};

// One bracket as a remembered failure knows it: the bracket itself (only
// its identity), the players floated into it, and whether it ends the chain.
struct SSearchBracket {
    const void* bracket;
    const std::vector<uint32_t>& floatersIn;
    bool last;
};

class CPairingSearch {
public:
    explicit CPairingSearch(CTourney& tourney);
    virtual ~CPairingSearch() = default;
    CPairingSearch(const CPairingSearch&) = delete;
    CPairingSearch& operator=(const CPairingSearch&) = delete;

    CTourney& Tourney() const { return m_tourney; }

    // ---- Time limit ------------------------------------------------------
    // Starts an attempt with a limit of timeoutSeconds: no steps, no
    // failures known, not timed out.
    void ResetTimer(int32_t timeoutSeconds);
    // Counts a step and checks the time; true when the limit has passed.
    bool Tick();
    // True once more than the limit's whole seconds have passed since
    // ResetTimer; stays true until the next ResetTimer.
    bool CheckTimeout();
    bool TimedOut() const { return m_timedOut; }
    int64_t Steps() const { return m_steps; }
    // The clock read by the time checks, in milliseconds (the platform's
    // monotonic clock unless a test sets another).
    void SetClock(std::function<int64_t()> clock);

    // ---- Colour sizes of the attempt (the engine's nStrongSize, nWeakSize)
    int32_t nWeakSize = 10;
    int32_t nStrongSize = 16;

    // ---- Failures already seen in this attempt ---------------------------
    // A bracket's PairChain that failed, by the bracket, the players floated
    // into it and the level and maximum of floaters; KnownFailure also
    // answers for the calls such a failure implies. Failures found after
    // the time limit are not kept (they may be the clock's doing).
    bool KnownFailure(const SSearchBracket& bracket, int level, int maxFloaters, int& result) const;
    void NoteFailure(const SSearchBracket& bracket, int level, int maxFloaters, int result);
    void ForgetFailures() { m_knownFailures.clear(); }

    // ---- Players ---------------------------------------------------------
    // Who has met whom: from a table of the READY games made by
    // RememberMeetings, until ForgetMeetings; from the tourney otherwise.
    void RememberMeetings();
    void ForgetMeetings();
    bool HaveMet(uint32_t a, uint32_t b) const;
    // Changes whenever the search takes a fresh look at the games
    // (RememberMeetings).
    uint64_t MeetingsGeneration() const { return m_metGeneration; }
    int32_t CurrentColour(uint32_t player) const;
    // The colour choice for equal codes: the flag's value (true: the entry
    // plays White, false: its partner), inverted for the next pair. The
    // flag runs on from round to round as long as the search lives (the
    // whole run of the program).
    bool TakeAlternation();
    // The flag as the next pair would take it, and setting it (false: as
    // at the start of a run).
    bool Alternation() const { return m_alternation; }
    void SetAlternation(bool value) { m_alternation = value; }

private:
    CTourney& m_tourney;
    std::function<int64_t()> m_clock;
    int32_t m_timeoutSeconds = 5;
    int64_t m_startMilliseconds = 0;
    bool m_timedOut = false;
    int64_t m_steps = 0;
    // Failed PairChain calls of a bracket with the same floaters in.
    struct SKnownFailure {
        int lastBracketResult = kSearchPaired;  // the last bracket: its result
        bool simplest = false;                  // failed at level 3
        int floatersUpTo = -1;                  // failed at level 1 with this maximum
        int allStagesUpTo = -1;                 // failed at level 5 with this maximum
    };
    std::unordered_map<std::string, SKnownFailure> m_knownFailures;
    mutable std::string m_keyBuffer;
    // Who has met whom, one bit per pair of player numbers, while valid.
    std::vector<uint64_t> m_met;
    size_t m_metPlayers = 0;
    size_t m_metWords = 0;
    bool m_metValid = false;
    uint64_t m_metGeneration = 1;
    bool m_alternation = false;
};
