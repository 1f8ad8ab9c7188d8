// The report page written after a game (target under 50 ms each): of a
// 1000-player Swiss of 11 rounds, paired round by round by the pairing
// engine, and of a two-player match of 20,000 games in pairs with the
// colours reversed under an SPRT. Every game has an end of its own (its
// kind, plies, seconds and place in the order of ends), so that the page
// counts them, and the match's LLR is drawn after each of its games.
// Measured: the whole write (ratings, the SPRT's history, the figures of
// Stats, the document, the file replaced).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "BenchGlobals.h"
#include "PlayByStrength.h"
#include "SilencedOutput.h"
#include "SwissSimulation.h"
#include "TourneyTestAccess.h"
#include "io/Output.h"
#include "settings/Settings.h"
#include "tables/ReportPage.h"
#include "tourney/Tourney.h"

namespace {

// Every game ended, in the order of its number shuffled by a few places,
// in every kind a run sees; the report goes to the bench's directory.
void EndEveryGame(CTourney& tourney) {
    std::mt19937 random(5);
    uint32_t order = 0;
    for (CGame& game : CTourneyTestAccess::Games(tourney)) {
        SGameEnd& end = game.End;
        end.kind = static_cast<EGameEnd>(1 + random() % 8);
        end.charged = end.kind >= EGameEnd::kTime ? EGameSide::kWhite : EGameSide::kNone;
        end.plies = 40 + random() % 120;
        end.seconds = 30 + random() % 300;
        end.order = ++order + random() % 4;
    }
    tourney.SetVariable("FilesPath", BenchGlobals().directory.string() + "/");
}

SRunProgress Progress(const CTourney& tourney) {
    SRunProgress progress;
    progress.running = true;
    progress.slots = 4;
    progress.total = tourney.Games().size();
    progress.ready = progress.total - 4;
    progress.leftMilliseconds = 600000;
    for (int slot = 1; slot <= 4; ++slot) progress.playing.push_back({slot, 1, "White", "Black"});
    return progress;
}

CTourney& Swiss() {
    static std::unique_ptr<CSwissSimulation> simulation = [] {
        BenchGlobals();
        CSilencedOutput silenced;
        auto swiss = std::make_unique<CSwissSimulation>(1000, 11, 2024);
        for (int round = 0; round < 11; ++round) swiss->PlayRound();
        PlayByStrength(swiss->Tourney(), 11);
        EndEveryGame(swiss->Tourney());
        return swiss;
    }();
    return simulation->Tourney();
}

CTourney& Match() {
    static std::unique_ptr<CTourney> tourney = [] {
        BenchGlobals();
        CSilencedOutput silenced;
        auto created = std::make_unique<CTourney>("Match");
        created->SetVariable("Type", "r");
        created->SetVariable("SubRounds", "20000");
        created->AddPlayer(CPlayer("Tested"));
        created->AddPlayer(CPlayer("Base"));
        created->CreateRRGames();
        PlayByStrength(*created, 3);
        EndEveryGame(*created);
        created->StartSprt({-1000, 1000, 0.05, 0.05});
        return created;
    }();
    return *tourney;
}

void Write(benchmark::State& state, CTourney& tourney) {
    const SRunProgress progress = Progress(tourney);
    const CReportPage page(tourney);
    for (auto _ : state) benchmark::DoNotOptimize(page.Write(progress));
    state.counters["kB"] = static_cast<double>(page.Document(progress).size()) / 1000;
}

void BM_ReportSwiss1000Players11Rounds(benchmark::State& state) { Write(state, Swiss()); }
BENCHMARK(BM_ReportSwiss1000Players11Rounds)->Unit(benchmark::kMillisecond);

void BM_ReportMatch20000Games(benchmark::State& state) { Write(state, Match()); }
BENCHMARK(BM_ReportMatch20000Games)->Unit(benchmark::kMillisecond);

// The Swiss's document alone, without the file: what the write adds.
void BM_ReportDocumentSwiss1000Players11Rounds(benchmark::State& state) {
    CTourney& tourney = Swiss();
    const SRunProgress progress = Progress(tourney);
    const CReportPage page(tourney);
    for (auto _ : state) benchmark::DoNotOptimize(page.Document(progress));
}
BENCHMARK(BM_ReportDocumentSwiss1000Players11Rounds)->Unit(benchmark::kMillisecond);

}  // namespace
