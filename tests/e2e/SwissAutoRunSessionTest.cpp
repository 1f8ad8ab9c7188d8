// End to end: a Swiss tourney played by the runner with AutoRun on, from
// the first Pair to "Tourney finished." without a typed command, also when
// its last round can only be paired with the colour rules relaxed.
#include <algorithm>
#include <fstream>
#include <iterator>

#include "GameSession.h"

namespace {

using CSwissAutoRunSessionTest = CGameSession;

TEST_F(CSwissAutoRunSessionTest, SixPlayersThreeRoundsRunToTheEnd) {
    session.WriteFile("six.ini",
                      "/firstChessProgramNames={\"a.exe\" /name=A\n\"b.exe\" /name=B\n"
                      "\"c.exe\" /name=C\n\"d.exe\" /name=D\n\"e.exe\" /name=E\n"
                      "\"f.exe\" /name=F\n}\n");
    session.WriteFile("fakegui.cfg", "g2.PGN result 1/2-1/2\ng5.PGN result 0-1\n");
    for (const char* line : {"ReadPlayers six.ini", "AddAllPlayers", "Set type s", "Set rounds 3",
                             "!alias RoundEnd com round RoundENumber ended",
                             "!alias RoundBegin com round RoundBNumber begins",
                             "!alias TourneyEnd com all played", "Set ar on"}) {
        session.Command(line);
    }
    EXPECT_TRUE(
        InOrder(session.Command("Pair"), {"Pairing swiss round 1... ", "1 brackets created.",
                                          "Adding game    4 D            -  1 A           \n"}));
    std::string output = SendUntil("Run", "Tourney finished.\n");
    // The runner pairs rounds 2 and 3 itself as soon as the round before
    // is complete.
    EXPECT_TRUE(
        InOrder(output, {"Runner started.", "Game 3: F - C", "Pairing swiss round 2... ",
                         "Game 6:", "Pairing swiss round 3... ", "Game 9:", "Tourney finished.\n"}))
        << output;
    // The hooks run on the console, after the runner has queued them: each
    // round's end, the next round's beginning, and the end of the tourney.
    output += session.ReadUntil("round 3 ended\n");
    if (output.find("all played\n") == std::string::npos)
        output += session.ReadUntil("all played\n");
    EXPECT_TRUE(InOrder(output, {"round 1 ended\n", "round 2 begins\n", "round 2 ended\n",
                                 "round 3 begins\n", "round 3 ended\n"}))
        << output;
    EXPECT_EQ(output.find("round 4"), std::string::npos);
    // The finished tourney switched AutoRun off.
    EXPECT_NE(Query("Get general").find("\n    AutoRun" + std::string(15, ' ') + "FALSE\n"),
              std::string::npos);
    const std::string games = Query("ShowGames -sta rea");
    EXPECT_EQ(std::count(games.begin(), games.end(), '\n'), 10) << games;
}

// An overnight tourney loaded before a last round that no layout of the
// search can pair: the runner pairs it with the colour rules relaxed and
// plays it to the end.
TEST_F(CSwissAutoRunSessionTest, RoundOnlyRelaxedRulesCanPairRunsToTheEnd) {
    std::ifstream fixture(std::string(ZORV_SOURCE_DIR) +
                          "/tests/fixtures/swiss-round6-unpaired.ini");
    session.WriteFile("round6.ini", std::string(std::istreambuf_iterator<char>(fixture), {}));
    session.Command("Load round6.ini");
    session.Command("Set ar on");
    const std::string output = SendUntil("Run", "Tourney finished.\n");
    EXPECT_TRUE(InOrder(output, {"Runner started.", "Pairing swiss round 6... ",
                                 "Pairing round 6 with the colour rules relaxed.\n",
                                 "Colour rule broken in ", "Game 36:", "Tourney finished.\n"}))
        << output;
    const std::string games = Query("ShowGames -sta rea");
    EXPECT_EQ(std::count(games.begin(), games.end(), '\n'), 37) << games;
}

}  // namespace
