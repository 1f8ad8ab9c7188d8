// The fake GUI of the runner's tests: what it records and writes for each
// behaviour that "fakegui.cfg" chooses.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "ScratchProgram.h"
#include "TextLines.h"

namespace {

// The rest of a game batch line for game n, as the runner hands it over.
std::string BatchLine(int n) {
    return " /xponder /cp /mg 1 /sgf=g" + std::to_string(n) +
           ".PGN /tc 5 /inc 0 /mps 0 /clock /thinking /xlegal /fd=c:\\engines\\white "
           "/fcp=white.exe /sd=c:\\engines\\black /scp='black.exe xb'  /debug /xexit /xpopup "
           "/autoflag ";
}

class FakeWinboardTest : public ::testing::Test {
protected:
    // Runs the fake for game n; true when it ended within the timeout.
    bool Play(int n, int64_t timeout = 10000, int64_t* elapsed = nullptr) {
        std::vector<std::string> words = CScratchProgram::SplitAtBlanks(BatchLine(n));
        return m_dir.Run(FAKE_WINBOARD_BINARY, words, timeout, elapsed);
    }

    CScratchProgram m_dir;
};

}  // namespace

TEST_F(FakeWinboardTest, PlaysTheConfiguredResultsAndRecordsItsCommandLines) {
    m_dir.WriteFile("fakegui.cfg",
                    "g1.PGN result 0-1\ng2.PGN result 1/2-1/2\ng3.PGN result *\n"
                    "g1.PGN result 1/2-1/2\n");
    const char* expected[] = {"0-1", "1/2-1/2", "*", "1-0"};  // g4: the default
    for (int n = 1; n <= 4; ++n) {
        ASSERT_TRUE(Play(n));
        std::string name = "g" + std::to_string(n) + ".PGN";
        std::vector<std::string> pgn = SplitLines(m_dir.ReadFile(name));
        ASSERT_EQ(pgn.size(), 10u) << name;
        EXPECT_EQ(pgn[0], "[Event \"Computer Chess Game\"]");
        EXPECT_EQ(pgn[1].rfind("[Site \"", 0), 0u);
        EXPECT_EQ(pgn[2].rfind("[Date \"", 0), 0u);
        EXPECT_EQ(pgn[3], "[Round \"1\"]");
        EXPECT_EQ(pgn[4], "[White \"white.exe\"]");
        EXPECT_EQ(pgn[5], "[Black \"black.exe\"]");
        EXPECT_EQ(pgn[6], "[Result \"" + std::string(expected[n - 1]) + "\"]");
        EXPECT_EQ(pgn[8], "1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 " + std::string(expected[n - 1]));
        std::vector<std::string> debug = SplitLines(m_dir.ReadFile("winboard.debug"));
        ASSERT_GE(debug.size(), 6u);
        EXPECT_EQ(debug.back(), "gameends " + std::string(expected[n - 1]));
        for (size_t i = 4; i + 1 < debug.size(); ++i) {
            EXPECT_NE(debug[i].rfind("gameends", 0), 0u) << debug[i];
        }
    }
    std::vector<std::string> log = SplitLines(m_dir.ReadFile("fakegui.log"));
    ASSERT_EQ(log.size(), 4u);
    std::string joined;
    for (const std::string& word : CScratchProgram::SplitAtBlanks(BatchLine(3))) {
        joined += (joined.empty() ? "" : " ") + word;
    }
    EXPECT_EQ(log[2], joined);
}

TEST_F(FakeWinboardTest, BrokenGames) {
    // The first line that names the game or "*" wins.
    m_dir.WriteFile(
        "fakegui.cfg",
        "g1.PGN nopgn\ng2.PGN noresult\ng3.PGN nodebug\ng4.PGN crash\ng6.PGN nodebug 0-1\n"
        "* result 0-1\ng5.PGN nopgn\n");
    for (int n = 1; n <= 6; ++n) ASSERT_TRUE(Play(n)) << n;
    EXPECT_FALSE(m_dir.FileExists("g1.PGN"));
    EXPECT_EQ(m_dir.ReadFile("g2.PGN").find("[Result"), std::string::npos);
    EXPECT_NE(m_dir.ReadFile("g2.PGN").find("[Black \"black.exe\"]"), std::string::npos);
    EXPECT_NE(m_dir.ReadFile("g3.PGN").find("[Result \"1-0\"]"), std::string::npos);
    EXPECT_FALSE(m_dir.FileExists("g4.PGN"));
    EXPECT_NE(m_dir.ReadFile("g5.PGN").find("[Result \"0-1\"]"), std::string::npos);
    EXPECT_NE(m_dir.ReadFile("g6.PGN").find("[Result \"0-1\"]"), std::string::npos);

    // The debug file is rewritten by every game except nodebug's.
    m_dir.WriteFile("winboard.debug", "");
    ASSERT_TRUE(Play(1));
    EXPECT_EQ(SplitLines(m_dir.ReadFile("winboard.debug")).back(), "gameends *");
    ASSERT_TRUE(Play(3));
    EXPECT_EQ(SplitLines(m_dir.ReadFile("winboard.debug")).back(), "gameends *")
        << "nodebug leaves the file alone";
    ASSERT_TRUE(Play(4));
    std::vector<std::string> crashed = SplitLines(m_dir.ReadFile("winboard.debug"));
    EXPECT_EQ(crashed.size(), 6u);
    EXPECT_EQ(crashed.back().find("gameends"), std::string::npos);
}

TEST_F(FakeWinboardTest, HangAndDelay) {
    m_dir.WriteFile("fakegui.cfg", "g1.PGN hang\ng2.PGN delay 700\n* delay 5000\n");
    int64_t elapsed = 0;
    EXPECT_FALSE(Play(1, 1500)) << "hang never ends by itself";
    EXPECT_EQ(SplitLines(m_dir.ReadFile("winboard.debug")).size(), 4u);
    EXPECT_FALSE(m_dir.FileExists("g1.PGN"));

    ASSERT_TRUE(Play(2, 10000, &elapsed));
    EXPECT_GE(elapsed, 700);
    EXPECT_LT(elapsed, 5000) << "the first delay line for the game counts";
    EXPECT_NE(m_dir.ReadFile("g2.PGN").find("[Result \"1-0\"]"), std::string::npos);
}
