// The day's letter budget: fixed for a date, within its range for every date, and what a
// sequence leaves of it, counted as the engine reads the sequence.
#include "pelvane/board/DailyBudget.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

TEST(DailyBudget, AFixedDateGivesAFixedBudget) {
  // Computed once; the command line, the page and every compiler must keep giving them.
  EXPECT_EQ(BudgetText(DailyBudget({2027, 1, 4})), "7,11,9,9");
  EXPECT_EQ(BudgetText(DailyBudget({2027, 1, 5})), "10,7,11,8");
}

TEST(DailyBudget, EveryDayMakes36WithEachLetterInRange) {
  std::set<std::string> Seen;
  CalendarDate Day{2026, 1, 1};
  for (int32_t D = 0; D < 2000; ++D, Day = *DaysAfter(Day, 1)) {
    const LetterBudget Budget = DailyBudget(Day);
    int32_t Sum = 0;
    for (const int32_t Count : Budget) {
      ASSERT_GE(Count, DailyFewestLetters) << IsoDateText(Day);
      ASSERT_LE(Count, DailyMostLetters) << IsoDateText(Day);
      Sum += Count;
    }
    ASSERT_EQ(Sum, 36) << IsoDateText(Day);
    Seen.insert(BudgetText(Budget));
  }
  // The range holds 231 budgets; two thousand days meet nearly all of them, both ends included.
  EXPECT_GT(Seen.size(), 200u);
  EXPECT_TRUE(Seen.contains("12,12,6,6"));
  EXPECT_TRUE(Seen.contains("9,9,9,9"));
}

TEST(DailyBudget, WhatIsLeftCountsThePlayedLettersOnly) {
  const LetterBudget Budget{9, 9, 9, 9};
  struct Case {
    std::string Text;
    LetterBudget Left;
  };
  const Case Cases[] = {
      {"", {9, 9, 9, 9}},
      {"RYGB", {8, 8, 8, 8}},
      {"rrr yy", {6, 7, 9, 9}},                         // either case; a blank plays nothing
      {"RRRRRRRRRR", {-1, 9, 9, 9}},                    // one over the budget
      {std::string(36, 'G') + "RRRR", {9, 9, -27, 9}},  // nothing past the 36th position
      {"\xC3\xA9" + std::string(35, 'B') + "R", {9, 9, 9, -26}},  // one character, one position
  };
  for (const Case& C : Cases) EXPECT_EQ(BudgetLeft(Budget, C.Text), C.Left) << C.Text;
}
