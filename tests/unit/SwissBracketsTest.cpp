// Score brackets: the bands of CreateBrackets in both directions, players
// who cannot be paired in their bracket moving on, the tail joining the
// bracket before it, and the bracket display.
#include <gtest/gtest.h>

#include "SwissFixture.h"
#include "TestGlobals.h"
#include "TourneyTestAccess.h"

namespace {

class CSwissBracketsTest : public CSwissTest {};

TEST_F(CSwissBracketsTest, RoundOneIsOneBracketInPlayerOrder) {
    AddPlayers(6);
    EXPECT_EQ(Printed([&] { EXPECT_TRUE(Engine().CreateBrackets(0, kDirectionDown)); }),
              "1 brackets created.\n");
    EXPECT_EQ(Chain(), (std::vector<std::vector<int>>{{1, 2, 3, 4, 5, 6}}));
}

struct SChainCase {
    const char* name;
    std::vector<std::pair<uint32_t, uint32_t>> earlierMeetings;  // READY games of round 1
    int width;
    int direction;
    std::vector<std::vector<int>> expected;
};

TEST_F(CSwissBracketsTest, BandsFloatersAndTheTail) {
    // Scores 1, 1, 0.5, 0.5, 0, 0 points; the round to pair is round 2.
    const SChainCase cases[] = {
        {"one score group per bracket", {}, 0, kDirectionDown, {{1, 2}, {3, 4}, {5, 6}}},
        {"half-point players who met both move down, the first first",
         {{3, 4}},
         0,
         kDirectionDown,
         {{1, 2}, {5, 6, 3, 4}}},
        {"a last bracket with a player nobody there can meet joins the one before",
         {{3, 4}, {5, 6}, {5, 3}, {5, 4}},
         0,
         kDirectionDown,
         {{1, 2, 5, 6, 3, 4}}},
        {"width 2: the second band starts below 0 and is cut there",
         {},
         2,
         kDirectionDown,
         {{1, 2, 3, 4}, {5, 6}}},
        {"up: the lowest group first, floaters move up",
         {{3, 4}},
         0,
         kDirectionUp,
         {{5, 6}, {1, 2, 3, 4}}},
    };
    for (const SChainCase& c : cases) {
        SCOPED_TRACE(c.name);
        tourney.Reset();
        tourney.SetVariable("Type", "s");
        AddPlayers(6);
        for (const auto& [white, black] : c.earlierMeetings) Play(white, black);
        SetPoints({4, 4, 2, 2, 0, 0});
        CTourneyTestAccess::SetRound(tourney, 2);
        const std::string printed =
            Printed([&] { EXPECT_TRUE(Engine().CreateBrackets(c.width, c.direction)); });
        EXPECT_EQ(Chain(), c.expected);
        EXPECT_EQ(printed, std::to_string(c.expected.size()) + " brackets created.\n");
    }
}

TEST_F(CSwissBracketsTest, PlayersPairedInTheRoundStayOut) {
    AddPlayers(6);
    Play(1, 2, kResultWhiteWins, 1);
    Play(3, 4, kResultDraw, 1);
    Play(5, 6, kResultBlackWins, 1);
    CTourneyTestAccess::ResultsChanged(tourney);
    ASSERT_EQ(tourney.Round(), 2u);
    Printed([&] { tourney.AddGame(1, 6, 2, 1); });
    Printed([&] { EXPECT_TRUE(Engine().CreateBrackets(0, kDirectionDown)); });
    // 3 and 4 have met: both move down to the players without points.
    EXPECT_EQ(Chain(), (std::vector<std::vector<int>>{{2, 5, 3, 4}}));

    // Once everybody has a game, nothing is made and the old chain is gone.
    Printed([&] {
        tourney.AddGame(3, 5, 2, 1);
        tourney.AddGame(4, 2, 2, 1);
    });
    EXPECT_EQ(Printed([&] { EXPECT_FALSE(Engine().CreateBrackets(0, kDirectionDown)); }), "");
    EXPECT_TRUE(Chain().empty());
    EXPECT_EQ(Printed([&] { Engine().ShowBrackets(); }), "");
    // One bracket is made even when it stays empty.
    EXPECT_EQ(Printed([&] { EXPECT_TRUE(Engine().CreateBrackets(0, kDirectionSingle)); }), "");
    EXPECT_EQ(Chain(), (std::vector<std::vector<int>>{{}}));
}

TEST_F(CSwissBracketsTest, ShowBracketPrintsScorePartnersAndAbsentees) {
    AddPlayers(3);
    SetPoints({10, 10, 12});
    CBracket& bracket = AppendBracket({1, 2, 3});
    ASSERT_TRUE(bracket.CanPair(0, 1));
    bracket.Entries[2].bAbsent = true;
    EXPECT_EQ(Printed([&] { Engine().ShowBrackets(); }),
              "\nBracket  1 (2.5)\n"
              "     1. P1              -  2. P2\n"
              "     2. P2              -  1. P1\n"
              "     3. P3                   ABSENT\n");
    SetPoints({12});
    EXPECT_EQ(Printed([&] { bracket.ShowBracket(); }).substr(0, 18), "\nBracket  1 (3.0)\n");
}

}  // namespace
