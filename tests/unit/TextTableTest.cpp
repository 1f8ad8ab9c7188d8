// The text cross table: exact tables for small round-robin, Swiss and
// gauntlet tourneys built by hand, the bar, and the column widths.
#include <gtest/gtest.h>

#include "TableFixture.h"

namespace {

using R = CResultTable;

// Three players who have all met: Alpha and Bravo drew, and Charlie beat both. The number kept in
// last belongs to the game of Bravo and Charlie, which one test reopens.
class CRoundRobinTableTest : public CTableTest {
protected:
    void SetUp() override {
        CTableTest::SetUp();
        last = BuildRoundRobin();
    }
    uint32_t last = 0;
};

// Charlie's two wins make 2.0 points, and S-B adds the points of the beaten players, 0.5 + 0.5 =
// 1.00. Alpha drew with Bravo and gets half of Bravo's 0.5, which is 0.25. Alpha and Bravo are
// level in both columns and share rank 2. The bar shows one "#" for a full point and a backslash
// for a half.
TEST_F(CRoundRobinTableTest, SortedWithSharedRanksAndUnsorted) {
    // Every game is READY, so AutoSort sorts; columns then follow the rows.
    EXPECT_EQ(Written(false),
              "Rank|No  |Name   |1|2|3|Pts     |S-B  |\n"
              "----|----|-------|-|-|-|--------|-----|\n"
              "  1.|  3.|Charlie|X|1|1| 2.0 / 2| 1.00||## \n"
              "  2.|  1.|Alpha  |0|X|=| 0.5 / 2| 0.25||\\ \n"
              "  2.|  2.|Bravo  |0|=|X| 0.5 / 2| 0.25||\\ \n");
    EXPECT_TRUE(Table().Sort);

    // AutoSort has to go as well: with every game READY, the next write would set Sort again. The
    // ranks stay the same while rows and columns return to the order of the player numbers.
    Table().AutoSort = false;
    Table().Sort = false;
    EXPECT_EQ(Written(false),
              "Rank|No  |Name   |1|2|3|Pts     |S-B  |\n"
              "----|----|-------|-|-|-|--------|-----|\n"
              "  2.|  1.|Alpha  |X|=|0| 0.5 / 2| 0.25||\\ \n"
              "  2.|  2.|Bravo  |=|X|0| 0.5 / 2| 0.25||\\ \n"
              "  1.|  3.|Charlie|1|1|X| 2.0 / 2| 1.00||## \n");
}

TEST_F(CRoundRobinTableTest, GridPointsWidenTheCells) {
    // Neither kSort nor kAutoSort is in this mask, so the rows keep the player order. Without
    // kGames the points column loses its "/ 2" part and becomes narrower.
    Table().SetOptions(R::kGrid | R::kGridPoints | R::kTotalPoints);
    EXPECT_EQ(Written(false),
              "Name   |      1|      2|      3|Pts |\n"
              "-------|-------|-------|-------|----|\n"
              "Alpha  |XXXXXXX|    0.5|    0.0| 0.5|\n"
              "Bravo  |    0.5|XXXXXXX|    0.0| 0.5|\n"
              "Charlie|    1.0|    1.0|XXXXXXX| 2.0|\n");
}

TEST_F(CRoundRobinTableTest, OpenResultsAreMarkedAndAllReadySortsAnyway) {
    // Reopening this game takes a point from Charlie, leaving the win over Alpha: 1.0 points and
    // an S-B of Alpha's 0.5. The star marks the totals of the two players with the open game;
    // Alpha's stay plain.
    tourney.SetGameResult(last, kResultUnfinished);
    Table().SetOptions(R::kGrid | R::kTotalPoints | R::kComparison | R::kAutoSort);
    // Charlie and Bravo now have an open result; every game is READY, so
    // the table is sorted: Charlie first, then Alpha and Bravo (shared 2).
    EXPECT_EQ(Written(false),
              "Name   |1|2|3|Pts |S-B  |\n"
              "-------|-|-|-|----|-----|\n"
              "Charlie|X|1|*|*1.0|*0.50|\n"
              "Alpha  |0|X|=| 0.5| 0.25|\n"
              "Bravo  |*|=|X|*0.5|*0.25|\n");
    EXPECT_TRUE(Table().Sort);
    Table().GridPoints = true;
    // The columns follow the sorted rows, so Charlie's last cell is the one against Bravo. With
    // GridPoints the star moves in front of the number, and both are set to the right in the seven
    // characters.
    const std::string written = Written(false);
    EXPECT_NE(written.find("Charlie|XXXXXXX|    1.0|   *0.0|"), std::string::npos) << written;
}

TEST_F(CTableTest, RoundRobinSubRoundsShowOneSymbolPerGame) {
    // Three sub-rounds make each cell three characters wide, one place for each game of the pair.
    // The colours change in the second game: Black wins there, and Black is Alpha, so Alpha's cell
    // reads "=1 " and Bravo's "=0 ". The third place stays blank, and the game is not counted in
    // "/ 2".
    Setup(kTypeRoundRobin, {"Alpha", "Bravo"});
    tourney.SetVariable("SubRounds", "3");
    Game(1, 2, 1, kResultDraw, 1);
    Game(2, 1, 1, kResultBlackWins, 2);
    Game(1, 2, 1, 0, 3);  // not played yet
    Table().SetOptions(R::kGrid | R::kTotalPoints | R::kGames | R::kAutoSort);
    EXPECT_EQ(Written(false),
              "Name |  1|  2|Pts     |\n"
              "-----|---|---|--------|\n"
              "Alpha|XXX|=1 | 1.5 / 2|\n"
              "Bravo|=0 |XXX| 0.5 / 2|\n");
    // Now the cell holds the sum of the pair's games instead of their symbols: 0.5 + 1 = 1.5 for
    // Alpha.
    Table().GridPoints = true;
    EXPECT_EQ(Written(false),
              "Name |      1|      2|Pts     |\n"
              "-----|-------|-------|--------|\n"
              "Alpha|XXXXXXX|    1.5| 1.5 / 2|\n"
              "Bravo|    0.5|XXXXXXX| 0.5 / 2|\n");
}

// Ten players, round 1 played (one 0-0), round 2 with an open result and an
// unplayed game, rounds 3 and 4 not paired.
class CSwissTableTest : public CTableTest {
protected:
    void SetUp() override {
        CTableTest::SetUp();
        Setup(kTypeSwiss, {"Engine01", "Engine02", "Engine03", "Engine04", "Engine05", "Engine06",
                           "Engine07", "Engine08", "Engine09", "Engine10"});
        tourney.SetVariable("Rounds", "4");
        Game(1, 6, 1, kResultWhiteWins);
        Game(7, 2, 1, kResultDraw);
        Game(3, 8, 1, kResultBlackWins);
        Game(9, 4, 1, kResultWhiteWins);
        // Both players lose: each gets the "-" symbol and no points, but the game counts as
        // played.
        Game(5, 10, 1, kResultBothLose);
        // The open result shows as "*" and counts as a game, giving "/ 2" for players 1 and 8. The
        // unplayed game below shows colour and opponent with a blank symbol and is not counted, so
        // player 2 stays at "/ 1".
        Game(8, 1, 2, kResultUnknown);
        Game(2, 9, 2);
        // Sort and AutoSort are left out, so the rows stand in number order until a test sets Sort
        // itself.
        Table().SetOptions(R::kRank | R::kGrid | R::kTotalPoints | R::kGames | R::kComparison);
    }
};

TEST_F(CSwissTableTest, OneGamePerRoundByNumber) {
    // A cell is the symbol, the player's own colour and the opponent's number: "+W06" is a win
    // with White against player 6. Player 6 in turn has a Buchholz of 1.0, the points of player 1.
    // Ties do not share a rank here: players 3, 4 and 6 are level in all three columns and still
    // get 6, 7 and 8.
    EXPECT_EQ(Written(false),
              "Rank|Name    |    1|    2|    3|    4|Pts     |Buch |S-B  |\n"
              "----|--------|-----|-----|-----|-----|--------|-----|-----|\n"
              "  1.|Engine01| +W06| *B08|     |     |*1.0 / 2| *0.0|*0.00|\n"
              "  4.|Engine02| =B07|  W09|     |     | 0.5 / 1|  0.5| 0.25|\n"
              "  6.|Engine03| -W08|     |     |     | 0.0 / 1|  1.0| 0.00|\n"
              "  7.|Engine04| -B09|     |     |     | 0.0 / 1|  1.0| 0.00|\n"
              "  9.|Engine05| -W10|     |     |     | 0.0 / 1|  0.0| 0.00|\n"
              "  8.|Engine06| -B01|     |     |     | 0.0 / 1|  1.0| 0.00|\n"
              "  5.|Engine07| =W02|     |     |     | 0.5 / 1|  0.5| 0.25|\n"
              "  2.|Engine08| +B03| *W01|     |     |*1.0 / 2| *0.0|*0.00|\n"
              "  3.|Engine09| +W04|  B02|     |     | 1.0 / 1|  0.0| 0.00|\n"
              " 10.|Engine10| -B05|     |     |     | 0.0 / 1|  0.0| 0.00|\n");
    // HTML cells carry no padding.
    EXPECT_EQ(Table().FormatGridCell(1, 1, true), "+W06");
    // The blank in front is the symbol's place, kept for a game without a result. The next call
    // asks for a round in which player 3 has no game and gets a single blank.
    EXPECT_EQ(Table().FormatGridCell(2, 2, true), " W09");
    EXPECT_EQ(Table().FormatGridCell(3, 2, true), " ");
}

TEST_F(CSwissTableTest, SortedOpponentsAreShownByTheirPlace) {
    // The same games as in the test before, but the cells name rows: Engine01 beat Engine06, which
    // now stands eighth, so "+W06" becomes "+W08".
    Table().Sort = true;
    EXPECT_EQ(Written(false),
              "Rank|Name    |    1|    2|    3|    4|Pts     |Buch |S-B  |\n"
              "----|--------|-----|-----|-----|-----|--------|-----|-----|\n"
              "  1.|Engine01| +W08| *B02|     |     |*1.0 / 2| *0.0|*0.00|\n"
              "  2.|Engine08| +B06| *W01|     |     |*1.0 / 2| *0.0|*0.00|\n"
              "  3.|Engine09| +W07|  B04|     |     | 1.0 / 1|  0.0| 0.00|\n"
              "  4.|Engine02| =B05|  W03|     |     | 0.5 / 1|  0.5| 0.25|\n"
              "  5.|Engine07| =W04|     |     |     | 0.5 / 1|  0.5| 0.25|\n"
              "  6.|Engine03| -W02|     |     |     | 0.0 / 1|  1.0| 0.00|\n"
              "  7.|Engine04| -B03|     |     |     | 0.0 / 1|  1.0| 0.00|\n"
              "  8.|Engine06| -B01|     |     |     | 0.0 / 1|  1.0| 0.00|\n"
              "  9.|Engine05| -W10|     |     |     | 0.0 / 1|  0.0| 0.00|\n"
              " 10.|Engine10| -B09|     |     |     | 0.0 / 1|  0.0| 0.00|\n");
}

TEST_F(CTableTest, SwissTwoGamesPerRound) {
    // Each cell holds the opponent's number once and then one symbol for each of the two games.
    // Ann's "1=" makes 1.5 points. Cy and Dee have one open game, and the place of the second
    // stays blank.
    BuildSwissTwoGamesPerRound();
    Table().SetOptions(R::kGrid | R::kTotalPoints | R::kGames);
    EXPECT_EQ(Written(false),
              "Name|    1|    2|Pts     |\n"
              "----|-----|-----|--------|\n"
              "Ann | 2 1=|     | 1.5 / 2|\n"
              "Bob | 1 0=|     | 0.5 / 2|\n"
              "Cy  | 4 * |     |*0.0 / 1|\n"
              "Dee | 3 * |     |*0.0 / 1|\n");
    // For HTML the opponent's number is filled up with a zero instead of a blank, and this holds
    // with GridPoints too.
    EXPECT_EQ(Table().FormatGridCell(1, 1, true), "02 1=");
    Table().GridPoints = true;
    EXPECT_EQ(Written(false),
              "Name|      1|      2|Pts     |\n"
              "----|-------|-------|--------|\n"
              "Ann | 2  1.5|       | 1.5 / 2|\n"
              "Bob | 1  0.5|       | 0.5 / 2|\n"
              "Cy  | 4 *0.0|       |*0.0 / 1|\n"
              "Dee | 3 *0.0|       |*0.0 / 1|\n");
    EXPECT_EQ(Table().FormatGridCell(1, 1, true), "02  1.5");
}

TEST_F(CTableTest, GauntletSummaryAndOneCharacterGrid) {
    // The rows show the opponents' side: Opp2's "1=0*" is 1 + 0.5 + 0 = 1.5 points, with the open
    // game marked but counted in "/ 4". Percentages are cut, not rounded: 1.5 of 4 is 37.5 and
    // prints as 37, and 2.5 of 6 is 41.67 and prints as 41.
    BuildGauntlet();
    // Comparison is on by default; a gauntlet switches it off for good.
    EXPECT_EQ(Written(false),
              "Gaunt playing 4 games against each other engine. Score: 2.5 / 6 (41%)\n"
              "\n"
              "Rank|No  |Name |    |Pts           |\n"
              "----|----|-----|----|--------------|\n"
              "  1.|  2.|Opp2 |1=0*| *1.5 / 4  37%||#\\ \n"
              "  2.|  3.|Opp3 |0*  |  0.0 / 1   0%|| \n"
              "  3.|  4.|Opp4 |0   |  0.0 / 1   0%|| \n");
    EXPECT_FALSE(Table().Comparison);
}

TEST_F(CTableTest, LongNamesWidenOnlyTheirOwnLine) {
    // The second name has 25 characters, but the column stops at 20. Header, dashes and the short
    // name are laid out for 20; the long name is printed whole and pushes its own points cell five
    // places to the right.
    Setup(kTypeRoundRobin, {"Short", "A name of twenty-five chr"});
    Game(1, 2, 1);
    Table().SetOptions(R::kNumber | R::kTotalPoints);
    // Nothing finished yet: every points cell is a blank, "0" and ".0".
    EXPECT_EQ(Written(false),
              "No  |Name                |Pts |\n"
              "----|--------------------|----|\n"
              "  1.|Short               | 0.0|\n"
              "  2.|A name of twenty-five chr| 0.0|\n");
    // The game list reads the name width, capped the same way.
    EXPECT_EQ(tourney.NameWidth(), 20u);
}

TEST(CResultTableBarTest, OneMarkPerPointAndABreakEveryFive) {
    struct SCase {
        // Points are counted in quarters, so 4 make a full mark and 2 the half mark. For 46 that
        // is 11 points and a half: five marks, a break, five marks, a break, one mark and the
        // half. The break follows a fifth mark even at the end, as 20 shows.
        uint32_t quarters;
        const char* bar;
    } cases[] = {
        {0, "|"},
        {1, "|"},  // a quarter draws nothing
        {2, "|\\"},
        {20, "|#####|"},
        {22, "|#####|\\"},
        {40, "|#####|#####|"},
        {46, "|#####|#####|#\\"},
    };
    for (const SCase& c : cases) {
        EXPECT_EQ(CResultTable::FormatBar(c.quarters, "|", "#", "\\"), c.bar) << c.quarters;
    }
}

}  // namespace
