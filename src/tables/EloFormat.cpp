/*
 * Rounds each value numerically before printf-style formatting, so that the sign printed follows
 * the rounded number, not the raw one.
 */
#include "tables/EloFormat.h"

#include <cmath>

#include "base/TextUtil.h"

namespace {

// value rounded to the given number of decimals, without a negative zero.
double Rounded(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    const double rounded = std::round(value * scale) / scale;
    // At 0 decimals -0.3 rounds to -0.0, which equals 0, so the literal drops its sign.
    return rounded == 0 ? 0.0 : rounded;
}

}  // namespace

std::string FormatSignedElo(double elo) {
    const double value = Rounded(elo, 0);
    // The + flag would print zero as +0.
    return FormatText(value == 0 ? "%.0f" : "%+.0f", value);
}

std::string FormatElo(double elo) { return FormatText("%.0f", Rounded(elo, 0)); }

std::string FormatSignedEloTenths(double elo) {
    const double value = Rounded(elo, 1);
    return FormatText(value == 0 ? "%.1f" : "%+.1f", value);
}

std::string FormatEloTenths(double elo) { return FormatText("%.1f", Rounded(elo, 1)); }

std::string FormatPercent(double share) { return FormatText("%.1f%%", Rounded(share * 100, 1)); }
