// The move generator of the opening suites against an independent one:
// Debian's stockfish counts the move sequences (perft) of the standard test
// positions one ply deeper than the unit test's fixed counts go, and ours
// must give the same numbers. Skipped, with a message, where stockfish is
// not installed (scripts/test.sh installs it as root).
#include <gtest/gtest.h>

#include <sstream>

#include "ChessTestPositions.h"
#include "RealGames.h"
#include "openings/ChessPosition.h"
#include "platform/Platform.h"

namespace {

// Stockfish's perft of fen at depth; 0 when it gave none.
uint64_t StockfishPerft(const std::string& stockfish, const std::string& fen, int depth) {
    const std::string command = "printf 'position fen %s\\ngo perft %d\\n' '" + fen + "' " +
                                std::to_string(depth) + " | " + stockfish;
    uint64_t nodes = 0;
    platform::RunShellCaptured(command, [&](const std::string& line) {
        const std::string label = "Nodes searched: ";
        if (line.rfind(label, 0) == 0) nodes = std::stoull(line.substr(label.size()));
    });
    return nodes;
}

TEST(ChessPerftCrossCheckTest, OurCountsAreStockfishsOnTheStandardPositions) {
    const std::string stockfish = FindGameProgram("stockfish");
    if (stockfish.empty()) GTEST_SKIP() << "stockfish is not installed (apt-get install stockfish)";
    for (const SPerftPosition& test : PerftPositions()) {
        std::istringstream words(test.fen);
        std::vector<std::string> fields;
        for (std::string word; words >> word;) fields.push_back(word);
        CChessPosition position;
        std::string why;
        ASSERT_TRUE(position.SetFields(fields, why)) << test.name << ": " << why;
        const int depth = static_cast<int>(test.counts.size()) + 1;
        const uint64_t theirs = StockfishPerft(stockfish, test.fen, depth);
        ASSERT_GT(theirs, 0u) << test.name << ": stockfish gave no count";
        EXPECT_EQ(position.Perft(depth), theirs) << test.name << " depth " << depth;
    }
}

}  // namespace
