/*
 * Pins down how a command line is cut into arguments and how they are then looked up by index, by
 * prefix or as raw text. Each case builds its own CArgList, so nothing carries over from one to
 * the next. Indexes count from 0, the command word itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/ArgList.h"

namespace {

struct SSplitCase {
    const char* line;
    bool stripQuotes;
    std::vector<std::string> expected;
};

TEST(ArgListTest, SplitsLikeTheOperatorExpects) {
    // A double quote starts a new argument even in mid-word, and without a closing partner it
    // stays as an ordinary character. A backslash goes and the character after it is kept, so a\b
    // becomes ab. A line feed ends the line, which is why "\nhidden" yields nothing.
    const SSplitCase cases[] = {
        {"set \"two words\" last", true, {"set", "two words", "last"}},
        {"set \"two words\" last", false, {"set", "\"two words\"", "last"}},
        {"word\"quoted part\"", true, {"word", "quoted part"}},
        {"a\\\"b", true, {"a\"b"}},
        {"a\\\\b", true, {"a\\b"}},
        {"a\\b", true, {"ab"}},
        {"", true, {}},
        {"   \t ", true, {}},
        {"'single \"nested\" quotes' x", true, {"single \"nested\" quotes", "x"}},
        {"\"it's\"", true, {"it's"}},
        {"\"unclosed quote", true, {"\"unclosed quote"}},
        {"com \"\"", true, {"com", ""}},
        {"trailing   \t\n", true, {"trailing"}},
        {"\nhidden", true, {}},
        {"tab\tseparated", true, {"tab", "separated"}},
    };
    for (const SSplitCase& c : cases) {
        CArgList args(c.line, c.stripQuotes);
        std::vector<std::string> got;
        for (int i = 0; i < args.Count(); ++i) got.push_back(args.Arg(i));
        EXPECT_EQ(got, c.expected) << "line: " << c.line;
    }
}

TEST(ArgListTest, ArgOutOfRangeIsEmpty) {
    CArgList args("", true);
    EXPECT_EQ(args.Count(), 0);
    EXPECT_EQ(args.Arg(0), "");
    EXPECT_EQ(args.Arg(-1), "");
}

TEST(ArgListTest, RestIsTheRawTextAfterTheFirstWord) {
    EXPECT_EQ(CArgList("com a  b", true).Rest(), "a  b");
    EXPECT_EQ(CArgList("com", true).Rest(), "");
    // Quotes and double blanks survive here although stripQuotes is true.
    EXPECT_EQ(CArgList("com \"x  y\"  z", true).Rest(), "\"x  y\"  z");
}

// The text after an argument counts quoted arguments as one, whatever
// blanks they hold, and keeps what follows as typed.
TEST(ArgListTest, TextAfterAnArgumentAndWhetherItWasQuoted) {
    // In the first row player is 0 and Crafty 19 is 1, so the text after 1 starts at init. An
    // unclosed quote takes the rest of the line as one argument but doesn't count as quoted.
    const struct {
        const char* line;
        int index;
        const char* after;
        bool quoted;
    } cases[] = {
        {"player \"Crafty 19\" init -xboard", 1, "init -xboard", true},
        {"player \"Crafty 19\" init -xboard", 2, "-xboard", false},
        {"player 'Crafty 19'\tdir C:\\Program Files\\x", 2, "C:\\Program Files\\x", false},
        {"player 2 name \"New  name\"", 2, "\"New  name\"", false},
        {"player 2 name \"New  name\"", 3, "", true},
        {"com \"unclosed  quote", 1, "", false},
        {"word\"glued\" x", 0, "\"glued\" x", false},
        {"word\"glued\" x", 1, "x", true},
        {"'a \"b\" c' d", 0, "d", true},
        {"x", 5, "", false},
        {"x", -1, "", false},
    };
    for (const auto& c : cases) {
        CArgList args(c.line, true);
        EXPECT_EQ(args.TextAfter(c.index), c.after) << c.line << " @" << c.index;
        EXPECT_EQ(args.Quoted(c.index), c.quoted) << c.line << " @" << c.index;
    }
}

TEST(ArgListTest, FindMatchesOptionsByPrefix) {
    CArgList args("showg -ro 2 -ALLgames x", true);
    // Case is ignored: -ALLgames, argument 3, matches.
    EXPECT_EQ(args.Find("-all", -1, 4), 3);
    EXPECT_EQ(args.Find("-ro", -1, 3), 1);
    // 0 means not found, so a match on the command word couldn't be told apart from a miss.
    EXPECT_EQ(args.Find("-res", -1, 4), 0);
    // The start index is itself searched.
    EXPECT_EQ(args.Find("-ro", 1, 3), 1);
    EXPECT_EQ(args.Find("-ro", 2, 3), 0);
    EXPECT_EQ(args.Find("x", 5, 1), 0);  // start at or past Count
    EXPECT_EQ(args.Find("x", 4, -1), 4);
}

TEST(ArgListTest, LongLinesAreCutNotOverflowed) {
    std::string line = "com " + std::string(20000, 'x');
    CArgList args(line, true);
    ASSERT_EQ(args.Count(), 2);
    // The limit covers the whole line: "com " uses 4 characters of it and the x's get what is
    // left.
    EXPECT_EQ(args.Arg(1).size(), CArgList::kMaxLineLength - 4);
}

}  // namespace
