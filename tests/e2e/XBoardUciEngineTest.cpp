// End to end with the real GUI: a UCI engine plays through XBoard's adapter
// (polyglot) when its player options say /fUCI or /sUCI, also for a user
// whose PATH lacks the directory Debian installs XBoard and polyglot in
// (root's). Needs the packages xboard, xvfb, fairymax, toga2 and polyglot;
// skipped without them.
#include <memory>

#include "GameSession.h"
#include "RealGames.h"
#include "platform/Platform.h"
#include "tools/winboard/StandIn.h"

namespace {

// PATH without /usr/games, for as long as the test runs: zorv, the
// stand-in and XBoard inherit it.
class CPathWithoutGames {
public:
    CPathWithoutGames() {
        platform::GetEnvironment("PATH", m_saved);
        std::string kept;
        size_t start = 0;
        for (;;) {
            size_t colon = m_saved.find(':', start);
            std::string dir = m_saved.substr(start, colon - start);
            if (dir != "/usr/games" && dir != "/usr/local/games") {
                kept += (kept.empty() ? "" : ":") + dir;
            }
            if (colon == std::string::npos) break;
            start = colon + 1;
        }
        platform::SetEnvironment("PATH", kept);
    }
    ~CPathWithoutGames() { platform::SetEnvironment("PATH", m_saved); }

private:
    std::string m_saved;
};

class XBoardUciEngineTest : public CGameSession {
protected:
    void SetUp() override {
        const std::string fairymax = FindGameProgram("fairymax");
        const std::string toga = FindGameProgram("toga2");
        if (CStandIn::FindXBoard().empty() || !DisplayAvailable() || fairymax.empty() ||
            toga.empty() || FindGameProgram("polyglot").empty()) {
            GTEST_SKIP() << "needs xboard, Xvfb (or a display), fairymax, toga2 and polyglot: "
                            "apt-get install xboard xvfb xauth fairymax toga2 polyglot";
        }
        StartProgramsWithFixedAddresses();
        session.WriteFile("ZORV.ini", RealGameSettings(WINBOARD_BINARY));
        session.WriteFile("engines.txt",
                          "PLAYER_FILE\n"
                          "PLAYER\nName:\nFairymax\nProgramExe:\nfairymax\nDir:\n" +
                              DirectoryOf(fairymax) +
                              "\nEND_PLAYER\n"
                              "PLAYER\nName:\nToga\nWhiteOptions:\n/fUCI\n"
                              "BlackOptions:\n/sUCI\nProgramExe:\ntoga2\nDir:\n" +
                              DirectoryOf(toga) + "\nEND_PLAYER\n");
        m_path = std::make_unique<CPathWithoutGames>();
        session.Start();
        session.ReadUntilPrompt();
    }

    std::unique_ptr<CPathWithoutGames> m_path;
};

TEST_F(XBoardUciEngineTest, UciEnginePlaysWithEitherColour) {
    session.Command("ReadPlayers engines.txt");
    session.Command("AddAllPlayers");
    session.Command("Set type r");
    session.Command("Set sub 2");
    session.Command("Set time 5");
    session.Command("Set mps 0");
    session.Command("CreateRRGames");
    session.Command("Set AutoRun on");
    session.Send("Run\n");
    for (const char* game : {"Game 1: Fairymax - Toga : ", "Game 2: Toga - Fairymax : "}) {
        session.ReadUntil(game, 120000);
        const std::string result = session.ReadUntil("\n");
        EXPECT_TRUE(result == "1 - 0\n" || result == "0 - 1\n" || result == "1/2 - 1/2\n")
            << game << result;
    }
    const std::string pgn = session.ReadFile("default.pgn");
    EXPECT_EQ(pgn.find("[Result \"*\"]"), std::string::npos) << pgn;
}

}  // namespace
