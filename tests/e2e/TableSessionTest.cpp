// End-to-end: the Table and TextTable commands on a round robin built and
// scored through commands, and where each table goes.
#include <gtest/gtest.h>

#include "ZorvSession.h"

namespace {

const char* const kEngines =
    "/firstChessProgramNames={\"a.exe\" /name=Alpha\n"
    "\"b.exe\" /name=Bravo\n"
    "\"c.exe\" /name=Charlie\n"
    "}\n";

class CTableSessionTest : public testing::Test {
protected:
    void SetUp() override {
        session.WriteFile("engines.ini", kEngines);
        session.Start();
        session.ReadUntilPrompt();
    }
    // Alpha, Bravo and Charlie in a round robin; the games come as
    // 1 Alpha - Bravo, 2 Charlie - Alpha, 3 Bravo - Charlie.
    void CreateRoundRobin() {
        session.Command("ReadPlayers engines.ini");
        session.Command("AddAllPlayers");
        session.Command("Set type r");
        session.Command("CreateRRGames");
    }
    CZorvSession session;
};

TEST_F(CTableSessionTest, NoPlayersNoTable) {
    EXPECT_EQ(session.Command("TextTable -xs"), "TextTable -xs\nNo players in the tourney.\n");
    EXPECT_EQ(session.Command("Table"), "Table\nNo players in the tourney.\n");
    EXPECT_FALSE(session.FileExists("table.htm"));
    // The option was not taken either.
    EXPECT_NE(session.Command("Get tab").find("    Sort                TRUE\n"), std::string::npos);
}

TEST_F(CTableSessionTest, TextTablesAsTheGamesAreScored) {
    CreateRoundRobin();
    // Nothing played: AutoSort leaves the table in number order.
    EXPECT_EQ(session.Command("TextTable"),
              "TextTable\n"
              "Rank|No  |Name   |1|2|3|Pts     |S-B  |\n"
              "----|----|-------|-|-|-|--------|-----|\n"
              "  1.|  1.|Alpha  |X| | | 0.0 / 0| 0.00|| \n"
              "  1.|  2.|Bravo  | |X| | 0.0 / 0| 0.00|| \n"
              "  1.|  3.|Charlie| | |X| 0.0 / 0| 0.00|| \n");
    session.Command("Game 1 res 1/2");
    session.Command("Game 2 res 1-0");
    // -s is overruled by AutoSort while games are left.
    EXPECT_EQ(session.Command("TextTable -s -xra -xco"),
              "TextTable -s -xra -xco\n"
              "No  |Name   |1|2|3|Pts     |\n"
              "----|-------|-|-|-|--------|\n"
              "  1.|Alpha  |X|=|0| 0.5 / 2||\\ \n"
              "  2.|Bravo  |=|X| | 0.5 / 1||\\ \n"
              "  3.|Charlie|1| |X| 1.0 / 1||# \n");
    // The last game makes every game READY: sorted, even after -xs.
    session.Command("Game 3 res 0-1");
    EXPECT_EQ(session.Command("TextTable -xs -xba -gridpoints scores.txt"),
              "TextTable -xs -xba -gridpoints scores.txt\n");
    EXPECT_EQ(session.ReadFile("scores.txt"),
              "No  |Name   |      1|      2|      3|Pts     |\n"
              "----|-------|-------|-------|-------|--------|\n"
              "  3.|Charlie|XXXXXXX|    1.0|    1.0| 2.0 / 2|\n"
              "  1.|Alpha  |    0.0|XXXXXXX|    0.5| 0.5 / 2|\n"
              "  2.|Bravo  |    0.0|    0.5|XXXXXXX| 0.5 / 2|\n");
}

TEST_F(CTableSessionTest, HtmlGoesToTheFilesDirectoryOrTheConsole) {
    CreateRoundRobin();
    session.Command("AddLog extra.log");
    session.Command("Game 1 res 1/2");
    const std::string console = session.Command("Table stdout");
    ASSERT_EQ(console.substr(0, 20), "Table stdout\n<html>\n");
    EXPECT_EQ(console.substr(console.size() - 9), "\n</html>\n");
    EXPECT_NE(console.find("<td><p align=\"left\">Alpha</p></td>\n        <td>X</td>\n"
                           "        <td>=</td>\n"),
              std::string::npos)
        << console;

    // Table without a file: "table.htm" in the files directory, the same
    // document as on the console.
    EXPECT_EQ(session.Command("Table"), "Table\n");
    EXPECT_EQ(session.ReadFile("table.htm"), console.substr(13));
    // Set makes the folder; one that went since is not made again by Table.
    EXPECT_EQ(session.Command("Set FilesPath sub/"),
              "Set FilesPath sub/\nFolder 'sub' made.\nParameter FilesPath set.\n");
    session.Command("sys rmdir sub");
    EXPECT_EQ(session.Command("Table"), "Table\nCan't open file sub/table.htm!\n");
    session.Command("sys mkdir sub");
    EXPECT_EQ(session.Command("Table"), "Table\n");
    EXPECT_EQ(session.ReadFile("sub/table.htm"), console.substr(13));

    // The HTML option stays as the last command left it.
    const std::string text = session.Command("TextTable");
    EXPECT_NE(session.Command("Get tab").find("    HTML                FALSE\n"),
              std::string::npos);

    // The logs are a transcript of the console, tables and the failure
    // message included: each line once after its command line.
    session.Send("quit\n");
    session.Wait();
    for (const char* name : {"ZORV.log", "extra.log"}) {
        const std::string log = session.ReadFile(name);
        EXPECT_NE(log.find("Table stdout\n" + console), std::string::npos) << name;
        EXPECT_NE(log.find("TextTable\n" + text), std::string::npos) << name;
        EXPECT_NE(log.find("Table\nCan't open file sub/table.htm!\n"), std::string::npos) << name;
    }
}

}  // namespace
