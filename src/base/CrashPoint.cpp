/*
 * Ends the process at one chosen arrival at a named point; the choice is read from the environment
 * at the first call and then kept.
 */
#include "base/CrashPoint.h"

#include <atomic>
#include <cstdlib>
#include <string>

namespace {

struct SCrashAt {
    std::string point;
    long time = 0;  // 0: none
};

SCrashAt ReadCrashAt() {
    SCrashAt at;
    const char* text = std::getenv("ZORV_CRASH_AT");
    if (text == nullptr || *text == '\0') return at;
    const std::string value = text;
    const size_t colon = value.find(':');
    at.point = value.substr(0, colon);
    // A count that is not a number reads as 0, which switches the point off.
    at.time = colon == std::string::npos ? 1 : std::atol(value.c_str() + colon + 1);
    return at;
}

}  // namespace

void CrashPoint(const char* point) {
    static const SCrashAt kAt = ReadCrashAt();
    // Counts arrivals at the chosen point only; being atomic, it lets just one thread see the
    // matching number.
    static std::atomic<long> reached{0};
    if (kAt.time <= 0 || kAt.point != point) return;
    if (++reached == kAt.time) std::_Exit(137);
}
