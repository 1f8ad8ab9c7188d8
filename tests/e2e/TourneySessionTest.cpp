// End-to-end: building a round robin from a winboard.ini engine list,
// setting a result, and saving, resetting and loading the tourney.
#include <gtest/gtest.h>

#include "ZorvSession.h"

namespace {

// A winboard.ini-style engine list: ratings come only from "/rating".
const char* const kEngines =
    "/firstChessProgramNames={\"p1.exe xboard\" /name=P1 /rating=2400 /group=club\n"
    "\"p2.exe\" /name=P2 /rating=2600 /fd=/engines/p2\n"
    "\"p3.exe\" /name=P3 /rating=2400 /tc=5\n"
    "\"p4.exe\" /name=P4 /rating=2500\n"
    "}\n";

// GoogleTest builds a new fixture, and so a new session, for each test, so players, games and
// settings of one test cannot reach the next.
class CTourneySessionTest : public testing::Test {
protected:
    // The banner is read here so that the first Command in a test returns just its own echo and
    // answer, which the tests compare in full.
    void SetUp() override {
        session.WriteFile("engines.ini", kEngines);
        session.Start();
        session.ReadUntilPrompt();
    }
    CZorvSession session;
};

TEST_F(CTourneySessionTest, RoundRobinFromEngineListThroughSaveAndLoad) {
    EXPECT_EQ(session.Command("ReadPlayers engines.ini"),
              "ReadPlayers engines.ini\n"
              "Player P1 created.\n"
              "Player P2 created.\n"
              "Player P3 created.\n"
              "Player P4 created.\n"
              "Players read.\n");
    EXPECT_EQ(session.Command("Available"),
              "Available\n"
              " 1. P1                    Groups: club\n"
              " 2. P2                  \n"
              " 3. P3                  \n"
              " 4. P4                  \n");
    // Highest rating first: 2600, 2500, then the two players with 2400, P1 before P3 as in the
    // engine list. This order gives the tourney numbers used in everything below.
    EXPECT_EQ(session.Command("AddAllPlayers -rank"),
              "AddAllPlayers -rank\n"
              "Player P2 added to tourney.\n"
              "Player P4 added to tourney.\n"
              "Player P1 added to tourney.\n"
              "Player P3 added to tourney.\n");
    EXPECT_EQ(session.Command("Set type r"), "Set type r\nParameter type set.\n");
    // Tourney numbers: P2 1, P4 2, P1 3, P3 4; games come in schedule order.
    EXPECT_EQ(session.Command("CreateRRGames"),
              "CreateRRGames\n"
              "Creating Round Robin games...\n"
              "Adding game    1 P2           -  2 P4          \n"
              "Adding game    3 P1           -  1 P2          \n"
              "Adding game    2 P4           -  3 P1          \n"
              "Adding game    1 P2           -  4 P3          \n"
              "Adding game    2 P4           -  4 P3          \n"
              "Adding game    4 P3           -  3 P1          \n"
              "ready.\n");
    EXPECT_EQ(session.Command("Game 5 res 1/2-1/2"),
              "Game 5 res 1/2-1/2\nResult of game 5. P4 - P3 set 1/2 - 1/2.\n");
    // Kept in a variable because the same listing must come back after Load. Only game 5 has a
    // result, so it alone is READY.
    const std::string games =
        "  1. Round  2    1.P2 -   2.P4   -NOTHING DONE\n"
        "  2. Round  3    3.P1 -   1.P2   -NOTHING DONE\n"
        "  3. Round  1    2.P4 -   3.P1   -NOTHING DONE\n"
        "  4. Round  1    1.P2 -   4.P3   -NOTHING DONE\n"
        "  5. Round  3    2.P4 -   4.P3   -READY          1 / 2\n"
        "  6. Round  2    4.P3 -   3.P1   -NOTHING DONE\n";
    EXPECT_EQ(session.Command("ShowGames"), "ShowGames\n" + games);
    EXPECT_EQ(session.Command("ShowGames -res d"),
              "ShowGames -res d\n"
              "  5. Round  3    2.P4 -   4.P3   -READY          1 / 2\n");
    // Only the finished game counts: a draw gives 0.5 of 1.0 points. Buchholz is the 0.5 points of
    // the opponent P3, and Sonneborn-B is 0.5 * 0.5 = 0.25. Among the opponents, the letter is
    // P4's own colour, "=" marks the draw, and the number in brackets is one less than the game
    // number: games 1, 3 and 5 show as 0, 2 and 4.
    const std::string p4 =
        "Player number 2:\n"
        "    Name         : P4\n"
        "    ProgramExe   : p4.exe\n"
        "    Group        : \n"
        "    WhiteOptions : \n"
        "    BlackOptions : \n"
        "    Dir          : \n"
        "    InitString   : \n"
        "\n"
        "    Rank         : 1.\n"
        "    Points       : 0.5 / 1.0\n"
        "    Buchholz   : 0.5\n"
        "    Sonneborn-B: 0.25\n"
        "\n"
        "    Opponents    :  B01(0)  W03(2) =W04(4) \n";
    EXPECT_EQ(session.Command("ShowPlayers 2"), "ShowPlayers 2\n" + p4);
    // Taken before Save and Reset, to be compared with what the loaded tourney shows.
    const std::string variables = session.Command("Get tourney");
    const std::string players = session.Command("ShowPlayers");

    EXPECT_EQ(session.Command("Save mine.ini"), "Save mine.ini\nTourney saved.\n");
    const std::string saved = session.ReadFile("mine.ini");
    EXPECT_EQ(session.Command("Reset"), "Reset\nTourney reseted.\n");
    // An empty list here proves that the games shown after Load come from the file and are not
    // left over.
    EXPECT_EQ(session.Command("ShowGames"), "ShowGames\n");
    // No name is given, yet the tourney saved as mine.ini returns, so the file name outlasts
    // Reset.
    EXPECT_EQ(session.Command("Load"), "Load\nTourney loaded.\n");
    EXPECT_EQ(session.Command("ShowGames"), "ShowGames\n" + games);
    EXPECT_EQ(session.Command("Get tourney"), variables);
    EXPECT_EQ(session.Command("ShowPlayers"), players);
    EXPECT_EQ(session.Command("Save"), "Save\nTourney saved.\n");
    EXPECT_EQ(session.ReadFile("mine.ini"), saved);
}

// Without -rank the players keep the file's order, so P1 to P4 have the numbers 1 to 4. The
// removals build on each other, and the remaining games keep their numbers.
TEST_F(CTourneySessionTest, GameFiltersNeverFallBackToAllGames) {
    session.Command("ReadPlayers engines.ini");
    session.Command("AddAllPlayers");
    session.Command("Set type r");
    session.Command("CreateRRGames");
    // The name matches whatever its case: p4 finds P4.
    EXPECT_EQ(session.Command("ShowGames -white p4 -round 2"),
              "ShowGames -white p4 -round 2\n"
              "  6. Round  2    4.P4 -   3.P3   -NOTHING DONE\n");
    EXPECT_EQ(session.Command("ShowGames -pla nobody"),
              "ShowGames -pla nobody\nPlayer 'nobody' is not in this tourney; no games shown.\n");
    EXPECT_EQ(session.Command("RemoveGame -pla nobody"),
              "RemoveGame -pla nobody\n"
              "Player 'nobody' is not in this tourney; no games removed.\n");
    // Game 4 is in round 1 and still goes: the number decides, and the round 2 games 1 and 6 stay.
    EXPECT_EQ(session.Command("RemoveGame 4 -ro 2"),
              "RemoveGame 4 -ro 2\nRemoving game 4...removed.\n");
    // Here 1 is a player's number: P1 has Black only in game 2.
    EXPECT_EQ(session.Command("RemoveGame -bla 1"),
              "RemoveGame -bla 1\nRemoving game 2...removed.\n");
    // P1 also played in games 2 and 4, both removed above.
    EXPECT_EQ(session.Command("ShowGames -pla P1"),
              "ShowGames -pla P1\n"
              "  1. Round  2    1.P1 -   2.P2   -NOTHING DONE\n");
    EXPECT_EQ(session.Command("RemoveGame"),
              "RemoveGame\nNo games removed, because you didn't specify one!\n");
    // Zero stands for all games that are left, whereas no argument at all removes none.
    EXPECT_EQ(session.Command("RemoveGame 0"),
              "RemoveGame 0\n"
              "Removing game 1...removed.\n"
              "Removing game 3...removed.\n"
              "Removing game 5...removed.\n"
              "Removing game 6...removed.\n");
}

// No Save command is given, so tourney.ini, the name used when none was chosen, can only come from
// quitting.
TEST_F(CTourneySessionTest, QuitSavesWithAutoSave) {
    session.Command("ReadPlayers engines.ini");
    session.Command("AddAllPlayers");
    session.Command("Set AutoSave on");
    session.Send("quit\n");
    // The program's exit status after a normal quit is 1, not 0.
    EXPECT_EQ(session.Wait(), 1);
    const std::string saved = session.ReadFile("tourney.ini");
    EXPECT_EQ(saved.substr(0, 13), "TOURNEY_FILE\n");
    // The leading line break makes P4 match as a whole line, directly followed by its program.
    EXPECT_NE(saved.find("\nP4\np4.exe\n"), std::string::npos) << saved;
}

}  // namespace
