// End to end: the Spool command and its options, the batch file it writes,
// and the commands that fetch results and take games back or replay them.
#include <regex>

#include "GameSession.h"

namespace {

using CSpoolSessionTest = CGameSession;

// The tags name "a" and "b", not the tourney's players. Saved as g1.PGN or g2.PGN it still counts
// for Alpha - Beta or Gamma - Alpha, so the file name decides which game the result belongs to.
const char* const kPlayed =
    "[Event \"x\"]\n[Round \"-\"]\n[White \"a\"]\n[Black \"b\"]\n[Result \"1-0\"]\n\n1. e4 1-0\n";

TEST_F(CSpoolSessionTest, SpoolCommandOptions) {
    CreateRoundRobin();
    const std::string gui = session.PathOf("fakewinboard");
    // The refusal must leave the games alone: the first row of the table below still finds game 3
    // to spool.
    session.Command("Set wp /no/such/winboard");
    EXPECT_EQ(session.Command("Spool"),
              "Spool\nYour Winboard path is incorrect; I can't open file\n"
              "'/no/such/winboard'. There's no use spooling games with incorrect winboard "
              "path.\n");
    session.Command("Set wp " + gui);
    // The rows share one session, so their order matters. Game 3 is spooled first and game 2 then
    // gets a result, which leaves Gamma (player 3) nothing to spool and makes game 1 the only
    // choice for -next.
    const struct {
        const char* line;
        const char* output;
    } cases[] = {
        {"Spool", "Spooling the next game.\nGame 3 spooled.\n"},
        {"Spool -r 0", ""},
        {"Spool -round x", ""},
        {"Spool -p", "I just don't know what you mean by '-p'.\n"},
        {"Spool round 3", "I just don't know what you mean by 'round'.\n"},
        {"Spool -p Zed", "Can't find player Zed.\nCan't find player 'Zed'.\n"},
        {"Game 2 res 1/2", "Result of game 2. Gamma - Alpha set 1/2 - 1/2.\n"},
        {"Spool 2", ""},
        {"Spool -player gam", "All games of player 3 are already either spooled or ready!\n"},
        {"Spool -next", "Game 1 spooled.\n"},
        {"Spool -r", "All games are either spooled or ready!\n"},
        {"Spool -g 3", "Game 3 spooled.\n"},
        // A round robin spools round by round, spooled games again.
        {"Spool -a", "Game 3 spooled.\nGame 1 spooled.\n"},
    };
    // The console echoes each command line before its reply, so a row with an empty output expects
    // the echo alone.
    for (const auto& c : cases) {
        EXPECT_EQ(session.Command(c.line), std::string(c.line) + "\n" + c.output) << c.line;
    }
    // The batch file in the tourney's game folder, naming the game's PGN
    // file there.
    const std::string pgn = GameFile("g1.PGN");
    // The GUI is started only while the game's PGN file doesn't exist. The second engine's command
    // holds a space and is quoted, unlike alpha.exe.
    EXPECT_EQ(session.ReadFile(session.GameFolder() + "g1.BAT"),
              "@rem Round 2\n@if NOT EXIST " + pgn + " " + gui +
                  "  /xponder /cp /mg 1 /sgf=" + pgn +
                  " /tc 5 /inc 0 /mps 0 /clock /thinking "
                  "/xlegal /fcp=alpha.exe /sd=/engines/beta /scp='beta.exe xb'  /debug /xexit "
                  "/xpopup /autoflag ");
}

TEST_F(CSpoolSessionTest, FetchingTakingBackAndReplaying) {
    CreateRoundRobin();
    session.Command("Spool -a");
    // All three games are spooled but no PGN file exists yet, so there is nothing to fetch.
    EXPECT_EQ(Query("GetAllResults"), "GetAllResults\n");
    const std::string folder = session.GameFolder();
    session.WriteFile(folder + "g1.PGN", kPlayed);
    std::string box = ResultBox(1, "Alpha", "Beta", "1 - 0");
    box.resize(box.size() - 3);  // its prompt "\n> " ends the output
    EXPECT_EQ(Query("GetAllResults"), "GetAllResults\n" + box);
    // Unspool first takes the result of a game that has been played.
    session.WriteFile(folder + "g2.PGN", kPlayed);
    // Games 2 and 3 are still spooled here. Game 2 has a PGN file and becomes a result; only game
    // 3 is taken back, and its batch file goes with it.
    EXPECT_EQ(Query("Unspool"), "Unspool\n" + ResultBox(2, "Gamma", "Alpha", "1 - 0") +
                                    "Game 3 Beta - Gamma unspooled.\n");
    EXPECT_FALSE(session.FileExists(folder + "g3.BAT"));
    // No game is left in the spooled state, so nothing is written again.
    EXPECT_EQ(Query("ReSpool"), "ReSpool\n");
    EXPECT_EQ(Query("Game 1 res un"), "Game 1 res un\nResult of game 1. Alpha - Beta set *.\n");
    // Game 1 lost its result in the step before, which is what makes it a game to replay.
    EXPECT_EQ(Query("Replay"), "Replay\nGame 1 spooled.\n");
    // Setting the status by hand also writes the batch file that Unspool had removed.
    EXPECT_EQ(Query("Game 3 sta 1"),
              "Game 3 sta 1\nStatus of game 3. Beta - Gamma set to SPOOLED.\n"
              "You should also set the result.\nGame 3 spooled.\n");
    EXPECT_TRUE(session.FileExists(folder + "g3.BAT"));
    // ReSpool goes by game number, 1 before 3, where Spool -a went by round.
    EXPECT_EQ(Query("ReSpool"), "ReSpool\nGame 1 spooled.\nGame 3 spooled.\n");

    const std::string simulated = Query("SimulateSpooledGames");
    // Each simulated game may end in one of three ways, so a pattern is matched instead of a fixed
    // text.
    EXPECT_TRUE(std::regex_match(
        simulated,
        std::regex("SimulateSpooledGames\n"
                   "Game    1\\.  1 Alpha        -  2 Beta         result: (1 - 0|1 / 2|0 - 1)\n"
                   "Game    3\\.  2 Beta         -  3 Gamma        result: (1 - 0|1 / 2|0 - 1)\n")))
        << simulated;
    // The simulated games have results now and no longer count as spooled.
    EXPECT_EQ(Query("ShowGames -sta spo"), "ShowGames -sta spo\n");
}

}  // namespace
