// Windows implementation of the clock operations of Platform.h.
#include <time.h>

#include <algorithm>
#include <limits>

#include "platform/Platform.h"
#include "platform/Win32Text.h"

namespace platform {

int64_t Now() { return static_cast<int64_t>(::_time64(nullptr)); }

int64_t MonotonicMilliseconds() { return static_cast<int64_t>(::GetTickCount64()); }

SCalendarTime LocalTime(int64_t secondsSinceEpoch) {
    const __time64_t seconds = static_cast<__time64_t>(secondsSinceEpoch);
    struct tm fields {};
    SCalendarTime result;
    if (::_localtime64_s(&fields, &seconds) != 0) return result;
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
    fields.tm_isdst = -1;
    // The runtime takes years from 1970 to 3000 only and reports the others
    // with -1.
    const __time64_t result = ::_mktime64(&fields);
    if (result == static_cast<__time64_t>(-1)) return false;
    secondsSinceEpoch = static_cast<int64_t>(result);
    return true;
}

void SleepMilliseconds(int64_t milliseconds) {
    while (milliseconds > 0) {
        const DWORD pause = static_cast<DWORD>(std::min<int64_t>(milliseconds, 0x7fffffff));
        ::Sleep(pause);
        milliseconds -= pause;
    }
}

}  // namespace platform
