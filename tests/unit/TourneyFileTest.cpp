// The tourney file: its layout, the round trip, and files that are refused.
#include <gtest/gtest.h>

#include "PlayObjects.h"
#include "TestGlobals.h"
#include "TextLines.h"
#include "TourneyTestAccess.h"
#include "platform/Platform.h"
#include "settings/Settings.h"
#include "tourney/Tourney.h"

namespace {

// A small tourney with known contents: two players and two games, one READY with a win for Alpha
// and one SPOOLED. Header and the expected texts below spell out these values, so a change in
// SetUp has to be carried over to them.
class CTourneyFileTest : public testing::Test {
protected:
    void SetUp() override {
        EnsureTestGlobals();
        tourney.SetVariable("Type", "r");
        tourney.SetVariable("Rounds", "1");
        tourney.SetVariable("Time", "60");
        tourney.SetVariable("Inc", "1");
        tourney.SetVariable("Mps", "0");
        tourney.SetVariable("PgnFile", "all.pgn");
        tourney.SetVariable("WhiteOptions", "/w");
        CPlayer alpha("Alpha");
        alpha.ProgramExe = "alpha.exe";
        alpha.Dir = "/engines";
        alpha.Group = "club";
        CPlayer beta("Beta");
        beta.ProgramExe = "beta";
        beta.InitString = "xboard";
        Printed([&] {
            tourney.AddPlayer(alpha);
            tourney.AddPlayer(beta);
            tourney.AddGame(1, 2, 1, 1);
            tourney.AddGame(2, 1, 1, 2);
        });
        // Index 1 is game number 2, since the list counts from 0 and the numbers from 1. Status,
        // order and paths are written straight into the game, so nothing has to be spooled for
        // real.
        CGame& spooled = CTourneyTestAccess::Games(tourney)[1];
        spooled.Status = kStatusSpooled;
        spooled.SpoolOrder = 7;
        spooled.BatFile = dir.File("g2.BAT");
        spooled.PgnFile = dir.File("g2.PGN");
        CTourneyTestAccess::Games(tourney)[0].Status = kStatusReady;
        CTourneyTestAccess::Games(tourney)[0].Result = kResultWhiteWins;
        // The result was set behind the tourney's back, so the standings have to be computed here.
        // They give Alpha the 4 points, a win counted in quarters, and the ranks that the layout
        // test expects.
        tourney.ComputeStandings();
    }

    // Lines 1 to 23 of the file written for the tourney of SetUp.
    std::string Header() const {
        return "TOURNEY_FILE\n"
               "1\n"      // GauntletPlayer
               "1\n"      // State
               "FALSE\n"  // Ponder
               "1\n"      // Round
               "1\n"      // Rounds
               "2\n"      // GameCounter
               "1\n"      // SubRounds
               "1\n"      // Type
               "0\n"      // schedule start
               "0\n"      // schedule stop
               "0\n"      // runner flag
               "\n"       // FilesPath
               "File\n"   // Name
               "all.pgn\n"
               "/w\n"  // WhiteOptions
               "\n"    // BlackOptions
               "Hashtables, what are those?\n"
               "I don't know. Are they related to Excel sheets?\n"
               "0\n"   // Mps
               "60\n"  // Time
               "1\n"   // Inc
               "2\n";  // players
    }

