// The WinBoard stand-in end to end: build/winboard run in a directory of its
// own with the command line of a game batch file. Tests that have XBoard
// play carry the prefix XBoard; they need the packages xboard, xvfb,
// fairymax and phalanx and are skipped without them.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "RealGames.h"
#include "ScratchProgram.h"
#include "TextLines.h"
#include "base/TextUtil.h"
#include "platform/Platform.h"
#include "tools/winboard/Display.h"
#include "tools/winboard/DisplayLease.h"
#include "tools/winboard/StandIn.h"

namespace {

// The result as the runner reads it: the value from the tenth character of
// the first line whose characters two to seven are "result".
std::string RunnersResult(const std::string& pgn) {
    for (const std::string& line : SplitLines(pgn)) {
        if (line.size() > 9 && EqualsNoCase(line.substr(1, 6), "result")) {
            return line.substr(9, line.find('"', 9) - 9);
        }
    }
    return "no result";
}

// Checks "winboard.debug" as the runner uses it: after the four lines it
// skips, only the last line begins with "gameends".
void ExpectOneEndLineLast(const std::string& debug) {
    std::vector<std::string> lines = SplitLines(debug);
    ASSERT_GT(lines.size(), 4u) << debug;
    for (size_t i = 4; i + 1 < lines.size(); ++i) {
        EXPECT_FALSE(StartsWithNoCase(lines[i], "gameends")) << "line " << i << ": " << lines[i];
    }
    EXPECT_TRUE(StartsWithNoCase(lines.back(), "gameends ")) << lines.back();
}

// The arguments a game batch file gives the stand-in; engines is the part
// with /fd /fcp /sd /scp.
std::vector<std::string> GameLine(const std::string& timeControl, const std::string& engines,
                                  const std::string& flags = "/autoflag") {
    return CScratchProgram::SplitAtBlanks(" /xponder /cp /mg 1 /sgf=g1.PGN " + timeControl +
                                          " /clock /thinking /xlegal " + engines +
                                          "  /debug /xexit /xpopup " + flags + " ");
}

// The arguments of a run of games: the batch file's line with /mg games and
// the pause between them, and the opening options.
std::vector<std::string> RunLine(int games, const std::string& timeControl,
                                 const std::string& engines,
                                 const std::string& opening = std::string()) {
    return CScratchProgram::SplitAtBlanks(" /xponder /cp /mg " + std::to_string(games) +
                                          " /matchPause 100 /sgf=g1.PGN " + timeControl + " " +
                                          opening + " /clock /thinking /xlegal " + engines +
                                          "  /debug /xexit /xpopup /autoflag ");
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

class XBoardGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_fairymax = FindGameProgram("fairymax");
        m_phalanx = FindGameProgram("phalanx");
        if (CStandIn::FindXBoard().empty() || !DisplayAvailable() || m_fairymax.empty() ||
            m_phalanx.empty()) {
            GTEST_SKIP() << "needs xboard, Xvfb (or a display), fairymax and phalanx: "
                            "apt-get install xboard xvfb xauth fairymax phalanx";
        }
        StartProgramsWithFixedAddresses();
    }

    CScratchProgram m_dir;
    std::string m_fairymax;
    std::string m_phalanx;
};

// Clears $DISPLAY for the programs a test starts, so that the stand-in
// needs a virtual display; puts it back at the end.
class CNoUserDisplay {
public:
    CNoUserDisplay() : m_had(platform::GetEnvironment("DISPLAY", m_display)) {
        platform::SetEnvironment("DISPLAY", "");
    }
    ~CNoUserDisplay() {
        if (m_had) platform::SetEnvironment("DISPLAY", m_display);
    }
    CNoUserDisplay(const CNoUserDisplay&) = delete;
    CNoUserDisplay& operator=(const CNoUserDisplay&) = delete;

private:
    std::string m_display;
    bool m_had;
};

