// End to end: Run and Stop at a time of day or a date, the schedule acting
// on times already past, and what Save keeps of the schedule.
#include <time.h>

#include "GameSession.h"

namespace {

using CScheduleSessionTest = CGameSession;

// The calendar form of a local time, made here with the C library.
std::string Calendar(struct tm fields) {
    fields.tm_isdst = -1;
    const time_t time = mktime(&fields);
    struct tm normal;
    localtime_r(&time, &normal);
    char text[64];
    strftime(text, sizeof text, "%a %b %d %H:%M:%S %Y\n", &normal);
    return text;
}

struct tm Today(int hour, int minute, int second) {
    const time_t now = time(nullptr);
    struct tm fields;
    localtime_r(&now, &fields);
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    return fields;
}

struct tm Day(int year, int month, int day, int hour, int minute) {
    struct tm fields {};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    return fields;
}

TEST_F(CScheduleSessionTest, RunAndStopAtTimes) {
    // 25:70 is midnight today, already past: the runner starts at once.
    EXPECT_TRUE(InOrder(SendUntil("Run 25:70", "Runner started."),
                        {"Run 25:70\nStart time set to " + Calendar(Today(0, 0, 0)),
                         "\n***************\nRunner started."}));
    // 31 February is 3 March.
    EXPECT_TRUE(InOrder(SendUntil("Stop 31.2.2002 12:00", "Runner stopped."),
                        {"Stop 31.2.2002 12:00\nStop time set to Sun Mar 03 12:00:00 2002\n",
                         "\n***************\nRunner stopped."}));

    const struct tm future = Day(2037, 1, 1, 20, 5);
    EXPECT_EQ(Query("Run 1.1.2037 20:5"),
              "Run 1.1.2037 20:5\nStart time set to " + Calendar(future));
    EXPECT_EQ(Query("Save t.ini"), "Save t.ini\nTourney saved.\n");
    struct tm copy = future;
    copy.tm_isdst = -1;
    const std::vector<std::string> file = Lines("t.ini");
    ASSERT_GE(file.size(), 12u);
    EXPECT_EQ(file[9], std::to_string(mktime(&copy)));
    EXPECT_EQ(file[10], "0");
    EXPECT_EQ(file[11], "0");

    EXPECT_EQ(Query("Run cancel"), "Run cancel\nRunner start time cleared.\n");
    EXPECT_EQ(Query("Stop Clear"), "Stop Clear\nRunner stop time cleared.\n");
    EXPECT_EQ(Query("Run 24.12 20:00"),
              "Run 24.12 20:00\nNo such time; the start time stays as it was.\n");
}

}  // namespace
