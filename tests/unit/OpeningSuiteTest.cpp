// The opening suite readers (PGN games, EPD and FEN positions) and the
// order in which pairings take the openings.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <vector>

#include "openings/OpeningOrder.h"
#include "openings/OpeningSuite.h"

namespace {

// Both positions stop after the en passant field, so that each case can add its own ending: " 0 1"
// makes a full FEN line, while operations such as " id ..." make an EPD line.
const char kStart[] = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -";
// The e3 square is valid only because Black is to move and a white pawn stands on e4. The same
// square behind the starting position's pawns is one of the refused cases.
const char kAfterE4[] = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3";

// One input text and its expected outcome. There is no separate success flag: a non-empty list of
// indices means that the text must be accepted, which works because a suite without openings is
// itself refused.
struct SSuiteCase {
    const char* name;
    EOpeningFormat format;
    std::string text;
    std::vector<uint32_t> indices;  // expected GUI indices; empty: refused
    const char* error;              // expected error when refused
};

// Puts the line end after every line, the last one included. Passing "\r\n" turns the same lines
// into a file with Windows line ends.
std::string Lines(std::initializer_list<std::string> lines, const char* end = "\n") {
    std::string text;
    for (const std::string& line : lines) text += line + end;
    return text;
}

// The table is built on the first call and then shared, so the reference stays valid for the rest
// of the run. For PGN the expected indices count games from 1, whatever lines they stand on. For
// EPD and FEN they count lines: in the EPD case with a blank second line, the three positions get
// 1, 3 and 4. Line numbers in the errors also start from 1, and for an unclosed comment or
// variation they name the line where it was opened.
const std::vector<SSuiteCase>& SuiteCases() {
    static const std::vector<SSuiteCase> cases = {
        {"PgnGamesWithCommentsVariationsAndNags",
         EOpeningFormat::kPgn,
         Lines({"{A suite of two lines}", "[Event \"Ruy Lopez\"]", "[White \"?\"]", "",
                "1. e4 e5 2. Nf3 (2. f4 exf4 {gambit}) Nc6 $1 3. Bb5 a6!? ; the main line",
                "% an escape line", "*", "", "[Event \"QGD\"]", "",
                "1.d4 d5 2.c4 e6 3.Nc3 Nf6 4.Bg5 Be7 5.e3 O-O 6.Nf3 h6 7.Bxf6 Bxf6 1/2-1/2"}),
         {1, 2},
         ""},
        {"PgnGamesWithoutTagsEndAtTheirResults",
         EOpeningFormat::kPgn,
         "1. e4 e5 *\n1. d4 d5 1-0\n1. c4 0-1\n",
         {1, 2, 3},
         ""},
        {"PgnTagsAfterMovesBeginTheNextGame",
         EOpeningFormat::kPgn,
         "[Event \"a\"]\n1. e4 e5\n[Event \"b\"]\n1. d4 d5\n",
         {1, 2},
         ""},
        {"PgnWithCrLfAndAFenTag",
         EOpeningFormat::kPgn,
         Lines({"[Event \"x\"]", "[SetUp \"1\"]", std::string("[FEN \"") + kAfterE4 + " 0 1\"]", "",
                "1... c5 2. Nf3 d6 3. d4 cxd4 4. Nxd4 Nf6 5. Nc3 a6 *"},
               "\r\n"),
         {1},
         ""},
        {"PgnPromotionsCapturesAndDisambiguation",
         EOpeningFormat::kPgn,
         "1. e4 d5 2. exd5 Qxd5 3. Nc3 Qa5 4. Nge2 Nf6 *\n"
         "[FEN \"r3k2r/1P6/8/3pP3/8/8/8/R3K2R w KQkq d6 0 1\"]\n"
         "1. exd6 O-O 2. bxa8=Q Rxa8 3. O-O-O *\n",
         {1, 2},
         ""},
        {"PgnVariationsReplayFromBeforeTheirMove",
         EOpeningFormat::kPgn,
         "1. e4 e5 (1... c5 2. Nf3 (2. c3 d5)) 2. Nf3 *\n",
         {1},
         ""},
        {"PgnIllegalMove",
         EOpeningFormat::kPgn,
         "[Event \"x\"]\n\n1. e5 e5 *\n",
         {},
         "line 3: 'e5' is not a legal move here"},
        {"PgnKingWalkIntoItsOwnPawn",
         EOpeningFormat::kPgn,
         "1. e4 e5 2. Ke2 Ke7 3. Kd3 Kd6 4. Ke4 Ke5 *\n",
         {},
         "line 1: 'Ke4' is not a legal move here"},
        {"PgnKingsSideBySide",
         EOpeningFormat::kPgn,
         "1. e4 e5 2. Ke2 Ke7 3. Kf3 Kf6 4. Kg4 Kg5 *\n",
         {},
         "line 1: 'Kg5' is not a legal move here"},
        {"PgnIllegalMoveInAVariation",
         EOpeningFormat::kPgn,
         "1. e4 e5\n(1... e4) 2. Nf3 *\n",
         {},
         "line 2: 'e4' is not a legal move here"},
        {"PgnVariationBeforeAnyMove",
         EOpeningFormat::kPgn,
         "(1. e4) 1. d4 *\n",
         {},
         "line 1: a variation '(' comes before any move"},
        {"PgnAmbiguousMove",
         EOpeningFormat::kPgn,
         "1. Nf3 d5 2. d4 Nf6 3. Nd2 *\n",
         {},
         "line 1: 'Nd2' is ambiguous here"},
        {"PgnFenTagOfAnImpossiblePosition",
         EOpeningFormat::kPgn,
         "[FEN \"4k3/8/8/8/8/8/4Q3/4K3 w - - 0 1\"]\n\n1. Qe3 *\n",
         {},
         "line 1: FEN tag: the side not to move is in check"},
        {"PgnMovesFromTheFenTag",
         EOpeningFormat::kPgn,
         "[FEN \"4k3/8/8/8/8/8/4Q3/4K3 b - - 0 1\"]\n\n1... Kf7 2. Qe2 *\n",
         {},
         "line 3: 'Qe2' is not a legal move here"},
        {"PgnVariantOtherThanChess",
         EOpeningFormat::kPgn,
         "[Event \"x\"]\n[Variant \"chess960\"]\n\n1. e4 *\n",
         {},
         "line 2: variant 'chess960' is not played, only standard chess"},
        {"PgnVariantStandardAndByteOrderMark",
         EOpeningFormat::kPgn,
         "\xEF\xBB\xBF[Variant \"Standard\"]\n1. e4 *\n[Variant \"From Position\"]\n1. d4 *\n",
         {1, 2},
         ""},
        {"PgnEmptyFile", EOpeningFormat::kPgn, "", {}, "it holds no openings"},
        {"PgnOnlyAComment", EOpeningFormat::kPgn, "{nothing}\n\n", {}, "it holds no openings"},
        {"PgnBrokenMove",
         EOpeningFormat::kPgn,
         "[Event \"a\"]\n\n1. e4 e5\n2. Zz9 *\n",
         {},
         "line 4: 'Zz9' is not a move"},
        {"PgnUnclosedComment",
         EOpeningFormat::kPgn,
         "1. e4\n{never\nclosed\n",
         {},
         "line 2: a comment '{' is not closed"},
        {"PgnUnclosedVariation",
         EOpeningFormat::kPgn,
         "1. e4 (1. d4\nd5 *\n",
         {},
         "line 1: a variation '(' is not closed"},
        {"PgnCloseWithoutOpen",
         EOpeningFormat::kPgn,
         "1. e4 ) e5 *\n",
         {},
         "line 1: ')' without '('"},
        {"PgnBrokenTag",
         EOpeningFormat::kPgn,
         "[Event \"x]\n1. e4 *\n",
         {},
         "line 1: a tag is not of the form [Name \"value\"]"},
        {"PgnBrokenFenTag",
         EOpeningFormat::kPgn,
         "[Event \"x\"]\n[FEN \"rnbqkbnr/ppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1\"]\n*\n",
         {},
         "line 2: FEN tag: a rank of the position does not have eight squares"},
        {"EpdWithOperationsAndBlankLines",
         EOpeningFormat::kEpd,
         Lines({std::string(kStart) + " id \"start; of all\"; c0 \"main\";", "",
                std::string(kAfterE4) + " bm c5; hmvc 0;", std::string(kAfterE4)}),
         {1, 3, 4},
         ""},
        {"EpdWithFenMoveCounters",
         EOpeningFormat::kEpd,
         std::string(kAfterE4) + " 0 1\n" + kStart + " 12 40 id \"x\";\n",
         {1, 2},
         ""},
        {"EpdOneCounterIsNoOperation",
         EOpeningFormat::kEpd,
         std::string(kAfterE4) + " 0\n",
         {},
         "line 1: an EPD operation must begin with its name"},
        {"EpdImpossibleEnPassant",
         EOpeningFormat::kEpd,
         "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq e3 id \"x\";\n",
         {},
         "line 1: en passant square 'e3' does not follow a pawn's double step"},
        {"EpdOperationWithoutSemicolon",
         EOpeningFormat::kEpd,
         std::string(kStart) + " id \"x\";\n" + kAfterE4 + " bm c5\n",
         {},
         "line 2: an EPD operation does not end in ';'"},
        {"EpdQuoteNotClosed",
         EOpeningFormat::kEpd,
         std::string(kStart) + " id \"x;\n",
         {},
         "line 1: a quoted operand is not closed"},
        {"FenLinesWithCrLf",
         EOpeningFormat::kFen,
         std::string(kStart) + " 0 1\r\n" + kAfterE4 + " 0 1\r\n\r\n",
         {1, 2},
         ""},
        {"FenWithoutCountersIsAPositionToo",
         EOpeningFormat::kFen,
         std::string(kStart) + "\n",
         {1},
         ""},
        {"FenWithOperations",
         EOpeningFormat::kFen,
         std::string(kStart) + " bm e4;\n",
         {},
         "line 1: a FEN line ends in the halfmove clock and the move number"},
        {"FenSideNotToMoveInCheck",
         EOpeningFormat::kFen,
         "4k3/8/8/8/8/8/4Q3/4K3 w - - 0 1\n",
         {},
         "line 1: the side not to move is in check"},
        {"FenPawnOnTheLastRank",
         EOpeningFormat::kFen,
         "4k2P/8/8/8/8/8/8/4K3 w - - 0 1\n",
         {},
         "line 1: a pawn stands on h8, on the first or the last rank"},
        {"FenSideToMove",
         EOpeningFormat::kFen,
         "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR x KQkq - 0 1\n",
         {},
         "line 1: side to move 'x' is neither w nor b"},
        {"FenTwoWhiteKings",
         EOpeningFormat::kFen,
         "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBKKBNR w - - 0 1\n",
         {},
         "line 1: the position needs one king of each colour"},
        {"FenNoPiece",
         EOpeningFormat::kFen,
         "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNX w - - 0 1\n",
         {},
         "line 1: 'X' is no piece"},
        {"FenSevenRanks",
         EOpeningFormat::kFen,
         "rnbqkbnr/pppppppp/8/8/8/PPPPPPPP/RNBQKBNR w - - 0 1\n",
         {},
         "line 1: the position does not have eight ranks"},
        {"FenEnPassant",
         EOpeningFormat::kFen,
         std::string(kStart) + "x 0 1\n",
         {},
         "line 1: en passant square '-x' not understood"},
        {"FenEmpty", EOpeningFormat::kFen, "\n  \n", {}, "it holds no openings"},
        {"FenByteOrderMark",
         EOpeningFormat::kFen,
         std::string("\xEF\xBB\xBF") + kStart + " 0 1\n",
         {1},
         ""},
        {"EpdDoubleCheckNoMoveGives",
         EOpeningFormat::kEpd,
         std::string(kStart) + " id \"a\";\nR3k3/8/8/8/8/8/8/K3R3 b - - id \"b\";\n",
         {},
         "line 2: the side to move is in a double check that no move can give"},
    };
    return cases;
}

// Names the case in the test's listing, rather than its bytes.
void PrintTo(const SSuiteCase& suiteCase, std::ostream* out) { *out << suiteCase.name; }

// Adds no state of its own; it only hands one case to each run of the test below.
class OpeningSuiteReadTest : public testing::TestWithParam<SSuiteCase> {};

// Reads the text from memory, so the parsing is tested without any file. Each case gets a fresh
// suite, and no result can come from an earlier read.
TEST_P(OpeningSuiteReadTest, CountsOpeningsOrNamesTheBrokenLine) {
    const SSuiteCase& c = GetParam();
    COpeningSuite suite;
    const bool ok = suite.Read(c.text, c.format);
    // When a text that should pass is refused, the reader's own message is printed with the
    // failure.
    EXPECT_EQ(ok, !c.indices.empty()) << suite.Error();
    std::vector<uint32_t> indices;
    // FileIndex takes the opening's place in the suite, from 0, and gives the number the GUI uses
    // for it, from 1. The two drift apart when a position file has blank lines: place 1 can be
    // index 3.
    for (size_t k = 0; k < suite.Count(); ++k) indices.push_back(suite.FileIndex(k));
    if (ok) {
        EXPECT_EQ(indices, c.indices);
    } else {
        // A refusal must leave no openings behind, even those read before the broken line. The EPD
        // case without a semicolon has a good first line and a broken second one, and its count
        // must still be 0.
        EXPECT_EQ(suite.Count(), 0u);
        EXPECT_EQ(suite.Error(), c.error);
    }
}

// GoogleTest builds each test's name from the case's name, so a new case needs a unique name made
// of letters and digits, without spaces or hyphens.
INSTANTIATE_TEST_SUITE_P(Cases, OpeningSuiteReadTest, testing::ValuesIn(SuiteCases()),
                         [](const testing::TestParamInfo<SSuiteCase>& param) {
                             return std::string(param.param.name);
                         });

// The GUI's copy of a suite cut to a number of plies: the same games in the
// same order, each with the moves of its main line up to the plies, its
// start (a FEN tag with its counters, the moves numbered from it), lines of
// at most 79 characters; cut again, it stays as it is.
TEST(OpeningSuiteTest, CutLinesKeepTheFirstPliesOfEachGame) {
    // Twenty rounds of four knight moves give 80 plies. Each round returns to the starting
    // position, so the moves stay legal however often they repeat, and the line is long enough
    // both to be cut at 60 plies and to need wrapping.
    std::string marathon;
    for (int k = 0; k < 20; ++k) marathon += "Nf3 Nf6 Ng1 Ng8 ";
    // Four games, each for a different need: one with a variation and a comment to drop, one that
    // starts from a position with Black to move at move 7, one shorter than the cut, and the
    // marathon, which has neither tags nor move numbers.
    const std::string text =
        "[Event \"Ruy\"]\n\n1. e4 e5 2. Nf3 (2. f4 exf4) Nc6 {main} 3. Bb5 *\n"
        "[FEN \"" +
        std::string(kAfterE4) +
        " 0 7\"]\n\n7... c5 8. Nf3 d6 *\n"
        "1. d4 *\n" +
        marathon + "*\n";
    std::string cut;
    std::string why;
    // With a limit of 3, the first game ends after 2. Nf3, the second has exactly three plies and
    // keeps them all, and the third keeps its only move.
    ASSERT_TRUE(COpeningSuite::CutLines(text, 3, cut, why)) << why;
    const std::string roster =
        "[Event \"?\"]\n[Site \"?\"]\n[Date \"????.??.??\"]\n[Round \"?\"]\n[White \"?\"]\n"
        "[Black \"?\"]\n[Result \"*\"]\n";
    // The original tags are not carried over: "Ruy" gives way to the roster of unknown values.
    // Only the start position survives, with a SetUp tag put before it, and its counters make the
    // numbering begin at 7... rather than 1.
    EXPECT_EQ(cut, roster + "\n1. e4 e5 2. Nf3 *\n\n" + roster + "[SetUp \"1\"]\n[FEN \"" +
                       kAfterE4 + " 0 7\"]\n\n7... c5 8. Nf3 d6 *\n\n" + roster + "\n1. d4 *\n\n" +
                       roster + "\n1. Nf3 Nf6 2. Ng1 *\n\n");
    ASSERT_TRUE(COpeningSuite::CutLines(text, 60, cut, why)) << why;
    // Each game in the copy begins with its Event tag, so the last such tag marks where the
    // marathon begins.
    const std::string last = cut.substr(cut.rfind("[Event"));
    SOpeningLine line;
    // Reading the game back counts its plies without depending on how the text was wrapped or
    // numbered.
    ASSERT_TRUE(COpeningSuite::ReadFirstGame(last, line));
    EXPECT_EQ(line.moves.size(), 60u);
    // Steps through the text from one newline to the next. It relies on the copy ending in a
    // newline, which the blank line after each game provides. The length leaves out the newline
    // itself.
    for (size_t from = 0, end; from < cut.size(); from = end + 1) {
        end = cut.find('\n', from);
        EXPECT_LE(end - from, 79u) << cut.substr(from, end - from);
    }
    std::string again;
    ASSERT_TRUE(COpeningSuite::CutLines(cut, 60, again, why));
    EXPECT_EQ(again, cut);
    // The illegal move is the second ply, beyond the limit of 1, and the text is still refused: a
    // game is checked over its whole line, not only over the part that is kept.
    EXPECT_FALSE(COpeningSuite::CutLines("1. e4 e4 *\n", 1, cut, why));
    EXPECT_EQ(why, "line 1: 'e4' is not a legal move here");
}

// Only the ending of the file name decides the format, in upper or lower case; the content is not
// consulted.
TEST(OpeningSuiteTest, FormatComesFromTheFileName) {
    EXPECT_EQ(COpeningSuite::FormatOfFile("/a/book.PGN"), EOpeningFormat::kPgn);
    EXPECT_EQ(COpeningSuite::FormatOfFile("x.epd"), EOpeningFormat::kEpd);
    EXPECT_EQ(COpeningSuite::FormatOfFile("x.Fen"), EOpeningFormat::kFen);
    EXPECT_EQ(COpeningSuite::FormatOfFile("book"), EOpeningFormat::kUnknown);
    // A dot in a directory's name is no ending of the file's name.
    EXPECT_EQ(COpeningSuite::FormatOfFile("dir.pgn/book"), EOpeningFormat::kUnknown);
    COpeningSuite suite;
    // The ending is judged before the file is read, so a wrong one is reported as such. The path
    // after it has a good ending and therefore gets as far as the failed read.
    EXPECT_FALSE(suite.ReadFile("book.txt"));
    EXPECT_EQ(suite.Error(), "its name must end in .pgn, .epd or .fen");
    EXPECT_FALSE(suite.ReadFile("/nonexistent/book.pgn"));
    EXPECT_EQ(suite.Error(), "it can't be read");
}

// OpeningAt takes the step, the number of openings, whether the order is random, and the seed. It
// returns a place counted from 0, which in sequential order is the step modulo the count: step 3
// of 3 openings is 0 again. The seed of 9 has no effect here.
TEST(OpeningOrderTest, SequentialWrapsAround) {
    COpeningOrder order;
    std::vector<uint32_t> got;
    for (uint64_t step = 0; step < 7; ++step) got.push_back(order.OpeningAt(step, 3, false, 9));
    EXPECT_EQ(got, (std::vector<uint32_t>{0, 1, 2, 0, 1, 2, 0}));
    // An empty suite gives 0 instead of a division by zero.
    EXPECT_EQ(order.OpeningAt(5, 0, false, 9), 0u);
}

// A pass is as many steps as there are openings. Three passes of 20 are recorded first, and the
// later checks compare against that record.
TEST(OpeningOrderTest, RandomPassesUseEveryOpeningOnceAndDependOnlyOnTheSeed) {
    const uint32_t count = 20;
    COpeningOrder order;
    std::vector<uint32_t> first;
    for (uint64_t step = 0; step < 3 * count; ++step)
        first.push_back(order.OpeningAt(step, count, true, 12345));
    for (int pass = 0; pass < 3; ++pass) {
        // Each slice holds one pass, such as steps 20 to 39 for pass 1. A set drops duplicates, so
        // a size of 20 proves that no opening came twice within the pass.
        std::set<uint32_t> seen(first.begin() + pass * count, first.begin() + (pass + 1) * count);
        EXPECT_EQ(seen.size(), count) << "pass " << pass;
    }
    // Passes differ, and so does another seed.
    EXPECT_FALSE(std::equal(first.begin(), first.begin() + count, first.begin() + count));
    // The check for duplicates would also accept the plain file order, so that order is ruled out
    // separately.
    std::vector<uint32_t> sequential(count);
    for (uint32_t k = 0; k < count; ++k) sequential[k] = k;
    EXPECT_NE(std::vector<uint32_t>(first.begin(), first.begin() + count), sequential);
    // A fresh order (as after Load), asked in another order, gives the same.
    COpeningOrder again;
    // Asks for steps 59 down to 0. The test comes before the decrement, so the unsigned step
    // reaches 0 in the body without wrapping round. Going backwards through the passes shows that
    // an answer depends on the step, count and seed, and not on what was asked before.
    for (uint64_t step = 3 * count; step-- > 0;)
        EXPECT_EQ(again.OpeningAt(step, count, true, 12345), first[step]) << "step " << step;
    COpeningOrder other;
    std::vector<uint32_t> otherSeed;
    for (uint64_t step = 0; step < count; ++step)
        otherSeed.push_back(other.OpeningAt(step, count, true, 54321));
    EXPECT_NE(otherSeed, std::vector<uint32_t>(first.begin(), first.begin() + count));
}

// The random order is fixed for a seed on every machine: a tourney file
// moved to another computer must give its new games the same openings.
TEST(OpeningOrderTest, RandomOrderOfASeedIsFixed) {
    COpeningOrder order;
    std::vector<uint32_t> got;
    // Eight steps over eight openings make exactly one pass, so every place from 0 to 7 appears
    // once in the expected list.
    for (uint64_t step = 0; step < 8; ++step) got.push_back(order.OpeningAt(step, 8, true, 7));
    // These values pin the shuffle itself. A change to the algorithm that alters them would also
    // alter which openings a saved seed gives. Standard library shuffles and distributions may
    // differ between implementations, so a change that relies on them could pass on one platform
    // and fail on another.
    EXPECT_EQ(got, (std::vector<uint32_t>{6, 5, 7, 1, 0, 3, 4, 2}));
}

}  // namespace
