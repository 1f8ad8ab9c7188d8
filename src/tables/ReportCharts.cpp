/*
 * Draws the report page's three charts as SVG text. Each chart function works out its scale, opens
 * the element with SvgOpen(), adds shapes from back to front, since SVG paints in document order,
 * and closes the element itself. Colours and text alignment aren't set here: the shapes carry
 * class names that the page's stylesheet must define. Coordinates go through Number(), and a long
 * LLR run is thinned by LlrPoints().
 */
#include "tables/ReportCharts.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "base/Format.h"
#include "base/TextUtil.h"
#include "tables/EloFormat.h"
#include "tables/HtmlText.h"

namespace {

// Lengths are in the picture's own units. SvgOpen() gives the viewBox the same size as the
// element, so one unit is one CSS pixel.
constexpr double kChartWidth = 720;
constexpr double kNameWidth = 170;  // the ratings' name column
constexpr double kRowHeight = 18;
constexpr double kLlrHeight = 260;
constexpr double kMargin = 40;  // left of the LLR chart, for its labels

// One decimal, as every coordinate of the pictures: a page of a thousand
// players holds tens of thousands of them.
std::string Number(double value) {
    // to_chars ignores the locale, so the decimal sign is a point; a comma would be read as a
    // separator between coordinates. It writes no closing null, hence the end pointer below.
    char text[32];
    const auto written =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 1);
    return std::string(text, written.ptr);
}

// A step of 1, 2 or 5 times a power of ten that cuts span into about
// count pieces.
double NiceStep(double span, int count) {
    // The lower limit keeps log10 away from zero. A span of 250 in 6 pieces gives raw 41.7 and
    // power 10, and 5 * 10 is the first step large enough: 50.
    const double raw = std::max(span, 1e-9) / count;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double factor : {1.0, 2.0, 5.0}) {
        if (raw <= factor * power) return factor * power;
    }
    // Reached when raw lies above 5 * power: a span of 340 in 6 pieces gives raw 56.7 and so a
    // step of 100.
    return 10 * power;
}

std::string SvgOpen(double width, double height, const std::string& label) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Number(width) + "\" height=\"" +
           Number(height) + "\" viewBox=\"0 0 " + Number(width) + " " + Number(height) +
           "\" role=\"img\" aria-label=\"" + EscapeHtml(label, true) + "\">\n";
}

std::string Rect(double x, double width, double height, const char* cssClass) {
    return "<rect class=\"" + std::string(cssClass) + "\" x=\"" + Number(x) +
           "\" y=\"0\" width=\"" + Number(width) + "\" height=\"" + Number(height) + "\"/>\n";
}

// The points of the polyline from ys (ys[0] before the first game, ys[k]
// after game k): every value while there are few; otherwise per column of
// the picture its first, lowest, highest and last value, in the order they
// came.
std::string LlrPoints(const std::vector<double>& ys, double plotWidth) {
    // ys needs at least two values, or n is 0 and xOf() divides by it. LlrChartSvg() calls this
    // only when there is a game.
    const size_t n = ys.size() - 1;
    std::string points = Number(kMargin) + "," + Number(ys.front()) + " ";
    // k counts games from 0, so game k has its value in ys[k + 1]; the last game falls on the
    // right edge.
    auto xOf = [&](size_t k) { return kMargin + plotWidth * static_cast<double>(k + 1) / n; };
    const size_t columns = static_cast<size_t>(plotWidth);
    // With the chart's plot width of 660 there are 660 columns, so up to 1320 games are drawn
    // point by point.
    if (n <= 2 * columns) {
        for (size_t k = 0; k < n; ++k) points += Number(xOf(k)) + "," + Number(ys[k + 1]) + " ";
        return points;
    }
    size_t start = 0;
    for (size_t column = 0; column < columns && start < n; ++column) {
        // The whole-number division spreads the games evenly: 2000 games over 660 columns end the
        // first column at 3 and the second at 6. The last column ends at n, so no game is left
        // over, and start + 1 gives a column at least one game.
        const size_t end = std::max(start + 1, std::min(n, (column + 1) * n / columns));
        size_t low = start;
        size_t high = start;
        for (size_t k = start; k < end; ++k) {
            if (ys[k + 1] > ys[low + 1]) low = k;  // y grows downwards
            if (ys[k + 1] < ys[high + 1]) high = k;
        }
        // The four picks may coincide and come out of order. Games 3 to 5 with the lowest at 5 and
        // the highest at 3 give 3, 5, 3, 5, which becomes 3, 5; unsorted, the line would run
        // backwards.
        std::vector<size_t> keep = {start, low, high, end - 1};
        std::sort(keep.begin(), keep.end());
        keep.erase(std::unique(keep.begin(), keep.end()), keep.end());
        for (size_t k : keep) points += Number(xOf(k)) + "," + Number(ys[k + 1]) + " ";
        start = end;
    }
    return points;
}

}  // namespace

