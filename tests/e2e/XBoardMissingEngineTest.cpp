// End to end with the real GUI: zorv runs games through the WinBoard
// stand-in, which has XBoard play them. A game whose engine does not exist
// ends, unfinished, well within the stand-in's watchdog limit, and the
// runner goes on to play the next game. Needs the packages xboard, xvfb,
// fairymax and phalanx; skipped without them.
#include <chrono>

#include "GameSession.h"
#include "RealGames.h"
#include "tools/winboard/StandIn.h"
#include "tools/winboard/Watchdog.h"

namespace {

// Plays two games of a three-player round robin, the first with a player whose program is not
// there, and checks what the run leaves behind. SetUp writes the settings and the player file into
// the session's folder before it starts the program, and the test then loads that file by name.
// From "Run" on, the test follows the output in the order it appears, and afterwards compares the
// game list, the first game's debug file and the PGN file.
class XBoardMissingEngineTest : public CGameSession {
protected:
    void SetUp() override {
        const std::string fairymax = FindGameProgram("fairymax");
        const std::string phalanx = FindGameProgram("phalanx");
        if (CStandIn::FindXBoard().empty() || !DisplayAvailable() || fairymax.empty() ||
            phalanx.empty()) {
            // The skip returns from SetUp at once and GoogleTest then leaves out the test body, so
            // no command reaches a session that was not started.
            GTEST_SKIP() << "needs xboard, Xvfb (or a display), fairymax and phalanx: "
                            "apt-get install xboard xvfb xauth fairymax phalanx";
        }
        StartProgramsWithFixedAddresses();
        session.WriteFile("ZORV.ini", RealGameSettings(WINBOARD_BINARY));
        session.WriteFile("engines.txt",
                          "PLAYER_FILE\n"
                          "PLAYER\nName:\nGhost\nProgramExe:\nno-such-engine\n"
                          "END_PLAYER\n"
                          "PLAYER\nName:\nFairymax\nProgramExe:\nfairymax\nDir:\n" +
                              DirectoryOf(fairymax) +
                              "\nEND_PLAYER\n"
                              "PLAYER\nName:\nPhalanx\nProgramExe:\nphalanx\n"
                              "InitString:\n-e 1\nDir:\n" +
                              DirectoryOf(phalanx) + "\nEND_PLAYER\n");
        session.Start();
        session.ReadUntilPrompt();
    }
};

TEST_F(XBoardMissingEngineTest, MissingEngineEndsItsGameAndTheNextGameIsPlayed) {
    session.Command("ReadPlayers engines.txt");
    session.Command("AddAllPlayers");
    session.Command("Set type r");
    session.Command("Set time 5");
    session.Command("Set mps 0");
    session.Command("CreateRRGames");
    // Game 1 is Ghost - Fairymax, game 3 Fairymax - Phalanx.
    session.Command("Spool 1");
    session.Command("Spool 3");
    // The 5 is the value given to "Set time" above; change both together.
    const CWatchdog watchdog(5, 0, 0);
    session.Send("Run\n");
    session.ReadUntil("Starting game no. 1");
    // The clock starts once the game is announced, so the time before that does not count.
    const auto started = std::chrono::steady_clock::now();
    session.ReadUntil(ResultBox(1, "Ghost", "Fairymax", "*"),
                      static_cast<int>(watchdog.BudgetMilliseconds()));
    EXPECT_LT(std::chrono::steady_clock::now() - started,
              std::chrono::milliseconds(watchdog.BudgetMilliseconds()));
    session.ReadUntil("Starting game no. 3");
    // This read stops right before the result, so the next one returns just that and the line end,
    // such as "1 - 0\n". An unfinished "*" fails the check.
    session.ReadUntil("Game 3: Fairymax - Phalanx : ", 180000);
    const std::string result = session.ReadUntil("\n");
    EXPECT_TRUE(result == "1 - 0\n" || result == "0 - 1\n" || result == "1/2 - 1/2\n") << result;
    EXPECT_EQ(Query("ShowGames 1"),
              "ShowGames 1\n  1. Round  2    1.Ghost    -   2.Fairymax   -READY            *\n");
    EXPECT_NE(session.ReadFile(session.GameFolder() + "g1.debug")
                  .find("the first engine cannot be started"),
              std::string::npos);
    const std::string pgn = session.ReadFile("default.pgn");
    EXPECT_NE(pgn.find("[Number \"1\"]\n[White \"Ghost\"]\n[Black \"Fairymax\"]\n"),
              std::string::npos);
    EXPECT_NE(pgn.find("[Number \"3\"]\n[White \"Fairymax\"]\n[Black \"Phalanx\"]\n"),
              std::string::npos);
    // Tag lines begin with a bracket, so this matches only move text at the start of a line. Ghost
    // cannot move, so the moves come from game 3.
    EXPECT_NE(pgn.find("\n1. "), std::string::npos) << "moves were played:\n" << pgn;
}

}  // namespace
