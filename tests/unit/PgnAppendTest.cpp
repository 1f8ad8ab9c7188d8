// Appending a harvested game once, whatever moment an earlier harvest of
// it was cut off at.
#include <gtest/gtest.h>

#include <filesystem>

#include "TestGlobals.h"
#include "gamefiles/PgnAppend.h"

namespace {

// Runs AppendGameAt against PGN files left in different states by an earlier harvest, and
// ReadHarvestJournal against the note that holds the file's earlier length. That length ties the
// two together: it marks where the game should begin, so a repeated harvest can tell a finished
// append from a missing or partial one.
const std::string kGame = "[Event \"Cup\"]\n[Number \"7\"]\n[Result \"1-0\"]\n\n1. e4 1-0\n\n";
const std::string kBefore = "[Event \"Cup\"]\n[Number \"6\"]\n\n1. d4 0-1\n\n";

TEST(PgnAppendTest, AGameIsInTheFileOnceAfterAnyInterruptedHarvest) {
    // The length recorded by a harvest that began with kBefore in the file.
    const int64_t at = static_cast<int64_t>(kBefore.size());
    // kBefore is 39 bytes long, so at is 39. In the case cut off inside the append the file has 59
    // bytes, the last 20 being the start of kGame, and they must give way to one whole copy.
    // Without a recorded length a copy already there goes unnoticed and a second one follows.
    const struct {
        const char* what;
        std::string pgn;   // the tourney's PGN file before the harvest
        int64_t recorded;  // -1: none recorded
        std::string expected;
    } cases[] = {
        {"first harvest", kBefore, -1, kBefore + kGame},
        {"first harvest, no PGN file yet", "", -1, kGame},
        {"recorded at the end, nothing appended yet", kBefore, at, kBefore + kGame},
        {"cut off after the append", kBefore + kGame, at, kBefore + kGame},
        {"games appended after it", kBefore + kGame + kBefore, at, kBefore + kGame + kBefore},
        {"cut off inside the append", kBefore + kGame.substr(0, 20), at, kBefore + kGame},
        {"something else at the place", kBefore + "; x\n", at, kBefore + "; x\n" + kGame},
        {"the file became shorter", "x", at, "x" + kGame},
        {"nothing recorded", kBefore + kGame, -1, kBefore + kGame + kGame},
    };
    for (const auto& c : cases) {
        CTempDir dir;
        // An empty text means the file is not created at all.
        if (!c.pgn.empty()) dir.Write("t.pgn", c.pgn);
        EXPECT_TRUE(AppendGameAt(dir.File("t.pgn"), c.recorded, kGame)) << c.what;
        EXPECT_EQ(dir.Read("t.pgn"), c.expected) << c.what;
    }
}

TEST(PgnAppendTest, AnOlderHarvestsJournalTellsItsLength) {
    CTempDir dir;
    int64_t length = -1;
    EXPECT_FALSE(ReadHarvestJournal(dir.File("g7.PGN"), length));
    for (const char* broken : {"", "forty\n", "-3\n"}) {
        dir.Write("g7.PGN.harvest", broken);
        EXPECT_FALSE(ReadHarvestJournal(dir.File("g7.PGN"), length)) << broken;
    }
    dir.Write("g7.PGN.harvest", "1234\n");
    EXPECT_TRUE(ReadHarvestJournal(dir.File("g7.PGN"), length));
    EXPECT_EQ(length, 1234);
}

TEST(PgnAppendTest, AFileThatCannotBeWrittenIsLeftAsItWas) {
    CTempDir dir;
    // A directory holding the file's name makes the write fail.
    std::filesystem::create_directory(dir.File("t.pgn"));
    EXPECT_FALSE(AppendGameAt(dir.File("t.pgn"), -1, kGame));
}

}  // namespace
