// The schedule's look at the clock, with times given, and its thread.
#include <gtest/gtest.h>

#include <memory>

#include "GlobalsFixture.h"
#include "PlayObjects.h"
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
        m_play.reset();
        CGlobalsTest::TearDown();
    }
    // A tourney and its runner, whose threads run with threads.
    CRunner& Make(bool threads = false) {
        m_play = std::make_unique<CPlayObjects>("Schedule");
        if (threads) {
            EXPECT_TRUE(m_play->runner->StartThreads());
        }
        return *m_play->runner;
    }
    std::unique_ptr<CPlayObjects> m_play;
};

TEST_F(ScheduleLookTest, OneActionPerLook) {
    CRunner& runner = Make();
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

// The times of a tourney being loaded: a start that has passed is dropped
// unless the stop lies ahead; a stop that has passed is dropped; each is
// announced.
TEST_F(ScheduleLookTest, LoadedTimesThatHavePassedAreDropped) {
    CSchedule& schedule = Make().Schedule();
    const int64_t now = 1000000;
    const int64_t past = now - 3600;
    const int64_t earlier = now - 7200;
    const int64_t ahead = now + 3600;
    auto set = [](const char* which, int64_t time) {
        return std::string(which) + " time set to " + FormatScheduleTime(time);
    };
    auto dropped = [](const char* which, int64_t time) {
        const std::string calendar = FormatScheduleTime(time);
        return std::string(which) + " time " + calendar.substr(0, calendar.size() - 1) +
               " has passed and is dropped.\n";
    };
    const struct {
        const char* what;
        int64_t start, stop;
        int64_t keptStart, keptStop;
        std::string printed;
    } cases[] = {
        {"none", 0, 0, 0, 0, ""},
        {"start ahead", ahead, 0, ahead, 0, set("Start", ahead)},
        {"start passed", past, 0, 0, 0, dropped("Start", past)},
        {"stop ahead", 0, ahead, 0, ahead, set("Stop", ahead)},
        {"stop passed", 0, past, 0, 0, dropped("Stop", past)},
        {"window open", past, ahead, past, ahead, set("Start", past) + set("Stop", ahead)},
        {"window closed", earlier, past, 0, 0, dropped("Start", earlier) + dropped("Stop", past)},
        {"start ahead, stop passed", ahead, past, ahead, 0,
         set("Start", ahead) + dropped("Stop", past)},
        {"both ahead", ahead, ahead + 60, ahead, ahead + 60,
         set("Start", ahead) + set("Stop", ahead + 60)},
    };
    Printed();
    for (const auto& c : cases) {
        schedule.RestoreTimes(c.start, c.stop, now);
        EXPECT_EQ(Printed(), c.printed) << c.what;
        EXPECT_EQ(schedule.StartTime(), c.keptStart) << c.what;
        EXPECT_EQ(schedule.StopTime(), c.keptStop) << c.what;
    }
    // An open window starts the runner at the next look.
    schedule.RestoreTimes(past, ahead, now);
    schedule.Look(now);
    EXPECT_TRUE(m_play->runner->IsRunning());
}

// The schedule thread looks once a second however short ScheduleInterval
// is, and switches the runner on at a time already past.
TEST_F(ScheduleLookTest, ThreadStartsTheRunnerAtAPastTime) {
    g_pSettings->ScheduleInterval = 200;
    CRunner& runner = Make(true);
    runner.Schedule().SetStartTime(platform::Now() - 1);
    const int64_t deadline = platform::MonotonicMilliseconds() + 10000;
    while (!runner.IsRunning() && platform::MonotonicMilliseconds() < deadline) {
        platform::SleepMilliseconds(10);
    }
    EXPECT_TRUE(runner.IsRunning());
    EXPECT_EQ(runner.Schedule().StartTime(), 0);
    // Ending the threads does not wait for a pause to run out.
    m_play->runner.reset();
}

}  // namespace
