// POSIX implementation of the clock operations of Platform.h.
#include <time.h>

#include <cerrno>
#include <limits>

#include "platform/Platform.h"

namespace platform {

// Reads the wall clock and a steady millisecond count, converts between epoch seconds and local
// calendar fields, and sleeps, all through the POSIX time calls. LocalTime and MakeLocalTime are
// opposites and shift the year by 1900 and the month by 1 in opposite directions. No function here
// keeps state of its own between calls.
int64_t Now() { return static_cast<int64_t>(::time(nullptr)); }

int64_t MonotonicMilliseconds() {
    struct timespec now;
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

SCalendarTime LocalTime(int64_t secondsSinceEpoch) {
    time_t seconds = static_cast<time_t>(secondsSinceEpoch);
    struct tm fields {};
    ::localtime_r(&seconds, &fields);
    SCalendarTime result;
    result.year = fields.tm_year + 1900;
    result.month = fields.tm_mon + 1;
    result.day = fields.tm_mday;
    result.hour = fields.tm_hour;
    result.minute = fields.tm_min;
    result.second = fields.tm_sec;
    result.weekday = fields.tm_wday;
    return result;
}

bool MakeLocalTime(const SCalendarTime& calendar, int64_t& secondsSinceEpoch) {
    // The calendar counts years from 1900 and months from 0: a year or a
    // month at the very bottom of int has no such count.
    if (calendar.year < std::numeric_limits<int>::min() + 1900 ||
        calendar.month < std::numeric_limits<int>::min() + 1)
        return false;
    struct tm fields {};
    fields.tm_year = calendar.year - 1900;
    fields.tm_mon = calendar.month - 1;
    fields.tm_mday = calendar.day;
    fields.tm_hour = calendar.hour;
    fields.tm_min = calendar.minute;
    fields.tm_sec = calendar.second;
    // A negative value leaves it to mktime to find out whether daylight saving time applies.
    fields.tm_isdst = -1;
    errno = 0;
    time_t result = ::mktime(&fields);
    // -1 is also the valid time one second before the epoch; errno, cleared above, tells a failure
    // from it.
    if (result == static_cast<time_t>(-1) && errno != 0) return false;
    secondsSinceEpoch = static_cast<int64_t>(result);
    return true;
}

void SleepMilliseconds(int64_t milliseconds) {
    if (milliseconds <= 0) return;
    struct timespec pause;
    pause.tv_sec = static_cast<time_t>(milliseconds / 1000);
    pause.tv_nsec = static_cast<long>((milliseconds % 1000) * 1000000);
    // A signal leaves the unslept time in pause, so the loop sleeps only the rest.
    while (::nanosleep(&pause, &pause) != 0 && errno == EINTR) {
    }
}

}  // namespace platform
