// The Ratings command on large tourneys (target under 50 ms each): a
// 1000-player Swiss of 11 rounds, paired round by round by the pairing
// engine, and a 100-player double round robin. The results are drawn from
// hidden strengths with a fixed seed, so that the ratings spread as in a
// real event. Measured twice: the fit alone (ratings and errors), and the
// whole command with its list printed to /dev/null.
//
// The errors of the Swiss need a dense block of about 590 x 590 doubles
// (2.8 MB; see stats/SparseCholesky.h). Whether its memory is fresh at each
// run depends on the allocator: after the simulated Swiss has grown the
// heap, glibc hands such blocks back to the system and takes them anew,
// and on a virtual machine each page fault of that costs tens of
// microseconds. "CPU" includes those faults; the counter "page_faults" says
// how many there were per run.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>

#include "PlayByStrength.h"
#include "SilencedOutput.h"
#include "SwissSimulation.h"
#include "TourneyTestAccess.h"
#include "io/Output.h"
#include "settings/Settings.h"
#include "stats/EloScale.h"
#include "swiss/PairingEngine.h"
#include "tables/RatingsReport.h"
#include "tourney/Tourney.h"
#include "tourney/TourneyRatings.h"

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

CTourney& Swiss() {
    static std::unique_ptr<CSwissSimulation> simulation = [] {
        EnsureGlobals();
        CSilencedOutput silenced;
        auto swiss = std::make_unique<CSwissSimulation>(1000, 11, 2024);
        for (int round = 0; round < 11; ++round) swiss->PlayRound();
        PlayByStrength(swiss->Tourney(), 11);
        return swiss;
    }();
    return simulation->Tourney();
}

CTourney& DoubleRoundRobin() {
    static std::unique_ptr<CTourney> tourney = [] {
        EnsureGlobals();
        CSilencedOutput silenced;
        auto created = std::make_unique<CTourney>("Round robin");
        created->SetVariable("Type", "r");
        created->SetVariable("SubRounds", "2");
        for (int k = 1; k <= 100; ++k) created->AddPlayer(CPlayer("E" + std::to_string(k)));
        created->CreateRRGames();
        PlayByStrength(*created, 7);
        return created;
    }();
    return *tourney;
}

long PageFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

void Fit(benchmark::State& state, CTourney& tourney) {
    uint32_t rated = 0;
    const long faults = PageFaults();
    for (auto _ : state) {
        CTourneyRatings ratings(tourney);
        ratings.Fit();
        rated = 0;
        for (uint32_t number = 1; number <= tourney.Players().size(); ++number) {
            rated += ratings.RatingOf(number).Rated();
        }
        benchmark::DoNotOptimize(rated);
    }
    state.counters["rated"] = rated;
    state.counters["page_faults"] = benchmark::Counter(static_cast<double>(PageFaults() - faults),
                                                       benchmark::Counter::kAvgIterations);
}

void Command(benchmark::State& state, CTourney& tourney) {
    for (auto _ : state) {
        CSilencedOutput silenced;
        CRatingsReport report(tourney);
        benchmark::DoNotOptimize(report.PrintList());
    }
}

void BM_RatingsFitSwiss1000Players11Rounds(benchmark::State& state) { Fit(state, Swiss()); }
BENCHMARK(BM_RatingsFitSwiss1000Players11Rounds)->Unit(benchmark::kMillisecond);

void BM_RatingsSwiss1000Players11Rounds(benchmark::State& state) { Command(state, Swiss()); }
BENCHMARK(BM_RatingsSwiss1000Players11Rounds)->Unit(benchmark::kMillisecond);

void BM_RatingsFitDoubleRoundRobin100Players(benchmark::State& state) {
    Fit(state, DoubleRoundRobin());
}
BENCHMARK(BM_RatingsFitDoubleRoundRobin100Players)->Unit(benchmark::kMillisecond);

void BM_RatingsDoubleRoundRobin100Players(benchmark::State& state) {
    Command(state, DoubleRoundRobin());
}
BENCHMARK(BM_RatingsDoubleRoundRobin100Players)->Unit(benchmark::kMillisecond);

}  // namespace
