// Clearing the board state, and what one Calc leaves for the next.
#include <gtest/gtest.h>

#include "korvel/board/PuzzleText.h"
#include "tests/korvel/testkit/CalcRun.h"

namespace {

std::vector<BoardArray*> AllBoardArrays() {
  return {&PipGrid, &LinkGrid, &DominoNo, &LayoutFault, &OrderGrid, &PathFault, &ValueOrder};
}

}  // namespace

TEST(ClearBoard, zeroes_every_element_border_included_and_every_pair_flag) {
  for (BoardArray* Array : AllBoardArrays()) {
    for (auto& Row : *Array) Row.fill(7);
  }
  for (auto& Row : UsedPairs) Row.fill(1);

  ClearBoard();

  for (const BoardArray* Array : AllBoardArrays()) EXPECT_EQ(*Array, BoardArray{});
  EXPECT_EQ(UsedPairs, PairTable{});
}

TEST(Calc, repeated_on_the_same_text_leaves_the_same_state) {
  // A path fault, so marks and a partial walk are compared too.
  const auto Lines = WithLine(ExampleLines(), 12, "1,0,0,0,0,9,2");
  const CalcResult First = RunCalc(Lines);
  const CalcResult Second = RunCalc(Lines);
  EXPECT_EQ(First, Second);
}

TEST(Calc, nothing_carries_over_from_the_calc_before) {
  const std::vector<std::string> SixLines(ExamplePuzzle.begin(), ExamplePuzzle.begin() + 6);
  const CalcResult Fresh = RunCalc(SixLines);

  ASSERT_EQ(RunCalc(ExampleLines()).ShownScore, 800);
  const CalcResult AfterExample = RunCalc(SixLines);

  EXPECT_EQ(AfterExample, Fresh);
  EXPECT_EQ(AfterExample.ShownScore, 0) << "a board without a start must not keep the old score";
  EXPECT_EQ(PathScore, 0);
}
