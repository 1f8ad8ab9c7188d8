// The player list: player files, the winboard.ini import, merging and the
// rank order of AddAllPlayers.
#include <gtest/gtest.h>

#include "TestGlobals.h"
#include "players/PlayerList.h"
#include "players/WinboardIniReader.h"
#include "settings/Settings.h"
#include "tourney/Tourney.h"

namespace {

// Drives CPlayerList through its ways of gaining players: player files, engine lists in
// winboard.ini form, and direct calls of CreatePlayer. The fixture writes each input into its own
// temporary directory, reads it into a list that starts empty, and the tests then check the
// fields, the order and the messages. Players with the same name are merged, so several tests feed
// one name twice and look at the count as well as the options. The shared globals must exist
// before a list is used, which SetUp sees to.
class CPlayerListTest : public testing::Test {
protected:
    void SetUp() override { EnsureTestGlobals(); }
    // Printed captures the messages and they are dropped here, so tests that check the wording
    // call ReadPlayerFile themselves. The result is carried out of the lambda through ok.
    bool Read(const std::string& name, const std::string& contents) {
        dir.Write(name, contents);
        bool ok = false;
        Printed([&] { ok = list.ReadPlayerFile(dir.File(name)); });
        return ok;
    }
    CTempDir dir;
    // Built without a tourney, which matters only when no file is named: such a list then has
    // nothing to fall back on.
    CPlayerList list;
};

TEST_F(CPlayerListTest, PlayerFileWithLenientLabelsAndLongLines) {
    const std::string longInit(3000, 'i');
    ASSERT_TRUE(Read("players.txt",
                     "PLAYER_FILE\n"
                     "PLAYER\n"
                     "dir:\n   /engines/a  \t\n"
                     "name:\nAlpha\n"
                     "Pro:\nnot a program label\n"
                     "unknown label\n"
                     "ProgramExe:\nalpha\n"
                     "InitString:\n" +
                         longInit +
                         "\n"
                         "END_PLAYER\n\n"
                         "PLAYER\n"
                         "Group:\nclub\n"
                         "Name:\nNoProgram\n"
                         "END_PLAYER\n\n"
                         "PLAYER\n"
                         "ProgramExe:\nbeta.exe\n"
                         "WhiteOptions:\n/w 1\n"
                         "END_PLAYER\n"
                         "PLAYER\n"
                         "Name:\nNever read\n"
                         "END_PLAYER\n"
                         "PLAYER\n"
                         "ProgramExe:\nafter the end\n"
                         "END_PLAYER\n"));
    // Five blocks give two players. The second block names no program and is passed over, and the
    // blocks behind beta.exe, which has no blank line after its END_PLAYER, add nobody although
    // the last one names a program.
    ASSERT_EQ(list.Count(), 2u);
    const CPlayer& alpha = list.Players()[0];
    EXPECT_EQ(alpha.Name, "Alpha");
    // Blanks before a value belong to it; the blanks and the tab after it are cut off.
    EXPECT_EQ(alpha.Dir, "   /engines/a");
    EXPECT_EQ(alpha.ProgramExe, "alpha");
    EXPECT_EQ(alpha.InitString, longInit);
    // A block without a name takes the program's.
    EXPECT_EQ(list.Players()[1].Name, "beta.exe");
    EXPECT_EQ(list.Players()[1].WhiteOptions, "/w 1");
    // The block that was passed over used up no number.
    EXPECT_EQ(list.Players()[1].Number, 2u);
}

TEST_F(CPlayerListTest, WrittenFileReadsBackTheSamePlayers) {
    Printed([&] {
        // The arguments are name, directory, init string, white options, black options, program,
        // group and rating. The file has its own order of labels, and the text expected below has
        // no line for the rating.
        list.CreatePlayer("Alpha", "/a", "xboard", "/w", "/b", "alpha", "club strong", 2500);
        list.CreatePlayer("", "", "", "", "", "beta", "", 0);
        // Nameless, it is named after its program: merged into beta.
        list.CreatePlayer("", "", "", "/w2", "", "beta", "", 0);
        // Values are whole lines, whatever they look like.
        list.CreatePlayer("END_PLAYER", "", "PLAYER", "END_PLAYER", "", "gamma", "", 0);
    });
    // An empty value still takes up a line of its own, so that labels and values keep alternating
    // when the file is read back.
    ASSERT_TRUE(list.WritePlayerFile(dir.File("out.txt")));
    // Line ends are the system's ("\r\n" on Windows).
    EXPECT_EQ(WithUnixLineEnds(dir.Read("out.txt")),
              "PLAYER_FILE\nPLAYER\nName:\nAlpha\nWhiteOptions:\n/w\nBlackOptions:\n/b\n"
              "ProgramExe:\nalpha\nGroup:\nclub strong\nInitString:\nxboard\nDir:\n/a\n"
              "END_PLAYER\n\n"
              "PLAYER\nName:\nbeta\nWhiteOptions:\n/w2\nBlackOptions:\n\nProgramExe:\nbeta\n"
              "Group:\n\nInitString:\n\nDir:\n\nEND_PLAYER\n\n"
              "PLAYER\nName:\nEND_PLAYER\nWhiteOptions:\nEND_PLAYER\nBlackOptions:\n\n"
              "ProgramExe:\ngamma\nGroup:\n\nInitString:\nPLAYER\nDir:\n\nEND_PLAYER\n\n");
    CPlayerList again;
    // An ASSERT inside the lambda leaves only the lambda, so the count is asserted again outside
    // before any player is indexed.
    Printed([&] { ASSERT_TRUE(again.ReadPlayerFile(dir.File("out.txt"))); });
    ASSERT_EQ(again.Count(), 3u);
    // The line after a label is taken as its value before it could be seen as the end of the
    // block.
    EXPECT_EQ(again.Players()[2].Name, "END_PLAYER");
    EXPECT_EQ(again.Players()[2].WhiteOptions, "END_PLAYER");
    EXPECT_EQ(again.Players()[2].InitString, "PLAYER");
    EXPECT_EQ(again.Players()[0].Group, "club strong");
    EXPECT_EQ(again.Players()[0].Dir, "/a");
    EXPECT_EQ(again.Players()[1].Name, "beta");
    EXPECT_EQ(again.Players()[1].WhiteOptions, "/w2");
}

TEST_F(CPlayerListTest, BracedWinboardIniWithDirectoriesNamesRatingsAndGroups) {
    // A file that cannot be opened is refused and named in the message; the count of 3 further
    // down shows that it added nobody.
    EXPECT_EQ(Printed([&] { EXPECT_FALSE(list.ReadPlayerFile(dir.File("missing.ini"))); }),
              "Error opening file '" + dir.File("missing.ini") + "'\n");
    ASSERT_TRUE(Read("winboard.ini",
                     "/someOption=1\n"
                     "/firstChessProgramNames={\"crafty.exe xboard\" /fd=C:\\Eng /name=Crafty "
                     "/rating=2500 /tc=5\n"
                     "gnuchess /group=club\n"
                     "\n"
                     "}\n"
                     "/secondChessProgramNames={\"crafty.exe xboard\" /sd=C:\\Eng /name=Crafty /x\n"
                     "fruit /fd=ignored\n"
                     "}\n"));
    ASSERT_EQ(list.Count(), 3u);
    const CPlayer& crafty = list.Players()[0];
    // The quoted part of an engine line is a command: its first word is the program and the rest
    // becomes the init string.
    EXPECT_EQ(crafty.ProgramExe, "crafty.exe");
    EXPECT_EQ(crafty.InitString, "xboard");
    EXPECT_EQ(crafty.Dir, "C:\\Eng");
    EXPECT_EQ(crafty.Name, "Crafty");
    EXPECT_EQ(crafty.Rating, 2500);
    // Options without a field of their own are kept as text, with the equals sign turned into a
    // blank and a blank at the end: /tc=5 becomes "/tc 5 ". The first list fills the white
    // options, the second the black ones.
    EXPECT_EQ(crafty.WhiteOptions, "/tc 5 ");
    EXPECT_EQ(crafty.BlackOptions, "/x ");  // merged from the second list
    EXPECT_EQ(list.Players()[1].Group, "club");
    EXPECT_EQ(list.Players()[2].Name, "fruit");
    // In the second list the directory option is /sd, so /fd is just another option there and is
    // kept as text.
    EXPECT_EQ(list.Players()[2].BlackOptions, "/fd ignored ");

    // Reading the same file again merges every engine into its player, and
    // repeats no options.
    ASSERT_TRUE(Read("winboard.ini", dir.Read("winboard.ini")));
    EXPECT_EQ(list.Count(), 3u);
    // An option the player already has is not appended again; otherwise this would be "/tc 5 "
    // twice over.
    EXPECT_EQ(list.Players()[0].WhiteOptions, "/tc 5 ");
    EXPECT_EQ(list.Players()[0].BlackOptions, "/x ");
}

TEST_F(CPlayerListTest, QuotedWinboardIniUnescapes) {
    ASSERT_TRUE(Read("old.ini",
                     "/firstChessProgramNames=\"GNUChess\n"
                     "\\\"crafty xboard\\\" /fd=c:\\\\engines\\\\crafty\n"
                     "\"\n"
                     "/secondChessProgramNames=\"GNUChess\n"
                     "\"\n"));
    // GNUChess stands in both lists and is merged, which leaves two players from three entries.
    // Inside the quoted value \" stands for a quote and a doubled backslash for one, so the second
    // entry reads like a line of a braced list.
    ASSERT_EQ(list.Count(), 2u);
    EXPECT_EQ(list.Players()[0].Name, "GNUChess");
    EXPECT_EQ(list.Players()[1].ProgramExe, "crafty");
    EXPECT_EQ(list.Players()[1].InitString, "xboard");
    EXPECT_EQ(list.Players()[1].Dir, "c:\\engines\\crafty");
}

TEST_F(CPlayerListTest, WinboardIniOddities) {
    // Neither a player file nor an engine list: refused with a message, the
    // list unchanged. A player block without the PLAYER_FILE line, an
    // indented one, a second list without the first, an empty file.
    for (const char* text :
         {"/other=1\n", "PLAYER\nName:\nMarlow\nProgramExe:\nm.exe\nEND_PLAYER\n",
          "    PLAYER_FILE\n    PLAYER\n    ProgramExe:\n    m.exe\n    END_PLAYER\n",
          "/secondChessProgramNames={alpha\n}\n", ""}) {
        dir.Write("neither.txt", text);
        EXPECT_EQ(Printed([&] { EXPECT_FALSE(list.ReadPlayerFile(dir.File("neither.txt"))); }),
                  "'" + dir.File("neither.txt") +
                      "' is not a player file: its first line is not PLAYER_FILE, and it holds "
                      "no engine list of winboard.ini.\n")
            << text;
    }
    EXPECT_EQ(list.Count(), 0u);
    // A header too short to hold a value.
    dir.Write("short.ini", "/firstChessProgramNames\n");
    // The line is quoted with its line end, hence the break before the closing quote.
    EXPECT_EQ(Printed([&] { list.ReadPlayerFile(dir.File("short.ini")); }),
              "Can't understand the line '/firstChessProgramNames\n'");
    // Engine lists in a file of their own.
    dir.Write("engines.txt", "alpha /name=A\nbeta\n");
    // A value that starts with @ names a file whose lines are the engines.
    ASSERT_TRUE(Read("ref.ini", "/firstChessProgramNames=\"@" + dir.File("engines.txt") + "\"\n"));
    ASSERT_EQ(list.Count(), 2u);
    EXPECT_EQ(list.Players()[0].Name, "A");
    // A very long engine line is read whole.
    const std::string longOption(2000, 'o');
    ASSERT_TRUE(Read("long.ini", "/firstChessProgramNames={gamma /" + longOption + "\n}\n"));
    EXPECT_EQ(list.Players().back().WhiteOptions, "/" + longOption + " ");
}

TEST_F(CPlayerListTest, WinboardIniBesideWinboardWhenNoFileIsNamed) {
    // Only the directory of this path counts here: no program called winboard is created, yet the
    // winboard.ini beside it is found.
    g_pSettings->WinboardPath = dir.File("winboard");
    dir.Write("winboard.ini", "/firstChessProgramNames={alpha\n}\n");
    CPlayerList withoutTourney;
    EXPECT_FALSE(withoutTourney.ReadPlayerFile(""));
    // Declared before the list that gets its address, so it is destroyed after it.
    CTourney tourney("T");
    CPlayerList withTourney(&tourney);
    EXPECT_EQ(Printed([&] { EXPECT_TRUE(withTourney.ReadPlayerFile("")); }),
              "Because no player file was specified, file\n'" + dir.File("winboard.ini") +
                  "' is tried.\nPlayer alpha created.\n");
    // The setting is global and would go on naming this test's directory. With a bare program name
    // the import finds no file, although the one written above still exists.
    g_pSettings->WinboardPath = "winboard";
    EXPECT_FALSE(withTourney.ReadPlayerFile(""));
}

TEST_F(CPlayerListTest, MergingOptionsAndFinding) {
    Printed([&] {
        list.CreatePlayer("A", "", "", "/w", "", "a", "", 0);
        // Merging counts as success. The known player keeps its program "a", and only the options
        // it lacks are added.
        EXPECT_TRUE(list.CreatePlayer("A", "/other", "", "/w2", "/b", "other", "", 0));
        // A known name is enough without a program; a new name, as in the next call, is refused.
        EXPECT_TRUE(list.CreatePlayer("A", "", "", "", "/b", "", "", 0));
        EXPECT_FALSE(list.CreatePlayer("B", "", "", "", "", "", "", 0));
    });
    ASSERT_EQ(list.Count(), 1u);
    const CPlayer& a = list.Players()[0];
    // "/w2" was joined to "/w" with a blank, while the second "/b" was already there and left out.
    EXPECT_EQ(a.WhiteOptions, "/w /w2");
    EXPECT_EQ(a.BlackOptions, "/b");
    EXPECT_EQ(a.ProgramExe, "a");
    EXPECT_EQ(list.FindByName("a"), nullptr);  // case-sensitive
    EXPECT_EQ(list.FindByName(""), nullptr);   // an empty word names nobody
    // Names differing only in case are different names, so "a" is free beside "A", even though it
    // is that player's program.
    EXPECT_TRUE(list.NameFree("a"));
    // The argument is the player's number, which starts at 1, not its index in Players().
    EXPECT_EQ(Printed([&] { list.DeletePlayer(1); }), "Player 'A' deleted from player list.\n");
    EXPECT_EQ(list.Count(), 0u);
}

}  // namespace
