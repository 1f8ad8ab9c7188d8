// The Swiss pairing engine, one for the run of the program: it builds the
// chain of score brackets of the current round, pairs it within a time
// limit and creates the round's games.
//
// Between two rounds it keeps only the last chain of brackets (for Pair
// with a bracket number and ShowBrackets) and, in its search, the colour
// alternation flag, which runs on from round to round. The brackets ask the search
// (CPairingSearch), never the engine.
//
// REQUIRES for every operation: the state lock is held.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "swiss/Bracket.h"
#include "swiss/PairingSearch.h"

class CTourney;

// Which way the bands of CreateBrackets run.
enum EBracketDirection : int {
    kDirectionUp = 1,      // from the lowest score; floaters move up
    kDirectionDown = 2,    // from the best score; floaters move down
    kDirectionSingle = 3,  // one bracket of every unpaired player
};

// The sizes of the basic method (Pair without options, and AutoRun):
// fixed, whatever the settings say.
constexpr int kBasicStrongSize = 16;
constexpr int kBasicWeakSize = 10;

// What the engine has done since ResetCounters (for benchmarks and the
// organiser's curiosity; the search never reads them).
struct SPairingCounters {
    int64_t nAttempts = 0;       // PairAll calls
    int64_t nTimeLimitHits = 0;  // attempts that passed the time limit
    int64_t nSteps = 0;          // steps counted by Tick
    int64_t nPairedWidth = -1;   // bracket width of the last successful PairAll
    int32_t nPairedDirection = 0;
};

class CPairingEngine {
public:
    explicit CPairingEngine(CTourney& tourney);
    virtual ~CPairingEngine();
    CPairingEngine(const CPairingEngine&) = delete;
    CPairingEngine& operator=(const CPairingEngine&) = delete;

    // ---- Brackets --------------------------------------------------------
    // Destroys the old chain and builds a new one from the players without
    // a game in the current round: bands of width quarter points, or one
    // bracket. Prints "%d brackets created.\n" (not for one bracket). False
    // when nobody is left to pair (direction up or down).
    bool CreateBrackets(int64_t width, int direction);
    void ShowBrackets() const;
    // Numbers the brackets 1..k along the chain; returns k.
    uint32_t NumberBrackets();
    // A new empty bracket, owned by the engine until the next
    // CreateBrackets; the caller links it into the chain.
    CBracket* NewBracket();

    // ---- Rounds ----------------------------------------------------------
    // Pairs the current round and creates its games. The basic method
    // widens the brackets until a pairing is found and, when even one
    // bracket fails, pairs the round with the colour rules relaxed (true
    // also when no pairing without a repeat game exists, after advice);
    // otherwise brackets of size half points are tried in the directions
    // asked for. False, after a message, in a tourney that is not Swiss or
    // while an earlier round is not finished.
    bool PairRound(int timeLimitSeconds, bool basic, bool down, bool up, int size, int strongSize,
                   int weakSize);
    // PairRound with the basic method: the settings' time limit and the
    // fixed colour sizes 16 and 10. Pair without options and AutoRun.
    bool PairRoundBasic();

    // ---- Pairing ---------------------------------------------------------
    // Pairs the whole chain; prints the "Timeout!!!" box when it failed
    // after the time limit had passed. Creates no game.
    bool PairAll(int strongSize, int weakSize);
    // Pairs bracket number alone and creates its games. Refuses an unknown
    // number, and a bracket one of whose players already has a game in the
    // current round (its games were created already).
    bool PairBracket(int number);
    // Creates the games of every bracket along the chain.
    void CommitAll();

    // ---- What the other pairing code asks --------------------------------
    CTourney& Tourney() const { return m_search.Tourney(); }
    bool HaveMet(uint32_t a, uint32_t b) const { return m_search.HaveMet(a, b); }
    // The clock read by the time checks, in milliseconds (the platform's
    // monotonic clock unless a test sets another).
    void SetClock(std::function<int64_t()> clock) { m_search.SetClock(std::move(clock)); }
    // The colour alternation of the run: where it stands, and setting it
    // (false: as at program start; tests and benchmarks).
    bool Alternation() const { return m_search.Alternation(); }
    void SetAlternation(bool value) { m_search.SetAlternation(value); }

    const SPairingCounters& Counters() const { return m_counters; }
    void ResetCounters() { m_counters = SPairingCounters(); }

    int32_t nWeakSize = kBasicWeakSize;
    int32_t nStrongSize = kBasicStrongSize;
    int32_t nTimeout = 5;  // seconds
    CBracket* pFirstBracket = nullptr;

private:
    void DestroyAllBrackets();
    // Takes bracket out of the chain and destroys it.
    void RemoveBracket(CBracket* bracket);
    CBracket* FindBracket(uint32_t number) const;
    bool BuildChain(int64_t width, int direction);
    // CreateBrackets' steps after the bands are made.
    void FloatUnpairables();
    void RemoveEmptyBrackets();
    void MergeUnpairableTail();

    // Starts an attempt of the search: the time limit and the colour sizes.
    void StartAttempt();

    CTourney& m_tourney;
    CPairingSearch m_search;
    std::vector<std::unique_ptr<CBracket>> m_allBrackets;
    int64_t m_lastWidth = 0;
    int m_lastDirection = 0;
    SPairingCounters m_counters;
};
