// A GUI run's PGN file as it grows: which games are whole, which place in
// the run each is, and which of them the runner may take for which game.
#include <gtest/gtest.h>

#include "execution/GameJournal.h"
#include "execution/GameRun.h"
#include "gamefiles/GameRecord.h"
#include "gamefiles/RunPgn.h"

namespace {

std::string Game(int round, const char* white, const char* black, const char* moves) {
    return std::string("[Event \"Computer Chess Game\"]\n[Round \"") + std::to_string(round) +
           "\"]\n[White \"" + white + "\"]\n[Black \"" + black + "\"]\n[Result \"*\"]\n\n" + moves +
           "\n\n";
}

TEST(RunPgnTest, GamesAreWholeOnlyWhenTheirMovesEndInAResult) {
    const std::string one = Game(1, "E1", "E2", "1. e4 e5 2. Nf3 {White mates} 1-0");
    const std::string two = Game(2, "E2", "E1", "1. d4 d5\n2. c4 dxc4 0-1");
    // The third game cut between two of the GUI's writes: tags whole, moves not.
    const std::string cut = Game(3, "E1", "E2", "1. c4 c5 2. Nf3").substr(0, 90);
    const std::vector<SRunPgnGame> games = SplitRunPgn(one + two + cut);
    ASSERT_EQ(games.size(), 3u);
    EXPECT_EQ(games[0].text, one);
    EXPECT_EQ(games[1].text, two);
    EXPECT_TRUE(games[0].complete);
    EXPECT_TRUE(games[1].complete);
    EXPECT_FALSE(games[2].complete);
    EXPECT_EQ(games[1].place, 2u);
    EXPECT_EQ(games[1].white, "E2");
    // The unfinished game a GUI writes when it is ended counts as whole.
    EXPECT_TRUE(SplitRunPgn(Game(4, "E2", "E1", "{xboard exit} *"))[0].complete);
    EXPECT_TRUE(SplitRunPgn("").empty());
}

TEST(RunPgnTest, TheRunTakesEachGameOnceForItsPlaceWithItsColours) {
    CGameRun run({11, 12, 13, 14}, "run.PGN", "run.BAT");
    // Game 2 of the run was never saved (ended before its first move).
    const std::string text = Game(1, "E1", "E2", "1. e4 1-0") + Game(3, "E1", "E2", "1. d4 0-1");
    std::vector<SRunGameText> found = run.Complete(text);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].number, 11u);
    EXPECT_EQ(found[1].number, 13u);
    EXPECT_EQ(found[1].index, 2u);
    run.Settle(0);
    run.Settle(2);
    EXPECT_EQ(run.InHand(), 12u);
    EXPECT_EQ(run.Place(), 2u);
    // Settled games are not taken again; a game with the wrong colours for
    // its place, or a place beyond the run, is not taken at all.
    const std::string more = text + Game(4, "E1", "E2", "1. c4 1-0") + Game(9, "E2", "E1", "0-1");
    EXPECT_TRUE(run.Complete(more).empty());
    found = run.Complete(more + Game(2, "E2", "E1", "1. Nf3 1/2-1/2"));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].number, 12u);

    // Ended after the game in hand: the games after it are beyond the end.
    run.EndAfterInHand();
    EXPECT_FALSE(run.EndReached());
    EXPECT_FALSE(run.IsBeyondEnd(1));
    EXPECT_TRUE(run.IsBeyondEnd(3));
    run.Settle(1);
    EXPECT_TRUE(run.EndReached());
    EXPECT_FALSE(run.AllSettled());
}

TEST(RunPgnTest, ARecordKeepsItsPlaceInTheRunAndAGameOfItsOwnIsWrittenAsBefore) {
    SGameRecord record;
    record.event = "t";
    record.tourneyPgn = "t.pgn";
    record.number = 7;
    const std::string single = FormatGameRecord(record);
    EXPECT_EQ(single.find("run"), std::string::npos) << single;
    record.runFirst = 5;
    record.runPlace = 2;
    record.runLength = 4;
    record.runPgn = "/f/games-x/g5-4.PGN";
    SGameRecord read;
    ASSERT_TRUE(ParseGameRecord(FormatGameRecord(record), read));
    EXPECT_EQ(read.runFirst, 5u);
    EXPECT_EQ(read.runPlace, 2u);
    EXPECT_EQ(read.runLength, 4u);
    EXPECT_EQ(read.runPgn, record.runPgn);
    // A place outside the run is a damaged record.
    std::string bad = FormatGameRecord(record);
    bad.replace(bad.find("run 5 2 4"), 9, "run 5 6 4");
    EXPECT_FALSE(ParseGameRecord(bad, read));
}

// A run's batch file cut short in its save (a kill) leaves a temporary
// file that a restart must know as its own, or the game folder stays.
TEST(RunPgnTest, ARunsBatchFileCutShortIsTakenAway) {
    EXPECT_TRUE(CGameJournal::IsOwnTemporaryFile("g3-2.BAT.DSyHNd"));
    EXPECT_TRUE(CGameJournal::IsOwnTemporaryFile("g3.BAT.DSyHNd"));
    EXPECT_FALSE(CGameJournal::IsOwnTemporaryFile("g3-.BAT.DSyHNd"));
    EXPECT_FALSE(CGameJournal::IsOwnTemporaryFile("g3-2x.BAT.DSyHNd"));
    EXPECT_FALSE(CGameJournal::IsOwnTemporaryFile("g3-2.BAT"));
}

}  // namespace
