// Harvesting a played game: the result box, the tourney's PGN file, the
// game's files, the result table, and a copy that fails.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "GlobalsFixture.h"
#include "tables/ResultTable.h"
#include "tourney/Tourney.h"

namespace {

namespace fs = std::filesystem;

const char* const kPlayedGame =
    "[Event \"Computer chess game\"]\n"
    "[Site \"host\"]\n"
    "[Round \"-\"]\n"
    "[White \"crafty\"]\n"
    "[Black \"gnu\"]\n"
    "[Result \"0-1\"]\n"
    "\n"
    "1. f3 e5 2. g4 Qh4# 0-1\n";

class HarvestTest : public CGlobalsTest {
protected:
    void SetUp() override {
        CGlobalsTest::SetUp();
        tourney = std::make_unique<CTourney>("Winter cup", false);
        tourney->Type = kTypeRoundRobin;  // no Swiss round adjustment when the table is written
        tourney->SubRounds = 2;
        tourney->AddPlayer(CPlayer("Crafty"));
        tourney->AddPlayer(CPlayer("Gnu"));
        tourney->AddGame(1, 2, 3, 2);
        tourney->AddGame(2, 1, 3, 1);
        tourney->SpoolGame(1);
        tourney->SpoolGame(2);
        Printed();
    }
    void TearDown() override {
        tourney.reset();
        CGlobalsTest::TearDown();
    }
    CGame& Game(uint32_t number) { return *tourney->FindGame(number); }

    std::unique_ptr<CTourney> tourney;
};

TEST_F(HarvestTest, PlayedGameIsRecordedCopiedAndCleanedUp) {
    WriteFile("g1.PGN", kPlayedGame);
    EXPECT_TRUE(tourney->GetResult(1));
    EXPECT_EQ(Printed(),
              "\n******************************************************\n"
              "Game 1: Crafty - Gnu : 0 - 1\n"
              "******************************************************\n> ");
    EXPECT_EQ(ReadFile("default.pgn"),
              "[Event \"Winter cup\"]\n"
              "[Site \"host\"]\n"
              "[Round \"3.2\"]\n"
              "[Number \"1\"]\n"
              "[White \"Crafty\"]\n"
              "[Black \"Gnu\"]\n"
              "[Result \"0-1\"]\n"
              "\n"
              "1. f3 e5 2. g4 Qh4# 0-1\n");
    const CGame& game = Game(1);
    EXPECT_EQ(game.Status, kStatusReady);
    EXPECT_EQ(game.Result, kResultBlackWins);
    EXPECT_EQ(game.BatFile, "");
    EXPECT_EQ(game.PgnFile, "");
    EXPECT_FALSE(fs::exists("g1.PGN"));
    EXPECT_FALSE(fs::exists("g1.BAT"));
    EXPECT_TRUE(tourney->ResultTable().HTML);
    EXPECT_TRUE(fs::exists("table.htm"));
    // Once harvested there is nothing left to harvest.
    EXPECT_FALSE(tourney->GetResult(1));
    EXPECT_EQ(Printed(), "");
}

TEST_F(HarvestTest, GameWithoutResultTagIsReadyWithUnknownResult) {
    WriteFile("g2.PGN", "[White \"x\"]\n[Black \"y\"]\n\n1. e4 *\n");
    EXPECT_TRUE(tourney->GetResult(2));
    EXPECT_NE(Printed().find("Game 2: Gnu - Crafty : *\n"), std::string::npos);
    EXPECT_EQ(Game(2).Status, kStatusReady);
    EXPECT_EQ(Game(2).Result, kResultUnknown);
}

TEST_F(HarvestTest, FailedCopyKeepsTheGamesOwnFile) {
    fs::create_directory("pgn-is-a-directory");
    tourney->PgnFile = "pgn-is-a-directory";
    WriteFile("g1.PGN", kPlayedGame);
    EXPECT_TRUE(tourney->GetResult(1));
    EXPECT_EQ(Printed(),
              "Error copying pgn-file!\n"
              "The game stays in 'g1.PGN'.\n"
              "\n******************************************************\n"
              "Game 1: Crafty - Gnu : 0 - 1\n"
              "******************************************************\n> ");
    EXPECT_EQ(ReadFile("g1.PGN"), kPlayedGame);
    EXPECT_FALSE(fs::exists("g1.BAT"));
    EXPECT_EQ(Game(1).Status, kStatusReady);
    EXPECT_EQ(Game(1).Result, kResultBlackWins);
    // The game no longer names the file, so removing it leaves the file.
    tourney->RemoveGame(1);
    EXPECT_TRUE(fs::exists("g1.PGN"));
}

// With AutoSave the game's files go only after the tourney file records the
// game as READY. Until then a harvest that runs again, as after a crash with
// the tourney file still saying SPOOLED, finds them and leaves the game in
// the tourney's PGN file once.
TEST_F(HarvestTest, GameFilesStayUntilTheTourneyIsSaved) {
    g_pSettings->AutoSave = true;
    g_pSettings->SaveFile = "no-such-directory/tourney.ini";
    WriteFile("g1.PGN", kPlayedGame);
    EXPECT_TRUE(tourney->GetResult(1));
    EXPECT_EQ(Printed().rfind("Saving tourney to 'no-such-directory/tourney.ini' failed!\n"
                              "\n*****",
                              0),
              0u);
    EXPECT_EQ(Game(1).Status, kStatusReady);
    EXPECT_TRUE(fs::exists("g1.PGN"));
    EXPECT_TRUE(fs::exists("g1.PGN.harvest"));
    const std::string once = ReadFile("default.pgn");

    // The tourney as the file still has it.
    Game(1).Status = kStatusSpooled;
    Game(1).PgnFile = "g1.PGN";
    g_pSettings->SaveFile = "tourney.ini";
    EXPECT_TRUE(tourney->GetResult(1));
    EXPECT_EQ(ReadFile("default.pgn"), once);
    EXPECT_EQ(Game(1).Status, kStatusReady);
    EXPECT_NE(ReadFile("tourney.ini").find("TOURNEY_FILE"), std::string::npos);
    for (const char* name : {"g1.PGN", "g1.BAT", "g1.PGN.harvest"}) {
        EXPECT_FALSE(fs::exists(name)) << name;
    }
}

TEST_F(HarvestTest, GetAllResultsTakesWhatHasBeenPlayed) {
    EXPECT_EQ(tourney->GetAllResults(), 0u);
    EXPECT_EQ(Printed(), "");
    EXPECT_EQ(tourney->State, kStatePending);
    WriteFile("g2.PGN", kPlayedGame);
    EXPECT_EQ(tourney->GetAllResults(), 1u);
    EXPECT_EQ(Game(1).Status, kStatusSpooled);
    EXPECT_EQ(Game(2).Status, kStatusReady);
    WriteFile("g1.PGN", kPlayedGame);
    EXPECT_EQ(tourney->GetAllResults(), 1u);
    EXPECT_EQ(tourney->State, kStateComplete);
}

}  // namespace
