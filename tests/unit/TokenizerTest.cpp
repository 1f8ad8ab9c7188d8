/*
 * Checks how CTokenizer cuts a text into tokens and what it keeps of the text between them. Quoted
 * pieces stay in one token, and the separators are remembered, so the text before or after a token
 * can be given back as it was typed. Each test makes its own tokenizer, adjusts the lists if it
 * needs to, sets the text and then asks by index, counting from 0.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Tokenizer.h"

namespace {

std::vector<std::string> Tokens(const CTokenizer& tokenizer) {
    std::vector<std::string> tokens;
    for (int i = 0; i < tokenizer.Count(); ++i) tokens.push_back(tokenizer.Token(i));
    return tokens;
}

struct STokenCase {
    const char* text;
    std::vector<std::string> tokens;
    // Entry i is the text in front of token i, so there are as many entries as tokens. It is empty
    // where a quoted piece touches its neighbour, as in the row with "in side".
    std::vector<std::string> separators;
    const char* trailing;
};

TEST(TokenizerTest, SplitsAndRemembersSeparators) {
    const STokenCase cases[] = {
        {"\"one\" \"two\"", {"\"one\"", "\"two\""}, {"", " "}, ""},
        {"key  value  ", {"key", "value"}, {"", "  "}, "  "},
        {"a \"lone quote", {"a", "\"lone", "quote"}, {"", " ", " "}, ""},
        {"x\"in side\"y", {"x", "\"in side\"", "y"}, {"", "", ""}, ""},
        {"\\\"esc\\\" \"q\"", {"\\\"esc\\\"", "\"q\""}, {"", " "}, ""},
        {"", {}, {}, ""},
        {" \t", {}, {}, " \t"},
    };
    for (const STokenCase& c : cases) {
        CTokenizer tokenizer;
        tokenizer.SetText(c.text);
        EXPECT_EQ(Tokens(tokenizer), c.tokens) << c.text;
        std::vector<std::string> separators;
        for (int i = 0; i < tokenizer.Count(); ++i) separators.push_back(tokenizer.Separator(i));
        EXPECT_EQ(separators, c.separators) << c.text;
        EXPECT_EQ(tokenizer.Trailing(), c.trailing) << c.text;
    }
}

TEST(TokenizerTest, StripRemovesOneEncloserFromEachEnd) {
    CTokenizer tokenizer;
    tokenizer.SetText("\"\" 'single' \"a b\" plain \\\"esc\\\"");
    EXPECT_EQ(tokenizer.Token(0, true), "");
    EXPECT_EQ(tokenizer.Token(1, true), "single");
    EXPECT_EQ(tokenizer.Token(2, true), "a b");
    EXPECT_EQ(tokenizer.Token(3, true), "plain");
    EXPECT_EQ(tokenizer.Token(4, true), "esc");
    // An index past the five tokens gives an empty string, just like the empty quoted token 0.
    EXPECT_EQ(tokenizer.Token(9, true), "");
}

TEST(TokenizerTest, TextBeforeAndAfterTokens) {
    CTokenizer tokenizer;
    tokenizer.SetText("WinboardPath c:\\my programs\\wb.exe  ");
    EXPECT_EQ(tokenizer.Count(), 3);
    // The separator behind the token is part of the result, so a path with blanks can be put
    // together again.
    EXPECT_EQ(tokenizer.TextAfter(1), " programs\\wb.exe  ");
    EXPECT_EQ(tokenizer.TextAfter(2), "");  // the last token has nothing after it
    EXPECT_EQ(tokenizer.TextBefore(2), "WinboardPath c:\\my ");
    EXPECT_EQ(tokenizer.TextBefore(0), "");
}

TEST(TokenizerTest, ListsAreConfigurable) {
    CTokenizer tokenizer;
    tokenizer.AddSeparator("=");
    tokenizer.AddSeparator("=");  // no duplicates
    tokenizer.RemoveEncloser("'");
    tokenizer.SetText("/fd=C:\\Eng 'x y'");
    // Blanks still separate beside the added "=". Without its encloser role the single quote is an
    // ordinary character, so 'x y' falls into two tokens.
    EXPECT_EQ(Tokens(tokenizer), (std::vector<std::string>{"/fd", "C:\\Eng", "'x", "y'"}));
    EXPECT_FALSE(tokenizer.IsEncloser("'"));
    EXPECT_TRUE(tokenizer.IsEncloser("\""));
}

}  // namespace
