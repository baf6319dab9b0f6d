// Calendar dates: their check, their text and the count of days between them.
#include "classlib/rtl/CalendarDate.h"

#include <ctime>

namespace {

constexpr int32_t FirstYear = 1;
constexpr int32_t LastYear = 9999;

bool IsLeapYear(int32_t Year) {
  return (Year % 4 == 0 && Year % 100 != 0) || Year % 400 == 0;
}

// Month must be 1 to 12, since it indexes the table unchecked; IsCalendarDate tests it first.
int32_t DaysInMonth(int32_t Year, int32_t Month) {
  constexpr int32_t Lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return Month == 2 && IsLeapYear(Year) ? 29 : Lengths[Month - 1];
}

// Days since 0001-01-01 (day 0), counted in 400-year cycles of 146,097 days from a year that
// begins in March, so that the leap day falls at the end of the counted year.
int64_t DayNumber(const CalendarDate& Date) {
  // January and February belong to the year before, so 0001-01-01 counts in year 0. Years from 1
  // up never go below 0 here, which lets the plain division find the cycle.
  const int64_t Year = Date.Month <= 2 ? Date.Year - 1 : Date.Year;
  const int64_t Era = Year / 400;
  const int64_t YearOfEra = Year - Era * 400;
  const int64_t MonthFromMarch = (Date.Month + 9) % 12;
  // The first term is the days before the month, counted from March: 0 for March, 155 / 5 = 31 for
  // April, 308 / 5 = 61 for May.
  const int64_t DayOfYear = (153 * MonthFromMarch + 2) / 5 + Date.Day - 1;
  const int64_t DayOfEra = YearOfEra * 365 + YearOfEra / 4 - YearOfEra / 100 + DayOfYear;
  // 306 days from 0000-03-01 to 0001-01-01.
  return Era * 146097 + DayOfEra - 306;
}

// The inverse of DayNumber, for numbers from 0 up.
CalendarDate DateOfDayNumber(int64_t Number) {
  const int64_t Shifted = Number + 306;
  const int64_t Era = Shifted / 146097;
  const int64_t DayOfEra = Shifted - Era * 146097;
  // Leap days are taken out before dividing by 365. The last term holds the cycle's final day in
  // year 399: 146096 - 100 + 4 - 1 = 145999, where 146000 would give year 400.
  const int64_t YearOfEra =
      (DayOfEra - DayOfEra / 1460 + DayOfEra / 36524 - DayOfEra / 146096) / 365;
  const int64_t DayOfYear = DayOfEra - (365 * YearOfEra + YearOfEra / 4 - YearOfEra / 100);
  // Turns the month formula round: day 30 gives 152 / 153 = 0 (March), day 31 gives 157 / 153 = 1
  // (April).
  const int64_t MonthFromMarch = (5 * DayOfYear + 2) / 153;
  CalendarDate Date;
  Date.Day = static_cast<int32_t>(DayOfYear - (153 * MonthFromMarch + 2) / 5 + 1);
  Date.Month = static_cast<int32_t>(MonthFromMarch < 10 ? MonthFromMarch + 3 : MonthFromMarch - 9);
  Date.Year = static_cast<int32_t>(YearOfEra + Era * 400 + (Date.Month <= 2 ? 1 : 0));
  return Date;
}

// Signs and spaces are refused. Overflow is not checked, so callers pass short texts, four digits
// at most.
bool ReadDigits(std::string_view Text, int32_t& Value) {
  Value = 0;
  for (const char Ch : Text) {
    if (Ch < '0' || Ch > '9') return false;
    Value = Value * 10 + (Ch - '0');
  }
  return true;
}

void AppendDigits(std::string& Text, int32_t Value, int32_t Width) {
  std::string Digits(static_cast<size_t>(Width), '0');
  // Fills from the right, so unused places keep their zeros: 7 in width 2 becomes "07".
  for (int32_t At = Width - 1; At >= 0 && Value > 0; --At, Value /= 10)
    Digits[static_cast<size_t>(At)] = static_cast<char>('0' + Value % 10);
  Text += Digits;
}

}  // namespace

bool IsCalendarDate(int32_t Year, int32_t Month, int32_t Day) {
  return Year >= FirstYear && Year <= LastYear && Month >= 1 && Month <= 12 && Day >= 1 &&
         Day <= DaysInMonth(Year, Month);
}

std::optional<CalendarDate> ReadIsoDate(std::string_view Text) {
  // The length is tested first, which keeps the indexes and substrings below in range.
  if (Text.size() != 10 || Text[4] != '-' || Text[7] != '-') return std::nullopt;
  CalendarDate Date;
  if (!ReadDigits(Text.substr(0, 4), Date.Year) || !ReadDigits(Text.substr(5, 2), Date.Month) ||
      !ReadDigits(Text.substr(8, 2), Date.Day))
    return std::nullopt;
  if (!IsCalendarDate(Date.Year, Date.Month, Date.Day)) return std::nullopt;
  return Date;
}

std::string IsoDateText(const CalendarDate& Date) {
  std::string Text;
  AppendDigits(Text, Date.Year, 4);
  Text += '-';
  AppendDigits(Text, Date.Month, 2);
  Text += '-';
  AppendDigits(Text, Date.Day, 2);
  return Text;
}

std::optional<CalendarDate> DaysAfter(const CalendarDate& Date, int32_t Days) {
  const CalendarDate Last{LastYear, 12, 31};
  // The sum is 64-bit, so even extreme Days cannot overflow before the range test.
  const int64_t Number = DayNumber(Date) + Days;
  if (Number < 0 || Number > DayNumber(Last)) return std::nullopt;
  return DateOfDayNumber(Number);
}

CalendarDate LocalToday() {
  const std::time_t Now = std::time(nullptr);
  std::tm Local{};
  localtime_r(&Now, &Local);
  // tm_year counts from 1900 and tm_mon from 0.
  return {Local.tm_year + 1900, Local.tm_mon + 1, Local.tm_mday};
}
