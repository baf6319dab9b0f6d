// The board state as the program starts, before any Calc has touched it.
#include <gtest/gtest.h>

#include "korvel/board/BoardState.h"

TEST(BoardStart, every_array_and_pair_flag_reads_zero_before_the_first_calc) {
  for (const BoardArray* Array :
       {&PipGrid, &LinkGrid, &DominoNo, &LayoutFault, &OrderGrid, &PathFault, &ValueOrder}) {
    EXPECT_EQ(*Array, BoardArray{});
  }
  EXPECT_EQ(UsedPairs, PairTable{});
  EXPECT_EQ(PathScore, 0);
}
