// Openings in a tourney: which opening each game gets when the schedule or
// a Swiss round creates it, what the batch file asks of the GUI, and what
// the tourney file keeps.
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <vector>

#include "GlobalsFixture.h"
#include "TextLines.h"
#include "TourneyTestAccess.h"
#include "platform/Platform.h"
#include "swiss/PairingEngine.h"
#include "tourney/Tourney.h"

namespace {

// A PGN suite of count one-move lines, and an EPD suite with a blank line.
std::string PgnSuite(int count) {
    std::string text;
    for (int k = 1; k <= count; ++k)
        text += "[Event \"line " + std::to_string(k) + "\"]\n\n1. e4 *\n\n";
    return text;
}

const char kEpdSuite[] =
    "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - id \"e4\";\n"
    "\n"
    "rnbqkbnr/pppppppp/8/8/3P4/8/PPP1PPPP/RNBQKBNR b KQkq - id \"d4\";\n";

class OpeningAssignmentTest : public CGlobalsTest {
protected:
    void SetUp() override {
        CGlobalsTest::SetUp();
        g_pSettings->WinboardPath = "wb";
        WriteFile("suite.pgn", PgnSuite(40));
        WriteFile("two.pgn", PgnSuite(2));
        WriteFile("suite.epd", kEpdSuite);
        tourney = std::make_unique<CTourney>("Openings");
    }
    void TearDown() override {
        tourney.reset();
        CGlobalsTest::TearDown();
    }

    void AddPlayers(CTourney& t, int count) {
        for (int k = 1; k <= count; ++k) t.AddPlayer(CPlayer("P" + std::to_string(k)));
        Printed();
    }
    // The suite's name as the tourney keeps it and the batch file writes it.
    static std::string Full(const std::string& name) {
        std::string full;
        EXPECT_TRUE(platform::FullPath(name, full));
        return full;
    }
    static std::string Quoted(const std::string& path) {
        return path.find(' ') == std::string::npos ? path : "\"" + path + "\"";
    }
    ESetResult Set(const std::string& name, const std::string& value) {
        return tourney->SetVariable(name, value);
    }
    static std::vector<uint32_t> Indices(const CTourney& t) {
        std::vector<uint32_t> indices;
        for (const CGame& game : t.Games()) indices.push_back(game.OpeningIndex);
        return indices;
    }
    // Every two games in list order are one pairing: same opening, same
    // round, colours reversed.
    static void ExpectPairsShareOpenings(const CTourney& t) {
        const std::vector<CGame>& games = t.Games();
        ASSERT_EQ(games.size() % 2, 0u);
        for (size_t k = 0; k < games.size(); k += 2) {
            SCOPED_TRACE("games " + std::to_string(games[k].Number) + " and " +
                         std::to_string(games[k + 1].Number));
            EXPECT_NE(games[k].OpeningIndex, 0u);
            EXPECT_EQ(games[k].OpeningIndex, games[k + 1].OpeningIndex);
            EXPECT_EQ(games[k].OpeningFile, games[k + 1].OpeningFile);
            EXPECT_EQ(games[k].White, games[k + 1].Black);
            EXPECT_EQ(games[k].Black, games[k + 1].White);
        }
    }

