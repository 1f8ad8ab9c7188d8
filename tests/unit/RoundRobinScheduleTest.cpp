// Round-robin and gauntlet schedules.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>

#include "TestGlobals.h"
#include "TourneyTestAccess.h"
#include "tourney/RoundRobinSchedule.h"
#include "tourney/Tourney.h"

namespace {

// Each tuple is round, White, Black, listed in the order Pairings() returns them, which is not by
// round. The pairs come by their higher player number, then by the lower: 1-2, 1-3, 2-3, 1-4, 2-4,
// 3-4. Sorted by round they are 2-3 and 1-4, then 1-2 and 4-3, then 3-1 and 2-4, so each player
// plays once a round.
TEST(RoundRobinScheduleTest, FourPlayersInCreationOrder) {
    CRoundRobinSchedule schedule(4);
    const std::vector<std::tuple<uint32_t, uint32_t, uint32_t>> expected = {
        {2, 1, 2}, {3, 3, 1}, {1, 2, 3}, {1, 1, 4}, {3, 2, 4}, {2, 4, 3}};
    // An ASSERT, because the loop below indexes Pairings() up to the expected size and would read
    // past the end of a shorter list.
    ASSERT_EQ(schedule.Pairings().size(), expected.size());
    for (size_t k = 0; k < expected.size(); ++k) {
        const CPairing& pairing = schedule.Pairings()[k];
        EXPECT_EQ(std::make_tuple(pairing.Round, pairing.White, pairing.Black), expected[k])
            << "pairing " << k;
    }
}

TEST(RoundRobinScheduleTest, TooFewPlayersAndTwoPlayers) {
    EXPECT_TRUE(CRoundRobinSchedule(0).Pairings().empty());
    EXPECT_TRUE(CRoundRobinSchedule(1).Pairings().empty());
    CRoundRobinSchedule two(2);
    ASSERT_EQ(two.Pairings().size(), 1u);
    EXPECT_EQ(two.Pairings()[0].Round, 1u);
    EXPECT_EQ(two.Pairings()[0].White, 1u);
    EXPECT_EQ(two.Pairings()[0].Black, 2u);
}

// Every pair meets exactly once, all in rounds 1..R, nobody twice in a
// round, and with an odd count everybody sits out exactly one round.
TEST(RoundRobinScheduleTest, PropertiesFromTwoToTwentyPlayers) {
    for (uint32_t n = 2; n <= 20; ++n) {
        SCOPED_TRACE("players " + std::to_string(n));
        CRoundRobinSchedule schedule(n);
        // With an odd count one player sits out each round, which costs a round more: 5 players
        // have 10 games at 2 a round, so 5 rounds, while 6 players have 15 games at 3 a round,
        // also 5 rounds.
        const uint32_t rounds = (n % 2 == 0) ? n - 1 : n;
        EXPECT_EQ(schedule.Pairings().size(), n * (n - 1) / 2);
        std::set<std::pair<uint32_t, uint32_t>> pairs;
        std::map<uint32_t, std::set<uint32_t>> playing;  // round -> players
        for (const CPairing& pairing : schedule.Pairings()) {
            ASSERT_GE(pairing.Round, 1u);
            ASSERT_LE(pairing.Round, rounds);
            ASSERT_NE(pairing.White, pairing.Black);
            ASSERT_LE(std::max(pairing.White, pairing.Black), n);
            // minmax puts the lower number first, so 3-1 and 1-3 give the same key and a second
            // meeting with colours swapped makes the insert fail.
            EXPECT_TRUE(pairs.insert(std::minmax(pairing.White, pairing.Black)).second);
            EXPECT_TRUE(playing[pairing.Round].insert(pairing.White).second);
            EXPECT_TRUE(playing[pairing.Round].insert(pairing.Black).second);
        }
        for (uint32_t player = 1; player <= n; ++player) {
            int byes = 0;
            for (uint32_t round = 1; round <= rounds; ++round) {
                // A round without any pairing gets an empty set here and so counts as a bye for
                // everybody, which the check below then reports.
                if (playing[round].count(player) == 0) ++byes;
            }
            EXPECT_EQ(byes, n % 2 == 0 ? 0 : 1) << "player " << player;
        }
    }
}

class CScheduleTourneyTest : public testing::Test {
protected:
    void SetUp() override { EnsureTestGlobals(); }
    // Names restart at P1 with each call. The players get the numbers 1 to count when the tourney
    // was empty before, and the tests rely on that when they name players by number.
    void AddPlayers(int count) {
        for (int k = 1; k <= count; ++k) {
            Printed([&] { tourney.AddPlayer(CPlayer("P" + std::to_string(k))); });
        }
    }
    CTourney tourney{"Test"};
};

TEST_F(CScheduleTourneyTest, RoundRobinWithSubRoundsAlternatesColours) {
    AddPlayers(2);
    tourney.SetVariable("SubRounds", "3");
    std::string out = Printed([&] { tourney.CreateRRGames(); });
    EXPECT_EQ(out,
              "Creating Round Robin games...\n"
              "Adding game    1 P1           -  2 P2          \n"
              "Adding game    2 P2           -  1 P1          \n"
              "Adding game    1 P1           -  2 P2          \n"
              "ready.\n");
    ASSERT_EQ(tourney.Games().size(), 3u);
    EXPECT_EQ(tourney.Games()[2].SubRound, 3u);
    // Sub-rounds repeat a pairing within its round, so three games between two players are still
    // one round.
    EXPECT_EQ(tourney.Rounds(), 1u);
}

TEST_F(CScheduleTourneyTest, RecreatingRoundRobinReplacesGamesAndContinuesNumbers) {
    AddPlayers(3);
    Printed([&] { tourney.CreateRRGames(); });
    EXPECT_EQ(tourney.Rounds(), 3u);
    std::string out = Printed([&] { tourney.CreateRRGames(); });
    EXPECT_NE(out.find("Removing game 1...removed.\n"), std::string::npos) << out;
    ASSERT_EQ(tourney.Games().size(), 3u);
    // Numbers of removed games are not used again: games 1 to 3 are gone and the new ones are 4 to
    // 6.
    EXPECT_EQ(tourney.Games().front().Number, 4u);
    // Three players meet two opponents each. Indices left over from the removed games would make
    // this 4.
    for (const CPlayer& player : tourney.Players()) EXPECT_EQ(player.GameIndices.size(), 2u);
}

TEST_F(CScheduleTourneyTest, GauntletWithEvenRoundsAlternatesFromWhite) {
    AddPlayers(4);
    tourney.SetVariable("Type", "g");
    tourney.SetVariable("Rounds", "2");
    std::string out = Printed([&] { EXPECT_TRUE(tourney.CreateGauntletGames("P2")); });
    // rfind with position 0 can match only at the start, so this is a test for the prefix.
    EXPECT_EQ(out.rfind("Creating Gauntlet games...\nAdding game ", 0), 0u) << out;
    EXPECT_EQ(tourney.GauntletPlayer(), 2u);
    // Three opponents times two rounds. The gauntlet player has White in all games of round 1 and
    // Black in all of round 2.
    ASSERT_EQ(tourney.Games().size(), 6u);
    for (const CGame& game : tourney.Games()) {
        const bool gauntletWhite = game.White == 2;
        EXPECT_TRUE(gauntletWhite || game.Black == 2);
        EXPECT_EQ(gauntletWhite, game.Round == 1) << "game " << game.Number;
    }
}

TEST_F(CScheduleTourneyTest, GauntletWithOddRoundsAlternatesAfterADraw) {
    AddPlayers(3);
    tourney.SetVariable("Type", "g");
    tourney.SetVariable("Rounds", "3");
    Printed([&] { tourney.CreateGauntletGames("1"); });
    ASSERT_EQ(tourney.Games().size(), 6u);
    // Two opponents times three rounds give six games, checked in threes. Which colour player 1
    // starts with is left open: only the pattern counts, the first and third game alike and the
    // second the other way round.
    for (size_t k = 0; k < 6; k += 3) {
        const auto& games = tourney.Games();
        EXPECT_EQ(games[k].White == 1, games[k + 2].White == 1);
        EXPECT_NE(games[k].White == 1, games[k + 1].White == 1);
    }
}

// Each step mends only the cause of the refusal before it, so the next one shows. The first call
// has no players either, yet prints only the type message: the type is checked before the number
// of players.
TEST_F(CScheduleTourneyTest, GauntletRefusals) {
    tourney.SetVariable("Type", "s");
    EXPECT_EQ(Printed([&] { tourney.CreateGauntletGames("1"); }), "Tourney type not Gauntlet.\n");
    tourney.SetVariable("Type", "g");
    AddPlayers(1);
    EXPECT_EQ(Printed([&] { tourney.CreateGauntletGames("1"); }),
              "Too few players. At least 2 needed.\n");
    Printed([&] { tourney.AddPlayer(CPlayer("Q")); });
    EXPECT_EQ(Printed([&] { tourney.CreateGauntletGames("zz"); }),
              "Can't find player zz.\nI don't know which player you refer to by 'zz'.\n");
    // Zero rounds are no refusal: Rounds is set to 2 and the games are created.
    tourney.SetVariable("Rounds", "0");
    std::string out = Printed([&] { tourney.CreateGauntletGames("1"); });
    EXPECT_EQ(out.rfind("Setting Rounds = 2.\nCreating Gauntlet games...", 0), 0u) << out;
}

TEST_F(CScheduleTourneyTest, AddPairingSwapsColoursPerSubRound) {
    AddPlayers(2);
    tourney.SetVariable("SubRounds", "2");
    // The arguments are White, Black and round. They hold for the first sub-round, and the second
    // swaps the colours within the same round 5.
    Printed([&] { tourney.AddPairing(2, 1, 5); });
    ASSERT_EQ(tourney.Games().size(), 2u);
    EXPECT_EQ(tourney.Games()[0].White, 2u);
    EXPECT_EQ(tourney.Games()[1].White, 1u);
    EXPECT_EQ(tourney.Games()[1].Round, 5u);
    // With no sub-rounds a pairing adds no game, so the count stays at the two from before.
    tourney.SetVariable("SubRounds", "0");
    Printed([&] { tourney.AddPairing(1, 2, 6); });
    EXPECT_EQ(tourney.Games().size(), 2u);
}

TEST_F(CScheduleTourneyTest, AdjustRoundsPerType) {
    struct SCase {
        int32_t type;
        int players;
        uint32_t rounds;
        uint32_t expected;
        const char* message;
    };
    // Ten players in a Swiss tourney are held between 4 and 5 rounds, with a message when the
    // value changes. A round robin is set without a message to the rounds its schedule needs, 5
    // for both 5 and 6 players, and a gauntlet keeps its 9.
    const SCase cases[] = {
        {kTypeSwiss, 10, 8, 5, "Number of rounds adjusted to 5 (maximum).\n"},
        {kTypeSwiss, 10, 2, 4, "Number of rounds adjusted to 4 (minimum).\n"},
        {kTypeSwiss, 10, 4, 4, ""},
        {kTypeRoundRobin, 5, 9, 5, ""},
        {kTypeRoundRobin, 6, 9, 5, ""},
        {kTypeGauntlet, 6, 9, 9, ""},
    };
    for (const SCase& c : cases) {
        // A tourney of its own for each case, as the players of the cases before would otherwise
        // add to the count.
        CTourney local("Adjust");
        for (int k = 1; k <= c.players; ++k) {
            Printed([&] { local.AddPlayer(CPlayer("P" + std::to_string(k))); });
        }
        CTourneyTestAccess::SetType(local, c.type);
        local.SetVariable("Rounds", std::to_string(c.rounds));
        EXPECT_EQ(Printed([&] { local.AdjustRounds(); }), c.message);
        EXPECT_EQ(local.Rounds(), c.expected) << "type " << c.type << " players " << c.players;
    }
}

TEST_F(CScheduleTourneyTest, FindCurrentRoundFindsTheFirstGap) {
    AddPlayers(4);
    tourney.SetVariable("Type", "s");
    tourney.SetVariable("Rounds", "3");
    tourney.SetVariable("SubRounds", "2");
    Printed([&] {
        tourney.AddPairing(1, 2, 1);
        tourney.AddPairing(3, 4, 1);
        tourney.AddPairing(1, 3, 2);
    });
    // Starts from round 1 so that the move to round 2 shows: FindCurrentRound returns the round
    // and also stores it.
    CTourneyTestAccess::SetRound(tourney, 1);
    EXPECT_EQ(tourney.FindCurrentRound(), 2u);  // players 2 and 4 lack round 2
    EXPECT_EQ(tourney.Round(), 2u);
    Printed([&] {
        tourney.AddPairing(2, 4, 2);
        tourney.AddPairing(1, 4, 3);
        tourney.AddPairing(2, 3, 3);
    });
    // All four players now have their games in all three rounds. The answer 0 means no gap, and
    // the stored round stays at 2 instead of becoming 0.
    EXPECT_EQ(tourney.FindCurrentRound(), 0u);
    EXPECT_EQ(tourney.Round(), 2u);
    tourney.SetVariable("Type", "r");
    EXPECT_EQ(tourney.FindCurrentRound(), 0u);
}

}  // namespace
