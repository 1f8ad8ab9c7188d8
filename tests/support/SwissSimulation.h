// Simulated Swiss tourneys for the pairing benchmarks and the behaviour
// signature: every round is paired with the basic method, every game gets
// a seeded random result set directly on the game (no runner), and the
// standings are recomputed. Needs g_pOutput and g_pSettings.
#pragma once

#include <cstdint>
#include <memory>
#include <random>

class CPairingEngine;
class CTourney;

// What pairing one round took.
struct SSimulatedRound {
    int64_t microseconds = 0;
    bool paired = false;        // the round got its games
    int64_t width = -1;         // bracket width of the layout that paired it
    int direction = 0;          // kDirectionDown, kDirectionUp or kDirectionSingle
    bool timeLimitHit = false;  // some attempt of the round passed the time limit
    int64_t attempts = 0;       // PairAll calls
};

class CSwissSimulation {
public:
    // alternation: the pairing engine's colour alternation to start with
    // (the one another simulation ended with, to go on as one run).
    CSwissSimulation(int players, int rounds, uint32_t seed, uint32_t subRounds = 1,
                     bool alternation = false);
    virtual ~CSwissSimulation();

    // Pairs the current round, plays its games and moves the round on.
    SSimulatedRound PlayRound();
    int Rounds() const { return m_rounds; }
    CTourney& Tourney() { return *m_tourney; }
    CPairingEngine& Engine() { return *m_engine; }
    // The colour alternation the engine stands at now.
    bool Alternation() const;
    // A checksum (FNV-1a) of the round, White and Black of every game.
    uint64_t Checksum() const;

private:
    int m_rounds;
    std::unique_ptr<CTourney> m_tourney;
    std::unique_ptr<CPairingEngine> m_engine;
    std::mt19937 m_random;
};

// Plays a fixed set of small seeded tourneys to the end and returns one
// checksum of all their pairs: a change in which pairs the search finds
// changes it.
uint64_t PairingSignature();