// A local display that accepts connections and closes them at once, as no
// X server does: XBoard cannot open it.
class CBrokenDisplay {
public:
    CBrokenDisplay() {
        for (int number = 900; number < 1000 && m_number.empty(); ++number) {
            if (platform::Exists(CDisplayLease::SocketOf(std::to_string(number)))) continue;
            if (Listen(CDisplayLease::SocketOf(std::to_string(number)))) {
                m_number = std::to_string(number);
            }
        }
        if (!m_number.empty()) m_thread = std::thread([this] { Serve(); });
    }
    ~CBrokenDisplay() {
        m_stop = true;
        if (m_thread.joinable()) m_thread.join();
        if (m_fd >= 0) ::close(m_fd);
        if (!m_number.empty()) platform::DeleteFile(CDisplayLease::SocketOf(m_number));
    }
    CBrokenDisplay(const CBrokenDisplay&) = delete;
    CBrokenDisplay& operator=(const CBrokenDisplay&) = delete;
    const std::string& Number() const { return m_number; }

private:
    bool Listen(const std::string& path) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.data(), path.size());
        m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (m_fd >= 0 && ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            ::listen(m_fd, 16) == 0) {
            return true;
        }
        if (m_fd >= 0) ::close(m_fd);
        m_fd = -1;
        return false;
    }
    void Serve() {
        while (!m_stop) {
            pollfd entry{m_fd, POLLIN, 0};
            if (::poll(&entry, 1, 50) <= 0) continue;
            int client = ::accept(m_fd, nullptr, nullptr);
            if (client >= 0) ::close(client);
        }
    }

    int m_fd = -1;
    std::string m_number;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

std::string FairymaxAgainstPhalanx(const std::string& fairymax, const std::string& phalanx) {
    return "/fd=" + DirectoryOf(fairymax) + " /fcp=fairymax /sd=" + DirectoryOf(phalanx) +
           " /scp='phalanx -e 1'";
}

}  // namespace

TEST_F(XBoardGameTest, FairymaxAgainstPhalanxPlaysAGameToItsResult) {
    std::string engines =
        "/fd=" + DirectoryOf(m_fairymax) + " /fcp=fairymax /sd=" + DirectoryOf(m_phalanx) +
        " /scp='phalanx -e 1' /zzNoSuchOption /showCoords /firstProtocolVersion 2";
    int64_t elapsed = 0;
    ASSERT_TRUE(
        m_dir.Run(WINBOARD_BINARY, GameLine("/tc 0:05 /inc 0 /mps 0", engines), 120000, &elapsed));
    std::string pgn = m_dir.ReadFile("g1.PGN");
    std::string result = RunnersResult(pgn);
    EXPECT_TRUE(result == "1-0" || result == "0-1" || result == "1/2-1/2") << pgn;
    EXPECT_NE(pgn.find("\n1. "), std::string::npos) << "moves were played:\n" << pgn;
    std::string debug = m_dir.ReadFile("winboard.debug");
    ExpectOneEndLineLast(debug);
    EXPECT_EQ(SplitLines(debug).back(), "gameends " + result);
    EXPECT_NE(debug.find("Game-Ends("), std::string::npos) << "XBoard's own lines are copied";
    EXPECT_NE(debug.find("-fcp ./fairymax"), std::string::npos) << "found in its directory";
    // Other options reach XBoard only when it knows them, in the form it needs.
    EXPECT_NE(debug.find("\nwinboard: option /zzNoSuchOption dropped: XBoard does not know it\n"),
              std::string::npos);
    EXPECT_NE(debug.find(" -showCoords true -firstProtocolVersion 2 "), std::string::npos);
    for (const char* name : {"winboard.xboard.debug", "winboard.xboard.out", "winboard.xvfb.out",
                             "winboard.probe.out"}) {
        EXPECT_FALSE(m_dir.FileExists(name)) << name;
    }
}

