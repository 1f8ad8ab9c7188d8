/*
 * Plays simulated Swiss tourneys with randomly drawn results, to measure the pairing engine and to
 * fingerprint the games it makes. PlayRound pairs a round, reports time and counters, fills in the
 * results, computes the standings and moves the round on, so each call builds on the ones before.
 * Checksum hashes the games made so far, and PairingSignature folds the checksums of several fixed
 * tourneys into one number.
 */
#include "SwissSimulation.h"

#include <chrono>
#include <string>

#include "TourneyTestAccess.h"
#include "swiss/PairingEngine.h"
#include "tourney/Tourney.h"

CSwissSimulation::CSwissSimulation(int players, int rounds, uint32_t seed, uint32_t subRounds,
                                   bool alternation)
    : m_rounds(rounds),
      m_tourney(std::make_unique<CTourney>("Simulated Swiss")),
      m_engine(std::make_unique<CPairingEngine>(*m_tourney)),
      m_random(seed) {
    m_tourney->SetVariable("Type", "s");
    m_tourney->SetVariable("Rounds", std::to_string(rounds));
    m_tourney->SetVariable("SubRounds", std::to_string(subRounds));
    for (int k = 1; k <= players; ++k) m_tourney->AddPlayer(CPlayer("Engine " + std::to_string(k)));
    m_engine->SetAlternation(alternation);
}

bool CSwissSimulation::Alternation() const { return m_engine->Alternation(); }

CSwissSimulation::~CSwissSimulation() = default;

SSimulatedRound CSwissSimulation::PlayRound() {
    CTourney& tourney = *m_tourney;
    CPairingEngine& engine = *m_engine;
    SSimulatedRound report;
    const uint32_t round = tourney.Round();
    const size_t gamesBefore = tourney.Games().size();
    // Reset before each pairing, so that the report covers this round alone.
    engine.ResetCounters();
    const auto start = std::chrono::steady_clock::now();
    engine.PairRoundBasic();
    report.microseconds = std::chrono::duration_cast<std::chrono::microseconds>(
                              std::chrono::steady_clock::now() - start)
                              .count();
    const SPairingCounters& counters = engine.Counters();
    report.paired = tourney.Games().size() > gamesBefore;
    report.width = counters.nPairedWidth;
    report.direction = counters.nPairedDirection;
    report.timeLimitHit = counters.nTimeLimitHits > 0;
    report.attempts = counters.nAttempts;
    // Results drawn from the seed: white wins, black wins and draws.
    static const int32_t kResults[] = {kResultWhiteWins, kResultBlackWins, kResultDraw};
    for (CGame& game : CTourneyTestAccess::Games(tourney)) {
        // Games that are ready already keep their result and use up no random number. The others
        // take one each in list order, so a change in the number or order of games shifts the
        // results that follow.
        if (game.Round == round && !game.IsReady()) {
            game.Status = kStatusReady;
            game.Result = kResults[m_random() % 3];
        }
    }
    tourney.ComputeStandings();
    // The round moves on, the last one (or one that got no games) too: the
    // next call pairs a new round all the same.
    CTourneyTestAccess::SetRound(tourney, round + 1);
    return report;
}

uint64_t CSwissSimulation::Checksum() const {
    // This is 64-bit FNV-1a, begun from its usual offset basis.
    uint64_t hash = 14695981039346656037ull;
    auto mix = [&hash](uint32_t value) {
        // The bytes go in lowest first by shifting, so the hash does not depend on the machine's
        // byte order: 258 is mixed as 2, 1, 0, 0.
        for (int byte = 0; byte < 4; ++byte) {
            hash ^= (value >> (8 * byte)) & 0xff;
            hash *= 1099511628211ull;
        }
    };
    // Results are not hashed themselves, and the list order counts: the same games in another
    // order give another sum.
    for (const CGame& game : m_tourney->Games()) {
        mix(game.Round);
        mix(game.White);
        mix(game.Black);
    }
    return hash;
}

uint64_t PairingSignature() {
    struct STourney {
        int players;
        int rounds;
        uint32_t seed;
        uint32_t subRounds;
    };
    static const STourney kTourneys[] = {
        {6, 3, 1, 1}, {16, 5, 2, 1}, {16, 5, 3, 1}, {30, 6, 4, 1}, {64, 7, 5, 1}, {20, 5, 6, 2},
    };
    uint64_t signature = 0;
    // One run of the program: the colour alternation goes on from tourney
    // to tourney.
    bool alternation = false;
    for (const STourney& t : kTourneys) {
        CSwissSimulation simulation(t.players, t.rounds, t.seed, t.subRounds, alternation);
        for (int round = 0; round < t.rounds; ++round) simulation.PlayRound();
        // The factor makes the order of the tourneys count: sums 5 and 7 give 5 * 31 + 7 = 162,
        // but 7 and 5 give 222. Overflow simply wraps, as the type is unsigned.
        signature = signature * 31 + simulation.Checksum();
        alternation = simulation.Alternation();
    }
    return signature;
}
