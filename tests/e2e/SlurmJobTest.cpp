// The Slurm launcher's job handle against a real cluster (found through
// SLURM_CONF; skipped without one): a job waits while the node is taken,
// and Kill cancels it, pending or running, leaving nothing in the queue.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GlobalsFixture.h"
#include "execution/SlurmLauncher.h"
#include "platform/Platform.h"

namespace {

std::vector<std::string> JobsNamed(const std::string& names) {
    std::vector<std::string> jobs;
    platform::RunProgramCaptured(
        "squeue", {"-h", "-n", names, "-o", "%j %t"},
        [&jobs](const std::string& line) { jobs.push_back(line.substr(0, line.find('\n'))); });
    return jobs;
}

bool WaitFor(const std::function<bool()>& condition) {
    for (int look = 0; look < 300; ++look) {
        if (condition()) return true;
        platform::SleepMilliseconds(100);
    }
    return condition();
}

class SlurmJobTest : public CGlobalsTest {
protected:
    void SetUp() override {
        std::string conf;
        if (!platform::GetEnvironment("SLURM_CONF", conf)) {
            GTEST_SKIP() << "needs a Slurm cluster named by SLURM_CONF "
                            "(scripts/lib/slurm-tests.sh starts one)";
        }
        CGlobalsTest::SetUp();
    }
    void TearDown() override {
        if (!IsSkipped()) CGlobalsTest::TearDown();
    }

    // A game batch file whose program sleeps a minute.
    std::string SleepingGame(int number) {
        const std::string name = "g" + std::to_string(number) + ".BAT";
        WriteFile(name, "@rem Round 1\n@if NOT EXIST g" + std::to_string(number) +
                            ".PGN /bin/sleep 60\n");
        return PathOf(name);
    }
};

TEST_F(SlurmJobTest, KillCancelsAPendingAndARunningJob) {
    // Each job takes the whole node: the second waits for the first.
    g_pSettings->SlurmOptions = "--exclusive";
    CSlurmLauncher launcher;
    std::string failure;
    std::unique_ptr<CGameProcess> running =
        launcher.Launch(SleepingGame(51), m_dir, nullptr, failure);
    ASSERT_NE(running, nullptr) << failure;
    ASSERT_TRUE(
        WaitFor([] { return JobsNamed("zorv-g51") == std::vector<std::string>{"zorv-g51 R"}; }));
    std::unique_ptr<CGameProcess> pending =
        launcher.Launch(SleepingGame(52), m_dir, nullptr, failure);
    ASSERT_NE(pending, nullptr) << failure;
    ASSERT_TRUE(WaitFor([&] { return pending->IsWaiting(); }));
    EXPECT_FALSE(running->IsWaiting());
    EXPECT_TRUE(pending->IsRunning());
    EXPECT_EQ(JobsNamed("zorv-g52"), std::vector<std::string>{"zorv-g52 PD"});

    pending->Kill();
    EXPECT_FALSE(pending->IsRunning());
    EXPECT_TRUE(WaitFor([] { return JobsNamed("zorv-g52").empty(); }));
    running->Kill();
    EXPECT_FALSE(running->IsRunning());
    EXPECT_TRUE(WaitFor([] { return JobsNamed("zorv-g51").empty(); }));
    EXPECT_NE(running->WhyEnded(), "");
}

}  // namespace