TEST_F(XBoardGameTest, HungEngineIsEndedByTheWatchdog) {
    // Never answers; without a flag XBoard would wait for it for ever.
    m_dir.WriteFile("hang.sh", "#!/bin/sh\necho $$ > hang.pid\nexec sleep 1000\n", true);
    std::string engines = "/fcp=hang.sh /sd=" + DirectoryOf(m_fairymax) + " /scp=fairymax";
    int64_t elapsed = 0;
    // /tc 0:01: 31 seconds of silence, 62 for the whole game.
    ASSERT_TRUE(m_dir.Run(WINBOARD_BINARY, GameLine("/tc 0:01 /inc 0 /mps 0", engines, ""), 90000,
                          &elapsed));
    EXPECT_LT(elapsed, 62000 + 5000);
    EXPECT_GT(elapsed, 31000);
    EXPECT_EQ(RunnersResult(m_dir.ReadFile("g1.PGN")), "*");
    std::string debug = m_dir.ReadFile("winboard.debug");
    ExpectOneEndLineLast(debug);
    EXPECT_NE(debug.find("winboard: XBoard was ended: XBoard wrote nothing for 31 seconds"),
              std::string::npos)
        << debug;
    // The engine went with XBoard's process group.
    std::string pid = TrimEnd(m_dir.ReadFile("hang.pid"));
    ASSERT_FALSE(pid.empty());
    bool gone = false;
    for (int look = 0; look < 50 && !gone; ++look) {
        std::string stat;
        std::ifstream file("/proc/" + pid + "/stat");
        std::getline(file, stat);
        gone = stat.empty() || stat.find(") Z") != std::string::npos;
        if (!gone) platform::SleepMilliseconds(100);
    }
    EXPECT_TRUE(gone) << "engine " << pid << " still runs";
}

TEST(WinboardStandInTest, AMissingEngineGivesAnUnfinishedGameAtOnce) {
    CScratchProgram dir;
    int64_t elapsed = 0;
    ASSERT_TRUE(dir.Run(WINBOARD_BINARY,
                        GameLine("/tc 5 /inc 0 /mps 0",
                                 "/fd=/nonexistent/engines /fcp=white.exe /scp='black.exe xb'"),
                        10000, &elapsed));
    EXPECT_LT(elapsed, 5000);
    std::string pgn = dir.ReadFile("g1.PGN");
    EXPECT_EQ(RunnersResult(pgn), "*");
    EXPECT_NE(pgn.find("[White \"white.exe\"]\n[Black \"black.exe\"]\n"), std::string::npos);
    std::string debug = dir.ReadFile("winboard.debug");
    ExpectOneEndLineLast(debug);
    EXPECT_NE(debug.find("the first engine cannot be started: engine directory "
                         "'/nonexistent/engines' does not exist"),
              std::string::npos)
        << debug;
}

// A run whose engine cannot start: its first game is recorded as
// unfinished, as a single game's is, and the rest are left to be played.
TEST(WinboardStandInTest, AMissingEngineEndsARunBeforeItsFirstGame) {
    CScratchProgram dir;
    ASSERT_TRUE(dir.Run(WINBOARD_BINARY,
                        RunLine(4, "/tc 5 /inc 0 /mps 0",
                                "/fd=/nonexistent/engines /fcp=white.exe /scp='black.exe xb'"),
                        10000));
    const std::string pgn = dir.ReadFile("g1.PGN");
    EXPECT_EQ(TagValues(pgn, "Round"), std::vector<std::string>{"1"});
    EXPECT_EQ(TagValues(pgn, "Result"), std::vector<std::string>{"*"});
    const std::string debug = dir.ReadFile("winboard.debug");
    ExpectOneEndLineLast(debug);
    EXPECT_EQ(SplitLines(debug).back(), "gameends *");
    EXPECT_NE(debug.find("\nwinboard: games 2 to 4 of 4 were not begun\n"), std::string::npos)
        << debug;
}

TEST(WinboardStandInTest, ViewingNeedsADisplay) {
    CScratchProgram dir;
    std::string display;
    bool hadDisplay = platform::GetEnvironment("DISPLAY", display);
    platform::SetEnvironment("DISPLAY", "");
    int64_t elapsed = 0;
    EXPECT_TRUE(dir.Run(WINBOARD_BINARY, {"/ncp", "/td", "0", "tourney.pgn"}, 10000, &elapsed,
                        "output.txt"));
    if (hadDisplay) {
        platform::SetEnvironment("DISPLAY", display);
    }
    EXPECT_LT(elapsed, 5000);
    EXPECT_EQ(dir.ReadFile("output.txt"),
              "winboard: no display to show the games on (DISPLAY is not set or not usable).\n");
    EXPECT_FALSE(dir.FileExists("winboard.debug"));
}