std::string ProgressBarSvg(size_t ready, size_t playing, size_t total) {
    const double height = 22;
    std::string svg = SvgOpen(kChartWidth, height,
                              std::to_string(ready) + " of " + FormatCount(total, "game", "games") +
                                  " ready, " + std::to_string(playing) + " playing");
    // The "toplay" bar fills the full width and the other two are drawn over it. With no games it
    // stands alone, which also avoids dividing by zero.
    svg += Rect(0, kChartWidth, height, "toplay");
    if (total > 0) {
        const double readyWidth = kChartWidth * static_cast<double>(ready) / total;
        const double playingWidth =
            kChartWidth * static_cast<double>(std::min(playing, total - std::min(ready, total))) /
            total;
        svg += Rect(0, readyWidth, height, "ready");
        svg += Rect(readyWidth, playingWidth, height, "playing");
    }
    return svg + "</svg>\n";
}

std::string RatingBarsSvg(const std::vector<SRatingBar>& bars) {
    if (bars.empty()) return std::string();
    // Starting both ends at 0 keeps the zero line inside the chart even when the ratings lie on
    // one side of it.
    double low = 0;
    double high = 0;
    for (const SRatingBar& bar : bars) {
        low = std::min(low, bar.elo - bar.error);
        high = std::max(high, bar.elo + bar.error);
    }
    // The ends move outwards to whole steps: -130 to 210 gives a step of 100 and an axis from -200
    // to 300.
    const double step = NiceStep(high - low, 6);
    low = std::floor(low / step) * step;
    high = std::ceil(high / step) * step;
    // With every rating and error at 0 both ends are 0, and x() below would divide by zero.
    if (high <= low) high = low + step;
    const double plot = kChartWidth - kNameWidth - 30;
    auto x = [&](double elo) { return kNameWidth + plot * (elo - low) / (high - low); };
    const double axis = kRowHeight * static_cast<double>(bars.size()) + 4;
    std::string svg = SvgOpen(kChartWidth, axis + 20, "Ratings with their 95% intervals");
    // Half a step of tolerance keeps the last tick when repeated adding has drifted slightly past
    // high.
    for (double tick = low; tick <= high + step / 2; tick += step) {
        svg += "<line class=\"grid\" x1=\"" + Number(x(tick)) + "\" y1=\"0\" x2=\"" +
               Number(x(tick)) + "\" y2=\"" + Number(axis) + "\"/>\n";
        svg += "<text class=\"tick\" x=\"" + Number(x(tick)) + "\" y=\"" + Number(axis + 14) +
               "\">" + FormatSignedElo(tick) + "</text>\n";
    }
    svg += "<line class=\"zero\" x1=\"" + Number(x(0)) + "\" y1=\"0\" x2=\"" + Number(x(0)) +
           "\" y2=\"" + Number(axis) + "\"/>\n";
    for (size_t k = 0; k < bars.size(); ++k) {
        const SRatingBar& bar = bars[k];
        // The middle of the row: 9 for the first, 27 for the second. The name is set 4 lower
        // because y places a text's baseline.
        const double y = kRowHeight * (static_cast<double>(k) + 0.5);
        svg += "<text class=\"name\" x=\"" + Number(kNameWidth - 6) + "\" y=\"" + Number(y + 4) +
               "\">" + EscapeHtml(bar.name) + "</text>";
        svg += "<line class=\"interval\" x1=\"" + Number(x(bar.elo - bar.error)) + "\" y1=\"" +
               Number(y) + "\" x2=\"" + Number(x(bar.elo + bar.error)) + "\" y2=\"" + Number(y) +
               "\"/>";
        svg += "<circle class=\"elo\" cx=\"" + Number(x(bar.elo)) + "\" cy=\"" + Number(y) +
               "\" r=\"4\"/>\n";
    }
    return svg + "</svg>\n";
}

