// Swiss pairing on complete simulated tourneys: every round paired with the
// basic method, results drawn from a fixed seed, standings recomputed. The
// counters say how the rounds were paired: the slowest round, and how many
// rounds needed wider brackets, the up direction, one single bracket, the
// colour rules relaxed, or passed the time limit. The relaxed pairing alone
// is timed on the field of a simulated tourney before its last round. The
// printing of the pairing (one line per game)
// goes to /dev/null while the tourneys are played.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "SilencedOutput.h"
#include "SwissSimulation.h"
#include "base/TextUtil.h"
#include "io/Output.h"
#include "settings/Settings.h"
#include "swiss/PairingEngine.h"
#include "swiss/RelaxedPairing.h"
#include "tourney/Tourney.h"

namespace {

struct SGlobals {
    SGlobals() {
        g_pOutput = &output;
        g_pSettings = &settings;
    }
    COutput output;
    CSettings settings;
};

void EnsureGlobals() { static SGlobals globals; }

void BM_SwissTourney(benchmark::State& state) {
    EnsureGlobals();
    const int players = static_cast<int>(state.range(0));
    const int rounds = static_cast<int>(state.range(1));
    int64_t slowest = 0;
    int wider = 0, up = 0, single = 0, relaxed = 0, timeLimit = 0, unpaired = 0;
    for (auto _ : state) {
        CSilencedOutput silenced;
        CSwissSimulation simulation(players, rounds, 2024);
        slowest = 0;
        wider = up = single = relaxed = timeLimit = unpaired = 0;
        for (int round = 0; round < rounds; ++round) {
            const SSimulatedRound report = simulation.PlayRound();
            slowest = std::max(slowest, report.microseconds);
            wider += report.paired && report.width > 0;
            up += report.paired && report.direction == kDirectionUp;
            single += report.paired && report.direction == kDirectionSingle;
            relaxed += report.paired && report.width < 0;  // no layout of the search
            timeLimit += report.timeLimitHit;
            unpaired += !report.paired;
        }
    }
    state.counters["slowest_round_ms"] = static_cast<double>(slowest) / 1000.0;
    state.counters["wider"] = wider;
    state.counters["up"] = up;
    state.counters["one_bracket"] = single;
    state.counters["relaxed"] = relaxed;
    state.counters["time_limit"] = timeLimit;
    state.counters["unpaired"] = unpaired;
}
BENCHMARK(BM_SwissTourney)->Args({16, 5})->Args({64, 7})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SwissTourney)
    ->Args({200, 9})
    ->Args({1000, 11})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The relaxed pairing of a whole field: players who have played rounds - 1
// rounds of a simulated tourney, every one of them still to pair.
void BM_RelaxedPairing(benchmark::State& state) {
    EnsureGlobals();
    const int players = static_cast<int>(state.range(0));
    const int rounds = static_cast<int>(state.range(1));
    CSilencedOutput silenced;
    CSwissSimulation simulation(players, rounds, 2024);
    for (int round = 1; round < rounds; ++round) simulation.PlayRound();
    CPairingEngine& engine = simulation.Engine();
    engine.CreateBrackets(0, kDirectionSingle);
    std::vector<SRelaxedPair> pairs;
    bool paired = false;
    for (auto _ : state) paired = CRelaxedPairing(engine).FindPairs(*engine.pFirstBracket, pairs);
    int broken = 0;
    for (const SRelaxedPair& pair : pairs) broken += pair.eBreak != kBreakNone;
    state.counters["paired"] = paired;
    state.counters["broken_rules"] = broken;
}
BENCHMARK(BM_RelaxedPairing)->Args({64, 7})->Args({200, 9})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RelaxedPairing)->Args({1000, 11})->Iterations(1)->Unit(benchmark::kMillisecond);

// The behaviour signature: its label is the checksum of the pairs the
// search finds in a fixed set of seeded tourneys.
void BM_PairingSignature(benchmark::State& state) {
    EnsureGlobals();
    uint64_t signature = 0;
    for (auto _ : state) {
        CSilencedOutput silenced;
        signature = PairingSignature();
    }
    state.SetLabel(FormatText("signature=%016llx", static_cast<unsigned long long>(signature)));
}
BENCHMARK(BM_PairingSignature)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
