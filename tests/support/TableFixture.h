// A small tourney built by hand for the result table tests: players by
// name, games added one by one and their results set directly, and the
// table written to a file in a temporary directory and read back.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestGlobals.h"
#include "TourneyTestAccess.h"
#include "tables/ResultTable.h"
#include "tourney/Tourney.h"

class CTableTest : public testing::Test {
protected:
    void SetUp() override;

    // Adds the players (numbered from 1 in this order) and sets the type.
    void Setup(int32_t type, const std::vector<std::string>& names);
    // Adds a game and returns its number; with a result it is READY.
    uint32_t Game(uint32_t white, uint32_t black, uint32_t round, int32_t result = 0,
                  uint32_t subRound = 1);
    // The table as Write puts it into a file, text or HTML by the option.
    std::string Written(bool html);

    CResultTable& Table() { return table; }

    // The fixtures shared by the text and the HTML tests.
    // Round robin of Alpha, Bravo and Charlie: Alpha and Bravo draw and
    // share rank 2, Charlie beats both. Returns the number of the last game
    // (Bravo - Charlie).
    uint32_t BuildRoundRobin();
    // Swiss of Ann, Bob, Cy and Dee with two games per round and 2 rounds:
    // Ann - Bob 1-0 and Bob - Ann a draw; Cy - Dee READY with an unknown
    // result, Dee - Cy not played; round 2 not paired.
    void BuildSwissTwoGamesPerRound();
    // Gauntlet of Gaunt against Opp2, Opp3 and Opp4 over 4 rounds: Opp2
    // scores 1, =, 0 and an unknown result; Opp3 loses round 1 and has not
    // played round 2; Opp4 has only a 0-0 in round 1.
    void BuildGauntlet();

    CTempDir dir;
    CTourney tourney{"Fixture tourney"};
    CResultTable table{tourney};
};
