// The day's dominoes: fixed for a date, and for every date a layout the program's own check
// passes, with all 21 pairs once.
#include "korvel/board/DailyDominoes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/korvel/testkit/CalcRun.h"

namespace {

std::vector<std::string> Lines(const CalendarDate& Date) {
  const auto Rows = DominoLines(DailyDominoes(Date));
  return {Rows.begin(), Rows.end()};
}

}  // namespace

TEST(DailyDominoes, AFixedDateGivesAFixedLayout) {
  // Computed once; the command line, the page and every compiler must keep giving them.
  EXPECT_EQ(Lines({2027, 1, 4}), (std::vector<std::string>{
                                     "1u 4u 6u 2h 1h 4u 5u",
                                     "1u 1u 1u 3h 6h 4u 1u",
                                     "5u 5u 2u 3h 1h 2u 4u",
                                     "3u 5u 6u 6h 6h 2u 6u",
                                     "2u 2u 5u 4h 5h 3h 3h",
                                     "3u 4u 2u 6h 5h 3h 4h",
                                 }));
  EXPECT_EQ(Lines({2027, 1, 4}), Lines({2027, 1, 4}));
}

TEST(DailyDominoes, EveryDayIsAWholeLayoutOfTheTwentyOnePairs) {
  std::set<std::vector<std::string>> Seen;
  int32_t FirstCellAcross = 0;
  CalendarDate Day{2026, 1, 1};
  for (int32_t D = 0; D < 1000; ++D, Day = *DaysAfter(Day, 1)) {
    const std::vector<std::string> Rows = Lines(Day);
    const CalcState State = RunCalc(Rows);
    ASSERT_TRUE(State.LayoutOk) << IsoDateText(Day) << '\n' << TextOf(Rows);
    // The check itself pairs the cells into all 21 numbered dominoes.
    std::set<int32_t> Numbers;
    for (int32_t Row = 1; Row <= BoardRows; ++Row)
      for (int32_t Column = 1; Column <= BoardColumns; ++Column)
        Numbers.insert(State.DominoNo[Row][Column]);
    ASSERT_EQ(Numbers.size(), 21u) << IsoDateText(Day);
    ASSERT_EQ(*Numbers.begin(), 1);
    for (int32_t Low = 1; Low <= MaxPip; ++Low)
      for (int32_t High = Low; High <= MaxPip; ++High)
        ASSERT_TRUE(State.UsedPairs[Low][High]) << IsoDateText(Day) << ": " << Low << High;
    Seen.insert(Rows);
    FirstCellAcross += DailyDominoes(Day).LinkGrid[1][1] == LinkAcross ? 1 : 0;
  }
  EXPECT_EQ(Seen.size(), 1000u);  // no two days alike
  // Both ways of covering the corner come up often, so the tiling is not stuck in one shape.
  EXPECT_GT(FirstCellAcross, 300);
  EXPECT_LT(FirstCellAcross, 700);
}
