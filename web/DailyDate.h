// Which day's puzzle a page opens: the day its link asks for, or today when the link asks
// for none or for something that is not a date, with a short note saying so. Both bindings
// answer with it, so the pages read no date themselves.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "classlib/cli/Json.h"
#include "classlib/rtl/CalendarDate.h"

struct DailyDay {
  CalendarDate Date;
  JsonObject Json;  // "date", "today", "previous", "next" (null from today on) and "note"
};

// Asked is what the link says after "daily=", or null when the page asks for today without a
// link; Year, Month and Day are today's date on the user's machine, which only the page can
// know. A today that is no date (a broken clock) counts as the first day the generator has.
inline DailyDay ChooseDailyDay(const char* Asked, int Year, int Month, int Day) {
  const CalendarDate Today =
      IsCalendarDate(Year, Month, Day) ? CalendarDate{Year, Month, Day} : CalendarDate{};
  DailyDay Chosen{Today, {}};
  std::string Note;
  if (Asked == nullptr) {
    // today, asked for as such
  } else if (const std::optional<CalendarDate> Date = ReadIsoDate(Asked)) {
    Chosen.Date = *Date;
  } else {
    Note = "That link names no day (YYYY-MM-DD, a date that exists); here is today's puzzle.";
  }
  const auto DateOrNull = [](const std::optional<CalendarDate>& Date) {
    return Date ? JsonString(IsoDateText(*Date)) : std::string("null");
  };
  // Four-digit years: the texts sort as the days do.
  const bool BeforeToday = IsoDateText(Chosen.Date) < IsoDateText(Today);
  Chosen.Json.Add("date", IsoDateText(Chosen.Date))
      .Add("today", IsoDateText(Today))
      .AddJson("previous", DateOrNull(DaysAfter(Chosen.Date, -1)))
      .AddJson("next", BeforeToday ? DateOrNull(DaysAfter(Chosen.Date, 1)) : "null")
      .Add("note", Note);
  return Chosen;
}
