// A small Swiss tourney for the pairing tests: players "P1".."Pn" added
// directly (no player list), READY games made directly, and what the
// pairing engine's brackets and the created games look like.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "swiss/PairingEngine.h"
#include "tourney/Tourney.h"

class CSwissTest : public testing::Test {
protected:
    // The globals, a Swiss tourney without runner threads, and the colour
    // alternation as at program start.
    void SetUp() override;

    void AddPlayers(int count);
    // A READY game with the given result (all earlier meetings the tests
    // need). Returns the game's number.
    uint32_t Play(uint32_t white, uint32_t black, int32_t result = kResultDraw, uint32_t round = 1);
    // Points of players 1.. in quarter points, and colour codes, set
    // directly (as the standings and the games would have left them).
    void SetPoints(const std::vector<uint32_t>& points);
    void SetColours(const std::vector<int32_t>& codes);
    void SetAllColours(int32_t code);

    CPairingEngine& Engine() { return m_engine; }
    // The players of each bracket along the chain, in entry order; an
    // absent entry is shown as its negated number.
    std::vector<std::vector<int>> Chain();
    // White and black of every game of round, in list order.
    std::vector<std::pair<uint32_t, uint32_t>> GamesOf(uint32_t round) const;
    // A bracket of the given players, linked after the last bracket of the
    // chain (brackets built by hand, to search them as they are).
    CBracket& AppendBracket(const std::vector<uint32_t>& players);

    CTourney tourney{"Swiss"};
    CPairingEngine m_engine{tourney};
};
