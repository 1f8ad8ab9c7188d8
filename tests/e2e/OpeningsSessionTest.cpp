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
    const std::string folder = session.GameFolder();
    std::map<int, std::string> spooled;
    for (const auto& [number, line] : lineOfGame) {
        const std::string name = folder + "g" + std::to_string(number) + ".BAT";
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
        EXPECT_EQ(session.ReadFile(folder + "g" + std::to_string(number) + ".BAT"), text) << number;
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

namespace {

// Three one-move lines; a suite that shrinks to one of them later.
const char kThreeLines[] = "1. e4 e5 *\n1. d4 d5 *\n1. c4 c5 *\n";

// A game the GUI did not start from its opening is said to be so in its
// result box, in Game <n>, in ShowGames and in the statistics, and keeps
// its debug file; the others are not.
TEST_F(COpeningsSessionTest, AGameThatMissedItsOpeningIsFlaggedEverywhere) {
    session.WriteFile("lines.pgn", kThreeLines);
    session.WriteFile("fakegui.cfg", "g2.PGN noopening\n");
    session.Command("Set openings lines.pgn");
    CreateRoundRobin();
    session.Command("Set AutoRun on");
    SendUntil("Run", "Runner started.");
    EXPECT_TRUE(WaitFor([&] {
        return Query("ShowGames -sta rea").find("  3. Round") != std::string::npos &&
               Query("ShowGames -sta rea").find("  2. Round") != std::string::npos &&
               Query("ShowGames -sta rea").find("  1. Round") != std::string::npos;
    }));
    const std::string played = session.ReadFile("ZORV.log");
    const std::string suite = session.PathOf("lines.pgn");
    const std::string folder = session.GameFolder();
    const std::string missed = "Game 2 did not start from its opening (game 2 of '" + suite +
                               "'): see " + GameFile("g2.debug") + ".";
    EXPECT_TRUE(InOrder(played, {"Game 2: Gamma - Alpha : 1 - 0\n" + missed +
                                 "\nIt began 1. e4 e5 2. Nf3 Nc6 3. Bb5 a6; the opening is "
                                 "1. d4 d5.\n*****"}))
        << played;
    EXPECT_EQ(played.find("did not start"), played.rfind("did not start")) << played;
    EXPECT_TRUE(WaitFor([&] { return session.FileExists(folder + "g2.debug"); }));
    EXPECT_FALSE(session.FileExists(folder + "g1.debug"));
    EXPECT_NE(Query("Game 2").find("    Opening: game 2 of '" + suite + "'\n    " + missed + "\n"),
              std::string::npos);
    EXPECT_EQ(Query("Game 1").find("did not start"), std::string::npos);
    const std::string games = Query("ShowGames");
    EXPECT_NE(games.find("opening 2 (not played)\n"), std::string::npos) << games;
    EXPECT_NE(games.find("opening 1\n"), std::string::npos) << games;
    EXPECT_NE(
        Query("Ratings").find("Game 2 did not start from its opening (Game <n> tells more).\n"),
        std::string::npos);
    // The flag survives Save and Load.
    session.Command("Save t.ini");
    session.Command("Reset");
    session.Command("Load t.ini");
    EXPECT_NE(Query("Game 2").find(missed), std::string::npos);
}

// A suite that shrank after the games were made: at Load the openings past
// its end are wrapped as the order wraps, announced, and the batch files of
// spooled games ask for the wrapped ones. A refused file is named with its
// line and the reason.
TEST_F(COpeningsSessionTest, LoadWrapsOpeningsPastTheEndAndNamesWhyItFails) {
    session.WriteFile("lines.pgn", kThreeLines);
    session.Command("Set openings lines.pgn");
    CreateRoundRobin();
    session.Command("Spool 3");
    session.Command("Save t.ini");
    session.WriteFile("lines.pgn", "1. e4 e5 *\n1. d4 d5 *\n");
    const std::string suite = session.PathOf("lines.pgn");
    EXPECT_EQ(session.Command("Load t.ini"),
              "Load t.ini\nGame 3: '" + suite +
                  "' holds no opening 3 (2 openings): it takes opening 1.\nTourney loaded.\n");
    const std::string bat = session.GameFolder() + "g3.BAT";
    EXPECT_NE(session.ReadFile(bat).find("/lgi=1 "), std::string::npos) << session.ReadFile(bat);

    // A hand-edited index: wrapped the same way.
    std::string text = session.ReadFile("t.ini");
    const size_t entry = text.find("\n3\n3\n" + suite + "\n");
    ASSERT_NE(entry, std::string::npos) << text;
    text.replace(entry, 5, "\n3\n4294967295\n");
    session.WriteFile("edited.ini", text);
    EXPECT_EQ(session.Command("Load edited.ini"),
              "Load edited.ini\nGame 3: '" + suite +
                  "' holds no opening 4294967295 (2 openings): it takes opening 1.\nTourney "
                  "loaded.\n");

    // Cut inside the record of the last game.
    session.WriteFile("cut.ini", text.substr(0, text.find("\nOPENINGS\n") - 20));
    const std::string cut = session.Command("Load cut.ini");
    EXPECT_TRUE(cut.rfind("Load cut.ini\nLoading tourney failed: line ", 0) == 0) << cut;
    EXPECT_NE(cut.find(": a game record is damaged.\n"), std::string::npos) << cut;
}

// OpeningStart and OpeningPlies at the prompt: the first pairing takes the
// second line, every game plays two plies of its line before the engines,
// and the game lists, the GUI's line and the tourney PGN say so.
TEST_F(COpeningsSessionTest, StartAndPliesChooseTheLineAndWhereTheEnginesTakeOver) {
    session.WriteFile("lines.pgn",
                      "1. e4 e5 2. Nf3 Nc6 *\n1. d4 d5 2. c4 e6 *\n1. c4 c5 2. g3 *\n");
    session.Command("Set openings lines.pgn");
    EXPECT_EQ(session.Command("Set OpeningStart 4"),
              "Set OpeningStart 4\nOpeningStart 4 is past the end of the suite, which holds 3 "
              "games.\n");
    EXPECT_EQ(session.Command("Set OpeningStart 2"),
              "Set OpeningStart 2\nParameter OpeningStart set.\n");
    EXPECT_EQ(session.Command("Set OpeningPlies 2"),
              "Set OpeningPlies 2\nParameter OpeningPlies set.\n");
    const std::string suite = session.PathOf("lines.pgn");
    const std::string variables = session.Command("Get tourney");
    EXPECT_EQ(variables.substr(variables.find("    Openings")),
              "    Openings            " + suite +
                  "\n    OpeningOrder        SEQUENTIAL\n    OpeningSeed         0\n"
                  "    OpeningPlies        2\n    OpeningStart        2\n");
    CreateRoundRobin();
    const std::string games = session.Command("ShowGames");
    EXPECT_NE(games.find("opening 2, 2 plies\n"), std::string::npos) << games;
    EXPECT_NE(games.find("opening 1, 2 plies\n"), std::string::npos) << games;
    EXPECT_NE(session.Command("Game 1").find("    Opening: the first 2 plies of game 2 of '" +
                                             suite + "'\n"),
              std::string::npos);
    session.Command("Set AutoRun on");
    SendUntil("Run", "Runner started.");
    ASSERT_TRUE(WaitFor([&] {
        return Query("ShowGames -sta rea").find("  3. Round") != std::string::npos &&
               Query("ShowGames -sta rea").find("  2. Round") != std::string::npos &&
               Query("ShowGames -sta rea").find("  1. Round") != std::string::npos;
    }));
    EXPECT_EQ(session.ReadFile("ZORV.log").find("did not start"), std::string::npos);
    // The test GUI plays what it was given, then moves of its own: never
    // the line's third ply.
    const std::string pgn = session.ReadFile("default.pgn");
    for (const auto& [given, cut] :
         {std::pair{"1. d4 d5 2. ", "1. d4 d5 2. c4"}, std::pair{"1. c4 c5 2. ", "1. c4 c5 2. g3"},
          std::pair{"1. e4 e5 2. ", "1. e4 e5 2. Nf3"}}) {
        EXPECT_NE(pgn.find(std::string("\n") + given), std::string::npos) << given << pgn;
        EXPECT_EQ(pgn.find(cut), std::string::npos) << cut << pgn;
    }
}

}  // namespace
