// How a harvested game ended: the termination text read from the game's
// PGN file, its plies, and the table that gives the text a kind and the
// player it is charged to.
#include <gtest/gtest.h>

#include "base/GameCodes.h"
#include "gamefiles/GameEnd.h"

namespace {

// The end of a game XBoard played here: Black's flag fell. The moves carry
// XBoard's comments of the engines' thinking.
const char* const kXBoardGame =
    "[Event \"Computer Chess Game\"]\n"
    "[Site \"host\"]\n"
    "[Date \"2026.12.16\"]\n"
    "[Round \"-\"]\n"
    "[White \"Fairy-Max 5.0b\"]\n"
    "[Black \"Phalanx XXV\"]\n"
    "[Result \"1-0\"]\n"
    "[TimeControl \"5\"]\n"
    "\n"
    "1. c4 {+0.13/6} e5 2. Nc3 {+0.27/5 0.2} Nf6 {+0.15/5 0.1}\n"
    "{Black wins on time} 1-0\n"
    "\n";

TEST(GameEndTest, TheTerminationCommentAndThePliesOfTheGame) {
    struct SCase {
        const char* name;
        std::string pgn;
        std::string text;
        uint32_t plies;
    };
    const SCase cases[] = {
        {"XBoard's game", kXBoardGame, "Black wins on time", 4},
        // The last comment is the engine's, not a reason for the end.
        {"no termination comment", "[Result \"0-1\"]\n\n1. e4 e5 2. Nf3 {+0.12/6 0.1} 0-1\n", "",
         3},
        {"comment spread over lines",
         "[Result \"1-0\"]\n\n1. e4 e5 2. Qh5 Nc6 3. Bc4 Nf6\n4. Qxf7# {White\n   mates} 1-0\n",
         "White mates", 7},
        // Variations, annotations, numbers with three dots, a number glued
        // to its move and a rest-of-line comment are no moves.
        {"what is not a move",
         "[Result \"1/2-1/2\"]\n\n1.e4 $1 (1. d4 d5) 1... c5 ; a comment 2. Qh5\n2. Nf3 Nc6 "
         "{Draw agreed} 1/2-1/2\n",
         "Draw agreed", 4},
        // The stand-in appends its unfinished game after one XBoard left
        // without a result: the game read is the one with the Result tag.
        {"the game with the result tag",
         "[Event \"?\"]\n\n1. e4 e5\n\n[Event \"?\"]\n[Result \"*\"]\n\n*\n", "", 0},
        {"no game", "", "", 0},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TerminationText(c.pgn), c.text);
        EXPECT_EQ(CountPlies(c.pgn), c.plies);
    }
    const SGameEnd end = ReadGameEnd(kXBoardGame, kResultWhiteWins);
    EXPECT_EQ(end.kind, EGameEnd::kTime);
    EXPECT_EQ(end.charged, EGameSide::kBlack);
    EXPECT_EQ(end.plies, 4u);
    EXPECT_EQ(end.seconds, -1);
}

TEST(GameEndTest, TheTableGivesEachTextItsKindAndWhoIsCharged) {
    struct SCase {
        const char* text;
        int32_t result;
        EGameEnd kind;
        EGameSide charged;
    };
    const SCase cases[] = {
        // Texts XBoard wrote in games played here.
        {"Black wins on time", kResultBlackWins, EGameEnd::kTime, EGameSide::kWhite},
        {"White wins on time", kResultWhiteWins, EGameEnd::kTime, EGameSide::kBlack},
        {"Xboard: Forfeit due to invalid move: z9z9 (a1a1 via `0, `0) res=0", kResultWhiteWins,
         EGameEnd::kIllegalMove, EGameSide::kBlack},
        {"False win claim: 'Black mates'", kResultWhiteWins, EGameEnd::kIllegalMove,
         EGameSide::kBlack},
        {"Error writing to first chess program", kResultBlackWins, EGameEnd::kCrash,
         EGameSide::kWhite},
        {"Error writing to second chess program", kResultWhiteWins, EGameEnd::kCrash,
         EGameSide::kBlack},
        {"Black resigns", kResultWhiteWins, EGameEnd::kResignation, EGameSide::kNone},
        // White's flag fell, Black had only his king: a draw all the same.
        {"Black wins on time but bare king", kResultDraw, EGameEnd::kTime, EGameSide::kWhite},
        {"White mates", kResultWhiteWins, EGameEnd::kMate, EGameSide::kNone},
        {"Draw by 3-fold repetition", kResultDraw, EGameEnd::kDrawByRule, EGameSide::kNone},
        // Texts XBoard's program holds.
        {"Both players ran out of time", kResultDraw, EGameEnd::kTime, EGameSide::kBoth},
        {"second program exits in draw position (fairymax)", kResultDraw, EGameEnd::kCrash,
         EGameSide::kBlack},
        {"Error: first chess program (phalanx) exited unexpectedly", kResultBlackWins,
         EGameEnd::kCrash, EGameSide::kWhite},
        {"Xboard adjudication: Checkmate", kResultWhiteWins, EGameEnd::kMate, EGameSide::kNone},
        {"Xboard adjudication: Stalemate", kResultDraw, EGameEnd::kDrawByRule, EGameSide::kNone},
        {"Xboard adjudication: Trivial draw", kResultDraw, EGameEnd::kAdjudication,
         EGameSide::kNone},
        {"XBoard adjudication: repetition draw", kResultDraw, EGameEnd::kDrawByRule,
         EGameSide::kNone},
        {"Draw agreed", kResultDraw, EGameEnd::kDrawAgreed, EGameSide::kNone},
        {"xboard exit", kResultUnfinished, EGameEnd::kGuiFailure, EGameSide::kNone},
        // Letter case and blanks do not matter; the text is kept collapsed.
        {"  WHITE WINS\n ON TIME ", kResultWhiteWins, EGameEnd::kTime, EGameSide::kBlack},
        // Engines' own claims: Phalanx's after a repetition in a demo run.
        {"Drawn game", kResultDraw, EGameEnd::kDrawByRule, EGameSide::kNone},
        {"Draw by fifty move rule", kResultDraw, EGameEnd::kDrawByRule, EGameSide::kNone},
        {"Stalemate", kResultDraw, EGameEnd::kDrawByRule, EGameSide::kNone},
        // Without a text; and a text nobody knows.
        {"", kResultUnfinished, EGameEnd::kGuiFailure, EGameSide::kNone},
        {"", kResultUnknown, EGameEnd::kGuiFailure, EGameSide::kNone},
        {"", kResultWhiteWins, EGameEnd::kOther, EGameSide::kNone},
        {"Adjourned by the moon", kResultWhiteWins, EGameEnd::kOther, EGameSide::kNone},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.text);
        const SGameEnd end = ClassifyGameEnd(c.text, c.result);
        EXPECT_EQ(end.kind, c.kind) << GameEndName(end.kind);
        EXPECT_EQ(end.charged, c.charged);
    }
    EXPECT_EQ(ClassifyGameEnd("  WHITE WINS\n ON TIME ", kResultWhiteWins).text,
              "WHITE WINS ON TIME");
    EXPECT_EQ(ClassifyGameEnd("Adjourned by the moon", kResultWhiteWins).text,
              "Adjourned by the moon");
}

}  // namespace
