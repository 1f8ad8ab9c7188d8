// The behaviour signature of the pairing search: a fixed set of seeded
// simulated Swiss tourneys, paired round by round with the basic method,
// must give exactly these pairs. A change here means the search finds
// other pairs than before; look at why before updating the number (the
// pairing benchmark prints the same signature).
#include <gtest/gtest.h>

#include "SwissSimulation.h"
#include "TestGlobals.h"
#include "swiss/PairingEngine.h"
#include "tourney/Tourney.h"

namespace {

TEST(PairingSignatureTest, FixedTourneysGiveTheKnownPairs) {
    EnsureTestGlobals();
    uint64_t signature = 0;
    Printed([&] { signature = PairingSignature(); });
    EXPECT_EQ(signature, 0x69d3bde616ddcfc0ull);
}

TEST(PairingSignatureTest, SimulationPlaysEveryRound) {
    EnsureTestGlobals();
    Printed([&] {
        CSwissSimulation simulation(16, 5, 2);
        for (int round = 1; round <= 5; ++round) {
            const SSimulatedRound report = simulation.PlayRound();
            EXPECT_TRUE(report.paired) << round;
            EXPECT_FALSE(report.timeLimitHit) << round;
        }
        EXPECT_EQ(simulation.Tourney().Games().size(), 40u);
        for (const CGame& game : simulation.Tourney().Games()) EXPECT_TRUE(game.IsReady());
    });
}

}  // namespace
