// Spooling: which games are spooled, in what order, with which files (in
// the tourney's game folder), and what happens when a batch file cannot be
// written.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "GlobalsFixture.h"
#include "TextLines.h"
#include "platform/Platform.h"
#include "tourney/Tourney.h"

namespace {

namespace fs = std::filesystem;

class SpoolingTest : public CGlobalsTest {
protected:
    void SetUp() override {
        CGlobalsTest::SetUp();
        g_pSettings->WinboardPath = "wb";
        tourney = std::make_unique<CTourney>("Spool");
        tourney->SetVariable("Type", "s");
        for (const char* name : {"A", "B", "C", "D"}) tourney->AddPlayer(CPlayer(name));
        // Games 1..4: rounds 2, 1, 1, 3.
        tourney->AddGame(1, 2, 2, 1);
        tourney->AddGame(3, 4, 1, 1);
        tourney->AddGame(2, 3, 1, 1);
        tourney->AddGame(4, 1, 3, 1);
        Printed();
    }
    void TearDown() override {
        tourney.reset();
        CGlobalsTest::TearDown();
    }
    const CGame& Game(uint32_t number) { return *tourney->FindGame(number); }
    // A file of the tourney's game folder, as the test directory sees it.
    std::string InFolder(const std::string& name) const {
        return CGameFolder::FolderName(tourney->Identity()) + platform::PathSeparator() + name;
    }

    std::unique_ptr<CTourney> tourney;
};

TEST_F(SpoolingTest, NextGameIsTheFirstOfTheLowestRound) {
    fs::create_directory(InFolder(""));
    WriteFile(InFolder("g2.PGN"), "an old game\n");
    EXPECT_TRUE(tourney->SpoolGame(0));
    EXPECT_EQ(Printed(), "Game 2 spooled.\n");
    const CGame& game = Game(2);
    EXPECT_EQ(game.Status, kStatusSpooled);
    EXPECT_EQ(game.BatFile, PathOf(InFolder("g2.BAT")));
    EXPECT_EQ(game.PgnFile, PathOf(InFolder("g2.PGN")));
    EXPECT_EQ(game.SpoolOrder, 0u);
    EXPECT_FALSE(fs::exists(InFolder("g2.PGN")));
    // Line ends are the system's ("\r\n" on Windows).
    const std::string text = WithUnixLineEnds(ReadFile(InFolder("g2.BAT")));
    const std::string test = "@rem Round 1\n@if NOT EXIST " + game.PgnFile + " ";
    EXPECT_EQ(text.substr(0, test.size()), test);
    EXPECT_EQ(text.substr(test.size()), game.CmdLine);

    EXPECT_TRUE(tourney->SpoolGame(0));
    EXPECT_EQ(Printed(), "Game 3 spooled.\n");
    // Spooled again: behind every other spooled game.
    EXPECT_TRUE(tourney->SpoolGame(2));
    EXPECT_EQ(Game(2).SpoolOrder, 2u);
    EXPECT_EQ(tourney->NextGameToStart(false).number, 3u);
}

TEST_F(SpoolingTest, ReadyAndUnknownGamesAreNotSpooled) {
    tourney->SetGameStatus(1, kStatusReady);
    Printed();
    EXPECT_FALSE(tourney->SpoolGame(1));
    EXPECT_FALSE(tourney->SpoolGame(99));
    EXPECT_EQ(Printed(), "");
    for (uint32_t n : {2u, 3u, 4u}) tourney->SpoolGame(n);
    Printed();
    EXPECT_FALSE(tourney->SpoolGame(0));
    EXPECT_EQ(Printed(), "All games are either ready or spooled!\n");
    // Every game READY, or none at all: said as it is.
    for (uint32_t n : {2u, 3u, 4u}) tourney->SetGameResult(n, kResultDraw);
    Printed();
    EXPECT_FALSE(tourney->SpoolGame(0));
    EXPECT_EQ(Printed(), "Every game is READY: nothing is left to spool.\n");
    CTourney empty("Empty");
    EXPECT_FALSE(empty.SpoolGame(0));
    EXPECT_EQ(Printed(), "The tourney has no games to spool.\n");
}

TEST_F(SpoolingTest, BatchFileThatCannotBeWritten) {
    // A file stands where the game folder would be made.
    WriteFile(InFolder("").substr(0, InFolder("").size() - 1), "in the way\n");
    // The message reaches the logs too: an unattended run that spools by
    // itself leaves the reason in its log.
    EXPECT_FALSE(tourney->SpoolGame(1));
    EXPECT_EQ(Printed(), "Error opening file for writing:  " + PathOf(InFolder("g1.BAT")) + "\n");
    EXPECT_EQ(Game(1).Status, kStatusNothingDone);
    // A round is marked SPOOLED all the same; the runner writes the files.
    EXPECT_TRUE(tourney->SpoolRound(1));
    Printed();
    EXPECT_EQ(Game(2).Status, kStatusSpooled);
    EXPECT_EQ(Game(3).Status, kStatusSpooled);
}

// The folder of FilesPath is made when it is set; the game folder inside
// it with the first batch file.
TEST_F(SpoolingTest, RelativeFilesPathGivesAbsoluteNames) {
    EXPECT_EQ(tourney->SetVariable("FilesPath", "games/"), ESetResult::kSet);
    EXPECT_EQ(Printed(), "Folder 'games' made.\n");
    EXPECT_TRUE(tourney->SpoolGame(4));
    const std::string games = PathOf("games") + platform::PathSeparator() +
                              CGameFolder::FolderName(tourney->Identity()) +
                              platform::PathSeparator();
    EXPECT_EQ(Game(4).BatFile, games + "g4.BAT");
    EXPECT_EQ(Game(4).PgnFile, games + "g4.PGN");
    EXPECT_TRUE(fs::exists(Game(4).BatFile));
}

TEST_F(SpoolingTest, RoundsAllAndPlayers) {
    EXPECT_TRUE(tourney->SpoolNextRound());
    EXPECT_EQ(Printed(), "Game 2 spooled.\nGame 3 spooled.\n");
    EXPECT_TRUE(tourney->SpoolPlayer(2));
    EXPECT_EQ(Printed(), "Game 1 spooled.\n");
    EXPECT_TRUE(tourney->SpoolPlayer(2));
    EXPECT_EQ(Printed(), "All games of player 2 are already either spooled or ready!\n");
    EXPECT_FALSE(tourney->SpoolPlayer(9));
    EXPECT_EQ(Printed(), "Player number 9 does not exist in this tourney!\n");
    EXPECT_TRUE(tourney->SpoolAll());
    EXPECT_EQ(Printed(), "Game 4 spooled.\n");
    EXPECT_FALSE(tourney->SpoolAll());
    EXPECT_TRUE(tourney->SpoolNextRound());
    EXPECT_EQ(Printed(), "All games are either spooled or ready!\n");
    // A round is spooled again, spooled games included.
    EXPECT_TRUE(tourney->SpoolRound(1));
    EXPECT_EQ(Printed(), "Game 2 spooled.\nGame 3 spooled.\n");
}

TEST_F(SpoolingTest, RoundRobinSpoolsRoundByRound) {
    tourney->SetVariable("Type", "r");
    tourney->SetVariable("Rounds", "3");
    EXPECT_TRUE(tourney->SpoolAll());
    EXPECT_EQ(Printed(), "Game 2 spooled.\nGame 3 spooled.\nGame 1 spooled.\nGame 4 spooled.\n");
}

}  // namespace
