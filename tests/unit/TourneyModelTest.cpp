// The tourney's players and games: adding, removing, renumbering, the
// players' game lists, the details block and the game list line.
#include <gtest/gtest.h>

#include <set>

#include "TestGlobals.h"
#include "TourneyTestAccess.h"
#include "tourney/Tourney.h"

namespace {

// GoogleTest builds a new fixture object for each test, so a test starts with an empty tourney and
// no players or games carry over from another.
class CTourneyModelTest : public testing::Test {
protected:
    // The globals are set up before the test body but after the tourney member is constructed, so
    // its constructor can't count on this call.
    void SetUp() override { EnsureTestGlobals(); }
    // Players get their numbers from 1 in the order of the names, while Players() is indexed from
    // 0: with {"A", "B", "C"}, B is number 2 and Players()[1]. The tests rely on both. The text
    // printed for each addition is captured and dropped.
    void AddPlayers(const std::vector<std::string>& names) {
        Printed([&] {
            for (const std::string& name : names) tourney.AddPlayer(CPlayer(name));
        });
    }
    CTourney tourney{"Model"};
};

TEST_F(CTourneyModelTest, AddPlayerTrimsTheCopyAndRefusesDuplicates) {
    CPlayer listPlayer("Crafty");
    listPlayer.WhiteOptions = "  /tc 5 \t";
    listPlayer.Dir = " /engines\n";
    // Two checks in one: the inner one tests the return value while the call runs, the outer one
    // the text it printed.
    EXPECT_EQ(Printed([&] { EXPECT_TRUE(tourney.AddPlayer(listPlayer)); }),
              "Player Crafty added to tourney.\n");
    EXPECT_EQ(Printed([&] { EXPECT_FALSE(tourney.AddPlayer(listPlayer)); }),
              "A player named 'Crafty' already exists in tourney!\n");
    const CPlayer& copy = tourney.Players().front();
    EXPECT_EQ(copy.WhiteOptions, "/tc 5");
    EXPECT_EQ(copy.Dir, "/engines");
    EXPECT_EQ(copy.Number, 1u);
    // Trimming must leave the caller's player alone, so the blanks are still here after both
    // calls.
    EXPECT_EQ(listPlayer.WhiteOptions, "  /tc 5 \t");
}

TEST_F(CTourneyModelTest, AddGamePrintsWhiteNumberAndKeepsCounting) {
    AddPlayers({"Alpha", "Beta"});
    // The white player comes first in the arguments. The 2 in the message is Beta's player number,
    // not the game's, which would be 1 here.
    EXPECT_EQ(Printed([&] { tourney.AddGame(2, 1, 1, 1); }),
              "Adding game    2 Beta         -  1 Alpha       \n");
    Printed([&] {
        tourney.AddGame(1, 2, 2, 1);
        // Leaves the games numbered 1 and 3 at positions 0 and 1. Number 2 is not given out again:
        // taking the list size or the last number plus one would yield 2 for the next game, not 3.
        tourney.RemoveGame(2);
        tourney.AddGame(1, 2, 3, 1);
    });
    EXPECT_EQ(tourney.Games().back().Number, 3u);
    // GameIndices holds positions in the game list, not game numbers, so Alpha has 0 and 1
    // although his games are numbered 1 and 3.
    EXPECT_EQ(tourney.Players()[0].GameIndices, (std::vector<uint32_t>{0, 1}));
    // A game with a side that is not a player keeps the default name.
    Printed([&] { tourney.AddGame(1, 0, 4, 1); });
    EXPECT_EQ(tourney.Games().back().BlackName, "BlackPlayer");
}

TEST_F(CTourneyModelTest, RemoveGameFixesEveryPlayersGameList) {
    AddPlayers({"A", "B", "C"});
    Printed([&] {
        tourney.AddGame(1, 2, 1, 1);  // position 0
        tourney.AddGame(2, 3, 2, 1);  // 1
        tourney.AddGame(3, 1, 3, 1);  // 2
        tourney.AddGame(1, 2, 4, 1);  // 3
    });
    // Game 2 stands at position 1, so that entry goes and higher positions drop by one. A had {0,
    // 2, 3} and gets {0, 1, 2}; B had {0, 1, 3} and gets {0, 2}; C had {1, 2} and gets {1}. A, who
    // did not play the game, must be adjusted as well.
    EXPECT_EQ(Printed([&] { EXPECT_TRUE(tourney.RemoveGame(2)); }), "Removing game 2...removed.\n");
    // The games left keep their numbers, so no other game has become number 2: the call fails and
    // prints nothing.
    EXPECT_EQ(Printed([&] { EXPECT_FALSE(tourney.RemoveGame(2)); }), "");
    EXPECT_EQ(tourney.Players()[0].GameIndices, (std::vector<uint32_t>{0, 1, 2}));
    EXPECT_EQ(tourney.Players()[1].GameIndices, (std::vector<uint32_t>{0, 2}));
    EXPECT_EQ(tourney.Players()[2].GameIndices, (std::vector<uint32_t>{1}));
}

TEST_F(CTourneyModelTest, RemoveGameIndexLowersLaterPositions) {
    CPlayer player("X");
    player.GameIndices = {0, 3, 5};
    // The argument is a position, not a place in the vector. Entry 3 is dropped, 5 becomes 4, and
    // 0, being lower, stays.
    player.RemoveGameIndex(3);
    EXPECT_EQ(player.GameIndices, (std::vector<uint32_t>{0, 4}));
    player.RemoveGameIndex(4);
    EXPECT_EQ(player.GameIndices, (std::vector<uint32_t>{0}));
}

TEST_F(CTourneyModelTest, RemovePlayerTakesHisGamesAndRenumbers) {
    AddPlayers({"A", "B", "C", "D"});
    tourney.SetVariable("Type", "r");
    // Four players make six pairings. B is in three of them, so three games remain after he is
    // removed, two for each of the others.
    Printed([&] { tourney.CreateRRGames(); });
    EXPECT_TRUE(Printed([&] { EXPECT_TRUE(tourney.RemovePlayer(2)); }).size() > 0);
    // An assertion that ends the test, because the checks below index into the list.
    ASSERT_EQ(tourney.Players().size(), 3u);
    EXPECT_EQ(tourney.Players()[1].Name, "C");
    EXPECT_EQ(tourney.Players()[1].Number, 2u);
    EXPECT_EQ(tourney.Players()[2].Number, 3u);
    ASSERT_EQ(tourney.Games().size(), 3u);
    for (size_t k = 0; k < tourney.Games().size(); ++k) {
        const CGame& game = tourney.Games()[k];
        // Names and numbers are stored separately in a game, so both are checked: the names must
        // not be B's, and the numbers must follow the renumbering, where C goes from 3 to 2 and D
        // from 4 to 3.
        EXPECT_NE(game.WhiteName, "B");
        EXPECT_NE(game.BlackName, "B");
        // Each side's number names the player of that name now.
        EXPECT_EQ(tourney.FindPlayer(game.White)->Name, game.WhiteName);
        EXPECT_EQ(tourney.FindPlayer(game.Black)->Name, game.BlackName);
    }
    for (const CPlayer& player : tourney.Players()) EXPECT_EQ(player.GameIndices.size(), 2u);
    EXPECT_FALSE(tourney.RemovePlayer(9));
    // Removal by name needs the exact case, unlike ResolvePlayer, which accepts "CRAFTY" for
    // Crafty 19.
    EXPECT_FALSE(tourney.RemovePlayerByName("c"));
    EXPECT_TRUE(Printed([&] { EXPECT_TRUE(tourney.RemovePlayerByName("C")); }).size() > 0);
}

TEST_F(CTourneyModelTest, ResolveAndFindByPrefix) {
    AddPlayers({"Crafty 19", "Comet"});
    // A numeric word is taken as a player number; neither name starts with 2.
    EXPECT_EQ(tourney.ResolvePlayer("2"), 2u);
    EXPECT_EQ(tourney.ResolvePlayer("co"), 2u);
    EXPECT_EQ(tourney.ResolvePlayer("CRAFTY"), 1u);
    // Players count from 1, which leaves 0 free to mean that nobody was found.
    EXPECT_EQ(Printed([&] { EXPECT_EQ(tourney.ResolvePlayer("zz"), 0u); }),
              "Can't find player zz.\n");
    // An empty word (a missing argument) names nobody, not the first player.
    EXPECT_EQ(Printed([&] { EXPECT_EQ(tourney.ResolvePlayer(""), 0u); }), "Can't find player .\n");
}

TEST_F(CTourneyModelTest, UpdateStateFollowsTheGames) {
    CTourneyTestAccess::UpdateState(tourney);
    EXPECT_EQ(tourney.State(), kStateNoGames);
    AddPlayers({"A", "B"});
    Printed([&] {
        tourney.AddGame(1, 2, 1, 1);
        tourney.AddGame(2, 1, 2, 1);
    });
    CTourneyTestAccess::UpdateState(tourney);
    EXPECT_EQ(tourney.State(), kStatePending);
    // Ready status alone does not complete a tourney. With every game ready, one unfinished result
    // still keeps it at open results.
    for (CGame& game : CTourneyTestAccess::Games(tourney)) game.Status = kStatusReady;
    CTourneyTestAccess::Games(tourney)[0].Result = kResultDraw;
    CTourneyTestAccess::Games(tourney)[1].Result = kResultUnfinished;
    CTourneyTestAccess::UpdateState(tourney);
    EXPECT_EQ(tourney.State(), kStateOpenResults);
    // A game lost by both sides counts as settled, so no result is open any more.
    CTourneyTestAccess::Games(tourney)[1].Result = kResultBothLose;
    CTourneyTestAccess::UpdateState(tourney);
    EXPECT_EQ(tourney.State(), kStateComplete);
}

TEST_F(CTourneyModelTest, DetailsBlockWithTwoLinesOfOpponents) {
    AddPlayers({"Alpha", "Beta"});
    Printed([&] {
        // Alpha is White in the odd rounds. Twelve games are enough to wrap the Opponents line,
        // which takes eight entries before it breaks.
        for (uint32_t round = 1; round <= 12; ++round) {
            if (round % 2 == 1) {
                tourney.AddGame(1, 2, round, 1);
            } else {
                tourney.AddGame(2, 1, round, 1);
            }
        }
    });
    auto& games = CTourneyTestAccess::Games(tourney);
    games[0].Status = kStatusReady;
    games[0].Result = kResultWhiteWins;
    games[1].Status = kStatusReady;
    games[1].Result = kResultDraw;
    games[2].Status = kStatusReady;
    games[2].Result = kResultUnknown;
    games[3].Status = kStatusReady;
    games[3].Result = kResultWhiteWins;  // Beta, as white, wins
    // Alpha has a win, a draw, an unknown result and a loss: 1 + 0.5 + 0 + 0 = 1.5 points. The
    // unknown game is ready, so it still counts in the 4.0.
    tourney.ComputeStandings();
    CPlayer& alpha = CTourneyTestAccess::Players(tourney)[0];
    // Both tie-break values are kept in quarter points: 6 prints as 1.5 and 13 as 3.25. They are
    // set after ComputeStandings so that the block shows exactly these numbers.
    alpha.Buchholz = 6;
    alpha.SonnebornBerger = 13;
    // An Opponents entry is a result mark, Alpha's colour, the opponent's number and the game's
    // position in brackets. The marks are + win, = draw, - loss, * ready with unknown result, and
    // a blank for a game not played.
    EXPECT_EQ(Printed([&] { tourney.ShowPlayerDetails(alpha); }),
              "Player number 1:\n"
              "    Name         : Alpha\n"
              "    ProgramExe   : \n"
              "    Group        : \n"
              "    WhiteOptions : \n"
              "    BlackOptions : \n"
              "    Dir          : \n"
              "    InitString   : \n\n"
              "    Rank         : 1.\n"
              "    Points       : 1.5 / 4.0\n"
              "    Buchholz   : 1.5\n"
              "    Sonneborn-B: 3.25\n"
              "\n    Opponents    : +W02(0) =B02(1) *W02(2) -B02(3)  W02(4)  B02(5)  W02(6)  "
              "B02(7) \n"
              "                    W02(8)  B02(9)  W02(10)  B02(11) \n");
    // A list player has no Opponents line.
    CPlayer listPlayer("");
    // An empty name is replaced by the default PlayerName.
    std::string listDetails = Printed([&] { listPlayer.ShowDetails(); });
    EXPECT_NE(listDetails.find("    Name         : PlayerName\n"), std::string::npos);
    EXPECT_EQ(listDetails.find("Opponents"), std::string::npos);
}

TEST_F(CTourneyModelTest, GameListLinesAndDetails) {
    AddPlayers({"Alpha", "Beta2345"});
    Printed([&] { tourney.AddGame(1, 2, 3, 0); });
    CGame& game = CTourneyTestAccess::Games(tourney).front();
    CTourneyTestAccess::SetNameWidth(tourney, 8);
    EXPECT_EQ(Printed([&] { tourney.ShowGameLine(game); }),
              "  1. Round  3    1.Alpha    -   2.Beta2345   -NOTHING DONE\n");
    // The tail is what follows the dash in the list line; detailsStatus is the part of the details
    // block between the players and CmdLine.
    struct SCase {
        int32_t status;
        int32_t result;
        const char* tail;
        const char* detailsStatus;
    };
    // The two forms differ for a game both lose: the list line shows 0 - 0, the details block has
    // no Result line.
    const SCase cases[] = {
        {kStatusSpooled, kResultUnknown, "SPOOLED     ",
         "    Status: SPOOLED\n    BatFile: 'g1.BAT'    PgnFile: 'g1.PGN'\n"},
        {kStatusReady, kResultWhiteWins, "READY          1 - 0    ",
         "    Status: READY\n    Result: 1 - 0\n"},
        {kStatusReady, kResultDraw, "READY          1 / 2",
         "    Status: READY\n    Result: 1/2 - 1/2\n"},
        {kStatusReady, kResultBothLose, "READY          0 - 0    ", "    Status: READY\n"},
        {kStatusReady, kResultUnfinished, "READY            *",
         "    Status: READY\n    Result: UNFINISHED\n"},
    };
    // The names stay set for all cases, yet only the spooled one is expected to print them.
    game.BatFile = "g1.BAT";
    game.PgnFile = "g1.PGN";
    for (const SCase& c : cases) {
        game.Status = c.status;
        game.Result = c.result;
        EXPECT_EQ(Printed([&] { tourney.ShowGameLine(game); }),
                  std::string("  1. Round  3    1.Alpha    -   2.Beta2345   -") + c.tail + "\n");
        EXPECT_EQ(Printed([&] { tourney.ShowGameDetails(game); }),
                  std::string("Game number 1:\n    Round :  3\n    White :  1 Alpha\n"
                              "    Black :  2 Beta2345\n") +
                      c.detailsStatus + "    CmdLine: \n");
    }
    // The opening column stands in one place whatever the status and result.
    game.OpeningIndex = 7;
    game.OpeningFile = "book.pgn";
    // A set keeps equal columns once, so a size of 1 means they all agree.
    std::set<size_t> columns;
    for (const SCase& c : cases) {
        game.Status = c.status;
        game.Result = c.result;
        columns.insert(Printed([&] { tourney.ShowGameLine(game); }).find("opening 7\n"));
    }
    game.Status = kStatusNothingDone;
    columns.insert(Printed([&] { tourney.ShowGameLine(game); }).find("opening 7\n"));
    EXPECT_EQ(columns.size(), 1u);
    // If no line had the opening, every search would give npos and the set would still hold one
    // value.
    EXPECT_NE(*columns.begin(), std::string::npos);
    // Index 0 means no opening, so the line below ends at the status although OpeningFile is still
    // set.
    game.OpeningIndex = 0;
    // Sub-rounds show in both forms; below 6 the width is the longest name.
    tourney.SetVariable("SubRounds", "2");
    CTourneyTestAccess::SetNameWidth(tourney, 0);
    game.SubRound = 2;
    game.Status = kStatusNothingDone;
    EXPECT_EQ(Printed([&] { tourney.ShowGameLine(game); }),
              "  1. Round  3-2    1.Alpha    -   2.Beta2345   -NOTHING DONE\n");
    std::string details = Printed([&] { tourney.ShowGameDetails(game); });
    EXPECT_NE(details.find("    Round :  3 - 2\n"), std::string::npos) << details;
}

TEST_F(CTourneyModelTest, SwissColourCodes) {
    AddPlayers({"A", "B", "C", "D"});
    tourney.SetVariable("Type", "s");
    tourney.SetVariable("Rounds", "9");
    struct SStep {
        uint32_t white;
        uint32_t black;
        int32_t codeOfA;
    };
    // Player A's code after each of his games. The low bit is the colour he
    // should get next (1 white).
    const SStep steps[] = {
        {1, 2, kColourStrongWhite},    // W1 B0: one white ahead
        {3, 1, kColourMildBlack},      // W1 B1, last black: alternate
        {4, 1, kColourStrongBlack},    // W1 B2
        {2, 1, kColourAbsoluteBlack},  // W1 B3: two blacks ahead
        {1, 3, kColourStrongBlack},    // W2 B3
        {1, 4, kColourMildWhite},      // W3 B3, last white
        {1, 2, kColourAbsoluteWhite},  // three whites in a row
        {1, 3, kColourAbsoluteWhite},  // W5 B3: two whites ahead
    };
    // The games add up, so each code depends on all the steps before it, and reordering the steps
    // changes the expected codes. All are added to round 1 and without results: the order of
    // adding and the colours decide.
    for (const SStep& step : steps) {
        Printed([&] { tourney.AddGame(step.white, step.black, 1, 1); });
        EXPECT_EQ(tourney.Players()[0].ColourCode, step.codeOfA)
            << "after game " << tourney.Games().size();
    }
}

}  // namespace

