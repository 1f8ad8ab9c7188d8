// The figures of Stats and the report: per player and in all, and the game
// pairs of each side as the SPRT counts them.
#include <gtest/gtest.h>

#include "TestGlobals.h"
#include "TourneyTestAccess.h"
#include "tourney/Tourney.h"
#include "tourney/TourneyStats.h"

namespace {

// P1's result: 2 won, 1 drawn, 0 lost, -1 none.
struct SPlayed {
    uint32_t opponent;  // of P1
    uint32_t round;
    int p1HalfPoints;
    EGameEnd kind;
    bool p1Charged;
    uint32_t plies;
    int64_t seconds;
    bool missedOpening;
};

// A gauntlet of P1 against P2 and P3, two rounds each (pairs with the
// colours reversed), the games ended as given.
void Build(CTourney& tourney, const std::vector<SPlayed>& played) {
    Printed([&] {
        tourney.SetVariable("Type", "g");
        tourney.SetVariable("Rounds", "2");
        for (int k = 1; k <= 3; ++k) tourney.AddPlayer(CPlayer("P" + std::to_string(k)));
        tourney.CreateGauntletGames("1");
    });
    for (const SPlayed& p : played) {
        for (CGame& game : CTourneyTestAccess::Games(tourney)) {
            if (game.Opponent(1) != p.opponent || game.Round != p.round) continue;
            const bool p1White = game.White == 1;
            game.Status = kStatusReady;
            game.Result = p.p1HalfPoints == 1                ? kResultDraw
                          : p.p1HalfPoints < 0               ? kResultUnknown
                          : (p.p1HalfPoints == 2) == p1White ? kResultWhiteWins
                                                             : kResultBlackWins;
            game.End.kind = p.kind;
            game.End.charged = !p.p1Charged      ? EGameSide::kNone
                               : game.White == 1 ? EGameSide::kWhite
                                                 : EGameSide::kBlack;
            game.End.plies = p.plies;
            game.End.seconds = p.seconds;
            game.OpeningMissed = p.missedOpening;
        }
    }
    tourney.ComputeStandings();
}

TEST(TourneyStatsTest, PlayersEndsAndPairs) {
    EnsureTestGlobals();
    const std::vector<SPlayed> played = {
        {2, 1, 2, EGameEnd::kMate, false, 40, 30, false},
        {2, 2, 1, EGameEnd::kDrawByRule, false, 80, 90, false},
        {3, 1, 0, EGameEnd::kTime, true, 100, -1, false},
        {3, 2, -1, EGameEnd::kGuiFailure, false, 0, -1, true},
    };
    CTourney tourney("Gauntlet");
    Build(tourney, played);
    const CTourneyStats stats(tourney);
    EXPECT_EQ(stats.Games(), 4u);
    EXPECT_EQ(stats.ReadyGames(), 4u);
    EXPECT_EQ(stats.EndCountsText(),
              "mate 1, draw by rule 1, loss on time 1, GUI failure (UNKNOWN) 1");

    struct SExpected {
        uint32_t games, wins, draws, losses, time, unknown, missed;
        double score, moves, seconds;
    };
    const SExpected expected[] = {
        {4, 1, 1, 1, 1, 1, 1, 50.0, 220.0 / 3 / 2, 60},
        {2, 0, 1, 1, 0, 0, 0, 25.0, 30, 60},
        {2, 1, 0, 0, 0, 1, 1, 100.0, 50, -1},
    };
    ASSERT_EQ(stats.Players().size(), 3u);
    for (size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(stats.Players()[k].name);
        const SPlayerStats& p = stats.Players()[k];
        const SExpected& e = expected[k];
        EXPECT_EQ(p.games, e.games);
        EXPECT_EQ(p.wins, e.wins);
        EXPECT_EQ(p.draws, e.draws);
        EXPECT_EQ(p.losses, e.losses);
        EXPECT_EQ(p.timeLosses, e.time);
        EXPECT_EQ(p.illegalMoves + p.crashes, 0u);
        EXPECT_EQ(p.unknown, e.unknown);
        EXPECT_EQ(p.missedOpenings, e.missed);
        EXPECT_DOUBLE_EQ(p.ScorePercent(), e.score);
        EXPECT_DOUBLE_EQ(p.AverageMoves(), e.moves);
        EXPECT_DOUBLE_EQ(p.AverageSeconds(), e.seconds);
    }

    // P1 won and drew against P2 (WD); the pair against P3 has no second
    // result. Each opponent sees his own side.
    const SPairFigures all = stats.Pairs(tourney);
    ASSERT_TRUE(all.shown);
    EXPECT_EQ(all.side, "P1");
    EXPECT_EQ(all.against, "the gauntlet's opponents");
    EXPECT_EQ(CTourneyStats::PairCountsText(all.pairs), "LL 0, LD 0, DD/WL 0, WD 1, WW 0");
    const SPairFigures second = stats.Pairs(tourney, 2);
    EXPECT_EQ(second.side + " against " + second.against, "P2 against P1");
    EXPECT_EQ(CTourneyStats::PairCountsText(second.pairs), "LL 0, LD 1, DD/WL 0, WD 0, WW 0");
    EXPECT_EQ(CTourneyStats::PairCountsText(stats.Pairs(tourney, 3).pairs),
              "LL 0, LD 0, DD/WL 0, WD 0, WW 0");

    // Single games (an odd number of rounds) have no pairs to show.
    tourney.SetVariable("Rounds", "3");
    EXPECT_FALSE(CTourneyStats(tourney).Pairs(tourney).shown);
}

// Games that ended otherwise without the GUI's text of how are named in
// one line, however many; those with a text each in a line of its own.
TEST(TourneyStatsTest, GamesEndedWithoutAReasonTakeOneLine) {
    EnsureTestGlobals();
    const struct {
        size_t untold;
        const char* line;
    } cases[] = {
        {0, ""},
        {1, "Game 1 ended otherwise, without a reason from the GUI."},
        {3, "Games 1, 2 and 3 ended otherwise, without a reason from the GUI."},
        {12,
         "Games 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 and 2 more ended otherwise, without a reason from "
         "the GUI."},
    };
    for (const auto& c : cases) {
        CTourney tourney("Match");
        Printed([&] {
            tourney.SetVariable("Type", "g");
            tourney.SetVariable("Rounds", "13");
            tourney.AddPlayer(CPlayer("P1"));
            tourney.AddPlayer(CPlayer("P2"));
            tourney.CreateGauntletGames("1");
        });
        std::vector<CGame>& games = CTourneyTestAccess::Games(tourney);
        for (size_t k = 0; k < games.size(); ++k) {
            games[k].Status = kStatusReady;
            games[k].Result = kResultDraw;
            games[k].End.kind = EGameEnd::kOther;
            // The games after the untold ones have the GUI's text.
            if (k >= c.untold) games[k].End.text = "Adjourned";
        }
        const CTourneyStats stats(tourney);
        EXPECT_EQ(stats.UntoldEndsText(), c.line) << c.untold;
        EXPECT_EQ(stats.OtherEnds().size(), 13u);
    }
}

}  // namespace
