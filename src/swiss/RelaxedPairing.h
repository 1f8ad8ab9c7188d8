// The last resort of the basic pairing method: when every layout of the
// pairing search has failed, the round is paired by a maximum-weight
// perfect matching of the players still unpaired, which never repeats a
// game and bends the colour rules as little as it can. The weights are
// explained at their source (RelaxedPairing.cpp).
//
// REQUIRES for every operation: the state lock is held (it reads the
// tourney's players and games, and PairFailedRound adds games).
#pragma once

#include <cstdint>
#include <vector>

class CBracket;
class CPairingEngine;

// The strongest colour wish a pair overrules: when two players due the
// same colour meet, the weaker wish gives way (the stronger code decides
// who plays White, as in every pairing).
enum EColourBreak : int {
    kBreakNone = 0,
    kBreakWeak = 1,
    kBreakStrong = 2,
    kBreakAbsolute = 3,
};

// One pair of the relaxed pairing, by player numbers in bracket order.
struct SRelaxedPair {
    uint32_t nFirst = 0;
    uint32_t nSecond = 0;
    EColourBreak eBreak = kBreakNone;
    bool bDueWhite = false;  // the colour both were due, when eBreak is set
};

class CRelaxedPairing {
public:
    explicit CRelaxedPairing(CPairingEngine& engine);
    virtual ~CRelaxedPairing();
    CRelaxedPairing(const CRelaxedPairing&) = delete;
    CRelaxedPairing& operator=(const CRelaxedPairing&) = delete;

    // For the basic method once its last layout, the one bracket of every
    // unpaired player, has failed (the engine's chain is that bracket, as
    // the failed search left it). Prints "Even pairing one big bracket
    // failed!"; then pairs the bracket with FindPairs, creates the games
    // with the usual colours and names every pair whose colour rule was
    // broken, and returns true; or, when no pairing without a repeat game
    // exists (an odd number of players has none), prints the advice to pair
    // by hand, creates nothing and returns false.
    bool PairFailedRound();

    // A pairing of every present entry of bracket in which nobody meets a
    // player he has met; among those the best by the weights. False, and
    // pairs empty, when there is none.
    bool FindPairs(const CBracket& bracket, std::vector<SRelaxedPair>& pairs) const;

    // What a meeting of two players with colour codes a and b overrules
    // when each pairing is subRounds games (from 2 on both players get
    // both colours, so nothing).
    static EColourBreak ColourBreak(int32_t a, int32_t b, uint32_t subRounds);

private:
    bool PlacePairs(CBracket& bracket, const std::vector<SRelaxedPair>& pairs);
    void AnnounceBrokenRules(const std::vector<SRelaxedPair>& pairs) const;

    CPairingEngine& m_engine;
};
