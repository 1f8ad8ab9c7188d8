// Reading opening suites (target: a million lines in a few seconds): an EPD
// file of 1,000,000 positions with operations (about 200 MB), a FEN file of
// as many positions, and a PGN file of 250,000 games of twelve plies (a
// million lines). Every position is checked and every move replayed, as
// Set openings does. The suites are made once from random legal play with a
// fixed seed and kept in the temporary directory
// (zorv-opening-suite-bench/), so that other builds can read the same files.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "openings/OpeningCheck.h"
#include "openings/OpeningSuite.h"
#include "platform/Platform.h"

namespace {

constexpr int kPositionLines = 1000000;
constexpr int kPgnGames = 250000;
// Distinct openings; the files repeat them.
constexpr int kDistinct = 2000;

// Random legal play of plies moves from the initial position.
SOpeningLine RandomLine(std::mt19937& random, int plies) {
    SOpeningLine line;
    CChessPosition position;
    for (int k = 0; k < plies; ++k) {
        const std::vector<SChessMove> legal = position.LegalMoves();
        if (legal.empty()) break;
        const SChessMove move = legal[random() % legal.size()];
        line.moves.push_back(move);
        position.Play(move);
    }
    return line;
}

std::string Directory() {
    std::string temp = "/tmp";
    platform::GetEnvironment("TMPDIR", temp);
    return temp + "/zorv-opening-suite-bench/";
}

// Writes the three suites unless they are there.
void MakeSuites() {
    const std::string dir = Directory();
    if (platform::Exists(dir + "suite.pgn")) return;
    platform::RunShell("mkdir -p '" + dir + "'");
    std::mt19937 random(20240601);
    std::vector<std::string> fens;
    std::vector<std::string> games;
    for (int k = 0; k < kDistinct; ++k) {
        const SOpeningLine line = RandomLine(random, 12);
        CChessPosition end = line.start;
        for (const SChessMove& move : line.moves) end.Play(move);
        fens.push_back(end.Fields());
        games.push_back(MovesText(line.start, line.moves, line.moves.size()));
    }
    std::ofstream epd(dir + "suite.epd", std::ios::binary);
    std::ofstream fen(dir + "suite.fen", std::ios::binary);
    for (int k = 0; k < kPositionLines; ++k) {
        const std::string& position = fens[k % kDistinct];
        epd << position << " id \"bench." << k << "\"; c0 \""
            << std::string(120 - position.size() / 2, 'x') << "\"; hmvc 0;\n";
        fen << position << " 0 1\n";
    }
    std::ofstream pgn(dir + "suite.pgn", std::ios::binary);
    for (int k = 0; k < kPgnGames; ++k)
        pgn << "[Event \"bench " << k << "\"]\n\n" << games[k % kDistinct] << " *\n";
}

void ReadSuite(benchmark::State& state, const char* name, size_t expected) {
    MakeSuites();
    const std::string path = Directory() + name;
    for (auto _ : state) {
        COpeningSuite suite;
        if (!suite.ReadFile(path) || suite.Count() != expected) {
            state.SkipWithError(("not read: " + suite.Error()).c_str());
            return;
        }
        benchmark::DoNotOptimize(suite.Count());
    }
    state.counters["MB"] = static_cast<double>(platform::FileSize(path)) / 1e6;
}

void BM_ReadEpdSuite(benchmark::State& state) { ReadSuite(state, "suite.epd", kPositionLines); }
void BM_ReadFenSuite(benchmark::State& state) { ReadSuite(state, "suite.fen", kPositionLines); }
void BM_ReadPgnSuite(benchmark::State& state) { ReadSuite(state, "suite.pgn", kPgnGames); }

// The GUI's copy of the PGN suite with its lines cut to 8 plies (made at the
// first spooling after OpeningPlies is set, and again when the suite
// changes): read, every move replayed, and written out as text.
void BM_CutPgnSuite(benchmark::State& state) {
    MakeSuites();
    const std::string path = Directory() + "suite.pgn";
    std::ifstream file(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    for (auto _ : state) {
        std::string cut;
        std::string why;
        if (!COpeningSuite::CutLines(text, 8, cut, why)) {
            state.SkipWithError(("not cut: " + why).c_str());
            return;
        }
        benchmark::DoNotOptimize(cut.size());
    }
    state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
}

BENCHMARK(BM_ReadEpdSuite)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CutPgnSuite)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReadFenSuite)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReadPgnSuite)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
