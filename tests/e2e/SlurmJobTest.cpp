// The Slurm launcher's job handle against a real cluster (found through
// SLURM_CONF; skipped without one): a job waits while the node is taken,
// and Kill cancels it, pending or running, leaving nothing in the queue; a
// job is found again by its handle.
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
        if (IsSkipped()) return;
        // No job of ours outlives its test.
        platform::RunProgramCaptured("scancel",
                                     {"--name=zorv-g51,zorv-g52,zorv-g53,zorv-g54,zorv-g55"},
                                     [](const std::string&) {});
        CGlobalsTest::TearDown();
    }

    // Submits game number held, as the launcher does, with a program that
    // sleeps a minute; its job id.
    std::string SubmitHeld(int number) {
        std::string directory;
        platform::FullPath(m_dir, directory);
        const std::string name = "g" + std::to_string(number);
        std::string id;
        platform::RunProgramCaptured(
            "sbatch",
            CSlurmLauncher::SbatchArguments("zorv-" + name, directory, PathOf(name + ".slurm"), {},
                                            CSlurmLauncher::JobScript("/bin/sleep", {"60"})),
            [&id](const std::string& line) { id += line.substr(0, line.find('\n')); });
        return id;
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
    g_pSettings->RunnerInterval = 100;
    CSlurmLauncher launcher;
    std::string failure;
    std::unique_ptr<CGameProcess> running =
        launcher.Launch(SleepingGame(51), m_dir, nullptr, failure);
    ASSERT_NE(running, nullptr) << failure;
    // Submitted held: the first look at it releases it.
    EXPECT_EQ(JobsNamed("zorv-g51"), std::vector<std::string>{"zorv-g51 PD"});
    ASSERT_TRUE(WaitFor([&] {
        running->IsWaiting();
        return JobsNamed("zorv-g51") == std::vector<std::string>{"zorv-g51 R"};
    }));
    std::unique_ptr<CGameProcess> pending =
        launcher.Launch(SleepingGame(52), m_dir, nullptr, failure);
    ASSERT_NE(pending, nullptr) << failure;
    // The jobs' states are those of the queue's last look.
    ASSERT_TRUE(WaitFor([&] { return pending->IsWaiting() && !running->IsWaiting(); }));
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

TEST_F(SlurmJobTest, ARecordedJobIsFoundAgainAndAnUnrecordedOneCancelled) {
    // What a run killed at the wrong moments leaves: a job released once its
    // handle was recorded, and one still held, never recorded.
    const std::string recorded = SubmitHeld(53);
    const std::string unrecorded = SubmitHeld(54);
    ASSERT_NE(recorded, "");
    ASSERT_NE(unrecorded, "");
    platform::RunProgramCaptured("scontrol", {"release", recorded}, [](const std::string&) {});
    ASSERT_TRUE(
        WaitFor([] { return JobsNamed("zorv-g53") == std::vector<std::string>{"zorv-g53 R"}; }));

    CSlurmLauncher launcher;
    std::unique_ptr<CGameProcess> adopted =
        launcher.Adopt("slurm " + recorded + " " + PathOf("g53.slurm"));
    ASSERT_NE(adopted, nullptr);
    EXPECT_TRUE(adopted->IsRunning());
    EXPECT_FALSE(adopted->IsWaiting());
    EXPECT_EQ(adopted->Handle(), "slurm " + recorded + " " + PathOf("g53.slurm"));
    // Another game's handle with this job's id is not this job.
    EXPECT_EQ(launcher.Adopt("slurm " + recorded + " " + PathOf("g9.slurm")), nullptr);

    // The first game started in the directory cancels the held job that
    // nobody recorded, and leaves the other.
    std::string failure;
    std::unique_ptr<CGameProcess> next = launcher.Launch(SleepingGame(55), m_dir, nullptr, failure);
    ASSERT_NE(next, nullptr) << failure;
    EXPECT_TRUE(WaitFor([] { return JobsNamed("zorv-g54").empty(); }));
    EXPECT_EQ(JobsNamed("zorv-g53"), std::vector<std::string>{"zorv-g53 R"});
    adopted->Kill();
    EXPECT_FALSE(adopted->IsRunning());
    EXPECT_TRUE(WaitFor([] { return JobsNamed("zorv-g53").empty(); }));
    next->Kill();
}

}  // namespace
