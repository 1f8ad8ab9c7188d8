// The HTML cross table: whole documents for a round robin, a Swiss and a
// gauntlet compared with golden files (UPDATE_GOLDEN=1 rewrites them), the
// time-control sentence, the bar pictures and the escaping of names.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "BuildInfo.h"
#include "TableFixture.h"
#include "settings/Settings.h"
#include "tables/HtmlText.h"

namespace {

using R = CResultTable;

// The footer carries the build's home page and author; the golden files
// hold placeholders for them.
const std::pair<std::string, std::string> kBuildTexts[] = {
    {"@HOMEPAGE@", ZORV_BUILD_HOMEPAGE},
    {"@AUTHOR@", ZORV_BUILD_AUTHOR},
};

// The search resumes after the inserted text, so a replacement that itself contains the searched
// text is not replaced again. The searched text must not be empty: find would then match at every
// position and the loop would never end.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// Compares a whole document with its golden file byte for byte. With UPDATE_GOLDEN set to any
// value, even 0, the file is rewritten and nothing is compared, so such a run passes whatever the
// table looks like. A missing file fails the test, but the assertion returns from this helper only
// and the caller goes on.
void ExpectGolden(const std::string& name, const std::string& actual) {
    const std::string path = std::string(ZORV_SOURCE_DIR) + "/tests/unit/golden/" + name;
    if (std::getenv("UPDATE_GOLDEN") != nullptr) {
        std::string stored = actual;
        // The reverse of the substitution made on reading: build texts become placeholders here,
        // so a stored file fits builds with another home page or author.
        for (const auto& [placeholder, text] : kBuildTexts) {
            stored = ReplaceAll(stored, text, placeholder);
        }
        // Binary mode here and on reading keeps line ends as they are; a translation on one side
        // would make equal documents differ.
        std::ofstream(path, std::ios::binary) << stored;
        return;
    }
    std::ifstream file(path, std::ios::binary);
    ASSERT_TRUE(file) << "missing golden file " << path << "; run with UPDATE_GOLDEN=1";
    std::stringstream text;
    text << file.rdbuf();
    std::string expected = text.str();
    for (const auto& [placeholder, value] : kBuildTexts) {
        expected = ReplaceAll(expected, placeholder, value);
    }
    EXPECT_EQ(actual, expected) << name;
}

// Settings the HTML heading reads, restored after each test.
class CHtmlTableTest : public CTableTest {
protected:
    // The old values are taken before they are overwritten, since TearDown puts them back. The
    // fixed computer name and time control keep the golden files independent of the machine and
    // the defaults.
    void SetUp() override {
        CTableTest::SetUp();
        m_computer = g_pSettings->Computer;
        m_picsDir = g_pSettings->PicsDir;
        g_pSettings->Computer = "Test box, 2 cores";
        g_pSettings->PicsDir.clear();
        tourney.SetVariable("Time", "300");
        tourney.SetVariable("Inc", "0");
        tourney.SetVariable("Mps", "0");
    }
    void TearDown() override {
        g_pSettings->Computer = m_computer;
        g_pSettings->PicsDir = m_picsDir;
    }

private:
    std::string m_computer;
    std::string m_picsDir;
};

TEST_F(CHtmlTableTest, RoundRobinDocument) {
    BuildRoundRobin();
    // Pictures for the bar, the sorted table, whole-game time control. No
    // text table was written before, and the self cells still take the
    // width of a grid cell.
    ExpectGolden("round-robin.htm", Written(true));
}

TEST_F(CHtmlTableTest, SwissDocumentWithTwoGamesPerRound) {
    BuildSwissTwoGamesPerRound();
    tourney.SetVariable("Ponder", "1");
    // Only the pictures are switched off; the bar itself stays and is drawn with characters.
    Table().BarGraphic = false;
    ExpectGolden("swiss.htm", Written(true));
}

TEST_F(CHtmlTableTest, GauntletDocument) {
    BuildGauntlet();
    Table().Bar = false;
    ExpectGolden("gauntlet.htm", Written(true));
}

// Mps chooses the ending: 0 gives "for the whole game." with a full stop, 40 gives "for 40 moves"
// without one. Time is in seconds: 90 becomes 1 min 30 sec, 300 shows no seconds, and 45 still
// shows its 0 min.
TEST_F(CHtmlTableTest, TimeControlSentence) {
    BuildRoundRobin();
    struct SCase {
        uint32_t time;
        uint32_t inc;
        uint32_t mps;
        const char* sentence;
    } cases[] = {
        {300, 0, 0, "Time control: 5 min for the whole game.<br>"},
        {90, 2, 40, "Time control: 1 min 30 sec with 2 sec increment for 40 moves<br>"},
        {45, 0, 0, "Time control: 0 min 45 sec for the whole game.<br>"},
    };
    for (const SCase& c : cases) {
        tourney.SetVariable("Time", std::to_string(c.time));
        tourney.SetVariable("Inc", std::to_string(c.inc));
        tourney.SetVariable("Mps", std::to_string(c.mps));
        const std::string html = Written(true);
        // The search text includes the line break before the sentence and the Ponder entry after
        // it, so extra words at either end fail too.
        EXPECT_NE(html.find(std::string("<br>\n") + c.sentence + "Ponder: Off</p>"),
                  std::string::npos)
            << html;
    }
}

TEST_F(CHtmlTableTest, BarWithAndWithoutPictures) {
    Setup(kTypeRoundRobin, {"Solo", "Other"});
    // Player 1 is White each time and wins all six games, so one bar has six marks and the other
    // none. A break opens the bar and another follows the fifth mark: break, five full, break, one
    // full.
    for (uint32_t round = 1; round <= 6; ++round) Game(1, 2, round, kResultWhiteWins);
    Table().SetOptions(R::kBar | R::kBarGraphic);
    // The directory is put before the file name as it stands, so it has to bring its own slash.
    g_pSettings->PicsDir = "pics/";
    const std::string pictures = Written(true);
    EXPECT_NE(pictures.find("<td><p align=\"center\"><img src=\"pics/break.gif\">"
                            "<img src=\"pics/full.gif\"><img src=\"pics/full.gif\">"
                            "<img src=\"pics/full.gif\"><img src=\"pics/full.gif\">"
                            "<img src=\"pics/full.gif\"><img src=\"pics/break.gif\">"
                            "<img src=\"pics/full.gif\"></p></td>\n"),
              std::string::npos)
        << pictures;
    // A quote in the directory cannot end the attribute.
    g_pSettings->PicsDir = "a\"b/";
    EXPECT_NE(Written(true).find("<img src=\"a&quot;b/break.gif\">"), std::string::npos);

    // The same six points again, now with a red # for each full mark and a blue | for each break,
    // in the same order.
    Table().BarGraphic = false;
    const std::string characters = Written(true);
    const std::string full = "<font color=\"#FF0000\">#</font>";
    const std::string gap = "<font color=\"#0000FF\">|</font>";
    EXPECT_NE(characters.find("<td><p align=\"center\">" + gap + full + full + full + full + full +
                              gap + full + "</p></td>\n"),
              std::string::npos)
        << characters;
    // Nothing for the player without points but the opening mark.
    EXPECT_NE(characters.find("<td><p align=\"center\">" + gap + "</p></td>\n"), std::string::npos);
}

TEST_F(CHtmlTableTest, NamesAndTextsAreEscaped) {
    // The first name holds its o-umlaut as the UTF-8 pair C3 B6, the second as the single byte F6,
    // so one document shows both treatments.
    Setup(kTypeRoundRobin, {"<b>Fritz & Co</b> J\xC3\xB6rg", "Latin J\xF6rg"});
    Game(1, 2, 1, kResultDraw);
    tourney.SetVariable("Name", "Cup <2024> & more");
    g_pSettings->Computer = "x86 \"fast\" <box>";
    Table().SetOptions(R::kTotalPoints);
    const std::string html = Written(true);
    EXPECT_NE(html.find("<title>Cup &lt;2024&gt; &amp; more</title>"), std::string::npos) << html;
    // Quotes stay as they are in running text; they are escaped only inside an attribute, as with
    // the picture directory.
    EXPECT_NE(html.find("<p>Computer: x86 \"fast\" &lt;box&gt;<br>"), std::string::npos) << html;
    EXPECT_NE(html.find("<p align=\"left\">&lt;b&gt;Fritz &amp; Co&lt;/b&gt; J&#246;rg</p>"),
              std::string::npos)
        << html;
    // Not UTF-8: the byte is left for the document's iso-8859-1.
    EXPECT_NE(html.find("<p align=\"left\">Latin J\xF6rg</p>"), std::string::npos) << html;
}

// Valid UTF-8 beyond ASCII becomes a decimal reference: C3 B6 carries the bits 3 and 54, and 3 *
// 64 + 54 gives &#246;. Bytes that do not form valid UTF-8 pass through unchanged, while markup
// characters next to them are still escaped, as in F6 followed by <.
TEST(CHtmlTextTest, EscapeHtml) {
    struct SCase {
        const char* text;
        bool inAttribute;
        const char* escaped;
    } cases[] = {
        {"plain", false, "plain"},
        {"a<b>&c", false, "a&lt;b&gt;&amp;c"},
        {"say \"hi\"", false, "say \"hi\""},
        {"say \"hi\"", true, "say &quot;hi&quot;"},
        {"\xC3\xB6\xE2\x82\xAC\xF0\x9F\x98\x80", false, "&#246;&#8364;&#128512;"},
        {"\xF6<", false, "\xF6&lt;"},             // iso-8859-1 byte
        {"\xC0\xAF", false, "\xC0\xAF"},          // overlong form: not UTF-8
        {"\xED\xA0\x80", false, "\xED\xA0\x80"},  // surrogate: not UTF-8
        {"\xC3", false, "\xC3"},                  // cut short
    };
    for (const SCase& c : cases) {
        EXPECT_EQ(EscapeHtml(c.text, c.inAttribute), c.escaped) << c.text;
    }
}

}  // namespace
