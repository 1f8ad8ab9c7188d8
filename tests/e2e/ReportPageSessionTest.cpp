// The report page of a match through the test GUI, rendered by headless
// Chromium: the figures its text shows (ratings, the SPRT's LLR, how the
// games ended) are those of Ratings, Sprt and Stats, and the page reloads
// itself while the match runs, not once it has ended. Needs the package
// chromium; skipped without.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "GameSession.h"
#include "RealGames.h"
#include "ScratchProgram.h"

namespace {

const char* const kTwoEnginesIni =
    "/firstChessProgramNames={\"alpha.exe\" /name=Alpha\n\"beta.exe\" /name=Beta\n}\n";

// Twelve games, six pairs with the colours reversed (Alpha is White in the
// odd games), ending every way the page counts; game 2 lasts a while, so
// that the page written after game 1 can be read during the run.
const char* const kEndings =
    "g1.PGN result 1-0 White mates\n"
    "g2.PGN delay 1500\n"
    "g2.PGN timeloss black\n"
    "g3.PGN result 1/2-1/2 Draw by 3-fold repetition\n"
    "g4.PGN illegal white\n"
    "g5.PGN enginecrash black\n"
    "g6.PGN result 1/2-1/2 Draw agreed\n"
    "g7.PGN result 0-1 Black mates\n"
    "g8.PGN noresult\n"
    "g9.PGN result 1-0 White mates\n"
    "g10.PGN result 1-0 Adjourned <by> the moon\n"
    "g11.PGN result 1/2-1/2 Draw by 3-fold repetition\n"
    "g12.PGN result 0-1 White resigns\n";

// The text of each cell of each row of the table with id in a rendered
// page, markup removed.
std::vector<std::vector<std::string>> TableRows(const std::string& dom, const std::string& id) {
    std::vector<std::vector<std::string>> rows;
    const size_t start = dom.find("<table id=\"" + id + "\">");
    if (start == std::string::npos) return rows;
    const std::string table = dom.substr(start, dom.find("</table>", start) - start);
    const std::regex row("<tr>([\\s\\S]*?)</tr>");
    const std::regex cell("<td[^>]*>([\\s\\S]*?)</td>");
    for (std::sregex_iterator r(table.begin(), table.end(), row), end; r != end; ++r) {
        const std::string cells = (*r)[1];
        std::vector<std::string> texts;
        for (std::sregex_iterator c(cells.begin(), cells.end(), cell); c != end; ++c)
            texts.push_back((*c)[1]);
        if (!texts.empty()) rows.push_back(texts);
    }
    return rows;
}

std::vector<std::string> Words(const std::string& line) {
    std::istringstream stream(line);
    std::vector<std::string> words;
    for (std::string word; stream >> word;) words.push_back(word);
    return words;
}

// The lines of a command's output that begin with one of names, split into
// words, by name.
std::map<std::string, std::vector<std::string>> RowsByName(const std::string& output,
                                                           size_t nameWord) {
    std::map<std::string, std::vector<std::string>> rows;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        const std::vector<std::string> words = Words(line);
        if (words.size() > nameWord && (words[nameWord] == "Alpha" || words[nameWord] == "Beta"))
            rows[words[nameWord]] = words;
    }
    return rows;
}

// The text of the element with id, markup removed.
std::string TextOf(const std::string& dom, const std::string& id) {
    std::smatch match;
    if (!std::regex_search(dom, match, std::regex("id=\"" + id + "\">([^<]*)<"))) return "";
    return match[1];
}

class CReportPageSessionTest : public CGameSession {
protected:
    void SetUp() override {
        if (FindGameProgram("chromium").empty()) GTEST_SKIP() << "needs apt-get install chromium";
        CGameSession::SetUp();
    }

    // What Chromium makes of the page: its DOM once rendered.
    std::string Rendered(const std::string& page) {
        readers.WriteFile("report.htm", page);
        const std::string browser = HeadlessChromium(readers.PathOf("profile")) +
                                    " --dump-dom file://" + readers.PathOf("report.htm") +
                                    " >dom.htm 2>chromium.log";
        EXPECT_TRUE(readers.Run("/bin/sh", {"-c", browser}, 120000));
        return readers.ReadFile("dom.htm");
    }

