// Appending a harvested game once, whatever moment an earlier harvest of
// it was cut off at.
#include <gtest/gtest.h>

#include <filesystem>

#include "TestGlobals.h"
#include "tourney/PgnAppend.h"

namespace {

const std::string kGame = "[Event \"Cup\"]\n[Number \"7\"]\n[Result \"1-0\"]\n\n1. e4 1-0\n\n";
const std::string kBefore = "[Event \"Cup\"]\n[Number \"6\"]\n\n1. d4 0-1\n\n";

TEST(PgnAppendTest, AGameIsInTheFileOnceAfterAnyInterruptedHarvest) {
    // The journal of a harvest that began with kBefore in the file.
    const std::string at = std::to_string(kBefore.size());
    const struct {
        const char* what;
        std::string pgn;      // the tourney's PGN file before the harvest
        std::string journal;  // empty: no journal
        std::string expected;
    } cases[] = {
        {"first harvest", kBefore, "", kBefore + kGame},
        {"first harvest, no PGN file yet", "", "", kGame},
        {"cut off before the append", kBefore, at, kBefore + kGame},
        {"cut off after the append", kBefore + kGame, at, kBefore + kGame},
        {"games appended after it", kBefore + kGame + kBefore, at, kBefore + kGame + kBefore},
        {"cut off inside the append", kBefore + kGame.substr(0, 20), at, kBefore + kGame},
        {"something else at the place", kBefore + "; x\n", at, kBefore + "; x\n" + kGame},
        {"the file became shorter", "x", at, "x" + kGame},
        {"unreadable journal", kBefore + kGame, "forty", kBefore + kGame + kGame},
    };
    for (const auto& c : cases) {
        CTempDir dir;
        if (!c.pgn.empty()) dir.Write("t.pgn", c.pgn);
        if (!c.journal.empty()) dir.Write("g7.PGN.harvest", c.journal + "\n");
        EXPECT_TRUE(AppendGameOnce(dir.File("t.pgn"), dir.File("g7.PGN.harvest"), kGame)) << c.what;
        EXPECT_EQ(dir.Read("t.pgn"), c.expected) << c.what;
        // What is left behind tells a later harvest where this game went.
        EXPECT_TRUE(std::filesystem::exists(dir.File("g7.PGN.harvest"))) << c.what;
    }
}

TEST(PgnAppendTest, AFileThatCannotBeWrittenIsLeftAsItWas) {
    CTempDir dir;
    std::filesystem::create_directory(dir.File("t.pgn"));
    EXPECT_FALSE(AppendGameOnce(dir.File("t.pgn"), dir.File("g7.PGN.harvest"), kGame));
}

}  // namespace