    std::unique_ptr<CTourney> tourney;
};

TEST_F(OpeningAssignmentTest, DoubleRoundRobinGivesEachPairingTheNextOpening) {
    AddPlayers(*tourney, 6);
    tourney->SetVariable("Type", "r");
    tourney->SetVariable("SubRounds", "2");
    WriteFile("one.pgn", PgnSuite(1));
    ASSERT_EQ(Set("Openings", "one.pgn"), ESetResult::kSet);
    EXPECT_EQ(Printed(), "Opening suite 'one.pgn': 1 game.\n");
    ASSERT_EQ(Set("Openings", "suite.pgn"), ESetResult::kSet);
    EXPECT_EQ(Printed(), "Opening suite 'suite.pgn': 40 games.\n");
    EXPECT_EQ(tourney->Openings().Variables().file, Full("suite.pgn"));
    ASSERT_TRUE(tourney->CreateRRGames());
    ASSERT_EQ(tourney->Games().size(), 30u);
    ExpectPairsShareOpenings(*tourney);
    for (size_t k = 0; k < 30; ++k) {
        EXPECT_EQ(tourney->Games()[k].OpeningIndex, k / 2 + 1) << "game " << k + 1;
        EXPECT_EQ(tourney->Games()[k].Round, tourney->Games()[k / 2 * 2].Round);
    }
    // Made anew, the schedule starts from the first opening again.
    const std::vector<uint32_t> first = Indices(*tourney);
    ASSERT_TRUE(tourney->CreateRRGames());
    EXPECT_EQ(Indices(*tourney), first);
}

TEST_F(OpeningAssignmentTest, GauntletGamesOfReversedColoursShareAnOpening) {
    AddPlayers(*tourney, 4);
    tourney->SetVariable("Type", "g");
    tourney->SetVariable("Rounds", "4");
    ASSERT_EQ(Set("Openings", "suite.pgn"), ESetResult::kSet);
    ASSERT_TRUE(tourney->CreateGauntletGames("1"));
    ASSERT_EQ(tourney->Games().size(), 12u);
    ExpectPairsShareOpenings(*tourney);
    std::vector<uint32_t> expected;
    for (uint32_t k = 1; k <= 6; ++k) expected.insert(expected.end(), {k, k});
    EXPECT_EQ(Indices(*tourney), expected);
}

TEST_F(OpeningAssignmentTest, SwissRoundsContinueTheSuiteAndWrapAround) {
    AddPlayers(*tourney, 4);
    tourney->SetVariable("Type", "s");
    tourney->SetVariable("Rounds", "2");
    tourney->SetVariable("SubRounds", "2");
    ASSERT_EQ(Set("Openings", "two.pgn"), ESetResult::kSet);
    CPairingEngine engine(*tourney);
    ASSERT_TRUE(engine.PairRoundBasic());
    ASSERT_EQ(tourney->Games().size(), 4u);
    for (size_t k = 0; k < 4; ++k) tourney->SetGameResult(tourney->Games()[k].Number, kResultDraw);
    ASSERT_EQ(tourney->Round(), 2u);
    ASSERT_TRUE(engine.PairRoundBasic());
    ASSERT_EQ(tourney->Games().size(), 8u);
    ExpectPairsShareOpenings(*tourney);
    // Two openings for four pairings: the third pairing starts over.
    EXPECT_EQ(Indices(*tourney), (std::vector<uint32_t>{1, 1, 2, 2, 1, 1, 2, 2}));
}

TEST_F(OpeningAssignmentTest, PositionSuitesGiveTheLineOfEachPosition) {
    AddPlayers(*tourney, 3);
    tourney->SetVariable("Type", "r");
    ASSERT_EQ(Set("Openings", "suite.epd"), ESetResult::kSet);
    EXPECT_EQ(Printed(), "Opening suite 'suite.epd': 2 positions.\n");
    ASSERT_TRUE(tourney->CreateRRGames());
    // The GUI counts lines, the blank one too.
    EXPECT_EQ(Indices(*tourney), (std::vector<uint32_t>{1, 3, 1}));
    ASSERT_TRUE(tourney->SpoolGame(2));
    EXPECT_NE(tourney->FindGame(2)->CmdLine.find("/mps 0 /lpf=" + Quoted(Full("suite.epd")) +
                                                 " /lpi=3 /clock "),
              std::string::npos)
        << tourney->FindGame(2)->CmdLine;
}

TEST_F(OpeningAssignmentTest, BatchFileStartsTheGameFromItsOpening) {
    AddPlayers(*tourney, 2);
    tourney->SetVariable("Type", "r");
    tourney->SetVariable("SubRounds", "2");
    tourney->SetVariable("Mps", "0");
    ASSERT_TRUE(tourney->CreateRRGames());
    ASSERT_TRUE(tourney->SpoolGame(1));
    const std::string plain = tourney->FindGame(1)->CmdLine;
    EXPECT_EQ(plain.find("/lgf"), std::string::npos);

    // A path with a blank is quoted as the other paths are.
    WriteFile("my book.pgn", PgnSuite(3));
    ASSERT_EQ(Set("Openings", "my book.pgn"), ESetResult::kSet);
    ASSERT_TRUE(tourney->CreateRRGames());
    ASSERT_TRUE(tourney->SpoolGame(4));
    const std::string line = tourney->FindGame(4)->CmdLine;
    const std::string opening = "/lgf=" + Quoted(Full("my book.pgn")) + " /lgi=1 ";
    std::string withoutOpening = line;
    withoutOpening.erase(line.find(opening), opening.size());
    EXPECT_NE(line.find("/mps 0 " + opening + "/clock "), std::string::npos) << line;
    // Everything else as without a suite (only the game's PGN file differs:
    // its number, and the new schedule's game folder).
    std::string expected = plain;
    const std::string before = plain.substr(plain.find("/sgf=") + 5);
    expected.replace(expected.find(before.substr(0, before.find(' '))), before.find(' '),
                     tourney->FindGame(4)->PgnFile);
    EXPECT_EQ(withoutOpening, expected);
    const std::string bat = ReadFile(tourney->FindGame(4)->BatFile);
    EXPECT_EQ(bat.find(line), bat.size() - line.size());
}

TEST_F(OpeningAssignmentTest, ChangedOrBrokenSuitesLeaveCreatedGamesAlone) {
    AddPlayers(*tourney, 3);
    tourney->SetVariable("Type", "r");
    ASSERT_EQ(Set("Openings", "suite.pgn"), ESetResult::kSet);
    ASSERT_TRUE(tourney->CreateRRGames());
    Printed();
    WriteFile("broken.pgn", "[Event \"a\"]\n1. e4 e5\n2. Nf3 Nc6 3. Bb5 {Ruy\n");
    EXPECT_EQ(Set("Openings", "broken.pgn"), ESetResult::kRefused);
    EXPECT_EQ(Printed(),
              "Opening suite 'broken.pgn' refused: line 3: a comment '{' is not closed.\n");
    EXPECT_EQ(Set("Openings", "missing.pgn"), ESetResult::kRefused);
    EXPECT_EQ(Printed(), "Opening suite 'missing.pgn' refused: it can't be read.\n");
    EXPECT_EQ(Set("Openings", "say \"hi\".pgn"), ESetResult::kRefused);
    EXPECT_EQ(Printed(),
              "Opening suite 'say \"hi\".pgn' refused: its name holds a double quote.\n");
    EXPECT_EQ(Set("Openings", "suite.txt"), ESetResult::kRefused);
    EXPECT_EQ(Printed(),
              "Opening suite 'suite.txt' refused: its name must end in .pgn, .epd or .fen.\n");
    EXPECT_EQ(tourney->Openings().Variables().file, Full("suite.pgn"));
    EXPECT_EQ(tourney->Openings().Variables().next, 3u);

    ASSERT_EQ(Set("Openings", "suite.epd"), ESetResult::kSet);
    EXPECT_EQ(Printed(),
              "Opening suite 'suite.epd': 2 positions.\nThe games created before keep their "
              "openings; the suite is for games created from now on.\n");
    EXPECT_EQ(tourney->FindGame(1)->OpeningFile, Full("suite.pgn"));
    tourney->AddPairing(1, 2, 5);
    EXPECT_EQ(tourney->Games().back().OpeningFile, Full("suite.epd"));
    EXPECT_EQ(tourney->Games().back().OpeningIndex, 1u);
    ASSERT_EQ(Set("Openings", "none"), ESetResult::kSet);
    tourney->AddPairing(2, 3, 6);
    EXPECT_EQ(tourney->Games().back().OpeningIndex, 0u);
    EXPECT_EQ(tourney->FindGame(1)->OpeningIndex, 1u);
}

TEST_F(OpeningAssignmentTest, RandomOrderIsKeptBySaveLoadAndReplay) {
    AddPlayers(*tourney, 6);
    tourney->SetVariable("Type", "r");
    ASSERT_EQ(Set("Openings", "suite.pgn"), ESetResult::kSet);
    ASSERT_EQ(Set("OpeningOrder", "random"), ESetResult::kSet);
    ASSERT_NE(tourney->Openings().Variables().seed, 0u);
    EXPECT_EQ(Printed(), "Opening suite 'suite.pgn': 40 games.\nOpenings in random order, seed " +
                             std::to_string(tourney->Openings().Variables().seed) + ".\n");
    ASSERT_EQ(Set("OpeningSeed", "4242"), ESetResult::kSet);
    ASSERT_TRUE(tourney->CreateRRGames());
    const std::vector<uint32_t> created = Indices(*tourney);
    std::vector<uint32_t> sequential;
    for (uint32_t k = 1; k <= 15; ++k) sequential.push_back(k);
    EXPECT_NE(created, sequential);

    // Played with an open result, spooled again: the same opening.
    tourney->SetGameResult(3, kResultUnfinished);
    ASSERT_TRUE(tourney->Replay());
    EXPECT_EQ(tourney->FindGame(3)->OpeningIndex, created[2]);
    EXPECT_NE(tourney->FindGame(3)->CmdLine.find("/lgi=" + std::to_string(created[2]) + " "),
              std::string::npos);

    ASSERT_TRUE(SaveTourney(*tourney, "t.ini"));
    CTourney loaded("Loaded");
    ASSERT_TRUE(LoadTourney(loaded, "t.ini"));
    EXPECT_EQ(Indices(loaded), created);
    EXPECT_TRUE(loaded.Openings().Variables().random);
    EXPECT_EQ(loaded.Openings().Variables().seed, 4242u);
    EXPECT_EQ(loaded.Openings().Variables().next, 15u);
    EXPECT_EQ(loaded.Openings().Variables().file, Full("suite.pgn"));
    ASSERT_TRUE(SaveTourney(loaded, "t2.ini"));
    EXPECT_EQ(ReadFile("t2.ini"), ReadFile("t.ini"));
    // The next pairing after Load takes what it would have taken before.
    tourney->AddPairing(1, 2, 9);
    loaded.AddPairing(1, 2, 9);
    EXPECT_EQ(loaded.Games().back().OpeningIndex, tourney->Games().back().OpeningIndex);
    // Made anew after Load, the schedule gets the same openings.
    ASSERT_TRUE(loaded.CreateRRGames());
    EXPECT_EQ(Indices(loaded), created);
}

TEST_F(OpeningAssignmentTest, TourneyFileBlockIsFoundAmongOthersAndChecked) {
    AddPlayers(*tourney, 2);
    tourney->SetVariable("Type", "r");
    ASSERT_TRUE(SaveTourney(*tourney, "plain.ini"));
    EXPECT_EQ(ReadFile("plain.ini").find("OPENINGS"), std::string::npos);
    ASSERT_EQ(Set("Openings", "two.pgn"), ESetResult::kSet);
    ASSERT_TRUE(tourney->CreateRRGames());
    ASSERT_TRUE(SaveTourney(*tourney, "t.ini"));
    // Windows writes CR LF; the layout is the same.
    const std::string text = WithUnixLineEnds(ReadFile("t.ini"));
    const size_t block = text.find("OPENINGS\n");
    ASSERT_NE(block, std::string::npos);
    EXPECT_EQ(text.substr(block), "OPENINGS\n" + Full("two.pgn") + "\n0\n0\n1\n1\n1\n1\n" +
                                      Full("two.pgn") + "\nIDENTITY\n" + tourney->Identity() +
                                      "\n");

    // A block of another kind before it does not hide it.
    WriteFile("other.ini", text.substr(0, block) + "OTHER_BLOCK\n3\n" + text.substr(block));
    CTourney other("Other");
    ASSERT_TRUE(LoadTourney(other, "other.ini"));
    EXPECT_EQ(Indices(other), std::vector<uint32_t>{1});

    // Beside the SPRT's block, each is kept.
    SSprtParameters parameters;
    parameters.elo0 = 0;
    parameters.elo1 = 5;
    tourney->StartSprt(parameters);
    ASSERT_TRUE(SaveTourney(*tourney, "both.ini"));
    ASSERT_TRUE(LoadTourney(other, "both.ini"));
    EXPECT_TRUE(other.Sprt().On());
    EXPECT_EQ(Indices(other), std::vector<uint32_t>{1});
    ASSERT_TRUE(SaveTourney(other, "both2.ini"));
    EXPECT_EQ(ReadFile("both2.ini"), ReadFile("both.ini"));
    tourney->StopSprt();

    // A file saved without the block loads without openings.
    ASSERT_TRUE(LoadTourney(other, "plain.ini"));
    EXPECT_TRUE(other.Openings().Variables().file.empty());
    EXPECT_EQ(Indices(other), std::vector<uint32_t>{});

    // A damaged block (a game the file does not hold, an index of 0, a cut
    // end) refuses the file and changes nothing.
    const std::string head =
        text.substr(0, block) + "OPENINGS\n" + Full("two.pgn") + "\n0\n0\n1\n1\n";
    for (const std::string& broken :
         {head + "7\n1\nx.pgn\n", head + "1\n0\nx.pgn\n", head + "1\n1\n\n", head + "1\n"}) {
        WriteFile("broken.ini", broken);
        EXPECT_FALSE(LoadTourney(other, "broken.ini")) << broken.substr(block);
        EXPECT_TRUE(other.Openings().Variables().file.empty());
    }
}

// Three lines of four plies; the second starts from a position.
const char kLongLines[] =
    "[Event \"Ruy\"]\n\n1. e4 e5 2. Nf3 Nc6 *\n\n"
    "[FEN \"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1\"]\n\n"
    "1... c5 2. Nf3 d6 3. d4 *\n\n"
    "1. d4 d5 2. c4 e6 *\n";

// OpeningStart chooses the opening of the first pairing, in either order;
// OpeningPlies the moves of each line the GUI plays. Both are refused
// beyond what they can be.
TEST_F(OpeningAssignmentTest, StartAndPliesChooseTheFirstLineAndWhatTheGuiPlays) {
    AddPlayers(*tourney, 6);
    tourney->SetVariable("Type", "r");
    ASSERT_EQ(Set("Openings", "suite.pgn"), ESetResult::kSet);
    Printed();
    const struct {
        const char* name;
        const char* value;
        const char* message;
    } refused[] = {
        {"OpeningStart", "0", "OpeningStart must be a number from 1 to 2147483647.\n"},
        {"OpeningStart", "41",
         "OpeningStart 41 is past the end of the suite, which holds 40 games.\n"},
        {"OpeningPlies", "-1",
         "OpeningPlies must be a number from 0 (the whole line) to "
         "2147483647.\n"},
        {"OpeningPlies", "2147483648",
         "OpeningPlies must be a number from 0 (the whole line) "
         "to 2147483647.\n"},
    };
    for (const auto& c : refused) {
        EXPECT_EQ(Set(c.name, c.value), ESetResult::kRefused) << c.name << " " << c.value;
        EXPECT_EQ(Printed(), c.message);
    }
    ASSERT_EQ(Set("OpeningStart", "40"), ESetResult::kSet);
    ASSERT_EQ(Set("OpeningPlies", "3"), ESetResult::kSet);
    ASSERT_TRUE(tourney->CreateRRGames());
    std::vector<uint32_t> expected = {40};
    for (uint32_t k = 1; k <= 14; ++k) expected.push_back(k);
    EXPECT_EQ(Indices(*tourney), expected);
    for (const CGame& game : tourney->Games()) EXPECT_EQ(game.OpeningPlies, 3u) << game.Number;
    EXPECT_EQ(tourney->FindGame(1)->OpeningText(),
              "the first 3 plies of game 40 of '" + Full("suite.pgn") + "'");

    // In random order the start is a place in the seed's order: the same
    // openings, four places on.
    ASSERT_EQ(Set("OpeningOrder", "r"), ESetResult::kSet);
    ASSERT_EQ(Set("OpeningSeed", "4242"), ESetResult::kSet);
    ASSERT_EQ(Set("OpeningStart", "1"), ESetResult::kSet);
    ASSERT_TRUE(tourney->CreateRRGames());
    const std::vector<uint32_t> fromFirst = Indices(*tourney);
    ASSERT_EQ(Set("OpeningStart", "5"), ESetResult::kSet);
    ASSERT_TRUE(tourney->CreateRRGames());
    const std::vector<uint32_t> fromFifth = Indices(*tourney);
    EXPECT_EQ(std::vector<uint32_t>(fromFifth.begin(), fromFifth.begin() + 11),
              std::vector<uint32_t>(fromFirst.begin() + 4, fromFirst.end()));

    // Positions have no moves to cut.
    Printed();
    ASSERT_EQ(Set("Openings", "suite.epd"), ESetResult::kSet);
    Printed();
    ASSERT_EQ(Set("OpeningPlies", "2"), ESetResult::kSet);
    EXPECT_EQ(Printed(),
              "The suite's openings are positions, which OpeningPlies leaves as they are.\n"
              "The games created before keep their openings as they are; the limit is for "
              "games created from now on.\n");
    tourney->AddPairing(1, 2, 9);
    EXPECT_EQ(tourney->Games().back().OpeningPlies, 0u);
}

// The GUI gets a copy of the suite whose lines end after OpeningPlies, made
// in the files directory and made again when the suite changes; the game's
// opening is checked against the line so cut.
TEST_F(OpeningAssignmentTest, GuiPlaysTheLinesCutToThePliesFromACopy) {
    WriteFile("long.pgn", kLongLines);
    AddPlayers(*tourney, 4);
    tourney->SetVariable("Type", "r");
    ASSERT_EQ(Set("Openings", "long.pgn"), ESetResult::kSet);
    ASSERT_EQ(Set("OpeningStart", "2"), ESetResult::kSet);
    ASSERT_EQ(Set("OpeningPlies", "2"), ESetResult::kSet);
    ASSERT_TRUE(tourney->CreateRRGames());
    ASSERT_TRUE(tourney->SpoolGame(1));
    const std::string line = tourney->FindGame(1)->CmdLine;
    std::smatch match;
    ASSERT_TRUE(std::regex_search(
        line, match, std::regex(" /lgf=(\\S*)[/\\\\](long-2plies-[0-9a-f]{8}\\.pgn) /lgi=2 ")))
        << line;
    EXPECT_EQ(match[1], m_dir);
    const std::string copy = match[2];
    const std::string roster =
        "[Event \"?\"]\n[Site \"?\"]\n[Date \"????.??.??\"]\n[Round \"?\"]\n[White \"?\"]\n"
        "[Black \"?\"]\n[Result \"*\"]\n";
    std::string text = ReadFile(copy);
    EXPECT_EQ(text, roster + "\n1. e4 e5 *\n\n" + roster +
                        "[SetUp \"1\"]\n[FEN \"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b "
                        "KQkq e3 0 1\"]\n\n1... c5 2. Nf3 *\n\n" +
                        roster + "\n1. d4 d5 *\n\n");

    // Played as given, the game began with its opening; one that went on
    // with the line's next move did too, one that left it early did not.
    const std::string fen =
        "[FEN \"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1\"]\n\n";
    EXPECT_EQ(tourney->CheckOpeningPlayed(1, fen + "1... c5 2. Nf3 Nc6 *\n"), "");
    EXPECT_EQ(tourney->CheckOpeningPlayed(1, fen + "1... c5 2. Nf3 d6 *\n"), "");
    EXPECT_NE(tourney->CheckOpeningPlayed(1, fen + "1... c5 2. Nc3 d6 *\n"), "");

    // A changed suite gives a new copy at the next spooling.
    WriteFile("long.pgn", std::string(kLongLines) + "1. c4 c5 2. Nc3 *\n");
    ASSERT_TRUE(tourney->SpoolGame(2));
    text = ReadFile(copy);
    EXPECT_EQ(text.substr(text.size() - 12), "1. c4 c5 *\n\n");
    // A suite the copy can't be made of leaves the game as it was.
    WriteFile("long.pgn", "1. e4 e4 *\n");
    Printed();
    EXPECT_FALSE(tourney->SpoolGame(3));
    EXPECT_EQ(Printed(), "Game 3 can't be given its opening: '" + Full("long.pgn") +
                             "' is refused: line 1: 'e4' is not a legal move here.\n");
    EXPECT_EQ(tourney->FindGame(3)->Status, kStatusNothingDone);

    // Save and Load keep the limits in a block of their own.
    ASSERT_TRUE(SaveTourney(*tourney, "t.ini"));
    const std::string saved = WithUnixLineEnds(ReadFile("t.ini"));
    ASSERT_NE(saved.find("OPENING LIMITS\n"), std::string::npos);
    const size_t limits = saved.find("OPENING LIMITS\n");
    EXPECT_EQ(saved.substr(limits, saved.find("IDENTITY\n") - limits),
              "OPENING LIMITS\n2\n2\n6\n1\n2\n2\n2\n3\n2\n4\n2\n5\n2\n6\n2\n"
              "OPENINGS NOT PLAYED\n1\n1\n");
    CTourney loaded("Loaded");
    ASSERT_TRUE(LoadTourney(loaded, "t.ini"));
    EXPECT_EQ(loaded.Openings().Variables().plies, 2u);
    EXPECT_EQ(loaded.Openings().Variables().start, 2u);
    EXPECT_EQ(loaded.FindGame(6)->OpeningPlies, 2u);
    ASSERT_TRUE(SaveTourney(loaded, "t2.ini"));
    EXPECT_EQ(ReadFile("t2.ini"), ReadFile("t.ini"));
    // A damaged block refuses the file.
    const std::string head = saved.substr(0, saved.find("OPENING LIMITS\n"));
    for (const std::string& broken :
         {head + "OPENING LIMITS\n2\n0\n0\n", head + "OPENING LIMITS\n2\n2\n1\n9\n2\n",
          head + "OPENING LIMITS\n2\n2\n1\n1\n0\n"}) {
        WriteFile("broken.ini", broken);
        EXPECT_FALSE(LoadTourney(loaded, "broken.ini")) << broken.substr(head.size());
        EXPECT_NE(loaded.LoadError().find("the block of opening limits is damaged"),
                  std::string::npos);
    }
}

// A position file that begins with a byte-order mark reaches the GUI as a
// copy without it, whose lines are the suite's.
TEST_F(OpeningAssignmentTest, PositionsWithAByteOrderMarkReachTheGuiWithoutIt) {
    WriteFile("marked.epd", std::string("\xEF\xBB\xBF") + kEpdSuite);
    AddPlayers(*tourney, 2);
    tourney->SetVariable("Type", "r");
    ASSERT_EQ(Set("Openings", "marked.epd"), ESetResult::kSet);
    ASSERT_TRUE(tourney->CreateRRGames());
    ASSERT_TRUE(tourney->SpoolGame(1));
    std::smatch match;
    const std::string line = tourney->FindGame(1)->CmdLine;
    ASSERT_TRUE(std::regex_search(
        line, match, std::regex(" /lpf=\\S*[/\\\\](marked-[0-9a-f]{8}\\.epd) /lpi=1 ")))
        << line;
    EXPECT_EQ(ReadFile(match[1]), kEpdSuite);
}

}  // namespace
