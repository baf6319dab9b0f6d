// Calendar dates and the day's generator: which dates exist, their text, counting days, and
// draws that are the same everywhere and unbiased.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

#include "classlib/rtl/CalendarDate.h"
#include "classlib/rtl/DayRandom.h"

TEST(CalendarDate, ReadsOnlyWholeDatesThatExist) {
  struct Case {
    const char* Text;
    bool Exists;
  };
  const Case Cases[] = {
      {"2027-01-04", true},  {"2028-02-29", true},  {"2000-02-29", true},   {"0001-01-01", true},
      {"9999-12-31", true},  {"2027-02-29", false}, {"1900-02-29", false},  {"2027-02-30", false},
      {"2027-04-31", false}, {"2027-13-01", false}, {"2027-00-10", false},  {"2027-01-00", false},
      {"0000-01-01", false}, {"2027-1-04", false},  {" 2027-01-04", false}, {"2027-01-04 ", false},
      {"2027/01/04", false}, {"+027-01-04", false}, {"yesterday", false},   {"", false},
      {"20270104", false},
  };
  for (const Case& C : Cases) {
    const std::optional<CalendarDate> Date = ReadIsoDate(C.Text);
    EXPECT_EQ(Date.has_value(), C.Exists) << C.Text;
    if (Date) {
      EXPECT_EQ(IsoDateText(*Date), C.Text);
    }
  }
}

TEST(CalendarDate, CountsDaysAcrossMonthsYearsAndLeapDays) {
  struct Case {
    const char* From;
    int32_t Days;
    const char* To;
  };
  const Case Cases[] = {
      {"2027-01-04", -1, "2027-01-03"},      {"2027-01-01", -1, "2026-12-31"},
      {"2028-02-28", 1, "2028-02-29"},       {"2027-02-28", 1, "2027-03-01"},
      {"2000-02-28", 1, "2000-02-29"},       {"1900-02-28", 1, "1900-03-01"},
      {"2027-01-04", 365, "2028-01-04"},     {"2028-01-04", 366, "2029-01-04"},
      {"0001-01-01", 3652058, "9999-12-31"},
  };
  for (const Case& C : Cases) {
    const std::optional<CalendarDate> To = DaysAfter(*ReadIsoDate(C.From), C.Days);
    ASSERT_TRUE(To.has_value()) << C.From << " + " << C.Days;
    EXPECT_EQ(IsoDateText(*To), C.To) << C.From << " + " << C.Days;
    EXPECT_EQ(DaysAfter(*To, -C.Days), ReadIsoDate(C.From)) << C.To;
  }
  EXPECT_FALSE(DaysAfter(*ReadIsoDate("0001-01-01"), -1));
  EXPECT_FALSE(DaysAfter(*ReadIsoDate("9999-12-31"), 1));
}

TEST(CalendarDate, StepsThroughEveryDayOfFourCenturiesInOrder) {
  // Walking one day at a time from 1801 to 2201 meets exactly the dates that exist, in order.
  CalendarDate Day{1801, 1, 1};
  int32_t Count = 0;
  for (int32_t Year = 1801; Year <= 2200; ++Year)
    for (int32_t Month = 1; Month <= 12; ++Month)
      for (int32_t D = 1; D <= 31; ++D) {
        if (!IsCalendarDate(Year, Month, D)) continue;
        ASSERT_EQ(Day, (CalendarDate{Year, Month, D})) << IsoDateText(Day);
        Day = *DaysAfter(Day, 1);
        ++Count;
      }
  EXPECT_EQ(Count, 146097);  // the days of 400 Gregorian years
  EXPECT_EQ(IsoDateText(Day), "2201-01-01");
}

TEST(DayRandom, TheFinaliserIsSplitMix64s) {
  // The first three outputs of SplitMix64 from the state 0, as its reference code gives them.
  constexpr uint64_t Gamma = 0x9E3779B97F4A7C15u;
  EXPECT_EQ(DayRandom::Mix(Gamma), 0xE220A8397B1DCDAFu);
  EXPECT_EQ(DayRandom::Mix(2 * Gamma), 0x6E789E6AA1B965F4u);
  EXPECT_EQ(DayRandom::Mix(3 * Gamma), 0x06C45D188009454Fu);
}

TEST(DayRandom, ADateAndAStreamGiveFixedDraws) {
  // The seed is the finaliser of YYYYMMDD xor the finaliser of the stream; from there each
  // draw steps the state by the golden gamma.
  DayRandom Random(CalendarDate{2027, 1, 4}, 1);
  EXPECT_EQ(Random.Next(), 0xBE5FD77445C13043u);
  EXPECT_EQ(Random.Next(), 0xE31B138A2EDBD86Eu);
  DayRandom OtherDay(CalendarDate{2027, 1, 5}, 1);
  DayRandom OtherStream(CalendarDate{2027, 1, 4}, 2);
  EXPECT_NE(OtherDay.Next(), 0xBE5FD77445C13043u);
  EXPECT_NE(OtherStream.Next(), 0xBE5FD77445C13043u);
}

TEST(DayRandom, BoundedDrawsStayInRangeAndAreEven) {
  DayRandom Random(CalendarDate{2027, 1, 4}, 7);
  for (int32_t I = 0; I < 100; ++I) EXPECT_EQ(Random.Below(1), 0u);
  // 60,000 draws below 6: each value near 10,000 (five standard deviations is about 460).
  std::array<int32_t, 6> Seen{};
  for (int32_t I = 0; I < 60000; ++I) {
    const uint64_t R = Random.Below(6);
    ASSERT_LT(R, 6u);
    ++Seen[R];
  }
  for (const int32_t Count : Seen) EXPECT_NEAR(Count, 10000, 460);
  // A range just above half of 2^64 rejects almost half the draws; what is kept is in range.
  const uint64_t Large = (uint64_t{1} << 63) + 12345;
  for (int32_t I = 0; I < 1000; ++I) ASSERT_LT(Random.Below(Large), Large);
}
