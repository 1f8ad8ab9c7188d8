// The schedule: a thread of its own that switches the runner on at the
// start time and off at the stop time set by Run and Stop.
//
// Locks: the Busy lock guards the two times only. It comes after the state
// lock and before the output lock (base/StateLock.h); the schedule thread
// holds nothing while it switches the runner.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

class CRunner;

class CSchedule {
public:
    // Takes ScheduleInterval from the settings now: a later change acts at
    // the next start of the program.
    explicit CSchedule(CRunner& runner);
    // Stops the thread (StopScheduleThread).
    virtual ~CSchedule();
    CSchedule(const CSchedule&) = delete;
    CSchedule& operator=(const CSchedule&) = delete;

    // Starts the thread; false when it could not be started.
    bool StartScheduleThread();
    // Asks the thread to end and waits for it. Any thread but the schedule's.
    void StopScheduleThread();

    // Store a time (seconds since 1970) and print "Start time set to ..."
    // ("Stop time set to ...") with it in calendar form; 0 clears silently.
    void SetStartTime(int64_t time);
    void SetStopTime(int64_t time);
    int64_t StartTime();
    int64_t StopTime();
    // Takes over the times of a tourney loaded at the moment now. A start
    // time that has passed is dropped, unless the stop time lies ahead (the
    // window is open: the runner starts at the next look); a stop time that
    // has passed is dropped. A time kept is announced as SetStartTime and
    // SetStopTime announce it, a time dropped with "Start time %s has passed
    // and is dropped.\n" (or "Stop time ...").
    void RestoreTimes(int64_t start, int64_t stop, int64_t now);

    // One look at the clock: when the start time has come the runner is
    // switched on and the start time cleared; otherwise when the stop time
    // has come it is switched off and the stop time cleared. One action per
    // look: when both are due the stop follows at the next look.
    void Look(int64_t now);

private:
    void ThreadMain();

    CRunner& m_runner;
    const int64_t m_interval;
    std::mutex m_busy;  // guards m_startTime and m_stopTime
    int64_t m_startTime = 0;
    int64_t m_stopTime = 0;
    std::atomic<bool> m_quit{false};
    std::mutex m_wakeMutex;  // only for the pause between looks
    std::condition_variable m_wake;
    std::thread m_thread;
};
