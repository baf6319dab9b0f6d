// The board state: how it starts, clearing it, and what one Calc leaves for the next.
#include <gtest/gtest.h>

#include "korvel/board/PuzzleCheck.h"
#include "korvel/board/PuzzleText.h"
#include "tests/korvel/testkit/CalcRun.h"

namespace {

// Checks that a CalcState starts at zero, is wiped by ClearBoard and carries nothing from one
// CheckPuzzle to the next. The list lets one loop read or dirty the seven arrays, and its pointers
// lead into the caller's State, so they hold only while that lives.
std::vector<BoardArray*> AllBoardArrays(CalcState& State) {
  return {&State.PipGrid,   &State.LinkGrid,  &State.DominoNo,  &State.LayoutFault,
          &State.OrderGrid, &State.PathFault, &State.ValueOrder};
}

TEST(CalcState, StartsAtZeroAndClearBoardZeroesEveryElementBorderIncluded) {
  CalcState State;
  for (BoardArray* Array : AllBoardArrays(State)) EXPECT_EQ(*Array, BoardArray{});
  EXPECT_EQ(State.UsedPairs, PairTable{});
  EXPECT_EQ(State.PathScore, 0);
  EXPECT_TRUE(State.Faults.empty());

  for (BoardArray* Array : AllBoardArrays(State)) {
    // A value other than zero everywhere, so an element that ClearBoard misses shows up.
    for (auto& Row : *Array) Row.fill(7);
  }
  for (auto& Row : State.UsedPairs) Row.fill(1);
  State.Faults.push_back({1, 1, FaultKind::PipMissing, "row 1, column 1: x"});

  ClearBoard(State);

  for (BoardArray* Array : AllBoardArrays(State)) EXPECT_EQ(*Array, BoardArray{});
  EXPECT_EQ(State.UsedPairs, PairTable{});
  EXPECT_TRUE(State.Faults.empty());
}

TEST(Calc, RepeatedOnTheSameTextLeavesTheSameState) {
  // A path fault, so marks and a partial walk are compared too.
  const auto Lines = WithLine(ExampleLines(), 12, "1,0,0,0,0,9,2");
  EXPECT_EQ(RunCalc(Lines), RunCalc(Lines));
}

TEST(Calc, NothingCarriesOverFromTheCalcBeforeOnTheSameState) {
  const TStringList SixLines(ExampleDominoLines());
  CalcState Fresh;
  CheckPuzzle(Fresh, SixLines);

  CalcState Reused;
  // The full example scores 800, which proves the state is well used before the second text is
  // checked on it.
  ASSERT_EQ(CheckPuzzle(Reused, TStringList(ExampleLines())), 800);
  CheckPuzzle(Reused, SixLines);

  EXPECT_EQ(Reused, Fresh);
  EXPECT_EQ(Reused.PathScore, 0) << "a board without a start must not keep the old score";
}

}  // namespace
