// The times of Run and Stop: reading them with a fixed "now", and showing
// them.
#include <gtest/gtest.h>

#include "execution/ScheduleTime.h"
#include "platform/Platform.h"

namespace {

// Goes through the platform's own local-time conversion, so the expected values hold in whatever
// time zone the machine runs.
int64_t Local(int year, int month, int day, int hour, int minute, int second) {
    platform::SCalendarTime fields;
    fields.year = year;
    fields.month = month;
    fields.day = day;
    fields.hour = hour;
    fields.minute = minute;
    fields.second = second;
    int64_t time = 0;
    EXPECT_TRUE(platform::MakeLocalTime(fields, time));
    return time;
}

// Rows that expect 21 January take their day from now. A time part out of range counts as 0 on its
// own: 25:70 gives 00:00:00, while -1:30:99 keeps its 30. Extra separators are skipped. A day past
// the month's end rolls over, so 31.2.2002 becomes 3 March, and year 99 is raised to 2010.
TEST(ScheduleTimeTest, TimesAndDatesWithAFixedNow) {
    const int64_t now = Local(2002, 1, 21, 15, 30, 45);
    const struct {
        std::string date;
        std::string time;
        int64_t expected;
    } cases[] = {
        {"", "20", Local(2002, 1, 21, 20, 0, 0)},
        {"", "20:5", Local(2002, 1, 21, 20, 5, 0)},
        {"", "8:05:30", Local(2002, 1, 21, 8, 5, 30)},
        {"", "25:70", Local(2002, 1, 21, 0, 0, 0)},
        {"", "-1:30:99", Local(2002, 1, 21, 0, 30, 0)},
        {"", "::20::7:", Local(2002, 1, 21, 20, 7, 0)},
        {"", "x", Local(2002, 1, 21, 0, 0, 0)},
        {"24.12.2002", "22:30", Local(2002, 12, 24, 22, 30, 0)},
        {"31.2.2002", "12:00", Local(2002, 3, 3, 12, 0, 0)},
        {"5.6.99", "1", Local(2010, 6, 5, 1, 0, 0)},
        {"0.13.2003", "1", Local(2003, 1, 1, 1, 0, 0)},
        {"..7..8..2004..", "1", Local(2004, 8, 7, 1, 0, 0)},
    };
    for (const auto& c : cases) {
        // No row expects -1, so a parse that returns true without storing a time still fails.
        int64_t time = -1;
        EXPECT_TRUE(ParseScheduleTime(c.date, c.time, now, time)) << c.date << " " << c.time;
        EXPECT_EQ(time, c.expected) << c.date << " " << c.time;
    }
}

// A date needs day, month and a year within bounds. The 7 must survive, since a refused date
// leaves the caller's time alone.
TEST(ScheduleTimeTest, DatesThatNameNoTimeAreRefused) {
    const int64_t now = Local(2002, 1, 21, 15, 30, 45);
    for (const char* date : {"24", "24.12", "1.1.-5", "1.1.2100", "1.1.-2147483648"}) {
        int64_t time = 7;
        EXPECT_FALSE(ParseScheduleTime(date, "12:00", now, time)) << date;
        EXPECT_EQ(time, 7) << date;
    }
}

// Days are padded with a zero, where asctime would use a blank, and the text ends in a newline.
TEST(ScheduleTimeTest, CalendarForm) {
    EXPECT_EQ(FormatScheduleTime(Local(2002, 1, 21, 20, 0, 0)), "Mon Jan 21 20:00:00 2002\n");
    EXPECT_EQ(FormatScheduleTime(Local(2002, 2, 2, 8, 5, 0)), "Sat Feb 02 08:05:00 2002\n");
    EXPECT_EQ(FormatScheduleTime(Local(2002, 12, 31, 23, 59, 59)), "Tue Dec 31 23:59:59 2002\n");
}

}  // namespace
