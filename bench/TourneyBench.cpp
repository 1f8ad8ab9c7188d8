// Standings and the tourney file on large tourneys: a 1000-player Swiss of
// 11 rounds and a 100-player double round robin. Standings are recomputed
// after every result and before every table (target under 5 ms); Save and
// Load of the Swiss (target under 50 ms each). The result tables of both,
// the HTML one being rewritten after every game.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "BenchGlobals.h"
#include "TourneyTestAccess.h"
#include "io/Output.h"
#include "settings/Settings.h"
#include "tables/ResultTable.h"
#include "tourney/Tourney.h"

namespace {

// Results drawn from a fixed seed so that every run measures the same work.
void PlayAll(CTourney& tourney, std::mt19937& random) {
    static const int32_t kResults[] = {kResultWhiteWins, kResultBlackWins, kResultDraw};
    for (CGame& game : CTourneyTestAccess::Games(tourney)) {
        game.Status = kStatusReady;
        game.Result = kResults[random() % 3];
    }
    CTourneyTestAccess::ResultsChanged(tourney);
}

// A Swiss of players players and rounds rounds, paired by pairing
// neighbours of a shuffled order each round (the pairing engine is not
// what is measured here).
std::unique_ptr<CTourney> MakeSwiss(int players, int rounds) {
    BenchGlobals();
    auto tourney = std::make_unique<CTourney>("Swiss bench");
    tourney->SetVariable("Type", "s");
    tourney->SetVariable("Rounds", std::to_string(static_cast<uint32_t>(rounds)));
    for (int k = 1; k <= players; ++k) {
        CPlayer player("Engine number " + std::to_string(k));
        player.ProgramExe = "engine" + std::to_string(k);
        tourney->AddPlayer(player);
    }
    std::mt19937 random(42);
    std::vector<uint32_t> order(static_cast<size_t>(players));
    for (size_t k = 0; k < order.size(); ++k) order[k] = static_cast<uint32_t>(k + 1);
    for (int round = 1; round <= rounds; ++round) {
        std::shuffle(order.begin(), order.end(), random);
        for (size_t k = 0; k + 1 < order.size(); k += 2) {
            tourney->AddPairing(order[k], order[k + 1], static_cast<uint32_t>(round));
        }
    }
    PlayAll(*tourney, random);
    return tourney;
}

std::unique_ptr<CTourney> MakeDoubleRoundRobin(int players) {
    BenchGlobals();
    auto tourney = std::make_unique<CTourney>("Round robin bench");
    tourney->SetVariable("Type", "r");
    tourney->SetVariable("SubRounds", "2");
    for (int k = 1; k <= players; ++k) tourney->AddPlayer(CPlayer("E" + std::to_string(k)));
    tourney->CreateRRGames();
    std::mt19937 random(7);
    PlayAll(*tourney, random);
    return tourney;
}

CTourney& Swiss() {
    static std::unique_ptr<CTourney> tourney = MakeSwiss(1000, 11);
    return *tourney;
}

void BM_StandingsSwiss1000Players11Rounds(benchmark::State& state) {
    CTourney& tourney = Swiss();
    for (auto _ : state) {
        // The standings after a result, the round advance included.
        CTourneyTestAccess::SetRound(tourney, 1);
        CTourneyTestAccess::ResultsChanged(tourney);
        benchmark::DoNotOptimize(tourney.Players().front().Rank);
    }
}
BENCHMARK(BM_StandingsSwiss1000Players11Rounds)->Unit(benchmark::kMillisecond);

void BM_StandingsDoubleRoundRobin100Players(benchmark::State& state) {
    static std::unique_ptr<CTourney> tourney = MakeDoubleRoundRobin(100);
    for (auto _ : state) {
        tourney->ComputeStandings();
        benchmark::DoNotOptimize(tourney->Players().front().Rank);
    }
}
BENCHMARK(BM_StandingsDoubleRoundRobin100Players)->Unit(benchmark::kMillisecond);

std::string BenchFile(const char* name) { return (BenchGlobals().directory / name).string(); }

void BM_SaveSwiss1000Players(benchmark::State& state) {
    CTourney& tourney = Swiss();
    const std::string path = BenchFile("zorv_bench_tourney.ini");
    for (auto _ : state) {
        if (!tourney.Write(path, SRunState())) state.SkipWithError("Save failed");
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_SaveSwiss1000Players)->Unit(benchmark::kMillisecond);

void BM_LoadSwiss1000Players(benchmark::State& state) {
    const std::string path = BenchFile("zorv_bench_load.ini");
    if (!Swiss().Write(path, SRunState())) state.SkipWithError("Save failed");
    CTourney loaded("Loaded");
    for (auto _ : state) {
        SRunState run;
        if (!loaded.Read(path, run)) state.SkipWithError("Load failed");
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_LoadSwiss1000Players)->Unit(benchmark::kMillisecond);

void WriteTable(benchmark::State& state, CTourney& tourney, bool html, const char* name) {
    const std::string path = BenchFile(name);
    CResultTable table(tourney);
    table.SetHTML(html);
    for (auto _ : state) {
        tourney.SettleForTable();
        if (!table.Write(path)) state.SkipWithError("Write failed");
    }
    std::filesystem::remove(path);
}

void BM_HtmlTableSwiss1000Players(benchmark::State& state) {
    WriteTable(state, Swiss(), true, "zorv_bench_table.htm");
}
BENCHMARK(BM_HtmlTableSwiss1000Players)->Unit(benchmark::kMillisecond);

void BM_TextTableDoubleRoundRobin100Players(benchmark::State& state) {
    static std::unique_ptr<CTourney> tourney = MakeDoubleRoundRobin(100);
    WriteTable(state, *tourney, false, "zorv_bench_table.txt");
}
BENCHMARK(BM_TextTableDoubleRoundRobin100Players)->Unit(benchmark::kMillisecond);

}  // namespace
