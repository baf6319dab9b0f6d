// Calendar dates of the proleptic Gregorian calendar, years 1 to 9999: which dates exist, the
// "YYYY-MM-DD" form they are written in, counting days, and today's date on this machine.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct CalendarDate {
  int32_t Year = 1;
  int32_t Month = 1;  // 1..12
  int32_t Day = 1;    // 1..the month's length

  bool operator==(const CalendarDate&) const = default;
};

// Whether Year-Month-Day is a day of the calendar: 2027-02-29 is not, 2028-02-29 is.
bool IsCalendarDate(int32_t Year, int32_t Month, int32_t Day);

// Reads exactly "YYYY-MM-DD" (four, two and two digits) naming a date that exists; nothing for
// any other text, so "2027-2-3", " 2027-02-03" and "2027-02-30" are refused alike.
std::optional<CalendarDate> ReadIsoDate(std::string_view Text);

// The date as "YYYY-MM-DD".
std::string IsoDateText(const CalendarDate& Date);

// The date Days days after Date (before it when Days is negative); nothing when that leaves
// the years 1 to 9999.
std::optional<CalendarDate> DaysAfter(const CalendarDate& Date, int32_t Days);

// Today in the machine's local time zone.
CalendarDate LocalToday();
