// Complete solutions at the bound and completions of partial layouts.
#include "korvel/solve/CompleteSolution.h"

#include <gtest/gtest.h>

#include <bit>
#include <random>

namespace {

// Every pair once, every cell laid, the pips and links of both halves consistent.
void ExpectCompleteLayout(const DominoPlacement& Layout) {
  for (int32_t Cell = 0; Cell < CellCount; ++Cell) {
    ASSERT_GE(Layout.Pips[Cell], 1) << "cell " << Cell;
    ASSERT_LE(Layout.Pips[Cell], MaxPip) << "cell " << Cell;
  }
  const PairTable Pairs = PairsOf(Layout);
  int32_t Count = 0;
  for (const auto& Row : Pairs) {
    for (uint8_t Flag : Row) Count += Flag;
  }
  EXPECT_EQ(Count, 21);
}

TEST(CompleteSolution, TheEmptyBoardCompletesAt4018AndIsProven) {
  EXPECT_EQ(CompletionBound(DominoPlacement{}, 0), 4018);
  for (uint32_t Seed : {1u, 2u, 3u}) {
    const CompleteSolution Solution = CompleteBest(DominoPlacement{}, 0, 30.0, Seed);
    ExpectCompleteLayout(Solution.Layout);
    EXPECT_EQ(Solution.Path.Cells.size(), 42u) << "seed " << Seed;
    EXPECT_TRUE(IsKnightPath(Solution.Path.Cells)) << "seed " << Seed;
    EXPECT_EQ(ScoreOfPath(Solution.Layout.Pips, Solution.Path.Cells), 4018) << "seed " << Seed;
    EXPECT_TRUE(Solution.Path.Proven) << "seed " << Seed;
  }
}

TEST(CompleteSolution, APartialLayoutKeepsItsRowsAndStaysUnderItsBound) {
  std::mt19937 Random(11);
  // Rows 1..k can be laid on their own only for an even k: each row has seven cells.
  for (int32_t Cut : {2, 4}) {
    DominoPlacement Given;
    const CellSet Laid = (CellSet{1} << (Cut * BoardColumns)) - 1;
    LayRandomPairs(Given, Laid, PairTable{}, Random);
    const CompleteSolution Solution = CompleteBest(Given, Laid, 1.0, 5);
    ExpectCompleteLayout(Solution.Layout);
    for (int32_t Cell = 0; Cell < Cut * BoardColumns; ++Cell) {
      EXPECT_EQ(Solution.Layout.Pips[Cell], Given.Pips[Cell]) << "rows " << Cut;
      EXPECT_EQ(Solution.Layout.Link[Cell], Given.Link[Cell]) << "rows " << Cut;
    }
    EXPECT_TRUE(IsKnightPath(Solution.Path.Cells));
    EXPECT_EQ(ScoreOfPath(Solution.Layout.Pips, Solution.Path.Cells), Solution.Path.Score);
    EXPECT_LE(Solution.Path.UpperBound, CompletionBound(Given, Laid));
    EXPECT_LE(Solution.Path.Score, Solution.Path.UpperBound);
    EXPECT_EQ(Solution.Path.Proven, Solution.Path.Score == Solution.Path.UpperBound);
  }
}

}  // namespace
