/*
 * Builds small tourneys for the table tests and renders them to text. Each builder sets type and
 * players through Setup, then adds games, whose results go straight into the tourney through
 * CTourneyTestAccess. Written comes last, as it settles the tourney before writing the table and
 * reading it back.
 */
#include "TableFixture.h"

void CTableTest::SetUp() { EnsureTestGlobals(); }

void CTableTest::Setup(int32_t type, const std::vector<std::string>& names) {
    CTourneyTestAccess::SetType(tourney, type);
    Printed([&] {
        for (const std::string& name : names) tourney.AddPlayer(CPlayer(name));
    });
}

uint32_t CTableTest::Game(uint32_t white, uint32_t black, uint32_t round, int32_t result,
                          uint32_t subRound) {
    size_t position = 0;
    Printed([&] { position = tourney.AddGame(white, black, round, subRound); });
    // A result of 0 leaves the game as AddGame made it, not played.
    if (result != 0) CTourneyTestAccess::SetResult(tourney, position, result);
    return tourney.Games()[position].Number;
}

std::string CTableTest::Written(bool html) {
    Table().SetHTML(html);
    bool written = false;
    Printed([&] {
        tourney.SettleForTable();
        written = Table().Write(dir.File("table.out"));
    });
    EXPECT_TRUE(written);
    return dir.Read("table.out");
}

uint32_t CTableTest::BuildRoundRobin() {
    Setup(kTypeRoundRobin, {"Alpha", "Bravo", "Charlie"});
    Game(1, 2, 1, kResultDraw);
    Game(3, 1, 2, kResultWhiteWins);
    return Game(2, 3, 3, kResultBlackWins);
}

void CTableTest::BuildSwissTwoGamesPerRound() {
    Setup(kTypeSwiss, {"Ann", "Bob", "Cy", "Dee"});
    tourney.SetVariable("Rounds", "2");
    tourney.SetVariable("SubRounds", "2");
    Printed([&] {
        tourney.AddPairing(1, 2, 1);
        tourney.AddPairing(3, 4, 1);
    });
    // With SubRounds at 2 each pairing made two games: positions 0 and 1 are Ann and Bob's, 2 and
    // 3 Cy and Dee's; 3 gets no result.
    const std::pair<size_t, int32_t> results[] = {
        {0, kResultWhiteWins}, {1, kResultDraw}, {2, kResultUnknown}};
    for (const auto& [position, result] : results)
        CTourneyTestAccess::SetResult(tourney, position, result);
}

void CTableTest::BuildGauntlet() {
    Setup(kTypeGauntlet, {"Gaunt", "Opp2", "Opp3", "Opp4"});
    tourney.SetVariable("Rounds", "4");
    Game(2, 1, 1, kResultWhiteWins);
    Game(1, 2, 2, kResultDraw);
    // Results are from White's side: Black's win here is Gaunt's, so Opp2 scores 0.
    Game(2, 1, 3, kResultBlackWins);
    Game(1, 2, 4, kResultUnknown);
    Game(1, 3, 1, kResultWhiteWins);
    Game(3, 1, 2);
    Game(4, 1, 1, kResultBothLose);
}