TEST_F(XBoardGameTest, GamesInARowShareOneXvfbThatOutlivesEachGame) {
    if (CDisplay::FindXvfb().empty()) {
        GTEST_SKIP() << "needs Xvfb: apt-get install xvfb xauth";
    }
    CNoUserDisplay noDisplay;
    const std::string leaseName = CDisplayLease::FileNameFor(platform::HostName());
    // An earlier run's lease names a display that is gone: not used.
    const std::string dead = "987";
    ASSERT_FALSE(platform::Exists(CDisplayLease::SocketOf(dead)));
    m_dir.WriteFile(leaseName, "display " + dead + "\nhost " + platform::HostName() + "\nrenewed " +
                                   std::to_string(platform::Now()) + "\n");
    const std::vector<std::string> line =
        GameLine("/tc 0:02 /inc 0 /mps 0", FairymaxAgainstPhalanx(m_fairymax, m_phalanx));
    std::string number;
    for (int game = 1; game <= 2; ++game) {
        SCOPED_TRACE(game);
        ASSERT_TRUE(m_dir.Run(WINBOARD_BINARY, line, 120000));
        std::string debug = m_dir.ReadFile("winboard.debug");
        ExpectOneEndLineLast(debug);
        EXPECT_NE(SplitLines(debug).back(), "gameends *") << debug;
        if (game == 1) {
            const std::string started = "\nwinboard: started Xvfb on the display :";
            size_t at = debug.find(started);
            ASSERT_NE(at, std::string::npos) << debug;
            number =
                debug.substr(at + started.size(), debug.find('\n', at + 1) - at - started.size());
            EXPECT_NE(number, dead);
        } else {
            EXPECT_NE(debug.find("\nwinboard: using the display :" + number +
                                 " that an earlier game started\n"),
                      std::string::npos)
                << debug;
            EXPECT_EQ(debug.find("started Xvfb"), std::string::npos) << debug;
        }
        // The server outlives the stand-in and its lease is renewed.
        EXPECT_TRUE(platform::LocalSocketAnswers(CDisplayLease::SocketOf(number)));
        EXPECT_NE(m_dir.ReadFile(leaseName).find("display " + number + "\n"), std::string::npos);
        EXPECT_FALSE(m_dir.FileExists("winboard.xvfb.out"));
    }
    CScratchProgram::EndSharedDisplay(m_dir.Dir());
    bool gone = false;
    for (int look = 0; look < 50 && !gone; ++look) {
        gone = !platform::LocalSocketAnswers(CDisplayLease::SocketOf(number));
        if (!gone) platform::SleepMilliseconds(100);
    }
    EXPECT_TRUE(gone) << "the test's Xvfb on :" << number << " is ended";
}

TEST_F(XBoardGameTest, ADisplayThatXBoardCannotOpenLeavesTheGameUnfinishedAndIsNotReused) {
    CNoUserDisplay noDisplay;
    CBrokenDisplay broken;
    ASSERT_FALSE(broken.Number().empty()) << "no free display number to listen on";
    const std::string leaseName = CDisplayLease::FileNameFor(platform::HostName());
    m_dir.WriteFile(leaseName, "display " + broken.Number() + "\nhost " + platform::HostName() +
                                   "\nrenewed " + std::to_string(platform::Now()) + "\n");
    int64_t elapsed = 0;
    ASSERT_TRUE(
        m_dir.Run(WINBOARD_BINARY,
                  GameLine("/tc 0:02 /inc 0 /mps 0", FairymaxAgainstPhalanx(m_fairymax, m_phalanx)),
                  60000, &elapsed));
    EXPECT_LT(elapsed, 20000);
    EXPECT_EQ(RunnersResult(m_dir.ReadFile("g1.PGN")), "*");
    std::string debug = m_dir.ReadFile("winboard.debug");
    ExpectOneEndLineLast(debug);
    EXPECT_EQ(SplitLines(debug).back(), "gameends *");
    for (const std::string& expected : std::vector<std::string>{
             "winboard: using the display :" + broken.Number() + " that an earlier game started",
             "winboard: XBoard's messages:", "cannot open display",
             "winboard: no result in g1.PGN: the game is recorded as unfinished",
             "winboard: the display :" + broken.Number() + " is not offered to later games"}) {
        EXPECT_NE(debug.find(expected), std::string::npos) << expected << "\n" << debug;
    }
    EXPECT_FALSE(m_dir.FileExists(leaseName));
}

