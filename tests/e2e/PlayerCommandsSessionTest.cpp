// End-to-end: the player commands, the commands on single games, and View.
#include <gtest/gtest.h>

#include <filesystem>

#include "ZorvSession.h"

namespace {

// Types player, game and View commands into a running session and compares the replies, which
// begin with the echoed command line. Players pass through two numbered lists: ReadPlayers fills
// the player list, and AddPlayer, AddGroup or AddAllPlayers takes them from there into the
// tourney, where games are made from them. The same player can have a different number in each
// list. Within a test the commands build on each other, so moving or dropping one changes the
// numbers and replies expected further down.
const char* const kPlayerFile =
    "PLAYER_FILE\n"
    "PLAYER\nName:\nCrafty 19\nProgramExe:\ncrafty\nGroup:\nstrong club\nEND_PLAYER\n\n"
    "PLAYER\nName:\nComet\nProgramExe:\ncomet\nGroup:\nweak\nEND_PLAYER\n\n"
    "PLAYER\nName:\nX\nProgramExe:\nx\nGroup:\nstrong weak\nEND_PLAYER\n\n";

// GoogleTest builds a new fixture object for each TEST_F, so players, games and settings made in
// one test do not reach the next.
class CPlayerCommandsSessionTest : public testing::Test {
protected:
    // The start-up text is read up to the prompt first, so that it does not end up in the reply to
    // the first command. ReadPlayers fills only the player list; the tourney is still empty when a
    // test body begins.
    void SetUp() override {
        session.WriteFile("players.txt", kPlayerFile);
        session.Start();
        session.ReadUntilPrompt();
        session.Command("ReadPlayers players.txt");
    }
    CZorvSession session;
};

TEST_F(CPlayerCommandsSessionTest, ListAndMovePlayers) {
    // X is not listed, although its group line "strong weak" holds the word weak too; AddGroup
    // further down does count X for weak.
    EXPECT_EQ(session.Command("Available -g weak"),
              "Available -g weak\n"
              " 2. Comet                 Groups: weak\n");
    // A lower-case c finds both names that begin with a capital C.
    EXPECT_EQ(session.Command("Available c"),
              "Available c\n"
              " 1. Crafty 19             Groups: strong club\n"
              " 2. Comet                 Groups: weak\n");
    // Groups are taken in the order given, and within a group the order is that of the player
    // list. Strong gives Crafty 19 and X, weak gives Comet and then X again, which is reported as
    // a duplicate while the earlier additions stay.
    EXPECT_EQ(session.Command("AddGroup strong weak"),
              "AddGroup strong weak\n"
              "Player Crafty 19 added to tourney.\n"
              "Player X added to tourney.\n"
              "Player Comet added to tourney.\n"
              "A player named 'X' already exists in tourney!\n");
    // The tourney holds three players here, so 9 is out of range; the reply is the general failure
    // line and nobody is removed.
    EXPECT_EQ(session.Command("RemovePlayer 9"), "RemovePlayer 9\nRemove player failed!\n");
    EXPECT_EQ(session.Command("RemovePlayer X"), "RemovePlayer X\nPlayer removed succesfully.\n");
    EXPECT_EQ(session.Command("AddPlayer Crafty 19"),
              "AddPlayer Crafty 19\nA player named 'Crafty 19' already exists in tourney!\n");
    // The number counts in the player list, where X is third. The tourney has only two players
    // left after the removal above.
    EXPECT_EQ(session.Command("AddPlayer 3"), "AddPlayer 3\nPlayer X added to tourney.\n");
    EXPECT_EQ(session.Command("AddPlayer 99"),
              "AddPlayer 99\nAdding player failed: player no. 99 does not exist.\n");
    // AddPlayer minds the case of a name, unlike the filter of Available.
    EXPECT_EQ(session.Command("AddPlayer comet"),
              "AddPlayer comet\nAdding player failed: player named 'comet' does not exist.\n"
              "Please notice that names are case sensitive.\n");
    EXPECT_EQ(session.Command("ShowPlayers zz"), "ShowPlayers zz\nPlayer named 'zz' not found.\n");
    EXPECT_EQ(session.Command("DeletePlayer comet"),
              "DeletePlayer comet\nCan't find player 'comet'.\n"
              "Note that when deleting, player name is case-sensitive.\n");
    // The beginning of a name is enough for DeletePlayer as long as its case is right: Com finds
    // Comet where comet did not.
    EXPECT_EQ(session.Command("DeletePlayer Com"),
              "DeletePlayer Com\nPlayer 'Comet' deleted from player list.\n");
    // The numbers close up after a deletion: X moves from 3 to 2, so a number noted earlier may
    // now mean another player.
    EXPECT_EQ(session.Command("Available"),
              "Available\n"
              " 1. Crafty 19             Groups: strong club\n"
              " 2. X                     Groups: strong weak\n");
    // The file name is recognised in capitals and behind a folder, and the command is refused.
    EXPECT_EQ(session.Command("WritePlayers C:/WinBoard/WINBOARD.INI"),
              "WritePlayers C:/WinBoard/WINBOARD.INI\n"
              "This command must not be used with winboard.ini!\n");
    EXPECT_EQ(session.Command("WritePlayers out.txt"), "WritePlayers out.txt\nPlayers written.\n");
    // The 19 characters are the two opening lines: 12 for PLAYER_FILE and 7 for PLAYER, each with
    // its line end.
    EXPECT_EQ(session.ReadFile("out.txt").substr(0, 19), "PLAYER_FILE\nPLAYER\n");
}

// AddAllPlayers keeps the order of the player list, so Comet is number 2 below, and it keeps that
// number after its name has changed.
TEST_F(CPlayerCommandsSessionTest, EditATourneyPlayer) {
    session.Command("AddAllPlayers");
    EXPECT_EQ(session.Command("Player"), "Player\nYou didn't specify a player.\n");
    EXPECT_EQ(session.Command("Player zz"), "Player zz\nCan't find player zz.\n");
    EXPECT_EQ(session.Command("Player 7"), "Player 7\nCan't find player number 7.\n");
    // The blank inside the path is kept, and the two at the end of the line are dropped from the
    // value.
    EXPECT_EQ(session.Command("Player 2 dir C:\\Program Files\\Engine  "),
              "Player 2 dir C:\\Program Files\\Engine  \n"
              "Player dir set to C:\\Program Files\\Engine.\n");
    // Player finds Comet by com, whatever the case, but refuses a name that another tourney player
    // already has.
    EXPECT_EQ(session.Command("Player com name X"), "Player com name X\nName X already taken.\n");
    EXPECT_EQ(session.Command("Player com name Comet 2"),
              "Player com name Comet 2\nPlayer name set to Comet 2.\n");
    // A missing value is treated by field: the program exe must not become empty, while a group
    // without a value is cleared.
    EXPECT_EQ(session.Command("Player 2 exe"), "Player 2 exe\nYou must specify the program exe!\n");
    EXPECT_EQ(session.Command("Player 2 group"), "Player 2 group\nPlayer group cleared.\n");
    EXPECT_EQ(session.Command("Player 2 white /tc 5"),
              "Player 2 white /tc 5\nPlayer white options set to /tc 5.\n");
    EXPECT_EQ(session.Command("Player 2 colour x"),
              "Player 2 colour x\nI don't understand the command 'colour'.\n");
    const std::string details = session.Command("Player 2");
    const std::string heading =
        "Player 2\nYou didn't specify a command for player, so here's it's data:\n"
        "Player number 2:\n";
    EXPECT_EQ(details.substr(0, heading.size()), heading);
    // The block shows what the commands above left behind: ProgramExe is still comet after the
    // refused exe command, and Group is empty after the clearing one.
    EXPECT_NE(details.find("    Name         : Comet 2\n    ProgramExe   : comet\n"
                           "    Group        : \n    WhiteOptions : /tc 5\n"),
              std::string::npos)
        << details;
    EXPECT_NE(details.find("    Dir          : C:\\Program Files\\Engine\n"), std::string::npos);
}

// Three players make three pairings, and Crafty 19 is in games 1 and 2. The result and status
// commands leave these two in different states before the forfeit, which the listing near the end
// depends on.
TEST_F(CPlayerCommandsSessionTest, SingleGamesAndForfeits) {
    session.Command("AddAllPlayers");
    session.Command("Set type r");
    session.Command("CreateRRGames");
    EXPECT_EQ(session.Command("Game"), "Game\nYou didn't specify a game.\n");
    EXPECT_EQ(session.Command("Game x"), "Game x\nGame number expected, 'x' found.\n");
    EXPECT_EQ(session.Command("Game 9"), "Game 9\nGame number 9 does not exist.\n");
    EXPECT_EQ(session.Command("Game 1"),
              "Game 1\nYou didn't specify a command for game, so here's it's data:\n"
              "Game number 1:\n    Round :  2 - 1\n    White :  1 Crafty 19\n"
              "    Black :  2 Comet\n    Status: NOTHING DONE\n    CmdLine: \n");
    const std::string choices = "1-0     = white win\n1/2-1/2 = draw\n0-1     = black win\n";
    EXPECT_EQ(session.Command("Game 1 res"),
              "Game 1 res\nYou didn't specify result.\nPossible choices:\n" + choices);
    EXPECT_EQ(
        session.Command("Game 1 res xyz"),
        "Game 1 res xyz\nI don't understand the result 'xyz'.\nPossible choices:\n" + choices);
    // The word White stands for 1-0, and res is accepted as a short form of result.
    EXPECT_EQ(session.Command("Game 1 result White"),
              "Game 1 result White\nResult of game 1. Crafty 19 - Comet set 1 - 0.\n");
    // The result is taken back to *, and the listing after the forfeit still shows it so.
    EXPECT_EQ(session.Command("Game 1 res un"),
              "Game 1 res un\nResult of game 1. Crafty 19 - Comet set *.\n");
    // A status can be given by its digit or, as further down, by the first letter of its name. It
    // does not touch the result, hence the reminder in the reply.
    EXPECT_EQ(session.Command("Game 2 status 2"),
              "Game 2 status 2\nStatus of game 2. X - Crafty 19 set to READY.\n"
              "You should also set the result.\n");
    EXPECT_EQ(session.Command("Game 2 sta 7"),
              "Game 2 sta 7\nI don't understand the status '7'.\nPossible choices:\n"
              "0 = NOTHING DONE\n1 = SPOOLED\n2 = READY\n");
    // Game 2 goes back to NOTHING DONE here, so the forfeit below finds it open.
    EXPECT_EQ(session.Command("Game 2 sta n"),
              "Game 2 sta n\nStatus of game 2. X - Crafty 19 set to NOTHING DONE.\n"
              "You should also set the result.\n");
    EXPECT_EQ(session.Command("ForfeitPlayer"),
              "ForfeitPlayer\nForfeiting player failed, because you didn't specify one!\n");
    EXPECT_EQ(session.Command("ForfeitPlayer 5"),
              "ForfeitPlayer 5\nCan't find a player by number 5!\n");
    // The player is found by the lower-case start of the name, as with Player.
    EXPECT_EQ(session.Command("ForfeitPlayer crafty"),
              "ForfeitPlayer crafty\n"
              "All games of player Crafty 19 adjudicated as win for the opponent.\n");
    // Game 2 has become 1 - 0 because X, the opponent, has White there. Game 1 keeps the * set by
    // hand, and the pairing of Comet and X is not READY, so it is not listed.
    EXPECT_EQ(session.Command("ShowGames -sta rea"),
              "ShowGames -sta rea\n"
              "  1. Round  2    1.Crafty 19 -   2.Comet       -READY            *\n"
              "  2. Round  3    3.X         -   1.Crafty 19   -READY          1 - 0    \n");
    // Reset takes the tourney defaults: a round robin without players.
    EXPECT_EQ(session.Command("Reset"), "Reset\nTourney reseted.\n");
    // Without players no "Adding game" line appears, yet the command still ends with ready.
    EXPECT_EQ(session.Command("CreateRRGames"),
              "CreateRRGames\nCreating Round Robin games...\nready.\n");
    session.Command("Set type s");
    EXPECT_EQ(session.Command("CreateRRGames"),
              "CreateRRGames\nThis command has only effect on Round robin tourneys.\n"
              "Try Pair or CreateGauntletGames instead.\n");
}

// The player file that "help createp" shows reads as it says; the block
// without its first line is refused, not read as nothing.
TEST(PlayerFileHelpSessionTest, TheFileTheHelpShowsCreatesItsPlayer) {
    CZorvSession session;
    session.Start();
    session.ReadUntilPrompt();
    const std::string help = session.Command("help createp");
    // The example file is cut out of the help text itself, so a change to that text is tried
    // against the real reader.
    const size_t start = help.find("PLAYER_FILE\n");
    const size_t end = help.find("END_PLAYER\n");
    // ASSERT ends the test here, since substr with a start of npos would throw std::out_of_range
    // instead of showing the help text.
    ASSERT_NE(start, std::string::npos) << help;
    ASSERT_NE(end, std::string::npos) << help;
    // END_PLAYER and its line end are 11 characters; adding them keeps the closing line in the
    // file.
    const std::string file = help.substr(start, end + 11 - start);
    session.WriteFile("marlow.players", file);
    EXPECT_EQ(session.Command("ReadPlayers marlow.players"),
              "ReadPlayers marlow.players\nPlayer Marlow created.\nPlayers read.\n");
    // ShowPlayers shows players of the tourney, so Marlow has to be added before it can be shown.
    session.Command("AddPlayer Marlow");
    const std::string details = session.Command("ShowPlayers Marlow");
    EXPECT_NE(details.find("    Name         : Marlow\n    ProgramExe   : marlow.exe\n"
                           "    Group        : strong\n    WhiteOptions : \n"
                           "    BlackOptions : \n    Dir          : c:\\engines\\marlow\n"
                           "    InitString   : xboard\n"),
              std::string::npos)
        << details;

    // The first 12 characters are PLAYER_FILE and its line end; the rest begins directly with the
    // PLAYER block.
    session.WriteFile("block.players", file.substr(12));
    EXPECT_EQ(session.Command("ReadPlayers block.players"),
              "ReadPlayers block.players\n'block.players' is not a player file: its first line "
              "is not PLAYER_FILE, and it holds no engine list of winboard.ini.\n"
              "Reading players failed!\n");
}

// Every command that takes a player name takes one in double quotes, blanks
// and all; "Crafty" alone would name Crafty 19, the first of the two.
TEST(QuotedPlayerNamesSessionTest, EveryCommandTakesANameInQuotes) {
    CZorvSession session;
    session.WriteFile("players.txt",
                      "PLAYER_FILE\n"
                      "PLAYER\nName:\nCrafty 19\nProgramExe:\ncrafty\nEND_PLAYER\n\n"
                      "PLAYER\nName:\nCrafty 20\nProgramExe:\ncrafty\nEND_PLAYER\n\n"
                      "PLAYER\nName:\nComet\nProgramExe:\ncomet\nEND_PLAYER\n\n"
                      "PLAYER\nName:\nX\nProgramExe:\nx\nEND_PLAYER\n\n");
    session.Start();
    session.ReadUntilPrompt();
    session.Command("ReadPlayers players.txt");
    session.Command("Set wp " + session.PathOf("zorv"));
    // Single quotes work like double ones, and a quoted name may still be only a beginning:
    // "Crafty 2" finds Crafty 20, while "Crafty 21" finds nobody. Blanks inside a value stay, as
    // the two in the init string show. Rows whose reply goes on after the part of interest set
    // prefixOnly.
    const struct {
        std::string line;
        std::string output;  // what follows the echoed line (its start, with prefixOnly)
        bool prefixOnly;
    } cases[] = {
        {"AddPlayer \"Crafty 20\"", "Player Crafty 20 added to tourney.\n", false},
        {"AddPlayer \"Crafty 2\"", "A player named 'Crafty 20' already exists in tourney!\n",
         false},
        {"AddPlayer \"Crafty 21\"",
         "Adding player failed: player named 'Crafty 21' does not exist.\n"
         "Please notice that names are case sensitive.\n",
         false},
        {"AddPlayer Crafty 19", "Player Crafty 19 added to tourney.\n", false},
        {"AddPlayer 'Comet'", "Player Comet added to tourney.\n", false},
        {"AddPlayer X", "Player X added to tourney.\n", false},
        {"ShowPlayers \"Crafty 20\"", "Player number 1:\n    Name         : Crafty 20\n", true},
        {"Player \"Crafty 20\" init -xboard  -x", "Player init string set to -xboard  -x.\n",
         false},
        {"Player \"Crafty 20\" dir \"/usr/local/games\"", "Player dir set to /usr/local/games.\n",
         false},
        {"Player 'Crafty 20' name \"Crafty 21\"", "Player name set to Crafty 21.\n", false},
        {"Player \"Crafty 21\"",
         "You didn't specify a command for player, so here's it's data:\n"
         "Player number 1:\n    Name         : Crafty 21\n    ProgramExe   : crafty\n"
         "    Group        : \n    WhiteOptions : \n    BlackOptions : \n"
         "    Dir          : /usr/local/games\n    InitString   : -xboard  -x\n",
         true},
        {"Set type g", "Parameter type set.\n", false},
        {"Set rounds 2", "Parameter rounds set.\n", false},
        {"CreateGauntletGames \"Crafty 21\"",
         "Creating Gauntlet games...\nAdding game    1 Crafty 21    -  2 Crafty 19   \n", true},
        {"ShowGames -bla \"Crafty 21\" -ro 2",
         "  2. Round  2    2.Crafty 19 -   1.Crafty 21   -NOTHING DONE\n"
         "  4. Round  2    3.Comet     -   1.Crafty 21   -NOTHING DONE\n"
         "  6. Round  2    4.X         -   1.Crafty 21   -NOTHING DONE\n",
         false},
        {"Spool -p \"Crafty 21\"", "Game 1 spooled.\n", true},
        {"ForfeitPlayer \"Crafty 21\"",
         "All games of player Crafty 21 adjudicated as win for the opponent.\n", false},
        {"RemovePlayer \"Crafty 21\"", "Removing game 1...removed.\n", true},
        {"AddPlayer \"Crafty 20\"", "Player Crafty 20 added to tourney.\n", false},
        {"Set type s", "Parameter type set.\n", false},
        {"Pair \"Crafty 19\" \"X\"", "Adding game    1 Crafty 19    -  3 X           \n", false},
        {"DeletePlayer \"Crafty 20\"", "Player 'Crafty 20' deleted from player list.\n", false},
    };
    // The rows share one session and run in order. Crafty 20 joins first, is tourney player 1 and
    // is renamed Crafty 21; the player list keeps the old name, so Crafty 20 can be added again
    // after the removal. In between, three opponents in two rounds give six games, and Crafty 21
    // has Black in 2, 4 and 6. After the removal the others move up, which makes X number 3 in the
    // Pair row.
    for (const auto& c : cases) {
        const std::string output = session.Command(c.line);
        const std::string expected = c.line + "\n" + c.output;
        if (c.prefixOnly) {
            // If the reply is shorter than expected, substr returns what there is, and the
            // comparison fails without throwing.
            EXPECT_EQ(output.substr(0, expected.size()), expected) << output;
        } else {
            EXPECT_EQ(output, expected);
        }
    }
}

// The PGN file name comes from the tourney file: View hands it to WinBoard
// as one argument, so shell syntax in it does nothing.
TEST(ViewSessionTest, PgnFileReachesWinboardAsOneArgument) {
    CZorvSession session;
    // The script stands in for WinBoard and prints each argument on a line of its own, so the
    // reply shows where one argument ends and the next begins.
    session.WriteFile("fakewb", "#!/bin/sh\nfor a in \"$@\"; do echo \"arg:$a\"; done\n");
    // Execute permission is needed to start the script; a plain text file without it gives
    // "Permission denied" in the next test.
    std::filesystem::permissions(session.PathOf("fakewb"), std::filesystem::perms::owner_all);
    session.Start();
    session.ReadUntilPrompt();
    session.Command("Set wp " + session.PathOf("fakewb"));
    session.Command("Set pgn \"x.pgn; touch hacked\"");
    // A shell would split the name at the semicolon, giving arg:x.pgn alone and running touch as a
    // second command. The single last line shows that the name arrived whole.
    EXPECT_EQ(session.Command("View"), "View\narg:/ncp\narg:/td\narg:0\narg:x.pgn; touch hacked\n");
    EXPECT_FALSE(session.FileExists("hacked"));
    // What the started program prints goes to the log as well as to the prompt.
    const std::string log = session.ReadFile("ZORV.log");
    EXPECT_NE(log.find("arg:x.pgn; touch hacked\n"), std::string::npos);
}

// View tells why WinBoard could not be started, in the system's words.
TEST(ViewSessionTest, WinboardThatCannotBeStartedIsReported) {
    CZorvSession session;
    session.WriteFile("notaprogram", "text\n");
    session.Start();
    session.ReadUntilPrompt();
    // The three paths fail in different ways: nothing is there, it is a folder, or it is a file
    // without execute permission. The last two share one system message.
    const struct {
        std::string path;
        const char* why;
    } cases[] = {
        {"/nonexistent/winboard", "No such file or directory"},
        {session.Dir(), "Permission denied"},
        {session.PathOf("notaprogram"), "Permission denied"},
    };
    // The paths are tried in one session, so a failed start must also leave the prompt working for
    // the next pair of commands.
    for (const auto& c : cases) {
        session.Command("Set wp \"" + c.path + "\"");
        EXPECT_EQ(session.Command("View"), "View\nCan't start WinBoard '" + c.path + "': " + c.why +
                                               ".\nCheck the Winboard path (Get general, Set "
                                               "WinboardPath <path>).\n")
            << c.path;
    }
}

}  // namespace
