// Export: the JSON and CSV files of a session, read back by Python's own
// json and csv modules (export_check.py) and compared figure by figure with
// what Stats, Ratings and Sprt print in the same session; the JSON layout's
// members; refusals; and report.json beside report.htm.
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>

#include "GameSession.h"

namespace {

class CExportSessionTest : public CGameSession {
protected:
    void SetUp() override {
        if (std::system("python3 -c 'import json, csv' >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "python3 is missing (scripts/lib/packages.sh, set clients)";
        CGameSession::SetUp();
    }

    // Writes what a command printed, without its echo, into a file of the
    // session for the checker.
    void Transcript(const std::string& line, const std::string& file) {
        const std::string text = Query(line);
        session.WriteFile(file, text);
    }

    // Exports, writes the transcripts of Stats, Ratings (with each
    // player's head-to-head lines) and, when on, Sprt, and runs the checker.
    void ExportAndCheck(const std::vector<std::string>& players, bool sprt) {
        EXPECT_EQ(Query("Export results.json results.csv"),
                  "Export results.json results.csv\n"
                  "Results exported to 'results.json'.\n"
                  "Results exported to 'results.csv'.\n");
        Transcript("Stats", "stats.txt");
        Transcript("Ratings", "ratings.txt");
        std::string h2h;
        for (const std::string& player : players) h2h += Query("Ratings " + player);
        session.WriteFile("h2h.txt", h2h);
        if (sprt) Transcript("Sprt", "sprt.txt");
        const std::string command = "python3 " + std::string(ZORV_SOURCE_DIR) +
                                    "/tests/e2e/export_check.py " + session.Dir() + " 2>&1";
        FILE* pipe = ::popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string output;
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            output.append(buffer, n);
        const int status = ::pclose(pipe);
        EXPECT_EQ(status, 0) << output;
        EXPECT_TRUE(output.starts_with("checked: ")) << output;
    }
};

// A round robin through the test GUI whose games end in every way Stats
// counts: the figures of Stats (with the CSV's games counted again),
// Ratings and every head-to-head pair agree with the files.
TEST_F(CExportSessionTest, RoundRobinFiguresAgreeWithStatsAndRatings) {
    session.WriteFile("fakegui.cfg",
                      "g1.PGN timeloss white\n"
                      "g2.PGN illegal black\n"
                      "g3.PGN enginecrash white\n"
                      "g4.PGN result 1/2-1/2 Draw agreed\n"
                      "g5.PGN noresult\n"
                      "g6.PGN result 1-0 Adjourned, by \"the moon\"\n");
    for (const char* line : {"ReadPlayers engines.ini", "AddAllPlayers", "Set type r", "Set sub 2",
                             "CreateRRGames", "Set ar on", "!alias TourneyEnd com All played."}) {
        session.Command(line);
    }
    SendUntil("Run", "\nAll played.\n");
    ExportAndCheck({"Alpha", "Beta", "Gamma"}, false);

    // The layout's members, as the README documents them.
    const std::string json = session.ReadFile("results.json");
    for (const char* member :
         {"\"format\": \"zorvane results\",\n  \"version\": 1,\n", "\"tourney\": {",
          "\"type\": \"ROUND ROBIN\"", "\"games_played\": 6", "\"games_to_play\": 0",
          "\"state\": \"open results\"", "\"standings\": [", "\"ratings\": {",
          "\"prior_draws\": 0.5", "\"head_to_head\": [", "\"sprt\": {\n    \"on\": false\n  }",
          "\"stats\": {", "\"loss on time\": 1", "\"text\": \"Adjourned, by \\\"the moon\\\"\""}) {
        EXPECT_NE(json.find(member), std::string::npos) << member << "\n" << json;
    }
    const std::vector<std::string> rows = Lines("results.csv");
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[0],
              "number,round,sub_round,white,black,status,result,end,termination,plies,moves,"
              "seconds,opening_file,opening_index,opening_missed");
    // A text with a comma and quotes is quoted, its quotes doubled.
    EXPECT_NE(rows[6].find(",other,\"Adjourned, by \"\"the moon\"\"\","), std::string::npos)
        << rows[6];
    // Its seconds vary from run to run.
    EXPECT_TRUE(std::regex_match(
        rows[1], std::regex("1,2,1,Alpha,Beta,READY,0-1,loss on time,Black wins on time,6,3,"
                            "[0-9]+,,,")))
        << rows[1];
}

// A match of game pairs under an SPRT, its results given by hand: the
// test's counts, LLR, bounds and decision, and the pairs of Stats, agree.
TEST_F(CExportSessionTest, MatchUnderAnSprtAgreesWithSprtAndStats) {
    session.WriteFile("two.ini",
                      "/firstChessProgramNames={\"alpha.exe\" /name=Alpha\n\"beta.exe\" "
                      "/name=Beta\n}\n");
    for (const char* line : {"ReadPlayers two.ini", "AddAllPlayers", "Set type r", "Set sub 8",
                             "CreateRRGames", "Set sprt 0 50"}) {
        session.Command(line);
    }
    const char* const results[] = {"1-0", "0-1", "1-0", "1/2-1/2", "1/2-1/2", "0-1", "1-0"};
    for (int k = 0; k < 7; ++k) {
        session.Command("Game " + std::to_string(k + 1) + " res " + results[k]);
    }
    ExportAndCheck({"Alpha"}, true);
    const std::string json = session.ReadFile("results.json");
    EXPECT_NE(json.find("\"form\": \"pentanomial\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"games_to_play\": 1"), std::string::npos) << json;
}

TEST_F(CExportSessionTest, RefusalsNameTheFileAndWhy) {
    EXPECT_EQ(Query("Export"), "Export\nExport <file>.json | <file>.csv ...\n");
    EXPECT_EQ(Query("Export results.txt"),
              "Export results.txt\nExport writes a .json or a .csv file; 'results.txt' is "
              "neither.\n");
    EXPECT_EQ(Query("Export nowhere/results.csv"),
              "Export nowhere/results.csv\nCan't write the file 'nowhere/results.csv': check that "
              "its folder exists and may be written.\n");
    EXPECT_FALSE(session.FileExists("results.txt"));
}

// With Report on, report.json lies beside report.htm after every game.
TEST_F(CExportSessionTest, ReportWritesTheJsonBesideThePage) {
    CreateRoundRobin();
    session.Command("Set report on");
    session.Command("Set ar on");
    session.Command("!alias TourneyEnd com All played.");
    SendUntil("Run", "\nAll played.\n");
    EXPECT_TRUE(session.FileExists("report.htm"));
    const std::string json = session.ReadFile("report.json");
    EXPECT_NE(json.find("\"games_played\": 3"), std::string::npos) << json;
    EXPECT_NE(json.find("\"state\": \"complete\""), std::string::npos) << json;
}

}  // namespace
