// Standings: points, percentage, Buchholz, Sonneborn-Berger, ranks and the
// Swiss round advance, as a table of small tourneys.
#include <gtest/gtest.h>

#include "TestGlobals.h"
#include "TourneyTestAccess.h"
#include "tourney/Tourney.h"

namespace {

// Runs small tourneys with known results through CTourney and compares each player's figures, rank
// and the current round with values worked out by hand. A table of cases supplies games and
// expected standings, and one loop builds a new tourney from each. Statuses and results are
// written straight into the games, so the test must call ResultsChanged itself before it reads any
// figure. Two further tests cover the round advance on its own and the lookup of a player by
// position.
struct SGameSpec {
    uint32_t white;
    uint32_t black;
    int32_t result;
    // Comes before round, so a game of a later round has to spell out its status too.
    int32_t status = kStatusReady;
    uint32_t round = 1;
};

// The figures are integers on a scale where a win is 4 points and a draw 2, which keeps the halves
// of Sonneborn-Berger whole in these cases.
struct SStanding {
    uint32_t points;
    uint32_t played;
    // Points over 4 per game played, cut down: 10 points from 4 games is 1000 / 16 = 62. With no
    // game played it is 50.
    uint32_t percentage;
    // Sum of the points of the opponents met; stays 0 in the gauntlet case.
    uint32_t buchholz;
    // Full points of each opponent beaten plus half of each one drawn with. In the double round
    // player 1 gets 2 + 1 from player 2 and 4 from player 3, so 7.
    uint32_t sonnebornBerger;
    // Equal players share a rank in a round robin only; the gauntlet and Swiss cases give them
    // successive ranks in number order.
    uint32_t rank;
};

struct SCase {
    const char* name;
    int32_t type;
    uint32_t subRounds;
    uint32_t gauntletPlayer;
    std::vector<SGameSpec> games;
    std::vector<SStanding> expected;  // one per player, in number order
    // Cases that leave this out still check that the round stays at 1, even with every game READY.
    uint32_t roundAfter = 1;          // Round starts at 1 with Rounds 3
};

// In the first Swiss case players 3 and 4 both have 4 points. Player 3 met players with 4 and 8
// points, Buchholz 12; player 4 met 4 and 0, Buchholz 4, and so ranks behind.
std::vector<SCase> Cases() {
    return {
        {"round robin, all drawn: everybody shares rank 1",
         kTypeRoundRobin,
         1,
         1,
         {{1, 2, kResultDraw}, {2, 3, kResultDraw}, {3, 1, kResultDraw}},
         {{4, 2, 50, 8, 4, 1}, {4, 2, 50, 8, 4, 1}, {4, 2, 50, 8, 4, 1}}},
        {"round robin, equal points and SB share a rank and skip the next",
         kTypeRoundRobin,
         1,
         1,
         {{1, 2, kResultWhiteWins},
          {3, 1, kResultBlackWins},
          {1, 4, kResultWhiteWins},
          {2, 3, kResultDraw},
          {2, 4, kResultWhiteWins},
          {4, 3, kResultBlackWins}},
         {{12, 3, 100, 12, 12, 1},
          {6, 3, 50, 18, 3, 2},
          {6, 3, 50, 18, 3, 2},
          {0, 3, 0, 24, 0, 4}}},
        {"0-0, UNKNOWN and unplayed games: played but no points, and not met",
         kTypeRoundRobin,
         1,
         1,
         {{1, 2, kResultWhiteWins},
          {1, 3, kResultDraw},
          {1, 4, kResultUnknown},
          {2, 3, kResultBothLose},
          {2, 4, kResultWhiteWins},
          {3, 4, kResultUnknown, kStatusNothingDone}},
         {{6, 3, 50, 6, 5, 1}, {4, 3, 33, 6, 0, 2}, {2, 2, 25, 6, 3, 3}, {0, 2, 0, 4, 0, 4}}},
        {"no READY game: 0 points and 50 percent",
         kTypeRoundRobin,
         1,
         1,
         {{1, 2, kResultUnknown, kStatusSpooled}},
         {{0, 0, 50, 0, 0, 1}, {0, 0, 50, 0, 0, 1}}},
        {"double round: Buchholz counts the opponent once, SB both games",
         kTypeRoundRobin,
         2,
         1,
         {{1, 2, kResultWhiteWins},
          {2, 1, kResultDraw},
          {1, 3, kResultBlackWins},
          {3, 1, kResultBlackWins}},
         {{10, 4, 62, 6, 7, 1}, {2, 2, 25, 10, 5, 3}, {4, 2, 50, 10, 10, 2}}},
        {"gauntlet: the gauntlet player is last, the others by percentage",
         kTypeGauntlet,
         1,
         1,
         {{1, 2, kResultWhiteWins},
          {1, 3, kResultBlackWins},
          {4, 1, kResultDraw},
          {1, 5, kResultDraw}},
         {{8, 4, 50, 0, 0, 5},
          {0, 1, 0, 0, 0, 4},
          {4, 1, 100, 0, 0, 1},
          {2, 1, 50, 0, 0, 2},
          {2, 1, 50, 0, 0, 3}}},
        {"swiss: Buchholz breaks the tie and the complete round moves on",
         kTypeSwiss,
         1,
         1,
         {{1, 2, kResultWhiteWins},
          {3, 4, kResultWhiteWins},
          {1, 3, kResultWhiteWins, kStatusReady, 2},
          {4, 2, kResultWhiteWins, kStatusReady, 2}},
         {{8, 2, 100, 4, 4, 1}, {0, 2, 0, 12, 0, 4}, {4, 2, 50, 12, 4, 2}, {4, 2, 50, 4, 0, 3}},
         2},
        {"swiss: an unfinished game keeps the round",
         kTypeSwiss,
         1,
         1,
         {{1, 2, kResultWhiteWins}, {3, 4, kResultUnknown, kStatusSpooled}},
         {{4, 1, 100, 0, 0, 1}, {0, 1, 0, 4, 0, 2}, {0, 0, 50, 0, 0, 3}, {0, 0, 50, 0, 0, 4}},
         1},
    };
}

TEST(StandingsTest, Table) {
    EnsureTestGlobals();
    for (const SCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        CTourney tourney("Standings");
        CTourneyTestAccess::SetType(tourney, c.type);
        tourney.SetVariable("SubRounds", std::to_string(c.subRounds));
        CTourneyTestAccess::SetGauntletPlayer(tourney, c.gauntletPlayer);
        tourney.SetVariable("Rounds", "3");
        CTourneyTestAccess::SetRound(tourney, 1);
        Printed([&] {
            // The expected rows set the number of players, so each player number used in a case's
            // games needs its row.
            for (size_t k = 1; k <= c.expected.size(); ++k) {
                tourney.AddPlayer(CPlayer("P" + std::to_string(k)));
            }
            for (const SGameSpec& spec : c.games) {
                // AddGame returns an index into Games, not a game number.
                size_t position = tourney.AddGame(spec.white, spec.black, spec.round, 1);
                CTourneyTestAccess::Games(tourney)[position].Status = spec.status;
                CTourneyTestAccess::Games(tourney)[position].Result = spec.result;
            }
        });
        // As after a result entered: standings, and the round moving on.
        CTourneyTestAccess::ResultsChanged(tourney);
        for (size_t k = 0; k < c.expected.size(); ++k) {
            const CPlayer& p = tourney.Players()[k];
            const SStanding& e = c.expected[k];
            EXPECT_EQ(p.Points, e.points) << "player " << k + 1;
            EXPECT_EQ(p.GamesPlayed, e.played) << "player " << k + 1;
            EXPECT_EQ(p.Percentage, e.percentage) << "player " << k + 1;
            EXPECT_EQ(p.Buchholz, e.buchholz) << "player " << k + 1;
            EXPECT_EQ(p.SonnebornBerger, e.sonnebornBerger) << "player " << k + 1;
            EXPECT_EQ(p.Rank, e.rank) << "player " << k + 1;
        }
        // The first Swiss case has rounds 1 and 2 complete, yet expects 2: one call moves the
        // round one step.
        EXPECT_EQ(tourney.Round(), c.roundAfter);
    }
}

TEST(StandingsTest, SwissRoundMovesOneStepPerResultEntered) {
    EnsureTestGlobals();
    CTourney tourney("Swiss");
    tourney.SetVariable("Type", "s");
    tourney.SetVariable("Rounds", "5");
    CTourneyTestAccess::SetRound(tourney, 3);
    Printed([&] {
        for (int k = 1; k <= 2; ++k) tourney.AddPlayer(CPlayer("P" + std::to_string(k)));
        for (uint32_t round = 1; round <= 3; ++round) tourney.AddGame(1, 2, round, 1);
    });
    for (CGame& game : CTourneyTestAccess::Games(tourney)) {
        game.Status = kStatusReady;
        game.Result = kResultDraw;
    }
    CTourneyTestAccess::ResultsChanged(tourney);
    EXPECT_EQ(tourney.Round(), 4u);
    // Round 4 has no games, so a second call must not count it as complete, though Rounds would
    // allow a fifth.
    CTourneyTestAccess::ResultsChanged(tourney);
    EXPECT_EQ(tourney.Round(), 4u);
    // The standings alone (as a table asks for them) never move it.
    CTourneyTestAccess::SetRound(tourney, 3);
    // Round 3 is complete again here, so a call that advanced the round would show as 4.
    tourney.ComputeStandings();
    tourney.SettleForTable();
    EXPECT_EQ(tourney.Round(), 3u);
}

TEST(StandingsTest, PlayerAtPositionWalksSharedRanks) {
    EnsureTestGlobals();
    CTourney tourney("Positions");
    Printed([&] {
        for (int k = 1; k <= 4; ++k) tourney.AddPlayer(CPlayer("P" + std::to_string(k)));
    });
    // Players 1 and 3 share rank 2 and no one has rank 3. Position 3 must still find player 3, the
    // second of the shared rank in number order.
    const uint32_t ranks[] = {2, 1, 2, 4};
    for (size_t k = 0; k < 4; ++k) CTourneyTestAccess::Players(tourney)[k].Rank = ranks[k];
    EXPECT_EQ(tourney.PlayerAtPosition(1), 2u);
    EXPECT_EQ(tourney.PlayerAtPosition(2), 1u);
    EXPECT_EQ(tourney.PlayerAtPosition(3), 3u);
    EXPECT_EQ(tourney.PlayerAtPosition(4), 4u);
    // Positions count from 1; 0 gives player number 0, which stands for nobody.
    EXPECT_EQ(tourney.PlayerAtPosition(0), 0u);
}

}  // namespace
