#include "execution/Schedule.h"

#include <algorithm>
#include <chrono>
#include <system_error>

#include "execution/Runner.h"
#include "execution/ScheduleTime.h"
#include "io/Output.h"
#include "platform/Platform.h"
#include "settings/Settings.h"

namespace {

// The schedule never looks more often than once a second.
constexpr int64_t kShortestInterval = 1000;

}  // namespace

CSchedule::CSchedule(CRunner& runner)
    : m_runner(runner), m_interval(g_pSettings != nullptr ? g_pSettings->ScheduleInterval : 2000) {}

CSchedule::~CSchedule() { StopScheduleThread(); }

bool CSchedule::StartScheduleThread() {
    if (m_thread.joinable()) return true;
    m_quit = false;
    try {
        m_thread = std::thread([this] { ThreadMain(); });
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

void CSchedule::StopScheduleThread() {
    {
        std::lock_guard<std::mutex> lock(m_wakeMutex);
        m_quit = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable()) m_thread.join();
}

void CSchedule::SetStartTime(int64_t time) {
    std::lock_guard<std::mutex> busy(m_busy);
    m_startTime = time;
    if (time != 0) g_pOutput->Printf("Start time set to %s", FormatScheduleTime(time).c_str());
}

void CSchedule::SetStopTime(int64_t time) {
    std::lock_guard<std::mutex> busy(m_busy);
    m_stopTime = time;
    if (time != 0) g_pOutput->Printf("Stop time set to %s", FormatScheduleTime(time).c_str());
}

int64_t CSchedule::StartTime() {
    std::lock_guard<std::mutex> busy(m_busy);
    return m_startTime;
}

int64_t CSchedule::StopTime() {
    std::lock_guard<std::mutex> busy(m_busy);
    return m_stopTime;
}

void CSchedule::RestoreTimes(int64_t start, int64_t stop, int64_t now) {
    // A tourney saved with a pending start and loaded long after must not
    // start playing by itself: only an open window (start passed, stop
    // ahead) still switches the runner on.
    const bool stopAhead = stop != 0 && stop >= now;
    const bool keepStart = start != 0 && (start >= now || stopAhead);
    const bool keepStop = stopAhead;
    std::lock_guard<std::mutex> busy(m_busy);
    m_startTime = keepStart ? start : 0;
    m_stopTime = keepStop ? stop : 0;
    auto announce = [](const char* which, int64_t time, bool kept) {
        if (time == 0) return;
        const std::string calendar = FormatScheduleTime(time);
        if (kept) {
            g_pOutput->Printf("%s time set to %s", which, calendar.c_str());
        } else {
            // The calendar form ends in a line end.
            g_pOutput->Printf("%s time %s has passed and is dropped.\n", which,
                              calendar.substr(0, calendar.size() - 1).c_str());
        }
    };
    announce("Start", start, keepStart);
    announce("Stop", stop, keepStop);
}

void CSchedule::Look(int64_t now) {
    bool start = false;
    bool stop = false;
    {
        // The due time is cleared in the same step as it is read, so that a
        // time set meanwhile by Run or Stop is never lost.
        std::lock_guard<std::mutex> busy(m_busy);
        if (m_startTime != 0 && now >= m_startTime) {
            m_startTime = 0;
            start = true;
        } else if (m_stopTime != 0 && now >= m_stopTime) {
            m_stopTime = 0;
            stop = true;
        }
    }
    if (start) m_runner.Start();
    if (stop) m_runner.Stop();
}

void CSchedule::ThreadMain() {
    const auto pause = std::chrono::milliseconds(std::max(m_interval, kShortestInterval));
    std::unique_lock<std::mutex> lock(m_wakeMutex);
    while (!m_quit) {
        lock.unlock();
        Look(platform::Now());
        lock.lock();
        m_wake.wait_for(lock, pause, [this] { return m_quit.load(); });
    }
}
