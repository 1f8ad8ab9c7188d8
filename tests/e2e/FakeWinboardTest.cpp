// The fake GUI of the runner's tests: what it records and writes for each
// behaviour that "fakegui.cfg" chooses.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "ScratchProgram.h"
#include "TextLines.h"
#include "platform/Platform.h"

namespace {

// The rest of a game batch line for game n, as the runner hands it over;
// games and opening give a run of several games.
std::string BatchLine(int n, int games = 1, const std::string& opening = std::string()) {
    std::string run = "/mg " + std::to_string(games) + " ";
    if (games > 1) run += "/matchPause 100 ";
    return " /xponder /cp " + run + "/sgf=g" + std::to_string(n) + ".PGN /tc 5 /inc 0 /mps 0 " +
           opening +
           "/clock /thinking /xlegal /fd=c:\\engines\\white "
           "/fcp=white.exe /sd=c:\\engines\\black /scp='black.exe xb'  /debug /xexit /xpopup "
           "/autoflag ";
}

// The values of one tag of every game in a PGN text, in order.
std::vector<std::string> TagValues(const std::string& pgn, const std::string& tag) {
    std::vector<std::string> values;
    const std::string start = "[" + tag + " \"";
    for (const std::string& line : SplitLines(pgn)) {
        if (line.rfind(start, 0) == 0) {
            values.push_back(line.substr(start.size(), line.size() - start.size() - 2));
        }
    }
    return values;
}

// The first move text of every game in a PGN text.
std::vector<std::string> MoveLines(const std::string& pgn) {
    std::vector<std::string> moves;
    for (const std::string& line : SplitLines(pgn)) {
        if (line.rfind("1.", 0) == 0) moves.push_back(line);
    }
    return moves;
}

class FakeWinboardTest : public ::testing::Test {
protected:
    // Runs the fake for game n; true when it ended within the timeout.
    bool Play(int n, int64_t timeout = 10000, int64_t* elapsed = nullptr) {
        std::vector<std::string> words = CScratchProgram::SplitAtBlanks(BatchLine(n));
        return m_dir.Run(FAKE_WINBOARD_BINARY, words, timeout, elapsed);
    }
    // Runs the fake for a run of games from game n.
    bool PlayRun(int n, int games, const std::string& opening = std::string()) {
        return m_dir.Run(FAKE_WINBOARD_BINARY,
                         CScratchProgram::SplitAtBlanks(BatchLine(n, games, opening)), 10000);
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

// A run of games of one pairing as the GUI's match mode plays it: colours
// alternate, the GUI's match counts the games in the Round tag, each game
// has its own result, and the end line comes once, after the last game.
TEST_F(FakeWinboardTest, PlaysARunOfGames) {
    m_dir.WriteFile("fakegui.cfg", "g5.PGN results 1-0 0-1 1/2-1/2\n");
    ASSERT_TRUE(PlayRun(5, 4));
    const std::string pgn = m_dir.ReadFile("g5.PGN");
    EXPECT_EQ(TagValues(pgn, "Round"), (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(TagValues(pgn, "White"),
              (std::vector<std::string>{"white.exe", "black.exe", "white.exe", "black.exe"}));
    EXPECT_EQ(TagValues(pgn, "Black"),
              (std::vector<std::string>{"black.exe", "white.exe", "black.exe", "white.exe"}));
    EXPECT_EQ(TagValues(pgn, "Result"),
              (std::vector<std::string>{"1-0", "0-1", "1/2-1/2", "1/2-1/2"}));
    std::vector<std::string> debug = SplitLines(m_dir.ReadFile("winboard.debug"));
    ASSERT_GE(debug.size(), 5u);
    EXPECT_EQ(debug.back(), "gameends 1-0 0-1 1/2-1/2 1/2-1/2");
    for (size_t i = 4; i + 1 < debug.size(); ++i) {
        EXPECT_NE(debug[i].rfind("gameends", 0), 0u) << debug[i];
    }
    EXPECT_NE(m_dir.ReadFile("winboard.debug").find("\nwinboard: game 2 of 4 ended: 0-1\n"),
              std::string::npos);
}

// The opening of each game of a run: a positive index for every game, a
// counting one stepping from the file's first opening every game (-1) or
// every colour-reversed pair (-2).
TEST_F(FakeWinboardTest, ARunStepsThroughItsOpenings) {
    m_dir.WriteFile("suite.pgn",
                    "[Event \"a\"]\n\n1. d4 d5 *\n\n[Event \"b\"]\n\n1. c4 e5 *\n\n"
                    "[Event \"c\"]\n\n1. Nf3 Nf6 *\n");
    const std::string d4 = "1. d4 d5 ", c4 = "1. c4 e5 ", nf3 = "1. Nf3 Nf6 ";
    // A suite of three has no fourth: the game starts from the usual start.
    const std::string none = "1. e4 e5 ";
    struct SCase {
        const char* index;
        std::vector<std::string> firstMoves;
    } cases[] = {
        {"3", {nf3, nf3, nf3, nf3}},
        {"-1", {d4, c4, nf3, none}},
        {"-2", {d4, d4, c4, c4}},
    };
    for (const SCase& c : cases) {
        m_dir.WriteFile("g1.PGN", "");
        ASSERT_TRUE(PlayRun(1, 4, "/lgf=suite.pgn /lgi=" + std::string(c.index) + " "));
        std::vector<std::string> moves = MoveLines(m_dir.ReadFile("g1.PGN"));
        ASSERT_EQ(moves.size(), 4u) << c.index;
        for (size_t k = 0; k < 4; ++k) {
            const std::string& expected = c.firstMoves[k];
            EXPECT_EQ(moves[k].substr(0, expected.size()), expected)
                << "index " << c.index << ", game " << k + 1 << ": " << moves[k];
        }
    }
}

// A run that crashes or hangs after some games: the games before are in the
// PGN file, each whole, while the GUI still runs; a crash leaves no end
// line, a hang ended by the watchdog an unfinished game in play.
TEST_F(FakeWinboardTest, ARunStopsAfterSomeGames) {
    m_dir.WriteFile("fakegui.cfg",
                    "g1.PGN hangafter 2\ng2.PGN crashafter 1\n"
                    "g3.PGN hangafter 1\ng3.PGN watchdog 300\n");
    std::unique_ptr<platform::CProcess> hung = platform::StartDetached(
        FAKE_WINBOARD_BINARY, CScratchProgram::SplitAtBlanks(BatchLine(1, 4)), m_dir.Dir());
    ASSERT_TRUE(hung);
    std::string pgn;
    for (int look = 0; look < 500 && TagValues(pgn, "Result").size() < 2; ++look) {
        platform::SleepMilliseconds(20);
        pgn = m_dir.ReadFile("g1.PGN");
        // Each game is appended whole.
        EXPECT_TRUE(pgn.empty() || (pgn.size() > 2 && pgn.compare(pgn.size() - 2, 2, "\n\n") == 0))
            << pgn;
    }
    EXPECT_EQ(TagValues(pgn, "Round"), (std::vector<std::string>{"1", "2"}));
    EXPECT_TRUE(hung->IsRunning()) << "game 3 hangs";
    EXPECT_EQ(m_dir.ReadFile("winboard.debug").find("gameends"), std::string::npos);
    hung->Kill();

    ASSERT_TRUE(PlayRun(2, 4));
    EXPECT_EQ(TagValues(m_dir.ReadFile("g2.PGN"), "Result"), (std::vector<std::string>{"1-0"}));
    EXPECT_EQ(m_dir.ReadFile("winboard.debug").find("gameends"), std::string::npos);

    ASSERT_TRUE(PlayRun(3, 4));
    EXPECT_EQ(TagValues(m_dir.ReadFile("g3.PGN"), "Result"),
              (std::vector<std::string>{"1-0", "*"}));
    EXPECT_EQ(TagValues(m_dir.ReadFile("g3.PGN"), "White"),
              (std::vector<std::string>{"white.exe", "black.exe"}));
    EXPECT_EQ(SplitLines(m_dir.ReadFile("winboard.debug")).back(), "gameends 1-0 *");
}
