// Stats after a tourney through the test GUI in which engines lose on time,
// forfeit for an illegal move and crash, as XBoard writes it: each counted
// exactly, kept through Save and Load; and the progress line after each
// result box.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "GameSession.h"

namespace {

class CStatsSessionTest : public CGameSession {
protected:
    // Games of the round robin, each pairing twice:
    //   1 Alpha-Beta, 2 Beta-Alpha, 3 Gamma-Alpha, 4 Alpha-Gamma,
    //   5 Beta-Gamma, 6 Gamma-Beta.
    void PlayAll(const std::string& extraLine) {
        session.WriteFile("fakegui.cfg",
                          "g1.PGN timeloss white\n"
                          "g2.PGN illegal black\n"
                          "g3.PGN enginecrash white\n"
                          "g4.PGN timeloss black\n"
                          "g5.PGN noresult\n"
                          "g6.PGN result 1-0 Adjourned by the moon\n");
        for (const char* line :
             {"ReadPlayers engines.ini", "AddAllPlayers", "Set type r", "Set sub 2",
              "CreateRRGames", "Set ar on", "!alias TourneyEnd com All played."}) {
            session.Command(line);
        }
        if (!extraLine.empty()) session.Command(extraLine);
        m_run = SendUntil("Run", "\nAll played.\n");
    }

    // The seconds a game took vary from run to run: the column's figures
    // are masked.
    static std::string Masked(const std::string& text) {
        return std::regex_replace(text, std::regex("(\\.[0-9]) +(-|[0-9]+)\n"), "$1 <s>\n");
    }

    std::string m_run;
};

const char* const kStats =
    "Stats\n"
    "Games: 6 of 6 READY.\n"
    "How they ended: loss on time 2, illegal move or forfeit 1, engine crash or exit 1, "
    "GUI failure (UNKNOWN) 1, other 1.\n"
    "Player Games    W    D    L  Score  Time  Illegal  Crash  UNKNOWN  Opening  Moves  Seconds\n"
    "Alpha      4    2    0    2  50.0%     1        1      0        0        0    3.0 <s>\n"
    "Beta       4    2    0    1  66.7%     0        0      0        1        0    3.0 <s>\n"
    "Gamma      4    1    0    2  33.3%     1        0      1        1        0    3.0 <s>\n"
    "Time: lost on time. Illegal: illegal moves and forfeits. Crash: the engine crashed\n"
    "or exited. UNKNOWN: no result. Opening: not started from its opening. Moves and\n"
    "Seconds: the average game played.\n"
    "Game 6 ended otherwise: \"Adjourned by the moon\" (1-0).\n";

TEST_F(CStatsSessionTest, EachFailureIsCountedForThePlayerItHappenedTo) {
    PlayAll("Set as on");
    EXPECT_EQ(Masked(Query("Stats")), kStats);
    EXPECT_EQ(Masked(Query("Stats Alpha")),
              "Stats Alpha\n"
              "Player Games    W    D    L  Score  Time  Illegal  Crash  UNKNOWN  Opening  Moves  "
              "Seconds\n"
              "Alpha      4    2    0    2  50.0%     1        1      0        0        0    3.0 "
              "<s>\n"
              "Lost on time: game 1 (Black wins on time).\n"
              "Illegal moves and forfeits: game 2 (Xboard: Forfeit due to invalid move: z9z9 "
              "(a1a1 via `0, `0) res=0).\n");
    EXPECT_EQ(Masked(Query("Stats 3")),
              "Stats 3\n"
              "Player Games    W    D    L  Score  Time  Illegal  Crash  UNKNOWN  Opening  Moves  "
              "Seconds\n"
              "Gamma      4    1    0    2  33.3%     1        0      1        1        0    3.0 "
              "<s>\n"
              "Lost on time: game 4 (White wins on time).\n"
              "Crashes and exits: game 3 (Error writing to first chess program).\n"
              "Without a result: game 5 (GUI failure (UNKNOWN)).\n");
    EXPECT_EQ(Query("Stats Zeta"), "Stats Zeta\nCan't find player Zeta.\n");
    EXPECT_EQ(Query("Stats 9"), "Stats 9\nCan't find player 9.\n");

    // AutoSave kept every end: a new session loads them back.
    const std::string before = Query("Stats");
    session.Send("quit\n");
    session.Wait();
    session.Start();
    session.ReadUntilPrompt();
    session.Command("Load");
    EXPECT_EQ(session.Command("Stats"), before);
}

// With Progress on, each result box is followed by the line of the run's
// figures. The first game has no result: it tells nothing of the time left.
TEST_F(CStatsSessionTest, TheProgressLineFollowsEachResultBox) {
    PlayAll("Set progress on");
    const std::regex line(
        "\\*{54}\n> \n([0-9]) of 6 games ready, 0 playing, "
        "(about [0-9]+:[0-9]{2} left|time left not known yet)\\.\n> ");
    int games = 0;
    for (std::sregex_iterator it(m_run.begin(), m_run.end(), line), end; it != end; ++it) {
        EXPECT_EQ(std::stoi((*it)[1]), ++games) << m_run;
    }
    EXPECT_EQ(games, 5) << m_run;
    EXPECT_NE(m_run.find("1 of 6 games ready, 0 playing, time left not known yet.\n"),
              std::string::npos)
        << m_run;
    EXPECT_NE(m_run.find("*****\n> \n6 of 6 games ready.\n> "), std::string::npos) << m_run;
}

}  // namespace
