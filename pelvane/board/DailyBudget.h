// The puzzle of the day: for each date one letter budget, the counts of R, Y, G and B that a
// sequence of the day must hold, the same on every machine; and what a sequence leaves of it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "classlib/rtl/CalendarDate.h"
#include "pelvane/board/cells/ColourCodes.h"

// Counts of R, Y, G and B, in that order, summing to 36.
using LetterBudget = std::array<int32_t, ColourCount>;

// The fewest and the most of each letter a day's budget asks for: every budget in between is
// worth playing (none leaves a colour out) and proven quickly.
inline constexpr int32_t DailyFewestLetters = 6;
inline constexpr int32_t DailyMostLetters = 12;

// The day's budget, drawn uniformly from the budgets whose counts all lie from
// DailyFewestLetters to DailyMostLetters. Draws from DayRandom only, so a date gives the same
// budget everywhere.
LetterBudget DailyBudget(const CalendarDate& Date);

// The budget as the solver's --letters option takes it: "11,7,9,9".
std::string BudgetText(const LetterBudget& Budget);

// What Text leaves of Budget: each count less the letters of that colour among the positions
// the engine plays (SequenceColours). A count below 0 means Text holds more than the budget.
LetterBudget BudgetLeft(const LetterBudget& Budget, std::string_view Text);
