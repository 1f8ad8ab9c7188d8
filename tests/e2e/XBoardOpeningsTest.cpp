// Openings with the real GUI: XBoard, through the WinBoard stand-in, starts
// each game from its line of a two-line suite. Fairy-Max and Phalanx play a
// gauntlet of four games at five seconds a side (about a minute): rounds 1
// and 2 from the first line, rounds 3 and 4 from the second, each line once
// with each colour. Needs the packages xboard, xvfb, fairymax and phalanx;
// skipped without.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "RealGames.h"
#include "ZorvSession.h"
#include "openings/OpeningSuite.h"
#include "tools/winboard/StandIn.h"

namespace {

const char kSuite[] =
    "[Event \"Ruy Lopez\"]\n[White \"?\"]\n[Black \"?\"]\n[Result \"*\"]\n\n"
    "1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 *\n\n"
    "[Event \"Queen's Gambit Declined\"]\n[White \"?\"]\n[Black \"?\"]\n[Result \"*\"]\n\n"
    "1. d4 d5 2. c4 e6 3. Nc3 Nf6 4. Bg5 Be7 *\n";
const char* const kLines[] = {"1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 ",
                              "1. d4 d5 2. c4 e6 3. Nc3 Nf6 4. Bg5 Be7 "};

struct SPlayedGame {
    std::string white;
    std::string black;
    std::string moves;  // the move text, its line breaks made blanks
};

// The games of a PGN file by their Number tag.
std::map<int, SPlayedGame> GamesByNumber(const std::string& pgn) {
    std::map<int, SPlayedGame> games;
    const std::regex tag("^\\[(\\w+) \"([^\"]*)\"\\]$");
    std::istringstream lines(pgn);
    std::string line;
    int number = 0;
    SPlayedGame game;
    auto keep = [&] {
        if (number != 0) games[number] = game;
    };
    std::smatch match;
    while (std::getline(lines, line)) {
        if (line.rfind("[Event ", 0) == 0) {
            keep();
            number = 0;
            game = SPlayedGame();
        }
        if (std::regex_match(line, match, tag)) {
            if (match[1] == "Number") number = std::stoi(match[2]);
            if (match[1] == "White") game.white = match[2];
            if (match[1] == "Black") game.black = match[2];
        } else if (!line.empty()) {
            game.moves += line + " ";
        }
    }
    keep();
    return games;
}

// What these tests need that may be missing, as words for apt-get; empty
// when everything is there.
std::string MissingPackages() {
    std::string missing = DisplayAvailable() ? "" : " xvfb";
    if (CStandIn::FindXBoard().empty()) missing += " xboard";
    for (const char* program : {"fairymax", "phalanx"}) {
        if (FindGameProgram(program).empty()) missing += std::string(" ") + program;
    }
    return missing;
}

}  // namespace