    CScratchProgram readers;
};

TEST_F(CReportPageSessionTest, ChromiumShowsTheFiguresOfStatsRatingsAndSprt) {
    session.WriteFile("two.ini", kTwoEnginesIni);
    session.WriteFile("fakegui.cfg", kEndings);
    for (const char* line :
         {"ReadPlayers two.ini", "AddAllPlayers", "Set type r", "Set sub 12", "CreateRRGames",
          "Set sprt -20 20", "Set report on", "Set ar on", "!alias TourneyEnd com All played."}) {
        session.Command(line);
    }
    std::string run = SendUntil("Run", "Starting game no. 2");
    // Written after game 1, while the match runs: it reloads itself.
    const std::string during = session.ReadFile("report.htm");
    EXPECT_NE(during.find("<meta http-equiv=\"refresh\" content=\"30\">"), std::string::npos)
        << during;
    EXPECT_NE(during.find("Running, 1 game at once."), std::string::npos) << during;
    run += session.ReadUntil("\nAll played.\n", 60000);
    const std::string stats = Query("Stats");
    const std::string ratings = Query("Ratings");
    const std::string sprt = Query("Sprt");

    const std::string dom = Rendered(session.ReadFile("report.htm"));
    EXPECT_EQ(dom.find("http-equiv=\"refresh\""), std::string::npos) << dom;
    EXPECT_EQ(TextOf(dom, "state"),
              "Round robin, 2 players, 12 games. Ended: every game is played.")
        << dom;

    // Rank, name, Elo, error, games, score and draws of each player.
    const auto ratingRows = RowsByName(ratings, 1);
    ASSERT_EQ(ratingRows.size(), 2u) << ratings;
    const auto shownRatings = TableRows(dom, "ratings-table");
    ASSERT_EQ(shownRatings.size(), 2u) << dom;
    for (const std::vector<std::string>& row : shownRatings) {
        ASSERT_EQ(ratingRows.count(row[1]), 1u) << row[1];
        const std::vector<std::string> shown(row.begin(), row.begin() + 7);
        EXPECT_EQ(shown, ratingRows.at(row[1])) << ratings;
    }

    // Every figure of the Stats table, and the lines below it.
    const auto statsRows = RowsByName(stats, 0);
    ASSERT_EQ(statsRows.size(), 2u) << stats;
    const auto shownStats = TableRows(dom, "stats-table");
    ASSERT_EQ(shownStats.size(), 2u) << dom;
    for (const std::vector<std::string>& row : shownStats) {
        ASSERT_EQ(statsRows.count(row[0]), 1u) << row[0];
        EXPECT_EQ(row, statsRows.at(row[0])) << stats;
    }
    EXPECT_NE(stats.find("Alpha     12    5    3    3  59.1%     1        0      0        1"),
              std::string::npos)
        << stats;
    EXPECT_NE(stats.find("Beta      12    3    3    5  40.9%     0        1      1        1"),
              std::string::npos)
        << stats;
    // The pairs: W+L, D+W, W+D, L+none, W+L, D+W.
    const std::string pairs = TextOf(dom, "pairs");
    EXPECT_EQ(pairs,
              "Game pairs with the colours reversed, Alpha against Beta: LL 0, LD 0, "
              "DD/WL 2, WD 3, WW 0.");
    EXPECT_NE(stats.find(pairs + "\n"), std::string::npos) << pairs << "\n" << stats;
    EXPECT_NE(dom.find("Adjourned &lt;by&gt; the moon"), std::string::npos) << dom;

    // The LLR, its bounds and the decision, as Sprt says them.
    const std::string llr = TextOf(dom, "llr");
    ASSERT_FALSE(llr.empty()) << dom;
    EXPECT_NE(sprt.find("\n" + llr + "\n"), std::string::npos) << llr << "\n" << sprt;
    EXPECT_NE(dom.find("<polyline class=\"llr\""), std::string::npos);
}

}  // namespace