namespace {

// Set says at once what the rounds of a Swiss will become when the tables
// or the end of a round fit them to the players: too many are cut to half
// the players, too few raised until 2^rounds reaches the players.
TEST_F(CTourneyModelTest, SwissRoundsThePlayersCantPlayAreNamedWhenSet) {
    // For 6 players the limit is 6 / 2 = 3, so 8 is too many and 3 passes silently. For 10 players
    // 2^3 = 8 falls short and 2^4 = 16 reaches them, hence 4. "rou" shows that a variable's name
    // may be shortened and in any case.
    const struct {
        int players;
        const char* name;
        const char* value;
        const char* said;
    } cases[] = {
        {6, "Rounds", "8",
         "A Swiss of 6 players has at most 3 rounds (half the players): Rounds will be cut to 3 "
         "at the next result or table, unless players are added.\n"},
        {10, "rou", "2",
         "A Swiss of 10 players needs at least 4 rounds: Rounds will be raised to 4 at the next "
         "result or table.\n"},
        {6, "Rounds", "3", ""},
        {1, "Rounds", "8", ""},
        {6, "SubRounds", "8", ""},
    };
    for (const auto& c : cases) {
        CTourney swiss("Swiss");
        // Setting the type can print the notice too, so it is captured here, apart from the call
        // under test.
        Printed([&] {
            for (int k = 1; k <= c.players; ++k) swiss.AddPlayer(CPlayer("P" + std::to_string(k)));
            swiss.SetVariable("Type", "s");
        });
        EXPECT_EQ(Printed([&] { swiss.SetVariable(c.name, c.value); }), c.said)
            << c.players << " players, " << c.name << " " << c.value;
    }
    // Switching to Swiss says it too; other types fit their rounds silently.
    CTourney other("Other");
    Printed([&] {
        for (int k = 1; k <= 4; ++k) other.AddPlayer(CPlayer("P" + std::to_string(k)));
        other.SetVariable("Type", "r");
    });
    EXPECT_EQ(Printed([&] { other.SetVariable("Rounds", "9"); }), "");
    // Rounds is still 9 from the line above, over the limit of 4 / 2 = 2, so changing the type
    // alone brings up the notice.
    EXPECT_EQ(Printed([&] { other.SetVariable("Type", "s"); }),
              "A Swiss of 4 players has at most 2 rounds (half the players): Rounds will be cut "
              "to 2 at the next result or table, unless players are added.\n");
}

}  // namespace