TEST(XBoardOpeningsTest, EachPairingPlaysItsLineOnceWithEachColour) {
    const std::string missing = MissingPackages();
    if (!missing.empty()) {
        GTEST_SKIP() << "needs" << missing
                     << ": apt-get install xboard xvfb xauth fairymax phalanx";
    }
    StartProgramsWithFixedAddresses();
    CZorvSession session({WINBOARD_BINARY});
    session.WriteFile("ZORV.ini", RealGameSettings(session.PathOf("winboard")));
    std::filesystem::copy_file(std::string(ZORV_SOURCE_DIR) + "/examples/debian.players",
                               session.PathOf("debian.players"));
    session.WriteFile("two lines.pgn", kSuite);
    session.Start();
    session.ReadUntilPrompt();
    for (const char* line :
         {"ReadPlayers debian.players", "!DeletePlayer TogaII", "!DeletePlayer HoiChess",
          "AddAllPlayers", "Set type g", "Set rounds 4", "Set time 5",
          "Set openings \"two lines.pgn\"", "CreateGauntletGames Fairy-Max",
          "!alias TourneyEnd quit", "Set AutoRun on", "Run"}) {
        session.Send(std::string(line) + "\n");
    }
    std::string output;
    ASSERT_EQ(session.Wait(&output, 300000), 1) << output;
    EXPECT_NE(output.find("Opening suite 'two lines.pgn': 2 games."), std::string::npos) << output;
    // The games XBoard played from their openings are recognised as such.
    EXPECT_EQ(output.find("did not start from its opening"), std::string::npos) << output;

    const std::string pgn = session.ReadFile("default.pgn");
    const std::map<int, SPlayedGame> games = GamesByNumber(pgn);
    ASSERT_EQ(games.size(), 4u) << pgn;
    for (int pair = 0; pair < 2; ++pair) {
        const SPlayedGame& first = games.at(2 * pair + 1);
        const SPlayedGame& second = games.at(2 * pair + 2);
        SCOPED_TRACE("line " + std::to_string(pair + 1));
        EXPECT_EQ(first.moves.rfind(kLines[pair], 0), 0u) << first.moves;
        EXPECT_EQ(second.moves.rfind(kLines[pair], 0), 0u) << second.moves;
        EXPECT_EQ(first.white, second.black);
        EXPECT_EQ(first.black, second.white);
        EXPECT_NE(first.white, first.black);
    }
}

// OpeningStart 2 and OpeningPlies 3: the gauntlet's pairings take lines 2
// (from its FEN tag) and 3 of a three-line suite, and XBoard plays three
// plies of each before the engines take over: the first move an engine
// makes (its debug file's first "move") is the game's fourth ply.
TEST(XBoardOpeningsTest, EnginesTakeOverAfterTheFirstPliesOfTheChosenLine) {
    const std::string missing = MissingPackages();
    if (!missing.empty()) {
        GTEST_SKIP() << "needs" << missing
                     << ": apt-get install xboard xvfb xauth fairymax phalanx";
    }
    StartProgramsWithFixedAddresses();
    CZorvSession session({WINBOARD_BINARY});
    session.WriteFile("ZORV.ini", RealGameSettings(session.PathOf("winboard")));
    std::filesystem::copy_file(std::string(ZORV_SOURCE_DIR) + "/examples/debian.players",
                               session.PathOf("debian.players"));
    session.WriteFile("three.pgn",
                      "[Event \"a\"]\n\n1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 *\n\n[Event \"b\"]\n"
                      "[FEN \"rnbqkbnr/pppppppp/8/8/3P4/8/PPP1PPPP/RNBQKBNR b KQkq - 0 1\"]\n\n"
                      "1... d5 2. c4 e6 3. Nc3 Nf6 4. Bg5 Be7 *\n\n1. c4 c5 2. Nf3 Nc6 3. d4 *\n");
    session.Start();
    session.ReadUntilPrompt();
    for (const char* line :
         {"ReadPlayers debian.players", "!DeletePlayer TogaII", "!DeletePlayer HoiChess",
          "AddAllPlayers", "Set type g", "Set rounds 4", "Set time 3", "Set openings three.pgn",
          "Set OpeningStart 2", "Set OpeningPlies 3", "CreateGauntletGames Fairy-Max",
          "Set SaveDebugFiles always", "!alias TourneyEnd quit", "Set AutoRun on", "Run"}) {
        session.Send(std::string(line) + "\n");
    }
    std::string output;
    ASSERT_EQ(session.Wait(&output, 300000), 1) << output;
    EXPECT_EQ(output.find("did not start from its opening"), std::string::npos) << output;
    const std::string pgn = session.ReadFile("default.pgn");
    const std::regex engineMove("<(first|second) ?: move ([a-h][1-8][a-h][1-8])");
    for (int number = 1; number <= 4; ++number) {
        SCOPED_TRACE("game " + std::to_string(number));
        // The game's own text, from its Event tag to the next.
        const size_t tag = pgn.find("[Number \"" + std::to_string(number) + "\"]");
        ASSERT_NE(tag, std::string::npos) << pgn;
        const size_t begin = pgn.rfind("[Event ", tag);
        SOpeningLine game;
        COpeningSuite::ReadFirstGame(pgn.substr(begin, pgn.find("[Event ", tag) - begin), game);
        ASSERT_GT(game.moves.size(), 3u);
        CChessPosition position = game.start;
        for (size_t k = 0; k < 3; ++k) position.Play(game.moves[k]);
        EXPECT_EQ(position.Fields(),
                  number <= 2 ? "rnbqkbnr/ppp2ppp/4p3/3p4/2PP4/8/PP2PPPP/RNBQKBNR w KQkq -"
                              : "rnbqkbnr/pp1ppppp/8/2p5/2P5/5N2/PP1PPPPP/RNBQKB1R b KQkq -");
        const std::string debug =
            session.ReadFile(session.GameFolder() + "g" + std::to_string(number) + ".debug");
        std::smatch match;
        ASSERT_TRUE(std::regex_search(debug, match, engineMove));
        const SChessMove fourth = game.moves[3];
        const std::string coordinates = {
            static_cast<char>('a' + fourth.from % 8), static_cast<char>('1' + fourth.from / 8),
            static_cast<char>('a' + fourth.to % 8), static_cast<char>('1' + fourth.to / 8)};
        EXPECT_EQ(match[2], coordinates);
    }
}

