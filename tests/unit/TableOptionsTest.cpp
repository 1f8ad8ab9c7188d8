// The result table's options: the Table and TextTable option words, Set of
// an option by name, the AutoSort rule, and where Write puts the table.
#include <gtest/gtest.h>

#include "TableFixture.h"
#include "base/ArgList.h"

namespace {

using R = CResultTable;

// Fourteen ones, bits 0 to 13, one for each flag that MaskOf gathers. The last check of
// SetOptionTakesWholeNamesAndOnOffWords compares the two, so another option needs a wider value
// here, a row in MaskOf and its name in that test's list.
const uint32_t kAll = 0x3FFF;

// Folds the separate bool members back into the bits that SetOptions takes. A test can then
// compare the whole state at once, so a word that also touches a neighbouring flag fails as well.
uint32_t MaskOf(const CResultTable& table) {
    const std::pair<bool, uint32_t> flags[] = {
        {table.HTML, R::kHTML},
        {table.Sort, R::kSort},
        {table.Number, R::kNumber},
        {table.Grid, R::kGrid},
        {table.GridPoints, R::kGridPoints},
        {table.TotalPoints, R::kTotalPoints},
        {table.Comparison, R::kComparison},
        {table.Buchholz, R::kBuchholz},
        {table.SB, R::kSB},
        {table.Rank, R::kRank},
        {table.Bar, R::kBar},
        {table.BarGraphic, R::kBarGraphic},
        {table.AutoSort, R::kAutoSort},
        {table.Games, R::kGames},
    };
    uint32_t mask = 0;
    for (const auto& [on, bit] : flags) {
        if (on) mask |= bit;
    }
    return mask;
}

TEST_F(CTableTest, NewTableHasEveryOptionButGridPoints) {
    // The braces turn the bit into an unsigned 32-bit value before it is inverted; the mask with
    // kAll then drops the ones above bit 13.
    EXPECT_EQ(MaskOf(Table()), kAll & ~uint32_t{R::kGridPoints});
    EXPECT_EQ(Table().Path, "table.htm");
}

TEST_F(CTableTest, OptionWordsOfTableAndTextTable) {
    // Rows that start from 0 show what a word sets, rows that start from kAll what it clears or
    // leaves alone. The bar rows depend on the order of the keys: "-bar" is still a beginning of
    // "barg" and gives kBarGraphic, while "-bars" differs from it in the fourth letter and gives
    // kBar.
    struct SCase {
        const char* line;
        uint32_t before;
        uint32_t after;
    } cases[] = {
        {"Table -s", 0, R::kSort},
        {"Table -so", 0, R::kSort},
        {"Table -sort", 0, R::kSort},
        {"Table -SORT", 0, R::kSort},
        {"TextTable -sort", 0, R::kSort},
        {"Table -xs", kAll, kAll & ~uint32_t{R::kSort}},
        {"Table -x", kAll, kAll},
        {"Table -", kAll, kAll},
        {"Table -x -", 0, 0},
        {"Table -g", 0, R::kGrid},
        {"Table -grid", 0, R::kGrid},
        {"Table -gridp", 0, R::kGridPoints},
        {"Table -gridpoints", 0, R::kGridPoints},
        {"Table -xgridpoints", kAll, kAll & ~uint32_t{R::kGridPoints}},
        {"Table -gridx", 0, R::kGrid},  // "gr" over its two characters
        {"Table -ga", 0, R::kGames},
        {"Table -nu -co -ra -au", 0, R::kNumber | R::kComparison | R::kRank | R::kAutoSort},
        // In Table "barg" is tried before "ba".
        {"Table -b", 0, R::kBarGraphic},
        {"Table -ba", 0, R::kBarGraphic},
        {"Table -bar", 0, R::kBarGraphic},
        {"Table -barg", 0, R::kBarGraphic},
        {"Table -bars", 0, R::kBar},
        {"TextTable -b", 0, R::kBar},
        {"TextTable -bar", 0, R::kBar},
        {"TextTable -barg", 0, R::kBar},
        {"Table -zz -totalpoints -html", 0, 0},  // unknown words are ignored
        {"Table -s -xs", 0, 0},                  // the later word wins
    };
    for (const SCase& c : cases) {
        Table().SetOptions(c.before);
        const CArgList args(c.line, true);
        const bool htmlKeys = args.Arg(0) == "Table";
        // The command word picks the key list, so TextTable lines run without the HTML keys. The
        // empty return value shows that unknown words starting with a dash are not taken for a
        // file name.
        EXPECT_EQ(Table().ParseOptions(args, htmlKeys), "") << c.line;
        EXPECT_EQ(MaskOf(Table()), c.after) << c.line;
    }
}

TEST_F(CTableTest, TheLastOtherArgumentIsTheFileName) {
    // "two.htm" replaces "one.htm", and the option word after it does not count as a name. In the
    // next call the quotes keep a name with a blank in one argument and are gone from the result.
    EXPECT_EQ(Table().ParseOptions(CArgList("Table one.htm -s two.htm -xg", true), true),
              "two.htm");
    EXPECT_EQ(Table().ParseOptions(CArgList("Table \"my table.htm\"", true), true), "my table.htm");
}

TEST_F(CTableTest, SetOptionTakesWholeNamesAndOnOffWords) {
    struct SCase {
        const char* key;
        const char* value;
        ESetResult result;
        bool games;
    } cases[] = {
        {"Games", "0", ESetResult::kSet, false},
        {"Games", "yes", ESetResult::kSet, true},
        {"games", "ON", ESetResult::kSet, true},
        {"GAMES", "true", ESetResult::kSet, true},
        {"Games", "5", ESetResult::kRefused, false},
        {"Games", "", ESetResult::kRefused, false},
        {"Game", "1", ESetResult::kUnknownName, false},
        {"Path", "x", ESetResult::kUnknownName, false},
        {"Gamesx", "1", ESetResult::kUnknownName, false},
    };
    for (const SCase& c : cases) {
        // Starting from false, a true afterwards can only come from this call. Refused values and
        // unknown names must leave the flag as it was.
        Table().Games = false;
        EXPECT_EQ(Table().SetOption(c.key, c.value), c.result) << c.key << " " << c.value;
        EXPECT_EQ(Table().Games, c.games) << c.key << " " << c.value;
    }
    // Every flag by its listed name, SB included.
    Table().SetOptions(0);
    for (const char* name :
         {"Games", "HTML", "GridPoints", "Grid", "Number", "Sort", "TotalPoints", "Comparison",
          "Buchholz", "SB", "Rank", "Bar", "BarGraphic", "AutoSort"}) {
        // "Grid" and "GridPoints", like "Bar" and "BarGraphic", must each reach their own flag: if
        // two names hit the same one, a bit would be absent from the final mask.
        EXPECT_EQ(Table().SetOption(name, "on"), ESetResult::kSet) << name;
    }
    EXPECT_EQ(MaskOf(Table()), kAll);
}

TEST_F(CTableTest, AutoSortFollowsWhetherEveryGameIsReady) {
    Setup(kTypeRoundRobin, {"A", "B"});
    // No games yet: unsorted, whatever Sort said.
    Table().Sort = true;
    // Writing is what applies the AutoSort rule: it changes the Sort member itself, so each step
    // writes first and reads Sort afterwards.
    Written(false);
    EXPECT_FALSE(Table().Sort);
    // The new game is not READY yet, so the "-s" given next is undone by the write.
    const uint32_t number = Game(1, 2, 1);
    Table().ParseOptions(CArgList("TextTable -s", true), false);
    Written(false);
    EXPECT_FALSE(Table().Sort);
    // Every game READY, even with an unknown result: sorted after -xs too.
    tourney.SetGameStatus(number, kStatusReady);
    Table().ParseOptions(CArgList("TextTable -xs", true), false);
    Written(false);
    EXPECT_TRUE(Table().Sort);
    // Without AutoSort the option stays as given.
    Table().ParseOptions(CArgList("TextTable -xau -xs", true), false);
    // "-xau" switches the rule off, so the cleared Sort survives although the only game is READY.
    Written(false);
    EXPECT_FALSE(Table().Sort);
}

TEST_F(CTableTest, WriteToTheConsoleTheDefaultFileOrNowhere) {
    Setup(kTypeRoundRobin, {"A", "B"});
    Game(1, 2, 1, kResultWhiteWins);
    Table().SetHTML(false);
    const std::string console = Printed([&] { EXPECT_TRUE(Table().Write("stdout")); });
    EXPECT_EQ(console.substr(0, 5), "Rank|");
    EXPECT_EQ(Written(false), console);

    // The default file lies in the files directory, named as FilesPath says.
    tourney.SetVariable("FilesPath", dir.Path() + "/");
    // The path is FilesPath followed directly by the table's default name, which is why the slash
    // was added to the directory above.
    Table().SetHTML(true);
    EXPECT_TRUE(Table().Write(""));
    EXPECT_EQ(dir.Read("table.htm").substr(0, 8), "<html>\n\n");

    // A file that cannot be written: a message, and the options Write
    // changed are as they were.
    Table().Sort = false;
    // The directory in this path does not exist, so opening the file fails. Sort got a known value
    // just before, because the earlier writes ran with AutoSort on and could have changed it.
    const std::string missing = dir.File("no such dir/t.htm");
    const std::string printed = Printed([&] { EXPECT_FALSE(Table().Write(missing)); });
    EXPECT_EQ(printed, "Can't open file " + missing + "!\n");
    EXPECT_FALSE(Table().Sort);
}

}  // namespace
