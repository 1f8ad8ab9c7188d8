// A real tourney through the WinBoard stand-in and XBoard, checked by
// outside readers: pgn-extract reads the tourney's PGN file, and headless
// Chromium renders "table.htm". Three engines play one game per pairing at
// five seconds a side (about a minute). Needs the packages xboard, xvfb,
// fairymax, phalanx, hoichess, pgn-extract and chromium; skipped without.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "GameSession.h"
#include "RealGames.h"
#include "ScratchProgram.h"
#include "ZorvSession.h"
#include "tools/winboard/StandIn.h"

namespace {

namespace fs = std::filesystem;

struct SGameRecord {
    std::string white;
    std::string black;
    std::string result;
};

// The White, Black and Result tags of every game, in file order.
std::vector<SGameRecord> GamesIn(const std::string& pgn) {
    std::vector<SGameRecord> games;
    const std::regex tag("^\\[(White|Black|Result) \"([^\"]*)\"\\]$");
    std::istringstream lines(pgn);
    std::string line;
    std::smatch match;
    while (std::getline(lines, line)) {
        if (line.rfind("[Event ", 0) == 0) games.emplace_back();
        if (games.empty() || !std::regex_match(line, match, tag)) continue;
        if (match[1] == "White")
            games.back().white = match[2];
        else if (match[1] == "Black")
            games.back().black = match[2];
        else
            games.back().result = match[2];
    }
    return games;
}

// Each player's points as the table shows them ("1.5"): a win is one
// point, a draw half a point, a game without a result nothing.
std::map<std::string, std::string> PointsOf(const std::vector<SGameRecord>& games) {
    std::map<std::string, int> halves;
    for (const SGameRecord& game : games) {
        halves[game.white] += game.result == "1-0" ? 2 : game.result == "1/2-1/2" ? 1 : 0;
        halves[game.black] += game.result == "0-1" ? 2 : game.result == "1/2-1/2" ? 1 : 0;
    }
    std::map<std::string, std::string> points;
    for (const auto& [name, count] : halves) {
        points[name] = std::to_string(count / 2) + (count % 2 != 0 ? ".5" : ".0");
    }
    return points;
}

// The text of every cell of every table row of a rendered page.
std::vector<std::vector<std::string>> TableRows(const std::string& dom) {
    std::vector<std::vector<std::string>> rows;
    const std::regex row("<tr>([\\s\\S]*?)</tr>");
    const std::regex cell("<td>([\\s\\S]*?)</td>");
    const std::regex markup("<[^>]*>|\\s+$|^\\s+");
    for (std::sregex_iterator r(dom.begin(), dom.end(), row), end; r != end; ++r) {
        const std::string cells = (*r)[1];
        std::vector<std::string> texts;
        for (std::sregex_iterator c(cells.begin(), cells.end(), cell); c != end; ++c) {
            texts.push_back(std::regex_replace(std::string((*c)[1]), markup, ""));
        }
        rows.push_back(texts);
    }
    return rows;
}

class XBoardTourneyTest : public testing::Test {
protected:
    XBoardTourneyTest() : session({WINBOARD_BINARY}) {}

    void SetUp() override {
        std::string missing = DisplayAvailable() ? "" : " xvfb";
        if (CStandIn::FindXBoard().empty()) missing += " xboard";
        for (const char* program : {"fairymax", "phalanx", "hoichess", "pgn-extract", "chromium"}) {
            if (FindGameProgram(program).empty()) missing += std::string(" ") + program;
        }
        if (!missing.empty()) {
            GTEST_SKIP() << "needs" << missing << ": apt-get install xboard xvfb xauth fairymax "
                         << "phalanx hoichess pgn-extract chromium";
        }
        StartProgramsWithFixedAddresses();
        fs::copy_file(std::string(ZORV_SOURCE_DIR) + "/examples/debian.players",
                      session.PathOf("debian.players"));
        session.WriteFile("ZORV.ini", RealGameSettings(session.PathOf("winboard")));
    }

    CZorvSession session;
};

}  // namespace

TEST_F(XBoardTourneyTest, PgnExtractAndChromiumReadWhatARealRunWrites) {
    session.Start();
    session.ReadUntilPrompt();
    for (const char* line : {"ReadPlayers debian.players", "!DeletePlayer TogaII", "AddAllPlayers",
                             "Set name \"XBoard check\"", "Set type r", "Set time 5",
                             "CreateRRGames", "!alias TourneyEnd quit", "Set AutoRun on", "Run"}) {
        session.Send(std::string(line) + "\n");
    }
    std::string output;
    ASSERT_EQ(session.Wait(&output, 300000), 1) << output;

    const std::string pgn = session.ReadFile("default.pgn");
    const std::vector<SGameRecord> games = GamesIn(pgn);
    ASSERT_EQ(games.size(), 3u) << pgn;
    std::vector<std::string> pairings;
    for (const SGameRecord& game : games) {
        EXPECT_TRUE(game.result == "1-0" || game.result == "0-1" || game.result == "1/2-1/2")
            << game.white << " - " << game.black << ": " << game.result;
        pairings.push_back(std::min(game.white, game.black) + "-" +
                           std::max(game.white, game.black));
    }
    std::sort(pairings.begin(), pairings.end());
    EXPECT_EQ(pairings, (std::vector<std::string>{"Fairy-Max-HoiChess", "Fairy-Max-Phalanx",
                                                  "HoiChess-Phalanx"}));

    CScratchProgram readers;
    readers.WriteFile("tourney.pgn", pgn);
    readers.WriteFile("table.htm", session.ReadFile("table.htm"));
    // pgn-extract checks every game (moves, tags, result) and names every
    // fault with the file and line; -r extracts nothing.
    ASSERT_TRUE(
        readers.Run(FindGameProgram("pgn-extract"), {"-r", "-lreport.txt", "tourney.pgn"}, 60000));
    const std::string report = readers.ReadFile("report.txt");
    EXPECT_NE(report.find("3 games matched out of 3."), std::string::npos) << report;
    EXPECT_EQ(report.find("File "), std::string::npos) << report;

    // Chromium renders the page and writes its DOM as it stands then.
    const std::string browser = HeadlessChromium(readers.PathOf("profile")) +
                                " --dump-dom file://" + readers.PathOf("table.htm") +
                                " >dom.htm 2>chromium.log";
    ASSERT_TRUE(readers.Run("/bin/sh", {"-c", browser}, 120000));
    const std::string dom = readers.ReadFile("dom.htm");
    const std::map<std::string, std::string> points = PointsOf(games);
    std::map<std::string, std::string> shown;
    const std::regex pointsCell("([0-9]+\\.[05]) / *([0-9]+)");
    for (const std::vector<std::string>& row : TableRows(dom)) {
        if (row.size() < 3 || points.count(row[2]) == 0) continue;
        EXPECT_EQ(shown.count(row[2]), 0u) << row[2] << " has two rows";
        std::smatch match;
        for (const std::string& text : row) {
            if (std::regex_match(text, match, pointsCell)) {
                shown[row[2]] = match[1];
                EXPECT_EQ(match[2], "2") << row[2];
            }
        }
    }
    EXPECT_EQ(shown, points) << dom << readers.ReadFile("chromium.log");
}