// GamesPerRun 4: the same gauntlet in one run of XBoard's match mode, the
// engines kept from game to game. Each game is in the tourney's PGN file
// with its line, the colours reversed within each pair.
TEST(XBoardOpeningsTest, ARunOfFourGamesPlaysEachPairFromItsLine) {
    const std::string missing = MissingPackages();
    if (!missing.empty()) {
        GTEST_SKIP() << "needs" << missing
                     << ": apt-get install xboard xvfb xauth fairymax phalanx";
    }
    StartProgramsWithFixedAddresses();
    CZorvSession session({WINBOARD_BINARY});
    session.WriteFile("ZORV.ini", RealGameSettings(session.PathOf("winboard"), "GamesPerRun 4\n"));
    std::filesystem::copy_file(std::string(ZORV_SOURCE_DIR) + "/examples/debian.players",
                               session.PathOf("debian.players"));
    session.WriteFile("two lines.pgn", kSuite);
    session.Start();
    session.ReadUntilPrompt();
    for (const char* line :
         {"ReadPlayers debian.players", "!DeletePlayer TogaII", "!DeletePlayer HoiChess",
          "AddAllPlayers", "Set type g", "Set rounds 4", "Set time 5",
          "Set openings \"two lines.pgn\"", "CreateGauntletGames Fairy-Max",
          "!alias TourneyEnd quit", "Set AutoRun on", "Run"}) {
        session.Send(std::string(line) + "\n");
    }
    std::string output;
    ASSERT_EQ(session.Wait(&output, 300000), 1) << output;
    EXPECT_NE(output.find("Starting a run of 4 games in slot 1: no. 1, 2, 3, 4\n"),
              std::string::npos)
        << output;
    EXPECT_EQ(output.find("Starting game no."), std::string::npos) << output;
    EXPECT_EQ(output.find("did not start from its opening"), std::string::npos) << output;

    const std::string pgn = session.ReadFile("default.pgn");
    const std::map<int, SPlayedGame> games = GamesByNumber(pgn);
    ASSERT_EQ(games.size(), 4u) << pgn;
    for (int pair = 0; pair < 2; ++pair) {
        const SPlayedGame& first = games.at(2 * pair + 1);
        const SPlayedGame& second = games.at(2 * pair + 2);
        SCOPED_TRACE("line " + std::to_string(pair + 1));
        EXPECT_EQ(first.moves.rfind(kLines[pair], 0), 0u) << first.moves;
        EXPECT_EQ(second.moves.rfind(kLines[pair], 0), 0u) << second.moves;
        EXPECT_EQ(first.white, second.black);
        EXPECT_EQ(first.black, second.white);
        EXPECT_NE(first.white, first.black);
    }
}
