// The pairing search: top against middle, floaters, the merge of the rest
// of the chain, the colour modes and exchanges, the choice of White and
// the time limit.
#include <gtest/gtest.h>

#include "SwissFixture.h"
#include "TestGlobals.h"
#include "TourneyTestAccess.h"

namespace {

using Pairs = std::vector<std::pair<uint32_t, uint32_t>>;
using Brackets = std::vector<std::vector<int>>;

class CPairingSearchTest : public CSwissTest {
protected:
    // Searches the chain with the default sizes and, when that succeeds,
    // creates the games.
    bool PairAndCommit(int strong = kBasicStrongSize, int weak = kBasicWeakSize) {
        bool paired = false;
        searchPrinted = Printed([&] {
            paired = Engine().PairAll(strong, weak);
            if (paired) Engine().CommitAll();
        });
        return paired;
    }
    std::string searchPrinted;
};

TEST_F(CPairingSearchTest, RoundOneTopMeetsMiddleAndWhiteAlternates) {
    AddPlayers(6);
    Printed([&] { Engine().CreateBrackets(0, kDirectionDown); });
    ASSERT_TRUE(PairAndCommit());
    EXPECT_EQ(GamesOf(1), (Pairs{{4, 1}, {2, 5}, {6, 3}}));
}

TEST_F(CPairingSearchTest, OddBracketFloatsExactlyOneEligiblePlayer) {
    AddPlayers(8);
    // Player 1 has met the whole lower bracket, so he cannot float.
    for (uint32_t opponent = 4; opponent <= 8; ++opponent) Play(1, opponent);
    SetPoints({4, 4, 4, 0, 0, 0, 0, 0});
    SetAllColours(kColourNone);
    CTourneyTestAccess::SetRound(tourney, 7);
    Printed([&] { Engine().CreateBrackets(0, kDirectionDown); });
    ASSERT_EQ(Chain(), (Brackets{{1, 2, 3}, {4, 5, 6, 7, 8}}));

    ASSERT_TRUE(Printed([&] { return Engine().PairAll(16, 10); }).empty());
    EXPECT_EQ(Chain(), (Brackets{{1, -2, 3}, {4, 5, 6, 7, 8, 2}}));
    EXPECT_EQ(Engine().pFirstBracket->pNextBracket->FloatersIn, std::vector<uint32_t>{2});
    Printed([&] { Engine().CommitAll(); });
    // The floater meets the first player of the lower bracket; equal codes
    // take turns at White.
    EXPECT_EQ(GamesOf(7), (Pairs{{3, 1}, {4, 2}, {7, 5}, {6, 8}}));
}

TEST_F(CPairingSearchTest, BracketWhosePlayersAllMetIsMergedWithTheRest) {
    AddPlayers(8);
    for (auto [white, black] : Pairs{{1, 2}, {1, 3}, {1, 4}, {2, 3}, {2, 4}, {3, 4}}) {
        Play(white, black);
    }
    SetAllColours(kColourNone);
    CTourneyTestAccess::SetRound(tourney, 4);
    AppendBracket({1, 2, 3, 4});
    AppendBracket({5, 6, 7, 8});
    ASSERT_TRUE(PairAndCommit());
    EXPECT_EQ(Chain(), (Brackets{{1, 2, 3, 4, 5, 6, 7, 8}}));
    EXPECT_EQ(GamesOf(4), (Pairs{{5, 1}, {2, 6}, {7, 3}, {4, 8}}));
}

TEST_F(CPairingSearchTest, FailedMergeRestoresTheChain) {
    AddPlayers(4);
    for (auto [white, black] : Pairs{{1, 2}, {3, 4}, {1, 3}, {1, 4}}) Play(white, black);
    SetAllColours(kColourNone);
    CTourneyTestAccess::SetRound(tourney, 4);
    AppendBracket({1, 2});
    AppendBracket({3, 4});
    EXPECT_FALSE(PairAndCommit());
    EXPECT_EQ(searchPrinted, "");
    EXPECT_EQ(Chain(), (Brackets{{1, 2}, {3, 4}}));
    for (const CBracket* b = Engine().pFirstBracket; b != nullptr; b = b->pNextBracket) {
        EXPECT_EQ(b->nPlayersToBePaired, 2);
        EXPECT_EQ(b->tempThisBracket, nullptr);
        for (const BracketEntry& entry : b->Entries) EXPECT_EQ(entry.nPartner, -1);
    }
    EXPECT_EQ(tourney.Games().size(), 4u);
    // Each bracket alone cannot be paired either.
    EXPECT_EQ(Printed([&] { EXPECT_FALSE(Engine().PairBracket(2)); }), "Pairing failed!\n");
    EXPECT_EQ(Printed([&] { EXPECT_FALSE(Engine().PairBracket(3)); }),
              "No bracket number 3 found!\n");
}

struct SModeCase {
    int players;
    int strong;
    int weak;
    bool paired;
};

// Players 1 and 2 are both due White with a weak wish and have met
// everybody else, so the bracket is paired only if they may meet.
TEST_F(CPairingSearchTest, WeakWishesMeetOnlyInBracketsAboveTheWeakSize) {
    const SModeCase cases[] = {
        {12, 16, 10, true},   // 12 to pair: mode 8
        {10, 16, 10, false},  // 10 to pair: mode 4
        {12, 16, 12, false},  // the weak size decides, not the count itself
    };
    for (const SModeCase& c : cases) {
        SCOPED_TRACE(c.players);
        tourney.Reset();
        tourney.SetVariable("Type", "s");
        AddPlayers(c.players);
        for (uint32_t other = 3; other <= static_cast<uint32_t>(c.players); ++other) {
            Play(1, other);
            Play(other, 2);
        }
        SetAllColours(kColourNone);
        SetColours({kColourMildBlack, kColourMildBlack});
        CTourneyTestAccess::SetRound(tourney, 2);
        Printed([&] { Engine().CreateBrackets(0, kDirectionSingle); });
        EXPECT_EQ(PairAndCommit(c.strong, c.weak), c.paired);
        const Pairs round = GamesOf(2);
        EXPECT_EQ(round.size(), c.paired ? static_cast<size_t>(c.players / 2) : 0u);
        if (c.paired) {  // equal codes: the first pair of the run gives the partner White
            EXPECT_EQ(round.front(), (std::pair<uint32_t, uint32_t>{2, 1}));
        }
    }
}

struct SSwapCase {
    const char* name;
    uint32_t round;
    bool fourHasMetOne;
    Pairs expected;
};

// 1 and 3 are due White, 2 and 4 due Black, all weakly; colour mode 16
// lets top against middle make 1-3 and 2-4, which the exchange repairs.
TEST_F(CPairingSearchTest, ColourExchangeFromRoundTwoOn) {
    const SSwapCase cases[] = {
        {"round 1: no exchange", 1, false, {{3, 1}, {2, 4}}},
        {"partners crossed", 2, false, {{1, 4}, {3, 2}}},
        {"crossing blocked by a meeting: top pairs meet", 2, true, {{1, 2}, {3, 4}}},
    };
    for (const SSwapCase& c : cases) {
        SCOPED_TRACE(c.name);
        tourney.Reset();
        tourney.SetVariable("Type", "s");
        Engine().SetAlternation(false);
        AddPlayers(4);
        if (c.fourHasMetOne) Play(4, 1, kResultDraw, 9);
        SetColours({kColourMildBlack, kColourMildWhite, kColourMildBlack, kColourMildWhite});
        CTourneyTestAccess::SetRound(tourney, c.round);
        Printed([&] { Engine().CreateBrackets(0, kDirectionSingle); });
        ASSERT_TRUE(PairAndCommit(0, 0));
        EXPECT_EQ(GamesOf(c.round), c.expected);
    }
}

TEST_F(CPairingSearchTest, SubRoundsIgnoreColourWishes) {
    AddPlayers(4);
    tourney.SetVariable("SubRounds", "2");
    SetAllColours(kColourAbsoluteBlack);
    Printed([&] { Engine().CreateBrackets(0, kDirectionSingle); });
    ASSERT_TRUE(PairAndCommit());
    EXPECT_EQ(GamesOf(1), (Pairs{{3, 1}, {1, 3}, {2, 4}, {4, 2}}));
}

// A clock that moves one millisecond each time it is read: the search runs
// out of its one second after about two thousand checks, every time.
class CTimeLimitTest : public CPairingSearchTest {
protected:
    void SetUp() override {
        CPairingSearchTest::SetUp();
        Engine().SetClock([now = int64_t{0}]() mutable { return now++; });
        Engine().nTimeout = 1;
    }
    void ExpectUntouched(const Brackets& chain) {
        EXPECT_EQ(searchPrinted, "\n*********************\nTimeout!!!\n*********************\n\n");
        EXPECT_TRUE(tourney.Games().empty());
        EXPECT_EQ(Chain(), chain);
        for (const CBracket* b = Engine().pFirstBracket; b != nullptr; b = b->pNextBracket) {
            EXPECT_EQ(b->nPlayersToBePaired, static_cast<int32_t>(b->Entries.size()));
            EXPECT_TRUE(b->FloatersIn.empty());
            EXPECT_TRUE(b->MovedOut.empty());
            for (const BracketEntry& entry : b->Entries) EXPECT_EQ(entry.nPartner, -1);
        }
    }
};

// Thirty-one players who must all have White above one player without
// preference: no pairing exists, but the search tries every choice of
// floaters from the upper bracket (over 2^29 of them) before it gives up.
TEST_F(CTimeLimitTest, HopelessSearchEndsWithTimeoutAndEveryFloaterTakenBack) {
    AddPlayers(32);
    SetAllColours(kColourAbsoluteWhite);
    CTourneyTestAccess::Players(tourney).back().ColourCode = kColourNone;
    std::vector<uint32_t> upper;
    for (uint32_t k = 1; k <= 31; ++k) upper.push_back(k);
    AppendBracket(upper);
    AppendBracket({32});
    EXPECT_FALSE(PairAndCommit());
    ExpectUntouched({std::vector<int>(upper.begin(), upper.end()), {32}});
    EXPECT_EQ(Engine().Counters().nTimeLimitHits, 1);
}

}  // namespace
