/*
 * Turns codes, scores, counts and durations into the text shown for them. The functions do not
 * depend on each other and keep no changing state. A code outside a switch gets its default text
 * instead of an error, and scores are split with integer arithmetic, so no rounding enters.
 */
#include "base/Format.h"

#include "base/TextUtil.h"

std::string FormatResult(int32_t result) {
    switch (result) {
        case 2:
            return "1-0";
        case 4:
            return "0-1";
        case 8:
            return "1/2";
        case 32:
            return "0-0";
        default:
            return " * ";
    }
}

std::string FormatStatus(int32_t status) {
    switch (status) {
        case 1:
            return "NOTHING DONE";
        case 2:
            return "SPOOLED";
        case 4:
            return "READY";
        default:
            return std::string();
    }
}

std::string FormatNumber(int64_t value, int width, bool zeroPad) {
    long long number = static_cast<long long>(value);
    if (width < 1) return FormatText("%lld", number);
    // The "*" takes its width from the argument before the number, so their order matters. Width 3
    // with zeroPad turns 7 into "007" and -7 into "-07"; a number longer than the width is printed
    // whole.
    return zeroPad ? FormatText("%0*lld", width, number) : FormatText("%*lld", width, number);
}

std::string FormatBool(bool value, bool onOffStyle) {
    if (onOffStyle) return value ? "ON" : "OFF";
    return value ? "TRUE" : "FALSE";
}

std::string FormatChar(char c) { return std::string(1, c); }

std::string FormatDebugFilesMode(int32_t mode) {
    switch (mode) {
        case 0:
            return "ALWAYS";
        case 1:
            return "NEVER";
        default:
            return "AUTO";
    }
}

std::string FormatTourneyType(int32_t type) {
    switch (type) {
        case 0:
            return "SWISS";
        case 1:
            return "ROUND ROBIN";
        default:
            return "GAUNTLET";
    }
}

std::string FormatHalfPoints(uint32_t quarters) {
    // An odd quarter is cut off, not rounded: 15 is 3 whole points with bit 2 set, so it gives
    // "3.5".
    return std::to_string(quarters / 4) + ((quarters & 2) != 0 ? ".5" : ".0");
}

std::string FormatQuarterPoints(uint32_t quarters, bool twoDigits) {
    static const char* const kShort[] = {".0", ".25", ".5", ".75"};
    static const char* const kLong[] = {".00", ".25", ".50", ".75"};
    // A pointer rather than indexing the conditional itself: GCC 12 with
    // AddressSanitizer reads the wrong array element from "(c ? a : b)[i]".
    const char* const* fractions = twoDigits ? kLong : kShort;
    // The remainder picks the fraction: 7 gives 7 / 4 = 1 and 7 % 4 = 3, so "1.75".
    return std::to_string(quarters / 4) + fractions[quarters % 4];
}

std::string FormatDuration(int64_t milliseconds) {
    // Parts of a second are dropped: 59999 ms shows as "0:59".
    const int64_t seconds = (milliseconds > 0 ? milliseconds : 0) / 1000;
    if (seconds >= 3600) {
        // 3725000 ms is 3725 s: 1 hour, 62 % 60 = 2 minutes and 5 seconds, so "1:02:05".
        return FormatText("%lld:%02d:%02d", static_cast<long long>(seconds / 3600),
                          static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
    }
    return FormatText("%d:%02d", static_cast<int>(seconds / 60), static_cast<int>(seconds % 60));
}

std::string FormatCount(uint64_t count, const char* singular, const char* plural) {
    return std::to_string(count) + " " + (count == 1 ? singular : plural);
}
