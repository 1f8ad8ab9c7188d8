// End-to-end: pairing Swiss rounds with Pair (the basic method, a given
// layout, one bracket, two players by hand, the colour rules relaxed when
// nothing else pairs the round), CreateBrackets and ShowBrackets, and
// Pair's refusals.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <set>

#include "ZorvSession.h"

namespace {

// Builds one PLAYER block per name, with the program named after the player, as in Alpha and
// Alpha.exe. The order of the names fixes the player numbers the tests use, from 1 Alpha to 6
// Foxtrot.
std::string PlayerFile() {
    std::string file = "PLAYER_FILE\n";
    for (const char* name : {"Alpha", "Bravo", "Charlie", "Delta", "Echo", "Foxtrot"}) {
        file += std::string("PLAYER\nName:\n") + name + "\nProgramExe:\n" + name +
                ".exe\nEND_PLAYER\n\n";
    }
    return file;
}

// Gives each test a fresh session with six players in a Swiss tourney that has no games yet.
class CSwissSessionTest : public testing::Test {
protected:
    // The player file must exist before ReadPlayers runs, and the first prompt is read off so that
    // the start-up text doesn't end up in the first reply. A failed ASSERT here keeps the test
    // body from running.
    void SetUp() override {
        session.WriteFile("players.txt", PlayerFile());
        session.Start();
        session.ReadUntilPrompt();
        session.Command("ReadPlayers players.txt");
        session.Command("AddAllPlayers");
        // The tourney starts with the default of 7 rounds, which six
        // players can't play: Set says what will become of them.
        ASSERT_EQ(session.Command("Set type s"),
                  "Set type s\nA Swiss of 6 players has at most 3 rounds (half the players): "
                  "Rounds will be cut to 3 at the next result or table, unless players are "
                  "added.\nParameter type set.\n");
    }
    CZorvSession session;
};

TEST_F(CSwissSessionTest, FirstRoundOfSixPlayersIsTopAgainstMiddle) {
    // All scores are 0, so there is one bracket, and its upper half 1, 2, 3 meets 4, 5, 6 in
    // order. The upper player's colour alternates: Alpha Black, Bravo White, Charlie Black. The
    // number after "Adding game" is White's player number, not the game's.
    EXPECT_EQ(session.Command("Pair"),
              "Pair\n"
              "Pairing swiss round 1... 1 brackets created.\n"
              "Adding game    4 Delta        -  1 Alpha       \n"
              "Adding game    2 Bravo        -  5 Echo        \n"
              "Adding game    6 Foxtrot      -  3 Charlie     \n");
    EXPECT_EQ(session.Command("ShowBrackets"),
              "ShowBrackets\n\n"
              "Bracket  1 (0.0)\n"
              "     1. Alpha          \n"
              "     2. Bravo          \n"
              "     3. Charlie        \n"
              "     4. Delta          \n"
              "     5. Echo           \n"
              "     6. Foxtrot        \n");
    // The round has its games: the brackets cannot be paired a second time.
    EXPECT_EQ(session.Command("Pair 1"), "Pair 1\nPlayer Alpha already has a pair for round 1!\n");
    // Without results round 1 stays the current round, and as every player has a game in it,
    // nobody is left to put in a bracket.
    EXPECT_EQ(session.Command("Pair"),
              "Pair\nPairing swiss round 1... Can't create brackets. Maybe there are still games "
              "to be played?\n");
}

TEST_F(CSwissSessionTest, PairingByHandAndByBracketNumber) {
    // A single number names a bracket, and none has been created yet.
    EXPECT_EQ(session.Command("Pair 9"), "Pair 9\nNo bracket number 9 found!\n");
    // Two arguments name two players, and the first gets White.
    EXPECT_EQ(session.Command("Pair 1 2"),
              "Pair 1 2\nAdding game    1 Alpha        -  2 Bravo       \n");
    // The message names the player who is taken, whichever side he is given on, and differs when
    // both are taken. No refusal may add a game: CreateBrackets below still finds players 3 to 6
    // free.
    const struct {
        const char* line;
        const char* reply;
    } refusals[] = {
        {"Pair 1 3", "Player Alpha already has a pair for round 1!\n"},
        {"Pair 3 1", "Player Alpha already has a pair for round 1!\n"},
        {"Pair 1 2", "Both players already have pairs for round 1!\n"},
        {"Pair Zulu 3", "Can't find player Zulu.\n"},
        {"Pair 3 9", "Can't find player 9.\n"},
        // Exactly two arguments always name two players.
        {"Pair -size 1", "Can't find player -size.\n"},
    };
    for (const auto& refusal : refusals) {
        EXPECT_EQ(session.Command(refusal.line), std::string(refusal.line) + "\n" + refusal.reply);
    }
    // Only players without a game in this round go into brackets, so Alpha and Bravo, paired by
    // hand, are left out.
    EXPECT_EQ(session.Command("CreateBrackets"),
              "CreateBrackets\n"
              "1 brackets created.\n\n"
              "Bracket  1 (0.0)\n"
              "     3. Charlie        \n"
              "     4. Delta          \n"
              "     5. Echo           \n"
              "     6. Foxtrot        \n");
    // The upper half, Charlie and Delta, meets Echo and Foxtrot. The list shows each pairing from
    // both sides, four lines for two games.
    EXPECT_EQ(session.Command("Pair 1"),
              "Pair 1\n\n"
              "Bracket  1 (0.0)\n"
              "     3. Charlie         -  5. Echo\n"
              "     4. Delta           -  6. Foxtrot\n"
              "     5. Echo            -  3. Charlie\n"
              "     6. Foxtrot         -  4. Delta\n"
              "Adding game    5 Echo         -  3 Charlie     \n"
              "Adding game    4 Delta        -  6 Foxtrot     \n");
    // With all three games scored the next pairing is for round 2. Otherwise the refusal below
    // would be about round 1 again, not about an earlier meeting.
    for (const char* result : {"Game 1 res 1-0", "Game 2 res 1/2", "Game 3 res 0-1"}) {
        session.Command(result);
    }
    // Game 1 was Alpha - Bravo; naming them the other way round doesn't make it a new pairing.
    EXPECT_EQ(session.Command("Pair 2 1"),
              "Pair 2 1\nPlayers Bravo and Alpha have already met each other in this tourney!\n");
}

TEST_F(CSwissSessionTest, GivenLayoutsAndUnfinishedEarlierRounds) {
    session.Command("Pair");  // 4-1, 2-5, 6-3
    session.Command("Game 1 res 1-0");
    session.Command("Game 2 res 1/2");
    // Game 3 is Foxtrot - Charlie, so 0-1 gives the point to Charlie, who has Black.
    session.Command("Game 3 res 0-1");
    // Charlie and Delta 1 point, Bravo and Echo a half, Alpha and Foxtrot 0:
    // brackets two score groups wide make the first four one bracket.
    EXPECT_EQ(session.Command("Pair -size 1 -down"),
              "Pair -size 1 -down\n"
              "Pairing swiss round 2... Pairing Down, Bracket size 2...\n"
              "2 brackets created.\n"
              "Adding game    3 Charlie      -  2 Bravo       \n"
              "Adding game    5 Echo         -  4 Delta       \n"
              "Adding game    1 Alpha        -  6 Foxtrot     \n");
    // White wins all three games of round 2, which makes the scores Charlie 2, Echo 1.5, Alpha and
    // Delta 1, Bravo 0.5 and Foxtrot 0.
    for (const char* result : {"Game 4 res 1-0", "Game 5 res 1-0", "Game 6 res 1-0"}) {
        session.Command(result);
    }
    // One and the same refusal is expected for a game that isn't READY and for a READY game
    // without a known result.
    const std::string blocked =
        "Pairing swiss round 3... There are games that are either not played or whose result is "
        "unknown on former rounds.\n"
        "Therefore pairing for round 3 can't be done.\n";
    session.Command("Game 4 sta s");
    EXPECT_EQ(session.Command("Pair"), "Pair\n" + blocked);
    session.Command("Game 4 sta r");  // READY with result UNKNOWN
    EXPECT_EQ(session.Command("Pair"), "Pair\n" + blocked);
    // Setting the status back to READY did not bring back the result, so it has to be given again
    // before round 3 can be paired.
    session.Command("Game 4 res 1-0");
    // Without -size the reply reports bracket size 0. No pairing repeats one of rounds 1 and 2,
    // and the colours change again for every player.
    EXPECT_EQ(session.Command("Pair -ti 3 -st 12 -up"),
              "Pair -ti 3 -st 12 -up\n"
              "Pairing swiss round 3... Pairing Up, Bracket size 0...\n"
              "3 brackets created.\n"
              "Adding game    2 Bravo        -  1 Alpha       \n"
              "Adding game    6 Foxtrot      -  5 Echo        \n"
              "Adding game    4 Delta        -  3 Charlie     \n");
}

TEST_F(CSwissSessionTest, PairNeedsASwissTourneyWithAnEvenNumberOfPlayers) {
    session.Command("Set type r");
    const std::string notSwiss =
        "This command has only effect on swiss tourneys. Try CreateRRGames or "
        "CreateGauntletGames instead.\n";
    // Both forms of Pair check the type of the tourney, while ShowBrackets just prints nothing.
    EXPECT_EQ(session.Command("Pair"), "Pair\n" + notSwiss);
    EXPECT_EQ(session.Command("Pair 1 2"), "Pair 1 2\n" + notSwiss);
    EXPECT_EQ(session.Command("ShowBrackets"), "ShowBrackets\n");
    session.Command("Set type s");
    // Five players are left. The odd number is reported before anything is looked up: "Pair 3"
    // would otherwise complain about a missing bracket.
    session.Command("RemovePlayer Foxtrot");
    for (const char* line : {"Pair", "Pair 1 2", "Pair 3"}) {
        EXPECT_EQ(
            session.Command(line),
            std::string(line) + "\nIn swiss tourneys total number of players must be even.\n");
    }
}

// Twelve players before their last round, after many draws: no layout of
// the search pairs them, but pairings without a repeat game exist.
TEST(SwissRelaxedSessionTest, UnpairableRoundIsPairedWithTheColourRulesRelaxed) {
    // This test does without the six-player fixture, because the players and the five rounds
    // already played come from the loaded tourney.
    CZorvSession session;
    std::ifstream fixture(std::string(ZORV_SOURCE_DIR) +
                          "/tests/fixtures/swiss-round6-unpaired.ini");
    // The stream buffer iterators copy the file character by character, white space included. The
    // copy in the session's own folder lets Load use a plain file name.
    session.WriteFile("round6.ini", std::string(std::istreambuf_iterator<char>(fixture), {}));
    session.Start();
    session.ReadUntilPrompt();
    ASSERT_EQ(session.Command("Load round6.ini"), "Load round6.ini\nTourney loaded.\n");
    // The search goes through DOWN and UP with steps 0 to 10 until the brackets have merged into
    // one, and that fails too. Only then are the colour rules relaxed. Two of the six games break
    // a strong wish, and each is reported with the player concerned.
    EXPECT_EQ(session.Command("Pair"),
              "Pair\n"
              "Pairing swiss round 6... 2 brackets created.\n"
              " DOWN(0)2 brackets created.\n UP(0)2 brackets created.\n"
              " DOWN(2)2 brackets created.\n UP(2)2 brackets created.\n"
              " DOWN(4)3 brackets created.\n UP(4)2 brackets created.\n"
              " DOWN(6)1 brackets created.\n UP(6)1 brackets created.\n"
              " DOWN(8)1 brackets created.\n UP(8)1 brackets created.\n"
              " DOWN(10)1 brackets created.\n UP(10)\n"
              "Even pairing one big bracket failed!\n"
              "Pairing round 6 with the colour rules relaxed.\n"
              "Adding game    3 E03_e        -  1 E01_c       \n"
              "Adding game   12 E12_d        -  2 E02_d       \n"
              "Adding game    5 E05_g        -  4 E04_f       \n"
              "Adding game    6 E06_h        -  7 E07_i       \n"
              "Adding game    8 E08_j        -  9 E09_a       \n"
              "Adding game   10 E10_b        - 11 E11_c       \n"
              "Colour rule broken in E05_g - E04_f: E04_f plays Black, due White (strong "
              "wish).\n"
              "Colour rule broken in E06_h - E07_i: E06_h plays White, due Black (strong "
              "wish).\n");

    // Every player has one game in round 6, and no two players meet twice.
    const std::string games = session.Command("ShowGames");
    // Captures the round and the player numbers of White and Black from a line of ShowGames.
    const std::regex line(R"(Round +(\d+) +(\d+)\.\S+ +- +(\d+)\.)");
    std::set<std::pair<int, int>> met;
    std::set<int> inRoundSix;
    int count = 0;
    for (auto it = std::sregex_iterator(games.begin(), games.end(), line);
         it != std::sregex_iterator(); ++it, ++count) {
        const int white = std::stoi((*it)[2]), black = std::stoi((*it)[3]);
        // The smaller number goes first, so 3-1 and 1-3 are the same entry, and insert reports
        // false for a second meeting.
        EXPECT_TRUE(met.insert({std::min(white, black), std::max(white, black)}).second)
            << white << "-" << black;
        if ((*it)[1] == "6") inRoundSix.insert({white, black});
    }
    // Twelve players make 6 games a round, 36 in six rounds. The count also catches a pattern that
    // matches nothing, which would let the loop pass without checking a game.
    EXPECT_EQ(count, 36);
    // Six games have twelve places, so twelve different numbers mean that nobody is missing or
    // paired twice.
    EXPECT_EQ(inRoundSix.size(), 12u);

    // The tourney saves and loads with its new round.
    EXPECT_EQ(session.Command("Save relaxed.ini"), "Save relaxed.ini\nTourney saved.\n");
    EXPECT_EQ(session.Command("Load relaxed.ini"), "Load relaxed.ini\nTourney loaded.\n");
    // The list must come back character for character, the relaxed pairings of round 6 included.
    EXPECT_EQ(session.Command("ShowGames"), games);
}

}  // namespace