    CTempDir dir;
    CTourney tourney{"File"};
};

TEST_F(CTourneyFileTest, LayoutLineByLine) {
    ASSERT_TRUE(SaveTourney(tourney, dir.File("t.ini")));
    // The header ends with the number of players, and that many player blocks follow. Each closes
    // with its game list: "2, 0, 1" means two games, at positions 0 and 1 of the game list. The
    // number of games comes next, before the first game block.
    const std::string expected =
        Header() +
        // Alpha: Spare, Buchholz, ColourCode, GamesPlayed, Number, Points,
        // Rank, SB, BlackOptions, Dir, Group, InitString, Name, ProgramExe,
        // WhiteOptions, game count and positions.
        "0\n0\n2\n1\n1\n4\n1\n0\n\n/engines\nclub\n\nAlpha\nalpha.exe\n\n2\n0\n1\n"
        "0\n4\n2\n1\n2\n0\n2\n0\n\n\n\nxboard\nBeta\nbeta\n\n2\n0\n1\n"
        "2\n"
        // Games: Black, Number, Result, Round, SpoolOrder, Status, SubRound,
        // White, BatFile, BlackName, PgnFile, WhiteName.
        "2\n1\n2\n1\n0\n4\n1\n1\n\nBeta\n\nAlpha\n" +
        "1\n2\n1\n1\n7\n2\n2\n2\n" + dir.File("g2.BAT") + "\nAlpha\n" + dir.File("g2.PGN") +
        "\nBeta\n"
        // The block of the identity, after every other.
        "IDENTITY\n" +
        tourney.Identity() + "\n";
    // Line ends are brought to one form first, so the comparison does not depend on what the
    // platform writes.
    EXPECT_EQ(WithUnixLineEnds(dir.Read("t.ini")), expected);
}

TEST_F(CTourneyFileTest, SaveLoadSaveGivesTheSameBytes) {
    tourney.SetVariable("Name", std::string(600, 'n'));  // long strings survive whole
    ASSERT_TRUE(SaveTourney(tourney, dir.File("first.ini")));
    CTourney loaded("Other");
    ASSERT_TRUE(LoadTourney(loaded, dir.File("first.ini")));
    // A value that Load dropped or changed would be written differently by this second save, so
    // comparing the two files covers fields that have no check of their own below.
    ASSERT_TRUE(SaveTourney(loaded, dir.File("second.ini")));
    EXPECT_EQ(WithUnixLineEnds(dir.Read("first.ini")), WithUnixLineEnds(dir.Read("second.ini")));
    EXPECT_EQ(loaded.Name(), tourney.Name());
    ASSERT_EQ(loaded.Games().size(), 2u);
    EXPECT_EQ(loaded.Identity(), tourney.Identity());
    EXPECT_EQ(loaded.Players()[0].Points, 4u);
    EXPECT_EQ(loaded.Games()[1].BatFile, dir.File("g2.BAT"));
    // New spoolings continue above the highest stored order.
    EXPECT_EQ(CTourneyTestAccess::SpoolCounter(loaded), 8u);
}

// How the games ended is kept in a block after the others, one line a
// game; a text that reads like a block's mark stays a game's text.
TEST_F(CTourneyFileTest, GameEndsSurviveSaveAndLoad) {
    SGameEnd time = GameEndOf(EGameEnd::kTime);
    time.charged = EGameSide::kBlack;
    time.text = "OPENINGS";
    time.plies = 84;
    time.seconds = 61;
    const SGameEnd other = GameEndOf(EGameEnd::kOther);
    Printed([&] {
        // Game 2 ends first and gets order 1, game 1 gets order 2. The block still lists the games
        // by number, so the order has to be stored in each line.
        CTourneyTestAccess::EndGame(tourney, 2, kResultDraw, other);
        CTourneyTestAccess::EndGame(tourney, 1, kResultWhiteWins, time);
    });
    ASSERT_TRUE(SaveTourney(tourney, dir.File("ends.ini")));
    const std::string saved = WithUnixLineEnds(dir.Read("ends.ini"));
    // A line holds game number, kind, charged side, plies, seconds, order and then the text, if
    // there is one. "1 6 2 84 61 2 OPENINGS" is game 1 with 84 plies, 61 seconds and order 2. The
    // second number under the mark is the count of lines that follow.
    const std::string block = "\nGAME ENDS\n2\n2\n1 6 2 84 61 2 OPENINGS\n2 12 0 0 -1 1\n" +
                              std::string("IDENTITY\n") + tourney.Identity() + "\n";
    // The subtraction below is unsigned: with a file shorter than the block it would wrap to a
    // huge position.
    ASSERT_GT(saved.size(), block.size());
    EXPECT_EQ(saved.substr(saved.size() - block.size()), block);

    CTourney loaded("Other");
    ASSERT_TRUE(LoadTourney(loaded, dir.File("ends.ini"))) << loaded.LoadError();
    const SGameEnd& kept = loaded.Games()[0].End;
    EXPECT_EQ(kept.kind, EGameEnd::kTime);
    EXPECT_EQ(kept.charged, EGameSide::kBlack);
    EXPECT_EQ(kept.text, "OPENINGS");
    EXPECT_EQ(kept.plies, 84u);
    EXPECT_EQ(kept.seconds, 61);
    EXPECT_EQ(kept.order, 2u);
    EXPECT_FALSE(loaded.Games()[0].OpeningMissed);
    // The next game to end comes after them.
    Printed([&] { CTourneyTestAccess::EndGame(loaded, 2, kResultWhiteWins, other); });
    EXPECT_EQ(loaded.Games()[1].End.order, 3u);

    // The block begins with a line end, so the cut also takes the one that closed the last game.
    // Each broken block brings it back by starting with one of its own.
    const std::string head = saved.substr(0, saved.size() - block.size());
    struct SCase {
        std::string block;
        const char* why;
    };
    // One value is changed in each row: a kind of 13, a game number of 9, and a count of 3 above
    // two lines.
    const SCase broken[] = {
        {"\nGAME ENDS\n2\n2\n1 6 2 84 61 2\n2 13 0 0 -1 1\n", "a game's end is damaged"},
        {"\nGAME ENDS\n2\n2\n1 6 2 84 61 2\n9 12 0 0 -1 1\n",
         "the block of game ends names game 9, which the file does not hold"},
        {"\nGAME ENDS\n2\n3\n1 6 2 84 61 2\n2 12 0 0 -1 1\n", "the block of game ends is damaged"},
    };
    for (const SCase& c : broken) {
        SCOPED_TRACE(c.block);
        dir.Write("broken.ini", head + c.block);
        CTourney refused("Refused");
        EXPECT_FALSE(LoadTourney(refused, dir.File("broken.ini")));
        // The reason is checked as well, because these files also end without the identity block;
        // a refusal for something else would not prove the case.
        EXPECT_NE(refused.LoadError().find(c.why), std::string::npos) << refused.LoadError();
    }
}

TEST_F(CTourneyFileTest, SavesToTheRememberedFileOrTheDefault) {
    // SaveFile still holds its default: the first save goes into FilesPath.
    ASSERT_EQ(g_pSettings->SaveFile, "tourney.ini");
    CPlayObjects mine("Mine");
    mine.tourney->SetVariable("FilesPath", dir.Path() + platform::PathSeparator());
    // An empty name means the remembered file. While that is the default, the file goes into
    // FilesPath, and the full path is then remembered.
    ASSERT_TRUE(mine.keeper->Save(""));
    EXPECT_FALSE(dir.Read("tourney.ini").empty());
    EXPECT_EQ(g_pSettings->SaveFile, dir.File("tourney.ini"));
    // So does the first save of a tourney after SaveFile was emptied.
    g_pSettings->SaveFile.clear();
    CPlayObjects other("Other");
    // FilesPath is put in front of the file name as plain text: with "other-" at its end, the file
    // becomes "other-tourney.ini".
    other.tourney->SetVariable("FilesPath", dir.Path() + platform::PathSeparator() + "other-");
    ASSERT_TRUE(other.keeper->Save(""));
    EXPECT_FALSE(dir.Read("other-tourney.ini").empty());
    // Saving under a name makes that file the remembered one, so the changed name must turn up in
    // mine.ini after the next save without a name.
    ASSERT_TRUE(mine.keeper->Save(dir.File("mine.ini")));
    mine.tourney->SetVariable("Name", "Changed");
    ASSERT_TRUE(mine.keeper->Save(""));
    EXPECT_NE(WithUnixLineEnds(dir.Read("mine.ini")).find("Changed\n"), std::string::npos);
    // A copy (the emergency file) does not become the file in use.
    ASSERT_TRUE(mine.keeper->SaveCopy(dir.File("emergency.ini")));
    EXPECT_EQ(g_pSettings->SaveFile, dir.File("mine.ini"));
    g_pSettings->SaveFile = "tourney.ini";
}

// A number line that holds only letters leaves that value as the tourney
// had it before Load (a Time of 0 would spool "/tc 0").
TEST_F(CTourneyFileTest, NumberLinesOfLettersKeepTheCurrentValues) {
    ASSERT_TRUE(SaveTourney(tourney, dir.File("good.ini")));
    const std::vector<std::string> good = SplitLines(dir.Read("good.ini"));
    using Setter = void (*)(CTourney&);
    using Getter = uint32_t (*)(const CTourney&);
    // Each row puts 77 into one value of a fresh tourney and loads a file whose line for that
    // value holds letters. None of these lines holds 77 in the good file, so finding it afterwards
    // means that Load left the value alone.
    struct SCase {
        size_t line;  // 0-based
        Setter set77;
        Getter get;
    };
    const SCase cases[] = {
        {1, [](CTourney& t) { CTourneyTestAccess::SetGauntletPlayer(t, 77); },
         [](const CTourney& t) { return t.GauntletPlayer(); }},
        {4, [](CTourney& t) { CTourneyTestAccess::SetRound(t, 77); },
         [](const CTourney& t) { return t.Round(); }},
        {5, [](CTourney& t) { t.SetVariable("Rounds", "77"); },
         [](const CTourney& t) { return t.Rounds(); }},
        {6, [](CTourney& t) { CTourneyTestAccess::SetGameCounter(t, 77); },
         [](const CTourney& t) { return t.GameCounter(); }},
        {7, [](CTourney& t) { t.SetVariable("SubRounds", "77"); },
         [](const CTourney& t) { return t.SubRounds(); }},
        {19, [](CTourney& t) { t.SetVariable("Mps", "77"); },
         [](const CTourney& t) { return t.Mps(); }},
        {20, [](CTourney& t) { t.SetVariable("Time", "77"); },
         [](const CTourney& t) { return t.Time(); }},
        {21, [](CTourney& t) { t.SetVariable("Inc", "77"); },
         [](const CTourney& t) { return t.Inc(); }},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(good[c.line]);
        std::vector<std::string> lines = good;
        lines[c.line] = "abc";
        std::string text;
        for (const std::string& line : lines) text += line + "\n";
        dir.Write("letters.ini", text);
        CTourney current("Current");
        c.set77(current);
        ASSERT_TRUE(LoadTourney(current, dir.File("letters.ini")));
        EXPECT_EQ(c.get(current), 77u);
        // The players come after the header, so finding both shows that the letters did not stop
        // the reading or shift the lines.
        EXPECT_EQ(current.Players().size(), 2u);
    }
    // State and Type, the signed codes, likewise.
    std::vector<std::string> lines = good;
    // Indexes 2 and 8 are the lines of State and Type. The tourney that loads them is a complete
    // gauntlet beforehand and must still be one afterwards.
    lines[2] = lines[8] = "letters";
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    dir.Write("letters.ini", text);
    CTourney current("Current");
    CTourneyTestAccess::SetState(current, kStateComplete);
    current.SetVariable("Type", "g");
    ASSERT_TRUE(LoadTourney(current, dir.File("letters.ini")));
    EXPECT_EQ(current.State(), kStateComplete);
    EXPECT_EQ(current.Type(), kTypeGauntlet);
}

TEST_F(CTourneyFileTest, BrokenFilesAreRefusedAndChangeNothing) {
    ASSERT_TRUE(SaveTourney(tourney, dir.File("good.ini")));
    const std::string good = WithUnixLineEnds(dir.Read("good.ini"));
    // The match starts at the line end that closes the last player. Its first five characters are
    // that line end, the game count and the first game's Black, each with its own line end. Two
    // cases below replace just these, skip them with "+ 5" and so put 3 or 0 in place of Black.
    const size_t gamesStart = good.find("\n2\n2\n1\n2\n1\n");  // game count, first game
    ASSERT_NE(gamesStart, std::string::npos);
    struct SCase {
        const char* name;
        std::string contents;
        const char* printed;
    };
    // If the searched text is not there, find gives npos and replace throws, so a changed layout
    // stops the test instead of running a case on an undamaged file.
    auto replaceFirst = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // The mark and its line end take 13 characters, which the first row swaps for a mark with a
    // blank. The cut in the last game removes "Beta", its line end and the one before it, so the
    // final name line is gone entirely. In the last row Alpha's list names position 5, while only
    // 0 and 1 exist.
    const SCase cases[] = {
        {"trailing blank after the mark", "TOURNEY_FILE \n" + good.substr(13),
         "Not a tourney file.\n"},
        {"another file", "PLAYER_FILE\n", "Not a tourney file.\n"},
        {"empty file", "", "Not a tourney file.\n"},
        {"cut inside the header", good.substr(0, 40), ""},
        {"cut inside the last game", good.substr(0, good.rfind("IDENTITY\n") - 6), ""},
        {"player count beyond the file", replaceFirst("60\n1\n2\n", "60\n1\n9\n"), ""},
        // Round counts: Rounds, GameCounter and SubRounds follow Ponder.
        {"negative rounds", replaceFirst("FALSE\n1\n1\n2\n1\n", "FALSE\n1\n-3\n2\n1\n"), ""},
        {"more sub-rounds than a tourney holds games",
         replaceFirst("FALSE\n1\n1\n2\n1\n", "FALSE\n1\n1\n2\n100001\n"), ""},
        {"game naming player 3 of 2",
         good.substr(0, gamesStart) + "\n2\n3\n" + good.substr(gamesStart + 5), ""},
        {"game list entry naming a game without the player",
         good.substr(0, gamesStart) + "\n2\n0\n" + good.substr(gamesStart + 5), ""},
        {"game list entry past the games",
         replaceFirst("Alpha\nalpha.exe\n\n2\n0\n1\n", "Alpha\nalpha.exe\n\n2\n0\n5\n"), ""},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        dir.Write("bad.ini", c.contents);
        // Saving before and after the refused load compares the tourney in everything the file
        // holds, so a loader that fills it in step by step and then gives up would be noticed.
        ASSERT_TRUE(SaveTourney(tourney, dir.File("before.ini")));
        // Only a wrong mark prints a message; damage further on is refused without one.
        EXPECT_EQ(Printed([&] { EXPECT_FALSE(LoadTourney(tourney, dir.File("bad.ini"))); }),
                  c.printed);
        ASSERT_TRUE(SaveTourney(tourney, dir.File("after.ini")));
        EXPECT_EQ(WithUnixLineEnds(dir.Read("after.ini")),
                  WithUnixLineEnds(dir.Read("before.ini")));
    }
    // A file that does not exist is refused as well and leaves the players in place.
    EXPECT_FALSE(LoadTourney(tourney, dir.File("missing.ini")));
    EXPECT_EQ(tourney.Players().size(), 2u);
}

}  // namespace
