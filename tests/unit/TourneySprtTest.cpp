// The SPRT of a tourney: which games it counts and in which form, the
// decision that stops the next game, and its block in the tourney file.
#include <gtest/gtest.h>

#include "TestGlobals.h"
#include "TextLines.h"
#include "TourneyTestAccess.h"
#include "settings/Settings.h"
#include "tourney/Tourney.h"

namespace {

struct SResult {
    size_t game;  // position in the game list
    int32_t result;
};

// A tourney of players with a schedule (round robin or gauntlet) and the
// results set on its games.
void Build(CTourney& tourney, int32_t type, int players, uint32_t subRounds, uint32_t rounds,
           const std::vector<SResult>& results) {
    Printed([&] {
        CTourneyTestAccess::SetType(tourney, type);
        tourney.SetVariable("SubRounds", std::to_string(subRounds));
        tourney.SetVariable("Rounds", std::to_string(rounds));
        for (int k = 1; k <= players; ++k) tourney.AddPlayer(CPlayer("P" + std::to_string(k)));
        if (type == kTypeGauntlet) {
            tourney.CreateGauntletGames("1");
        } else {
            tourney.CreateRRGames();
        }
    });
    for (const SResult& r : results) {
        CTourneyTestAccess::Games(tourney)[r.game].Status = kStatusReady;
        CTourneyTestAccess::Games(tourney)[r.game].Result = r.result;
    }
}

TEST(TourneySprtTest, WhatTheTestCountsAndInWhichForm) {
    EnsureTestGlobals();
    struct {
        const char* name;
        int32_t type;
        int players;
        uint32_t subRounds;
        uint32_t rounds;
        std::vector<SResult> results;
        bool refused;
        bool pentanomial;
        SResultCounts games;
        CPairCounts pairs;
    } cases[] = {
        // Games 1..5 of a match: P1 is White in the odd ones. 0-0 and an
        // unknown result do not count.
        {"match of single games",
         kTypeRoundRobin,
         2,
         5,
         1,
         {{0, kResultWhiteWins},
          {1, kResultDraw},
          {2, kResultBlackWins},
          {3, kResultBothLose},
          {4, kResultUnknown}},
         false,
         false,
         {1, 1, 1},
         {}},
        // Sub-rounds 1+2 and 3+4 are pairs; 5+6 has one game played.
        {"match in pairs",
         kTypeRoundRobin,
         2,
         6,
         1,
         {{0, kResultWhiteWins},
          {1, kResultBlackWins},
          {2, kResultDraw},
          {3, kResultWhiteWins},
          {4, kResultWhiteWins}},
         false,
         true,
         {},
         {0, 1, 0, 0, 1}},
        // Against P2 (games 1, 2) two wins; against P3 (games 3, 4) P1 as
        // White lost, then drew as Black.
        {"gauntlet in pairs",
         kTypeGauntlet,
         3,
         1,
         2,
         {{0, kResultWhiteWins}, {1, kResultBlackWins}, {2, kResultBlackWins}, {3, kResultDraw}},
         false,
         true,
         {},
         {0, 1, 0, 0, 1}},
        {"gauntlet of an odd number of rounds",
         kTypeGauntlet,
         3,
         1,
         3,
         {{0, kResultDraw}, {3, kResultDraw}},
         false,
         false,
         {0, 2, 0},
         {}},
        {"round robin of three",
         kTypeRoundRobin,
         3,
         2,
         1,
         {{0, kResultWhiteWins}},
         true,
         false,
         {},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CTourney tourney("Sprt");
        Build(tourney, c.type, c.players, c.subRounds, c.rounds, c.results);
        tourney.StartSprt({0, 10, 0.05, 0.05});
        const SSprtStatus status = tourney.Sprt().Evaluate(tourney.SprtSubject());
        EXPECT_EQ(status.refusal != nullptr, c.refused);
        if (c.refused) continue;
        EXPECT_EQ(status.tested, 1u);
        EXPECT_EQ(status.pentanomial, c.pentanomial);
        EXPECT_EQ(status.games.wins, c.games.wins);
        EXPECT_EQ(status.games.draws, c.games.draws);
        EXPECT_EQ(status.games.losses, c.games.losses);
        EXPECT_EQ(status.pairs, c.pairs);
        const CSprt sprt({0, 10, 0.05, 0.05});
        EXPECT_DOUBLE_EQ(status.llr, c.pentanomial ? sprt.Llr(c.pairs) : sprt.Llr(c.games));
    }
}

// The report draws the LLR after each game in the order the games ended:
// a pair counts once its second game is in, whichever ended first.
TEST(TourneySprtTest, TheLlrAfterEachGameInTheOrderTheGamesEnded) {
    EnsureTestGlobals();
    CTourney tourney("Sprt");
    // Pairs: games 0+1 (P1 wins both), games 2+3 (a draw, then P1 loses).
    Build(tourney, kTypeRoundRobin, 2, 4, 1,
          {{0, kResultWhiteWins}, {1, kResultBlackWins}, {2, kResultDraw}, {3, kResultWhiteWins}});
    EXPECT_TRUE(tourney.Sprt().LlrHistory(tourney.SprtSubject()).empty());
    const SSprtParameters parameters{0, 10, 0.05, 0.05};
    tourney.StartSprt(parameters);
    const uint32_t order[] = {2, 4, 1, 3};  // by position: 2 ended first, then 0, 3, 1
    for (size_t k = 0; k < 4; ++k) CTourneyTestAccess::Games(tourney)[k].End.order = order[k];
    const CSprt sprt(parameters);
    const std::vector<double> expected = {0, 0, sprt.Llr(CPairCounts{0, 1, 0, 0, 0}),
                                          sprt.Llr(CPairCounts{0, 1, 0, 0, 1})};
    EXPECT_EQ(tourney.Sprt().LlrHistory(tourney.SprtSubject()), expected);
    EXPECT_DOUBLE_EQ(expected.back(), tourney.Sprt().Evaluate(tourney.SprtSubject()).llr);
}

TEST(TourneySprtTest, TheDecisionStopsTheNextGameUntilTheTestStartsAfresh) {
    EnsureTestGlobals();
    g_pSettings->AutoRun = false;
    CTourney tourney("Sprt");
    // P1 wins the first seven games of 41: enough for H1 at elo1 50.
    std::vector<SResult> won;
    for (size_t k = 0; k < 7; ++k) {
        won.push_back({k, k % 2 == 0 ? kResultWhiteWins : kResultBlackWins});
    }
    Build(tourney, kTypeRoundRobin, 2, 41, 1, won);
    CTourneyTestAccess::Games(tourney)[7].Status = kStatusSpooled;
    tourney.StartSprt({0, 50, 0.05, 0.05});
    ASSERT_EQ(tourney.NextGameToStart(false).number, tourney.Games()[7].Number);

    // The decision comes back to be printed, once; nothing is printed here.
    SAfterGame after;
    EXPECT_EQ(Printed([&] { after = tourney.SettleResults(false, false); }), "");
    EXPECT_NE(after.notices.find("H1 accepted: LLR 3.06 reached the upper bound 2.94.\n"),
              std::string::npos)
        << after.notices;
    EXPECT_TRUE(after.autoRunDone);
    EXPECT_EQ(after.over, ETourneyOver::kSprtDecided);
    EXPECT_TRUE(after.ended);
    EXPECT_EQ(tourney.Sprt().Decision(), ESprtDecision::kAcceptH1);
    after = tourney.SettleResults(false, false);
    EXPECT_EQ(after.notices, "");
    EXPECT_FALSE(after.ended);
    EXPECT_EQ(tourney.NextGameToStart(false).why, SNextGame::kSprtDecided);

    // New parameters start afresh, and so does a new schedule.
    tourney.StartSprt({0, 100, 0.01, 0.01});
    EXPECT_EQ(tourney.NextGameToStart(false).number, tourney.Games()[7].Number);
    tourney.StartSprt({0, 50, 0.05, 0.05});
    tourney.SettleResults(false, false);
    Printed([&] { tourney.CreateRRGames(); });
    EXPECT_EQ(tourney.Sprt().Decision(), ESprtDecision::kNone);
    EXPECT_TRUE(tourney.Sprt().On());
}

TEST(TourneySprtTest, TheTestAndItsDecisionLiveInABlockAfterTheGames) {
    EnsureTestGlobals();
    CTempDir dir;
    CTourney tourney("Sprt");
    Build(tourney, kTypeRoundRobin, 2, 2, 1, {{0, kResultDraw}});
    ASSERT_TRUE(SaveTourney(tourney, dir.File("off.ini")));
    // The file without its last block, the tourney's identity.
    const std::string identity = "IDENTITY\n" + tourney.Identity() + "\n";
    std::string off = WithUnixLineEnds(dir.Read("off.ini"));
    ASSERT_EQ(off.substr(off.size() - identity.size()), identity);
    off.resize(off.size() - identity.size());
    tourney.StartSprt({-1.5, 4.25, 0.05, 0.1});
    ASSERT_TRUE(SaveTourney(tourney, dir.File("on.ini")));
    // The block follows the layout of a file without it.
    EXPECT_EQ(WithUnixLineEnds(dir.Read("on.ini")),
              off + "SPRT\n-1.5\n4.25\n0.05\n0.1\n0\n" + identity);

    CTourney loaded("Loaded");
    ASSERT_TRUE(LoadTourney(loaded, dir.File("on.ini")));
    EXPECT_TRUE(loaded.Sprt().On());
    EXPECT_EQ(loaded.Sprt().Parameters().elo0, -1.5);
    EXPECT_EQ(loaded.Sprt().Parameters().beta, 0.1);
    // A file without the block turns the test off.
    ASSERT_TRUE(LoadTourney(loaded, dir.File("off.ini")));
    EXPECT_FALSE(loaded.Sprt().On());

    struct {
        const char* name;
        std::string block;
        bool loads;
    } cases[] = {
        {"decided", "SPRT\n0\n5\n0.05\n0.05\n2\n", true},
        {"other lines after the games", "NOTES\nwhatever\n", true},
        {"not a number", "SPRT\n0\nfive\n0.05\n0.05\n0\n", false},
        {"elo1 below elo0", "SPRT\n5\n0\n0.05\n0.05\n0\n", false},
        {"alpha and beta too large", "SPRT\n0\n5\n0.5\n0.5\n0\n", false},
        {"unknown decision", "SPRT\n0\n5\n0.05\n0.05\n3\n", false},
        {"cut short", "SPRT\n0\n5\n0.05\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dir.Write("case.ini", off + c.block);
        CTourney other("Other");
        EXPECT_EQ(LoadTourney(other, dir.File("case.ini")), c.loads);
    }
    dir.Write("decided.ini", off + "SPRT\n0\n5\n0.05\n0.05\n2\n");
    ASSERT_TRUE(LoadTourney(loaded, dir.File("decided.ini")));
    EXPECT_EQ(loaded.Sprt().Decision(), ESprtDecision::kAcceptH1);
    ASSERT_TRUE(SaveTourney(loaded, dir.File("again.ini")));
    EXPECT_EQ(WithUnixLineEnds(dir.Read("again.ini")),
              dir.Read("decided.ini") + "IDENTITY\n" + loaded.Identity() + "\n");
}

}  // namespace