// lower must lie below upper. The range starts from the two bounds and grows with the values, so
// the bounds stay in the picture and y() has a span above zero to divide by.
std::string LlrChartSvg(const std::vector<double>& llr, double lower, double upper) {
    double low = lower;
    double high = upper;
    for (double value : llr) {
        low = std::min(low, value);
        high = std::max(high, value);
    }
    const double pad = (high - low) * 0.08;
    low -= pad;
    high += pad;
    const double plotWidth = kChartWidth - kMargin - 20;
    const double plotHeight = kLlrHeight - 30;
    // High values go to the top: high maps to 10 and low to 240, which leaves the strip below for
    // the number of games.
    auto y = [&](double value) { return 10 + plotHeight * (high - value) / (high - low); };
    std::string svg = SvgOpen(
        kChartWidth, kLlrHeight,
        (llr.size() == 1 ? std::string("LLR after 1 game")
                         : "LLR after each of " + FormatCount(llr.size(), "game", "games")) +
            FormatText(", bounds %.2f and %.2f", lower, upper));
    svg += "<line class=\"axis\" x1=\"" + Number(kMargin) + "\" y1=\"" + Number(y(0)) + "\" x2=\"" +
           Number(kMargin + plotWidth) + "\" y2=\"" + Number(y(0)) + "\"/>\n";
    for (const auto& [bound, name] : {std::make_pair(upper, "H1"), std::make_pair(lower, "H0")}) {
        svg += "<line class=\"bound\" x1=\"" + Number(kMargin) + "\" y1=\"" + Number(y(bound)) +
               "\" x2=\"" + Number(kMargin + plotWidth) + "\" y2=\"" + Number(y(bound)) + "\"/>\n";
        svg += "<text class=\"label\" x=\"" + Number(kMargin - 4) + "\" y=\"" +
               Number(y(bound) + 4) + "\">" + FormatText("%.2f", bound) +
               "</text><text class=\"boundname\" x=\"" + Number(kMargin + 4) + "\" y=\"" +
               Number(y(bound) - 5) + "\">" + name + "</text>\n";
    }
    svg += "<text class=\"label\" x=\"" + Number(kMargin - 4) + "\" y=\"" + Number(y(0) + 4) +
           "\">0</text>\n";
    svg += "<text class=\"label\" x=\"" + Number(kMargin + plotWidth) + "\" y=\"" +
           Number(kLlrHeight - 8) + "\">" + std::to_string(llr.size()) + " games" + "</text>\n";
    if (!llr.empty()) {
        // The line starts at LLR 0, before the first game, so ys holds one value more than llr.
        std::vector<double> ys = {y(0)};
        for (double value : llr) ys.push_back(y(value));
        svg += "<polyline class=\"llr\" points=\"" + LlrPoints(ys, plotWidth) + "\"/>\n";
    }
    return svg + "</svg>\n";
}
