// The last resort of the basic method: a round that every layout of the
// search failed to pair is paired with the colour rules relaxed, by the
// order of the weights (absolute rules, strong wishes, score groups, weak
// wishes), or stays unpaired with the old advice when no pairing without a
// repeat game exists.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <tuple>

#include "SwissFixture.h"
#include "TestGlobals.h"
#include "TourneyTestAccess.h"
#include "swiss/RelaxedPairing.h"

namespace {

using Pairs = std::vector<std::pair<uint32_t, uint32_t>>;

const char* const kAdvice =
    "\nEven pairing one big bracket failed!\n"
    "In order to continue you should either give more time or do some pairing manually.\n";

class CRelaxedPairingTest : public CSwissTest {
protected:
    // The relaxed pairing of the one bracket of every unpaired player,
    // each pair smaller number first, sorted.
    Pairs RelaxedPairs() {
        Printed([&] { Engine().CreateBrackets(0, kDirectionSingle); });
        std::vector<SRelaxedPair> pairs;
        EXPECT_TRUE(CRelaxedPairing(Engine()).FindPairs(*Engine().pFirstBracket, pairs));
        Pairs found;
        for (const SRelaxedPair& pair : pairs) {
            found.emplace_back(std::min(pair.nFirst, pair.nSecond),
                               std::max(pair.nFirst, pair.nSecond));
        }
        std::sort(found.begin(), found.end());
        return found;
    }
    std::string PairBasic() {
        return Printed([&] { EXPECT_TRUE(Engine().PairRoundBasic()); });
    }
};

struct SRankCase {
    const char* name;
    std::vector<uint32_t> points;  // quarter points of players 1..4
    std::vector<int32_t> colours;
    uint32_t subRounds;
    Pairs expected;
};

// Four players, 1 and 4 have met: the pairing is 1-2 with 3-4, or 1-3 with
// 2-4. Each case makes the two differ in the criteria it compares.
TEST_F(CRelaxedPairingTest, WeightsRankAbsoluteStrongScoreThenWeak) {
    const int32_t B16 = kColourAbsoluteWhite, W17 = kColourAbsoluteBlack;
    const int32_t B8 = kColourStrongWhite, W9 = kColourStrongBlack;
    const int32_t B4 = kColourMildWhite, W5 = kColourMildBlack;
    const SRankCase cases[] = {
        // 1-2 breaks an absolute rule; 1-3 a strong wish.
        {"a strong wish gives way before an absolute rule",
         {0, 0, 0, 0},
         {B16, B16, B8, W9},
         1,
         {{1, 3}, {2, 4}}},
        // 1-2 breaks two strong wishes (both pairs) with equal scores; 1-3
        // keeps them but crosses two points.
        {"score groups give way before a strong wish",
         {8, 8, 0, 0},
         {B8, B8, W9, W9},
         1,
         {{1, 3}, {2, 4}}},
        {"a weak wish gives way before score groups",
         {8, 8, 0, 0},
         {B4, B4, W5, W5},
         1,
         {{1, 2}, {3, 4}}},
        // One strong break either way: then the score groups decide.
        {"equal breaks: score groups decide", {8, 8, 0, 0}, {B8, B8, B8, W9}, 1, {{1, 2}, {3, 4}}},
        // Two games a pairing give both colours: colours count for nothing.
        {"sub-rounds: only the scores count",
         {8, 8, 0, 0},
         {B16, B16, W17, W17},
         2,
         {{1, 2}, {3, 4}}},
    };
    for (const SRankCase& c : cases) {
        SCOPED_TRACE(c.name);
        tourney.Reset();
        tourney.SetVariable("Type", "s");
        tourney.SetVariable("SubRounds", std::to_string(c.subRounds));
        AddPlayers(4);
        Play(1, 4);
        CTourneyTestAccess::SetRound(tourney, 2);
        SetPoints(c.points);
        SetColours(c.colours);
        EXPECT_EQ(RelaxedPairs(), c.expected);
    }
}

// The field of the fixture before its last round: every layout of the
// search fails, but pairings without a repeat game exist. The one chosen
// must be the best of all of them by the ranking, found here by trying
// every pairing.
TEST_F(CRelaxedPairingTest, FixtureRoundIsPairedWithTheFewestBrokenRules) {
    CTempDir dir;
    std::ifstream fixture(std::string(ZORV_SOURCE_DIR) +
                          "/tests/fixtures/swiss-round6-unpaired.ini");
    dir.Write("round6.ini", std::string(std::istreambuf_iterator<char>(fixture), {}));
    Printed([&] { ASSERT_TRUE(LoadTourney(tourney, dir.File("round6.ini"))); });
    ASSERT_EQ(tourney.Round(), 6u);
    const size_t before = tourney.Games().size();
    std::map<uint32_t, int32_t> colours;
    std::map<uint32_t, int64_t> groups;
    for (const CPlayer& player : tourney.Players()) {
        colours[player.Number] = player.ColourCode;
        groups[player.Number] = player.Points / 2;
    }

    const std::string printed = PairBasic();
    EXPECT_NE(printed.find(" UP(10)\nEven pairing one big bracket failed!\n"
                           "Pairing round 6 with the colour rules relaxed.\n"),
              std::string::npos)
        << printed;
    Pairs round;
    std::set<uint32_t> seen;
    for (const auto& [white, black] : GamesOf(6)) {
        round.emplace_back(std::min(white, black), std::max(white, black));
        EXPECT_TRUE(seen.insert(white).second && seen.insert(black).second);
        EXPECT_FALSE(tourney.HaveMet(*tourney.FindPlayer(white), black)) << white << "-" << black;
    }
    ASSERT_EQ(round.size(), 6u);
    EXPECT_EQ(tourney.Games().size(), before + 6);

    // (absolute rules, strong wishes, squared group distances, weak wishes)
    using Cost = std::tuple<int, int, int64_t, int>;
    auto costOf = [&](const Pairs& pairs) {
        Cost cost{0, 0, 0, 0};
        for (const auto& [a, b] : pairs) {
            const int64_t d = std::abs(groups[a] - groups[b]);
            std::get<2>(cost) += d * d;
            switch (CRelaxedPairing::ColourBreak(colours[a], colours[b], 1)) {
                case kBreakAbsolute:
                    ++std::get<0>(cost);
                    break;
                case kBreakStrong:
                    ++std::get<1>(cost);
                    break;
                case kBreakWeak:
                    ++std::get<3>(cost);
                    break;
                default:
                    break;
            }
        }
        return cost;
    };
    std::optional<Cost> best;
    Pairs current;
    std::function<void(std::vector<uint32_t>)> every = [&](std::vector<uint32_t> open) {
        if (open.empty()) {
            const Cost cost = costOf(current);
            if (!best || cost < *best) best = cost;
            return;
        }
        const uint32_t first = open.front();
        for (size_t k = 1; k < open.size(); ++k) {
            if (tourney.HaveMet(*tourney.FindPlayer(first), open[k])) continue;
            std::vector<uint32_t> rest(open.begin() + 1, open.end());
            rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(k - 1));
            current.emplace_back(first, open[k]);
            every(rest);
            current.pop_back();
        }
    };
    // The meetings of the first five rounds only: the new games are not
    // READY, so HasMet does not see them.
    every({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    ASSERT_TRUE(best.has_value());
    EXPECT_EQ(costOf(round), *best);
    EXPECT_GT(std::get<1>(*best), 0);  // the search failed for a reason
}

TEST_F(CRelaxedPairingTest, NoPairingWithoutRepeatGameLeavesTheRoundUnpaired) {
    const struct {
        const char* name;
        int players;
    } cases[] = {
        {"player 1 has met everybody", 4},
        // The engine gives no bye: an odd field has no pairing at all.
        {"an odd field", 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tourney.Reset();
        tourney.SetVariable("Type", "s");
        tourney.SetVariable("Rounds", "3");
        AddPlayers(c.players);
        if (c.players == 4) {
            Play(1, 2, kResultDraw, 1);
            Play(3, 1, kResultDraw, 2);
            Play(4, 3, kResultDraw, 1);
            Play(2, 4, kResultDraw, 2);
            Play(1, 4, kResultDraw, 3);
            CTourneyTestAccess::SetRound(tourney, 4);
            tourney.SetVariable("Rounds", "4");
        }
        const size_t before = tourney.Games().size();
        const std::string printed = PairBasic();
        EXPECT_EQ(printed.substr(printed.size() - std::string(kAdvice).size()), kAdvice) << printed;
        EXPECT_EQ(printed.find("relaxed"), std::string::npos);
        EXPECT_EQ(tourney.Games().size(), before);
    }
}

// A search that runs out of time in every layout (each clock reading a
// thousand seconds on) still gets its round, and says that it broke
// nothing.
TEST_F(CRelaxedPairingTest, RoundIsPairedWhenEverySearchRunsOutOfTime) {
    AddPlayers(4);
    Engine().SetClock([now = int64_t{0}]() mutable { return now += 1000000; });
    const std::string printed = PairBasic();
    EXPECT_NE(printed.find("Timeout!!!"), std::string::npos);
    EXPECT_NE(printed.find("\nEven pairing one big bracket failed!\n"
                           "Pairing round 1 with the colour rules relaxed.\n"),
              std::string::npos)
        << printed;
    EXPECT_EQ(printed.substr(printed.rfind('\n', printed.size() - 2) + 1),
              "No colour rule was broken.\n");
    EXPECT_EQ(GamesOf(1).size(), 2u);
}

}  // namespace
