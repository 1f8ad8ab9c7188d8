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
    EXPECT_EQ(CArgList("com \"x  y\"  z", true).Rest(), "\"x  y\"  z");
}

TEST(ArgListTest, FindMatchesOptionsByPrefix) {
    CArgList args("showg -ro 2 -ALLgames x", true);
    EXPECT_EQ(args.Find("-all", -1, 4), 3);
    EXPECT_EQ(args.Find("-ro", -1, 3), 1);
    EXPECT_EQ(args.Find("-res", -1, 4), 0);
    EXPECT_EQ(args.Find("-ro", 1, 3), 1);
    EXPECT_EQ(args.Find("-ro", 2, 3), 0);
    EXPECT_EQ(args.Find("x", 5, 1), 0);  // start at or past Count
    EXPECT_EQ(args.Find("x", 4, -1), 4);
}

TEST(ArgListTest, LongLinesAreCutNotOverflowed) {
    std::string line = "com " + std::string(20000, 'x');
    CArgList args(line, true);
    ASSERT_EQ(args.Count(), 2);
    EXPECT_EQ(args.Arg(1).size(), CArgList::kMaxLineLength - 4);
}

}  // namespace
