// The words of on/off settings and the whole numbers of numeric ones: what
// is taken, what is refused, and the messages naming the setting.
#include <gtest/gtest.h>

#include <climits>

#include "base/SettingWords.h"

namespace {

// Words match whole, in any case, with blanks around them dropped. Beginnings such as "tr", longer
// words such as "onion" and other spellings of a digit such as "01" are refused.
TEST(SettingWordsTest, OnOffWordsAcceptedAndRefused) {
    const struct {
        const char* text;
        bool accepted;
        bool value;
    } cases[] = {
        {"on", true, true},     {"ON", true, true},       {"true", true, true},
        {"TRUE", true, true},   {"yes", true, true},      {"Yes", true, true},
        {"1", true, true},      {" on ", true, true},     {"\tyes", true, true},
        {"off", true, false},   {"OFF", true, false},     {"false", true, false},
        {"FALSE", true, false}, {"no", true, false},      {"NO", true, false},
        {"0", true, false},     {"y", false, false},      {"Y", false, false},
        {"n", false, false},    {"enable", false, false}, {"of", false, false},
        {"o", false, false},    {"tr", false, false},     {"onion", false, false},
        {"2", false, false},    {"-1", false, false},     {"01", false, false},
        {"", false, false},     {"on off", false, false}, {"yes!", false, false},
    };
    for (const auto& c : cases) {
        // Refused words leave the flag as it was, whichever it was.
        for (bool before : {false, true}) {
            // Both starting values are needed: "off" tried only on a false flag would pass even if
            // nothing were written.
            bool flag = before;
            EXPECT_EQ(ReadOnOff(c.text, flag), c.accepted) << "'" << c.text << "'";
            EXPECT_EQ(flag, c.accepted ? c.value : before) << "'" << c.text << "'";
        }
    }
    EXPECT_EQ(OnOffRefusal("AutoSave"),
              "AutoSave must be on or off (or true/false, yes/no, 1/0).\n");
}

// A number beyond 32 bits is accepted and clamped to the nearest bound, so 2147483648 reads as
// 2147483647. Anything left over after the digits refuses the whole text: "2x", "1.5" and "1e3" do
// not read as 2 or 1.
TEST(SettingWordsTest, WholeNumbersAcceptedAndRefused) {
    const struct {
        const char* text;
        bool accepted;
        int32_t value;
    } cases[] = {
        {"2", true, 2},
        {"0", true, 0},
        {"-5", true, -5},
        {"+7", true, 7},
        {" 42\t", true, 42},
        {"0012", true, 12},
        {"2147483647", true, INT32_MAX},
        {"-2147483648", true, INT32_MIN},
        {"2147483648", true, INT32_MAX},
        {"-2147483649", true, INT32_MIN},
        {"99999999999999", true, INT32_MAX},
        {"2x", false, 0},
        {"x2", false, 0},
        {"2 3", false, 0},
        {"1.5", false, 0},
        {"1e3", false, 0},
        {"= 500", false, 0},
        {"-", false, 0},
        {"", false, 0},
        {" ", false, 0},
    };
    for (const auto& c : cases) {
        // No row expects 99, so an accepted text must overwrite it and a refused one must leave
        // it. The 0 in the refused rows is never compared.
        int32_t value = 99;
        EXPECT_EQ(ReadWholeNumber(c.text, value), c.accepted) << "'" << c.text << "'";
        EXPECT_EQ(value, c.accepted ? c.value : 99) << "'" << c.text << "'";
    }
    // The refused text is quoted without its outer blanks, " 2x " as '2x'; when only blanks were
    // given, the quoted part is dropped.
    EXPECT_EQ(WholeNumberRefusal("Slots", " 2x "), "Slots must be a whole number, not '2x'.\n");
    EXPECT_EQ(WholeNumberRefusal("Slots", " "), "Slots must be a whole number.\n");
}

}  // namespace
