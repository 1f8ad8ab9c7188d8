// Reading a game's result from its PGN text and rewriting its tags for the
// tourney's PGN file.
#include <gtest/gtest.h>

#include "base/GameCodes.h"
#include "gamefiles/PgnText.h"

namespace {

TEST(PgnTextTest, ResultIsReadAtAFixedPlace) {
    const struct {
        std::string text;
        int32_t result;
    } cases[] = {
        {"[Event \"x\"]\n[Result \"1-0\"]\n", kResultWhiteWins},
        {"[Result \"0-1\"]\n", kResultBlackWins},
        {"[Result \"1/2-1/2\"]\n", kResultDraw},
        {"[result \"1-0\"]\r\n", kResultWhiteWins},
        {"[Result \"*\"]\n", kResultUnfinished},
        // Two blanks put the value one place too far.
        {"[Result  \"1-0\"]\n", kResultUnfinished},
        {"[Result \"1/2\"]\n", kResultUnfinished},
        {"[Result", kResultUnfinished},
        {"[White \"a\"]\n\n1. e4 1-0\n", kResultUnknown},
        {"", kResultUnknown},
        // Only the first Result tag counts.
        {"[Result \"0-1\"]\n[Result \"1-0\"]\n", kResultBlackWins},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadPgnResult(c.text), c.result) << c.text;
}

TEST(PgnTextTest, TagsAreRewrittenForTheTourney) {
    const std::string game =
        "[Event \"Computer chess game\"]\n"
        "[Site \"host\"]\r\n"
        "[EventDate \"2002.01.17\"]\n"
        "[Round \"-\"]\n"
        "[WhiteElo \"2400\"]\n"
        "[White \"crafty\"]\n"
        "[black \"gnuchess\"]\n"
        "[Result \"1-0\"]\n"
        "\n"
        "1. e4 e5 1-0";
    SGameTags tags;
    tags.event = "Club \"Winter\" cup";
    tags.number = 7;
    tags.round = 2;
    tags.subRound = 3;
    tags.withSubRound = true;
    tags.white = "Crafty\\18";
    tags.black = "Gnu";
    EXPECT_EQ(RewriteGameTags(game, tags),
              "[Event \"Club \\\"Winter\\\" cup\"]\n"
              "[Site \"host\"]\r\n"
              "[Event \"Club \\\"Winter\\\" cup\"]\n"
              "[Round \"2.3\"]\n"
              "[WhiteElo \"2400\"]\n"
              "[Number \"7\"]\n"
              "[White \"Crafty\\\\18\"]\n"
              "[Black \"Gnu\"]\n"
              "[Result \"1-0\"]\n"
              "\n"
              "1. e4 e5 1-0");
    tags.withSubRound = false;
    EXPECT_NE(RewriteGameTags(game, tags).find("[Round \"2\"]\n"), std::string::npos);
}

// A game started from a position keeps the tags that say so: the GUI that
// replays it needs them.
TEST(PgnTextTest, GamesFromAPositionKeepSetUpAndFen) {
    const std::string fen =
        "[FEN \"rnbqkbnr/pppppppp/8/8/3P4/8/PPP1PPPP/RNBQKBNR b KQkq - 0 1\"]\n";
    const std::string game = "[Event \"x\"]\n[White \"a\"]\n[Black \"b\"]\n[Result \"0-1\"]\n" +
                             fen + "[SetUp \"1\"]\n\n1... d5 0-1\n";
    SGameTags tags;
    tags.event = "Cup";
    tags.number = 4;
    tags.round = 1;
    tags.white = "A";
    tags.black = "B";
    EXPECT_EQ(RewriteGameTags(game, tags),
              "[Event \"Cup\"]\n[Number \"4\"]\n[White \"A\"]\n[Black \"B\"]\n[Result \"0-1\"]\n" +
                  fen + "[SetUp \"1\"]\n\n1... d5 0-1\n");
    EXPECT_EQ(ReadPgnResult(RewriteGameTags(game, tags)), kResultBlackWins);
}

TEST(PgnTextTest, EscapesBackslashQuoteAndLineBreaks) {
    EXPECT_EQ(EscapePgnString("plain"), "plain");
    // A name cannot end its tag nor its line and so cannot pass for a tag.
    EXPECT_EQ(EscapePgnString("a\"]\n[Result \"0-1"), "a\\\"] [Result \\\"0-1");
    EXPECT_EQ(EscapePgnString("b\r\n"), "b  ");
    EXPECT_EQ(EscapePgnString("c:\\x\\"), "c:\\\\x\\\\");
}

}  // namespace
