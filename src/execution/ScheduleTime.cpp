/*
 * Turns what the operator types into a moment in seconds, and a moment back into text. Parsing
 * starts from the calendar fields of now, overwrites them with the pieces found, and lets the
 * platform convert the result. Bad pieces are replaced rather than reported, so only the final
 * conversion and range check can fail.
 */
#include "execution/ScheduleTime.h"

#include <vector>

#include "base/TextUtil.h"
#include "platform/Platform.h"

namespace {

// Up to three pieces between separators; runs of separators count as one,
// separators at the ends are ignored.
std::vector<std::string> Pieces(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    size_t position = 0;
    // A fourth piece is never read, and ":30" yields "30" as its first piece, which the caller
    // takes as the hour.
    while (pieces.size() < 3 && position < text.size()) {
        if (text[position] == separator) {
            ++position;
            continue;
        }
        size_t end = text.find(separator, position);
        if (end == std::string::npos) end = text.size();
        pieces.push_back(text.substr(position, end - position));
        position = end;
    }
    return pieces;
}

// Piece i read as a number, or missing when there is no such piece.
int PieceValue(const std::vector<std::string>& pieces, size_t i, int missing) {
    return i < pieces.size() ? ReadDecimal(pieces[i]) : missing;
}

int InRangeOr(int value, int low, int high, int replacement) {
    return value < low || value > high ? replacement : value;
}

}  // namespace

bool ParseScheduleTime(const std::string& date, const std::string& timeOfDay, int64_t now,
                       int64_t& result) {
    // Without a date the day stays today's: "20:00" given at 21:00 means an hour ago, not
    // tomorrow.
    platform::SCalendarTime fields = platform::LocalTime(now);
    const std::vector<std::string> time = Pieces(timeOfDay, ':');
    fields.hour = InRangeOr(PieceValue(time, 0, 0), 0, 23, 0);
    fields.minute = InRangeOr(PieceValue(time, 1, 0), 0, 59, 0);
    fields.second = InRangeOr(PieceValue(time, 2, 0), 0, 59, 0);
    if (!date.empty()) {
        const std::vector<std::string> day = Pieces(date, '.');
        fields.day = InRangeOr(PieceValue(day, 0, 0), 1, 31, 1);
        // A missing month stays 0, while a typed 0 or 13 becomes 1.
        fields.month = day.size() > 1 ? InRangeOr(ReadDecimal(day[1]), 1, 12, 1) : 0;
        fields.year = PieceValue(day, 2, 0);
        // The size check keeps a missing year at 0, so it isn't turned into 2010.
        if (day.size() > 2 && fields.year >= 0 && fields.year <= 2000) fields.year = 2010;
    }
    int64_t converted = 0;
    if (!platform::MakeLocalTime(fields, converted)) return false;
    if (converted <= 0 || converted > INT32_MAX) return false;
    result = converted;
    return true;
}

std::string FormatScheduleTime(int64_t time) {
    static const char* const kWeekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const platform::SCalendarTime fields = platform::LocalTime(time);
    // Month 1 gives 12 % 12 = 0, "Jan". RestoreTimes cuts off the last character, so the line end
    // must stay.
    return FormatText("%s %s %02d %02d:%02d:%02d %04d\n", kWeekdays[fields.weekday % 7],
                      kMonths[(fields.month + 11) % 12], fields.day, fields.hour, fields.minute,
                      fields.second, fields.year);
}
