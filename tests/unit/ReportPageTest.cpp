// The report page: texts from outside escaped, the reload only while the
// tourney runs, and a long SPRT drawn without a point per game.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>

#include "TestGlobals.h"
#include "TourneyTestAccess.h"
#include "settings/Settings.h"
#include "tables/ReportCharts.h"
#include "tables/ReportPage.h"
#include "tourney/Tourney.h"

namespace {

class CReportPageTest : public testing::Test {
protected:
    void SetUp() override {
        EnsureTestGlobals();
        Printed([&] {
            tourney.SetVariable("Type", "r");
            tourney.SetVariable("SubRounds", "4");
            tourney.AddPlayer(CPlayer("<b>Bold</b> & \"Co\""));
            tourney.AddPlayer(CPlayer("Beta"));
            tourney.CreateRRGames();
        });
        tourney.StartSprt({0, 10, 0.05, 0.05});
        SGameEnd odd = GameEndOf(EGameEnd::kOther);
        odd.text = "<script>alert(1)</script>";
        const int32_t results[] = {kResultWhiteWins, kResultDraw, kResultBlackWins};
        Printed([&] {
            for (uint32_t number = 1; number <= 3; ++number)
                CTourneyTestAccess::EndGame(tourney, number, results[number - 1], odd);
        });
        progress.total = 4;
        progress.ready = 3;
        progress.running = true;
    }

    CTourney tourney{"Match <1>"};
    SRunProgress progress;
};

TEST_F(CReportPageTest, EveryTextFromOutsideIsEscaped) {
    const std::string page = CReportPage(tourney).Document(progress);
    for (const char* raw : {"<script>", "<b>Bold", "Match <1>"}) {
        EXPECT_EQ(page.find(raw), std::string::npos) << raw;
    }
    EXPECT_NE(page.find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
    EXPECT_NE(page.find("&lt;b&gt;Bold&lt;/b&gt; &amp; \"Co\""), std::string::npos);
    EXPECT_NE(page.find("<h1>Match &lt;1&gt;</h1>"), std::string::npos);
    // Nothing is fetched from elsewhere: the only link is the table beside it.
    EXPECT_FALSE(std::regex_search(page, std::regex("(src|href)=\"(?!table\\.htm\")")));
}

TEST_F(CReportPageTest, ItReloadsItselfOnlyWhileTheTourneyRuns) {
    const std::string reload = "<meta http-equiv=\"refresh\" content=\"45\">";
    g_pSettings->ReportRefresh = 45;
    CReportPage page(tourney);
    EXPECT_NE(page.Document(progress).find(reload), std::string::npos);
    progress.running = false;
    EXPECT_EQ(page.Document(progress).find("http-equiv"), std::string::npos);
    // Ended: every game READY, whether or not the runner is still on.
    progress.running = true;
    Printed([&] { CTourneyTestAccess::EndGame(tourney, 4, kResultDraw); });
    progress.ready = 4;
    EXPECT_TRUE(page.Ended(progress));
    const std::string ended = page.Document(progress);
    EXPECT_EQ(ended.find("http-equiv"), std::string::npos);
    EXPECT_NE(ended.find("Ended: every game is played."), std::string::npos);
    g_pSettings->ReportRefresh = kDefaultReportRefresh;
}

// The y of every point of the chart's line. (std::regex would recurse
// once per character of a line of thousands of points.)
std::vector<double> LineYs(const std::string& svg) {
    std::vector<double> ys;
    const std::string attribute = "points=\"";
    const size_t start = svg.find(attribute);
    if (start == std::string::npos) return ys;
    const size_t from = start + attribute.size();
    std::istringstream pairs(svg.substr(from, svg.find('"', from) - from));
    std::string pair;
    while (pairs >> pair) ys.push_back(std::stod(pair.substr(pair.find(',') + 1)));
    return ys;
}

// 20,000 games are drawn with a few points per pixel column, keeping each
// column's lowest and highest value: the line reaches the same heights as
// one of every point.
TEST(ReportChartsTest, ALongLlrLineKeepsItsExtremes) {
    std::vector<double> llr(20000, 0.5);
    llr[12345] = 2.5;
    llr[777] = -2.5;
    const std::vector<double> ys = LineYs(LlrChartSvg(llr, -2.94, 2.94));
    EXPECT_LT(ys.size(), 4 * 700u);
    const std::vector<double> few = LineYs(LlrChartSvg({0.5, 2.5, -2.5}, -2.94, 2.94));
    ASSERT_EQ(few.size(), 4u);
    EXPECT_EQ(*std::min_element(ys.begin(), ys.end()), *std::min_element(few.begin(), few.end()));
    EXPECT_EQ(*std::max_element(ys.begin(), ys.end()), *std::max_element(few.begin(), few.end()));
}

}  // namespace
