// The day's letter budget and what a sequence leaves of it.
#include "pelvane/board/DailyBudget.h"

#include "classlib/rtl/DayRandom.h"
#include "pelvane/board/DropEngine.h"

namespace {

// The stream that keeps pelvane's draws apart from any other puzzle of the same day.
constexpr uint64_t PelvaneStream = 0x70656C76616E65u;  // "pelvane"

// Calls Visit for every budget in the day's range, in one fixed order (R slowest, B fastest).
template <typename Visitor>
void ForEachDailyBudget(Visitor Visit) {
  LetterBudget Budget{};
  for (Budget[0] = DailyFewestLetters; Budget[0] <= DailyMostLetters; ++Budget[0])
    for (Budget[1] = DailyFewestLetters; Budget[1] <= DailyMostLetters; ++Budget[1])
      for (Budget[2] = DailyFewestLetters; Budget[2] <= DailyMostLetters; ++Budget[2]) {
        Budget[3] = CellCount - Budget[0] - Budget[1] - Budget[2];
        if (Budget[3] >= DailyFewestLetters && Budget[3] <= DailyMostLetters) Visit(Budget);
      }
}

}  // namespace

LetterBudget DailyBudget(const CalendarDate& Date) {
  uint64_t Count = 0;
  ForEachDailyBudget([&](const LetterBudget&) { ++Count; });
  DayRandom Random(Date, PelvaneStream);
  uint64_t Chosen = Random.Below(Count);
  LetterBudget Result{};
  ForEachDailyBudget([&](const LetterBudget& Budget) {
    if (Chosen-- == 0) Result = Budget;
  });
  return Result;
}

std::string BudgetText(const LetterBudget& Budget) {
  std::string Text;
  for (size_t Colour = 0; Colour < Budget.size(); ++Colour)
    Text += (Colour > 0 ? "," : "") + std::to_string(Budget[Colour]);
  return Text;
}

LetterBudget BudgetLeft(const LetterBudget& Budget, std::string_view Text) {
  LetterBudget Left = Budget;
  for (const int32_t Code : SequenceColours(Text))
    if (Code != NoColour) --Left[static_cast<size_t>(Code - 1)];
  return Left;
}
