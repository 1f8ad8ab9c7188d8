// The times of Run and Stop: reading a time of day and a date typed by the
// operator, and the calendar form in which a set time is shown.
#pragma once

#include <cstdint>
#include <string>

// Converts timeOfDay ("hh[:mm[:ss]]") and, when date is not empty, date
// ("dd[.mm[.yyyy]]") to seconds since 1970, taking everything not given
// from now (local time): a missing minute or second is 0; with a date, a
// missing month or year is 0 as well. Each piece is read like atoi; an
// hour, minute or second out of range becomes 0, a day or month out of
// range 1, a year from 0 to 2000 becomes 2010. The fields are then
// normalised (31.2.2002 is 3 March 2002). False when the result is no time
// from 1970 to 2038 (a date without its year, for example); result is
// unchanged then.
bool ParseScheduleTime(const std::string& date, const std::string& timeOfDay, int64_t now,
                       int64_t& result);

// The local time in the form "Mon Jan 21 20:00:00 2002\n" (25 characters,
// the day always in two digits).
std::string FormatScheduleTime(int64_t time);
