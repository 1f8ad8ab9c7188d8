#include "SwissSimulation.h"

#include <chrono>
#include <string>

#include "swiss/PairingEngine.h"
#include "tourney/Tourney.h"

CSwissSimulation::CSwissSimulation(int players, int rounds, uint32_t seed, uint32_t subRounds)
    : m_rounds(rounds),
      m_tourney(std::make_unique<CTourney>("Simulated Swiss", false)),
      m_random(seed) {
    m_tourney->Type = kTypeSwiss;
    m_tourney->Rounds = static_cast<uint32_t>(rounds);
    m_tourney->SubRounds = subRounds;
    for (int k = 1; k <= players; ++k) m_tourney->AddPlayer(CPlayer("Engine " + std::to_string(k)));
}

CSwissSimulation::~CSwissSimulation() = default;

SSimulatedRound CSwissSimulation::PlayRound() {
    CTourney& tourney = *m_tourney;
    CPairingEngine& engine = tourney.PairingEngine();
    SSimulatedRound report;
    const uint32_t round = tourney.Round;
    const size_t gamesBefore = tourney.Games().size();
    engine.ResetCounters();
    const auto start = std::chrono::steady_clock::now();
    tourney.PairSwissRoundBasic();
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
    for (CGame& game : tourney.Games()) {
        if (game.Round == round && !game.IsReady()) {
            game.Status = kStatusReady;
            game.Result = kResults[m_random() % 3];
        }
    }
    tourney.ComputeStandings();
    // The last round (or one that got no games) does not move on by
    // itself; the next call pairs a new round all the same.
    if (tourney.Round == round) ++tourney.Round;
    return report;
}

uint64_t CSwissSimulation::Checksum() const {
    uint64_t hash = 14695981039346656037ull;
    auto mix = [&hash](uint32_t value) {
        for (int byte = 0; byte < 4; ++byte) {
            hash ^= (value >> (8 * byte)) & 0xff;
            hash *= 1099511628211ull;
        }
    };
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
    CPairingEngine::ResetAlternation();
    uint64_t signature = 0;
    for (const STourney& t : kTourneys) {
        CSwissSimulation simulation(t.players, t.rounds, t.seed, t.subRounds);
        for (int round = 0; round < t.rounds; ++round) simulation.PlayRound();
        signature = signature * 31 + simulation.Checksum();
    }
    return signature;
}
