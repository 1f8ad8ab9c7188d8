// The SPRT of a tourney (stats/Sprt.h): switched on with Set sprt, updated
// from the games after every result, and once it has decided, a state of
// the tourney: the runner starts no further game (games being played
// finish and count), and the decision is announced once.
//
// The tested side is player 1 of a match (a tourney of two players) or the
// gauntlet player of a gauntlet, against all his opponents together. The
// test uses game pairs (pentanomial) when the schedule plays every pairing
// in pairs with the colours reversed: a match with an even number of
// SubRounds (pairs: round r, sub-rounds 2k-1 and 2k), a gauntlet with an
// even number of Rounds (pairs: rounds 2k-1 and 2k against one opponent);
// otherwise single games (trinomial). Only a complete pair counts.
//
// REQUIRES for every operation: the state lock (app/StateLock.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "players/Player.h"
#include "stats/Sprt.h"
#include "tourney/Game.h"

class CPersistent;

// What the test reads of a tourney (CTourney::SprtSubject): its type and
// schedule, its players (numbered 1..n) and games.
struct SSprtSubject {
    int32_t type = 0;
    uint32_t gauntletPlayer = 0;
    uint32_t rounds = 0;
    uint32_t subRounds = 0;
    const std::vector<CPlayer>* players = nullptr;
    const std::vector<CGame>* games = nullptr;
};

// The test as the tourney's games stand.
struct SSprtStatus {
    // Why the tourney cannot have the test; null when it can.
    const char* refusal = nullptr;
    uint32_t tested = 0;    // player number
    uint32_t opponent = 0;  // the other player of a match; 0 in a gauntlet
    bool pentanomial = false;
    SResultCounts games;  // trinomial: the counted games, from the tested side
    CPairCounts pairs{};  // pentanomial: the complete pairs by points
    double llr = 0;

    uint32_t PairCount() const;
};

class CTourneySprt {
public:
    CTourneySprt() = default;
    virtual ~CTourneySprt() = default;

    bool On() const { return m_on; }
    const SSprtParameters& Parameters() const { return m_parameters; }
    ESprtDecision Decision() const { return m_decision; }
    // Switches the test on; a decision made before is forgotten.
    // REQUIRES: parameters.Valid().
    void Start(const SSprtParameters& parameters);
    void Stop();
    // A new schedule starts the test afresh.
    void ForgetDecision() { m_decision = ESprtDecision::kNone; }

    // The test's counts as the games stand, and its LLR while it is on.
    // against (a player number, 0 for all): only the games of the tested
    // player against that opponent, as Stats shows a gauntlet's opponent.
    SSprtStatus Evaluate(const SSprtSubject& tourney, uint32_t against = 0) const;
    // While the test is on: the LLR after each game it counted, in the
    // order the games ended (SGameEnd::order; games of older files, whose
    // order is not known, first, by number). Empty when it is off.
    std::vector<double> LlrHistory(const SSprtSubject& tourney) const;
    // After results have come in: with the test on and undecided, when the
    // LLR has reached a bound, records the decision, sets announcement to
    // the box that tells it and returns true (once per decision).
    bool DecideNow(const SSprtSubject& tourney, std::string& announcement);
    // The Sprt command's report; note (the tourney's note on games that
    // missed their openings, or "") ends it.
    void Show(const SSprtSubject& tourney, const std::string& note) const;
    // Once the test has decided, the lines that say why no game starts and
    // how to go on; empty before.
    std::string StopNote() const;

    // The block after the tourney file's specified layout, written only
    // while the test is on: "SPRT", elo0, elo1, alpha, beta, the decision
    // (0 none, 1 H0, 2 H1).
    void Save(CPersistent& file) const;
    // Reads the block when the file has one (other trailing lines are left
    // alone); without one the test is off. False when the block is damaged.
    bool Load(CPersistent& file);

    // A finite decimal number, the whole text; false (value undefined)
    // otherwise. For the parameters as typed and as kept in the file.
    static bool ReadNumber(const std::string& text, double& value);

private:
    // "SPRT of <tested> against <opponent>: elo0 ..., beta ..." and the
    // line of the counts.
    std::string Heading(const SSprtSubject& tourney, const SSprtStatus& status) const;
    static std::string Counts(const SSprtStatus& status);

    bool m_on = false;
    SSprtParameters m_parameters;
    ESprtDecision m_decision = ESprtDecision::kNone;
};
