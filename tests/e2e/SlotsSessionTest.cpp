// End to end: the runner with Slots 3 and the test GUI. Games play three
// at once and end in an order of their own; every game is harvested once,
// its GameEnd hook sees its own values, and a Swiss tourney with AutoRun
// pairs each round once its last game is in.
#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>

#include "GameSession.h"
#include "TextLines.h"

namespace {

class CSlotsSessionTest : public CGameSession {
protected:
    void SetUp() override {
        session.WriteFile("ZORV.ini", FastRunnerSettings(session.PathOf("fakewinboard"),
                                                         "AutoSave 1\nSlots 3\n"));
        session.WriteFile("six.ini",
                          "/firstChessProgramNames={\"a.exe\" /name=A\n\"b.exe\" /name=B\n"
                          "\"c.exe\" /name=C\n\"d.exe\" /name=D\n\"e.exe\" /name=E\n"
                          "\"f.exe\" /name=F\n}\n");
        session.Start();
        session.ReadUntilPrompt();
        for (const char* line : {"ReadPlayers six.ini", "AddAllPlayers"}) session.Command(line);
    }

    // The lines of text that begin with prefix, in order.
    static std::vector<std::string> LinesBeginning(const std::string& text,
                                                   const std::string& prefix) {
        std::vector<std::string> found;
        std::istringstream lines(text);
        std::string line;
        while (std::getline(lines, line)) {
            if (line.rfind(prefix, 0) == 0) found.push_back(line);
        }
        return found;
    }
    // The value of tag in each game of the PGN text, in file order.
    static std::vector<std::string> TagValues(const std::string& pgn, const std::string& tag) {
        std::vector<std::string> values;
        for (const std::string& line : LinesBeginning(pgn, "[" + tag + " \"")) {
            values.push_back(line.substr(tag.size() + 3, line.size() - tag.size() - 5));
        }
        return values;
    }
};

TEST_F(CSlotsSessionTest, RoundRobinPlaysThreeGamesAtOnce) {
    // Games of different lengths and results, so that they end out of
    // their starting order.
    session.WriteFile("fakegui.cfg",
                      "g1.PGN delay 900\ng2.PGN result 0-1\ng4.PGN delay 50\n"
                      "g5.PGN result 1/2-1/2\ng6.PGN delay 700\ng9.PGN result 0-1\n"
                      "g11.PGN delay 600\ng12.PGN result 1/2-1/2\n* delay 250\n");
    for (const char* line : {"Set type r", "CreateRRGames", "Spool -a",
                             "!alias GameEnd com hook GameENumber GameEWhite GameEBlack "
                             "GameEResult GameEStatus",
                             "!alias TourneyEnd com all played"}) {
        session.Command(line);
    }
    const std::string output = SendUntil("Run", "\nall played\n");
    EXPECT_TRUE(InOrder(output, {"in slot 1\n", "in slot 2\n", "in slot 3\n"})) << output;

    // Every game once in the tourney's PGN file, in the order the games
    // ended, which is the order of their hooks.
    const std::string pgn = session.ReadFile("default.pgn");
    const std::vector<std::string> numbers = TagValues(pgn, "Number");
    ASSERT_EQ(numbers.size(), 15u) << pgn;
    for (int number = 1; number <= 15; ++number) {
        EXPECT_EQ(std::count(numbers.begin(), numbers.end(), std::to_string(number)), 1) << number;
    }
    EXPECT_NE(numbers.front(), "1");  // game 1 was the longest of the first three
    const std::vector<std::string> whites = TagValues(pgn, "White");
    const std::vector<std::string> blacks = TagValues(pgn, "Black");
    const std::vector<std::string> results = TagValues(pgn, "Result");
    const std::vector<std::string> hooks = LinesBeginning(output, "hook ");
    ASSERT_EQ(hooks.size(), 15u) << output;
    for (size_t k = 0; k < hooks.size(); ++k) {
        const std::string result = results[k] == "1/2-1/2" ? "1/2" : results[k];
        EXPECT_EQ(hooks[k], "hook " + numbers[k] + " " + whites[k] + " " + blacks[k] + " " +
                                result + " READY");
    }
    // Each game's WinBoard wrote its own debug file, which went with the
    // result; nobody wrote the shared one.
    for (const std::string& line : Lines("fakegui.log")) {
        EXPECT_NE(line.find(" /debug /debugFile=g"), std::string::npos) << line;
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(session.PathOf(""))) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name != "winboard.debug" && !name.ends_with(".debug")) << entry.path();
    }

    // The table and the tourney file hold every result.
    const std::string table = session.ReadFile("table.htm");
    EXPECT_EQ(CountOccurrences(table, " / 5</p>"), 6u) << table;
    const std::string loaded = Query("Load");
    ASSERT_EQ(loaded, "Load\nTourney loaded.\n");
    const std::string ready = Query("ShowGames -sta rea");
    EXPECT_EQ(std::count(ready.begin(), ready.end(), '\n'), 16) << ready;
    EXPECT_EQ(CountOccurrences(Query("ShowGames -res 0-1"), "0 - 1"), 2u);
    const std::string progress = Query("Progress");
    EXPECT_TRUE(InOrder(progress, {"Runner running, Slots 3.\n", "  Slot 1: free\n",
                                   "Games: 15 of 15 ready, 0 playing, 0 to play.\n"}))
        << progress;
}

TEST_F(CSlotsSessionTest, SwissWithAutoRunPairsEachRoundOnce) {
    session.WriteFile("fakegui.cfg", "g2.PGN result 1/2-1/2\ng5.PGN result 0-1\n* delay 200\n");
    for (const char* line :
         {"Set type s", "Set rounds 3", "!alias RoundEnd com round RoundENumber ended",
          "!alias RoundBegin com round RoundBNumber begins",
          "!alias GameEnd com game GameENumber ended", "!alias TourneyEnd com all played",
          "Set ar on"}) {
        session.Command(line);
    }
    std::string output = SendUntil("Run", "Tourney finished.\n");
    output += session.ReadUntil("all played\n");
    EXPECT_TRUE(InOrder(
        output, {"Pairing swiss round 1... ", "in slot 3", "round 1 ended\n", "round 2 begins\n",
                 "round 2 ended\n", "round 3 begins\n", "round 3 ended\n", "all played\n"}))
        << output;
    // Each hook's output stands on a line of its own (its echo follows "com").
    for (const char* once :
         {"\nround 1 ended\n", "\nround 2 begins\n", "\nround 2 ended\n", "\nround 3 begins\n",
          "\nround 3 ended\n", "Pairing swiss round 2... ", "Pairing swiss round 3... "}) {
        EXPECT_EQ(CountOccurrences(output, once), 1u) << once;
    }
    // Each round's games all ended before the next round was paired.
    const size_t paired2 = output.find("Pairing swiss round 2... ");
    const size_t paired3 = output.find("Pairing swiss round 3... ");
    for (int number = 1; number <= 9; ++number) {
        const size_t box = output.find("\nGame " + std::to_string(number) + ": ");
        ASSERT_NE(box, std::string::npos) << number;
        const int round = (number + 2) / 3;
        EXPECT_EQ(box > paired2, round >= 2) << number;
        EXPECT_EQ(box > paired3, round >= 3) << number;
    }
    EXPECT_EQ(LinesBeginning(output, "game ").size(), 9u);
    const std::string games = Query("ShowGames -sta rea");
    EXPECT_EQ(std::count(games.begin(), games.end(), '\n'), 10) << games;
}

}  // namespace
