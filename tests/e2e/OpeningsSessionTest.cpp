// End to end with the test GUI: an opening suite set at the prompt, the
// openings the game lists show, the options of the batch files, and the
// same batch files after Save, Load and ReSpool.
#include <map>
#include <regex>

#include "GameSession.h"

namespace {

using COpeningsSessionTest = CGameSession;

const char kSuite[] =
    "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - id \"e4\";\r\n"
    "\r\n"
    "rnbqkbnr/pppppppp/8/8/3P4/8/PPP1PPPP/RNBQKBNR b KQkq - id \"d4\";\r\n";

TEST_F(COpeningsSessionTest, BatchFilesStartEachPairingFromItsPositionAndSurviveSaveLoad) {
    session.WriteFile("suite.epd", kSuite);
    session.WriteFile("broken.epd",
                      std::string(kSuite) + "rnbqkbnr/ppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w - -\n");
    EXPECT_EQ(session.Command("Set openings broken.epd"),
              "Set openings broken.epd\nOpening suite 'broken.epd' refused: line 4: a rank of "
              "the position does not have eight squares.\n");
    session.Command("Set sub 2");
    EXPECT_EQ(session.Command("Set openings suite.epd"),
              "Set openings suite.epd\nOpening suite 'suite.epd': 2 positions.\nParameter openings "
              "set.\n");
    CreateRoundRobin();
    const std::string suite = session.PathOf("suite.epd");
    EXPECT_EQ(
        session.Command("Get tourney").substr(session.Command("Get tourney").find("    Openings")),
        "    Openings            " + suite +
            "\n    OpeningOrder        SEQUENTIAL\n    OpeningSeed         0\n");
    // Three pairings, two games each; the blank line counts for the GUI.
    const std::map<int, int> lineOfGame = {{1, 1}, {2, 1}, {3, 3}, {4, 3}, {5, 1}, {6, 1}};
    const std::string games = session.Command("ShowGames -ro 2");
    EXPECT_NE(
        games.find(
            "  1. Round  2-1    1.Alpha -   2.Beta    -NOTHING DONE               opening 1\n"),
        std::string::npos)
        << games;
    EXPECT_NE(session.Command("Game 3").find("    Opening: line 3 of '" + suite + "'\n"),
              std::string::npos);

    session.Command("Spool -a");
    std::map<int, std::string> spooled;
    for (const auto& [number, line] : lineOfGame) {
        const std::string name = "g" + std::to_string(number) + ".BAT";
        spooled[number] = session.ReadFile(name);
        EXPECT_NE(spooled[number].find(" /mps 0 /lpf=" + suite + " /lpi=" + std::to_string(line) +
                                       " /clock "),
                  std::string::npos)
            << spooled[number];
    }
    session.Command("Save t.ini");
    session.Command("Reset");
    EXPECT_EQ(session.Command("Load t.ini"), "Load t.ini\nTourney loaded.\n");
    session.Command("ReSpool");
    for (const auto& [number, text] : spooled) {
        EXPECT_EQ(session.ReadFile("g" + std::to_string(number) + ".BAT"), text) << number;
    }

    // Played, each game's GUI got its opening.
    session.Command("Set AutoRun on");
    session.Command("Run");
    ASSERT_TRUE(WaitFor([&] { return Lines("fakegui.log").size() == 6; }));
    for (const std::string& line : Lines("fakegui.log")) {
        std::smatch match;
        ASSERT_TRUE(std::regex_search(line, match, std::regex("/sgf=\\S*g([0-9]+)\\.PGN"))) << line;
        const int number = std::stoi(match[1]);
        EXPECT_NE(line.find("/lpi=" + std::to_string(lineOfGame.at(number)) + " "),
                  std::string::npos)
            << line;
    }
}

}  // namespace
