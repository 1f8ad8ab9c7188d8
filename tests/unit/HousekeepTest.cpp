// The housekeeping after results set by hand or simulated: AutoSave, and
// the end of a Swiss round with its hooks, the rounds limit, the pairing of
// the next round with AutoRun before its RoundBegin, and the end of the
// tourney.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "GlobalsFixture.h"
#include "PlayObjects.h"
#include "TextLines.h"
#include "TourneyTestAccess.h"

namespace {

class HousekeepTest : public CGlobalsTest {
protected:
    void SetUp() override {
        CGlobalsTest::SetUp();
        play = std::make_unique<CPlayObjects>("Swiss");
        tourney = play->tourney.get();
        tourney->SetVariable("Type", "s");
        tourney->SetVariable("Rounds", "5");
        for (const char* name : {"A", "B", "C", "D", "E", "F"}) {
            tourney->AddPlayer(CPlayer(name));
        }
        Printed();
    }
    void TearDown() override {
        play.reset();
        CGlobalsTest::TearDown();
    }
    void PlayRound(uint32_t round, int32_t status = kStatusReady) {
        for (uint32_t white : {1u, 3u, 5u}) {
            const size_t position = tourney->AddGame(white, white + 1, round, 1);
            CTourneyTestAccess::Games(*tourney)[position].Status = status;
            CTourneyTestAccess::Games(*tourney)[position].Result = kResultDraw;
        }
        Printed();
    }
    std::string Alias(const char* name) {
        const CAlias* alias = g_pSettings->Aliases().Find(name);
        return alias != nullptr ? alias->Value() : "(none)";
    }
    std::unique_ptr<CPlayObjects> play;
    CTourney* tourney = nullptr;
};

TEST_F(HousekeepTest, UnfinishedRoundChangesNothing) {
    PlayRound(1, kStatusSpooled);
    play->finisher->Housekeep();
    EXPECT_EQ(Printed(), "");
    EXPECT_EQ(Alias("RoundENumber"), "(none)");
    EXPECT_EQ(tourney->Rounds(), 5u);
}

TEST_F(HousekeepTest, RoundEndSetsTheHooksAndLimitsTheRounds) {
    g_pSettings->AutoRun = true;
    PlayRound(1);
    play->finisher->Housekeep();
    // With AutoRun on the next round is paired at once (all drew: one bracket).
    EXPECT_EQ(Printed(),
              "Amount of rounds can't be more than half of players in the tourney.\n"
              "Setting Rounds to 3.\n"
              "Pairing swiss round 2... 1 brackets created.\n"
              "Adding game    4 D            -  1 A           \n"
              "Adding game    2 B            -  5 E           \n"
              "Adding game    6 F            -  3 C           \n");
    EXPECT_EQ(Alias("RoundENumber"), "1");
    EXPECT_EQ(Alias("RoundBNumber"), "2");
    EXPECT_EQ(tourney->Round(), 2u);
    EXPECT_TRUE(g_pSettings->AutoRun);
}

// Results move Round on as soon as the round is complete. The
// housekeeping that follows still ends that round, once, and pairs the next
// one; a tourney whose last round has only begun is not finished.
TEST_F(HousekeepTest, RoundClosedByTheStandingsStillEnds) {
    g_pSettings->AutoRun = true;
    tourney->SetVariable("Rounds", "2");
    PlayRound(1);
    CTourneyTestAccess::ResultsChanged(*tourney);
    ASSERT_EQ(tourney->Round(), 2u);
    play->finisher->Housekeep();
    EXPECT_EQ(Printed(),
              "Pairing swiss round 2... 1 brackets created.\n"
              "Adding game    4 D            -  1 A           \n"
              "Adding game    2 B            -  5 E           \n"
              "Adding game    6 F            -  3 C           \n");
    EXPECT_EQ(Alias("RoundENumber"), "1");
    EXPECT_EQ(Alias("RoundBNumber"), "2");
    EXPECT_TRUE(g_pSettings->AutoRun);
    play->finisher->Housekeep();
    EXPECT_EQ(Printed(), "");
}

TEST_F(HousekeepTest, LastRoundFinishesTheTourney) {
    g_pSettings->AutoRun = true;
    tourney->SetVariable("Rounds", "3");
    for (uint32_t round : {1u, 2u, 3u}) PlayRound(round);
    CTourneyTestAccess::SetRound(*tourney, 3);
    play->finisher->Housekeep();
    EXPECT_EQ(Printed(), "Tourney finished.\n");
    EXPECT_EQ(Alias("RoundENumber"), "3");
    EXPECT_FALSE(g_pSettings->AutoRun);
}

TEST_F(HousekeepTest, AutoSaveSavesEveryTime) {
    g_pSettings->AutoSave = true;
    g_pSettings->SaveFile = PathOf("auto.ini");
    tourney->SetVariable("Type", "r");
    play->finisher->Housekeep();
    EXPECT_EQ(WithUnixLineEnds(ReadFile("auto.ini")).substr(0, 13), "TOURNEY_FILE\n");
}

}  // namespace