// A run of four games of one pairing in one XBoard: colours alternate, each
// colour-reversed pair starts from its own line of the suite, each game is
// noted as XBoard saves it, and the one end line, last, names every result.
TEST_F(XBoardGameTest, ARunOfFourGamesStepsItsOpeningsPairByPair) {
    m_dir.WriteFile("suite.pgn", "[Event \"a\"]\n\n1. d4 d5 *\n\n[Event \"b\"]\n\n1. c4 e5 *\n\n");
    ASSERT_TRUE(
        m_dir.Run(WINBOARD_BINARY,
                  RunLine(4, "/tc 0:02 /inc 0 /mps 0",
                          FairymaxAgainstPhalanx(m_fairymax, m_phalanx), "/lgf=suite.pgn /lgi=-2"),
                  240000));
    const std::string pgn = m_dir.ReadFile("g1.PGN");
    EXPECT_EQ(TagValues(pgn, "Round"), (std::vector<std::string>{"1", "2", "3", "4"}));
    std::vector<std::string> whites = TagValues(pgn, "White");
    ASSERT_EQ(whites.size(), 4u) << pgn;
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(whites[k].rfind(k % 2 == 0 ? "Fairy-Max" : "Phalanx", 0), 0u) << whites[k];
    }
    std::vector<std::string> starts;
    for (const std::string& line : SplitLines(pgn)) {
        if (line.rfind("1. ", 0) == 0) starts.push_back(line.substr(0, 9));
    }
    EXPECT_EQ(starts,
              (std::vector<std::string>{"1. d4 d5 ", "1. d4 d5 ", "1. c4 e5 ", "1. c4 e5 "}));
    const std::vector<std::string> results = TagValues(pgn, "Result");
    ASSERT_EQ(results.size(), 4u);
    const std::string debug = m_dir.ReadFile("winboard.debug");
    ExpectOneEndLineLast(debug);
    std::string ending = "gameends";
    size_t at = 0;
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_TRUE(results[k] == "1-0" || results[k] == "0-1" || results[k] == "1/2-1/2")
            << results[k];
        ending += " " + results[k];
        const std::string note =
            "\nwinboard: game " + std::to_string(k + 1) + " of 4 ended: " + results[k] + "\n";
        at = debug.find(note, at);
        EXPECT_NE(at, std::string::npos) << note << debug;
    }
    EXPECT_EQ(SplitLines(debug).back(), ending);
    EXPECT_NE(debug.find("watchdog: 64 seconds for each game"), std::string::npos);
}

// A run ended in its second game (the stand-in asked to quit, as the
// runner or a shutdown does): the first game stays as XBoard saved it, the
// game in play is recorded as unfinished with its colours, and the games
// not begun are left out for the runner to play again.
TEST_F(XBoardGameTest, ARunEndedInItsSecondGameKeepsTheFirst) {
    std::unique_ptr<platform::CProcess> standIn = platform::StartDetached(
        WINBOARD_BINARY,
        RunLine(4, "/tc 0:10 /inc 0 /mps 0", FairymaxAgainstPhalanx(m_fairymax, m_phalanx)),
        m_dir.Dir());
    ASSERT_TRUE(standIn);
    // The first game at 10 s a side is over at the latest after 20.
    std::string debug;
    for (int look = 0; look < 900 && debug.find("\nNew game (2)") == std::string::npos; ++look) {
        platform::SleepMilliseconds(100);
        debug = m_dir.ReadFile("winboard.debug");
    }
    ASSERT_NE(debug.find("\nNew game (2)"), std::string::npos) << debug;
    standIn->AskToEnd();
    ASSERT_TRUE(standIn->WaitForExit(30000));
    const std::string pgn = m_dir.ReadFile("g1.PGN");
    EXPECT_EQ(TagValues(pgn, "Round"), (std::vector<std::string>{"1", "2"}));
    const std::vector<std::string> results = TagValues(pgn, "Result");
    ASSERT_EQ(results.size(), 2u) << pgn;
    EXPECT_NE(results[0], "*");
    EXPECT_EQ(results[1], "*");
    EXPECT_EQ(TagValues(pgn, "White").back(), "phalanx") << "the second engine's turn for White";
    debug = m_dir.ReadFile("winboard.debug");
    ExpectOneEndLineLast(debug);
    EXPECT_EQ(SplitLines(debug).back(), "gameends " + results[0] + " *");
    EXPECT_NE(debug.find("\nwinboard: games 3 to 4 of 4 were not begun\n"), std::string::npos)
        << debug;
}
