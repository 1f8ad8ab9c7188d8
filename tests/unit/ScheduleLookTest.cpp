// The schedule's look at the clock, with times given, and its thread.
#include <gtest/gtest.h>

#include <memory>

#include "GlobalsFixture.h"
#include "execution/Runner.h"
#include "execution/Schedule.h"
#include "execution/ScheduleTime.h"
#include "platform/Platform.h"
#include "tourney/Tourney.h"

namespace {

const char* const kStarted = "\n***************\nRunner started.\n***************\n> ";
const char* const kStopped = "\n***************\nRunner stopped.\n***************\n> ";

class ScheduleLookTest : public CGlobalsTest {
protected:
    void TearDown() override {
        tourney.reset();
        CGlobalsTest::TearDown();
    }
    std::unique_ptr<CTourney> tourney;
};

TEST_F(ScheduleLookTest, OneActionPerLook) {
    tourney = std::make_unique<CTourney>("Schedule", false);
    CRunner& runner = tourney->Runner();
    CSchedule& schedule = runner.Schedule();
    schedule.SetStartTime(100000);
    schedule.SetStopTime(100000);
    EXPECT_EQ(Printed(), "Start time set to " + FormatScheduleTime(100000) + "Stop time set to " +
                             FormatScheduleTime(100000));
    schedule.Look(99999);
    EXPECT_FALSE(runner.IsRunning());
    EXPECT_EQ(Printed(), "");
    // Both due: the start first, the stop at the next look.
    schedule.Look(100000);
    EXPECT_TRUE(runner.IsRunning());
    EXPECT_EQ(Printed(), kStarted);
    EXPECT_EQ(schedule.StartTime(), 0);
    EXPECT_EQ(schedule.StopTime(), 100000);
    schedule.Look(100001);
    EXPECT_FALSE(runner.IsRunning());
    EXPECT_EQ(Printed(), kStopped);
    EXPECT_EQ(schedule.StopTime(), 0);
    schedule.Look(200000);
    EXPECT_EQ(Printed(), "");
    schedule.SetStartTime(0);
    EXPECT_EQ(Printed(), "");
}

// The schedule thread looks once a second however short ScheduleInterval
// is, and switches the runner on at a time already past.
TEST_F(ScheduleLookTest, ThreadStartsTheRunnerAtAPastTime) {
    g_pSettings->ScheduleInterval = 200;
    tourney = std::make_unique<CTourney>("Schedule");
    CRunner& runner = tourney->Runner();
    runner.Schedule().SetStartTime(platform::Now() - 1);
    const int64_t deadline = platform::MonotonicMilliseconds() + 10000;
    while (!runner.IsRunning() && platform::MonotonicMilliseconds() < deadline) {
        platform::SleepMilliseconds(10);
    }
    EXPECT_TRUE(runner.IsRunning());
    EXPECT_EQ(runner.Schedule().StartTime(), 0);
    // Ending the threads does not wait for a pause to run out.
    tourney.reset();
}

}  // namespace
