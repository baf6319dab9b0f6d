// The lister of completions against every choice of row 6's pips.
#include "korvel/solve/CompletionLister.h"

#include <gtest/gtest.h>

#include <random>

#include "korvel/solve/DominoTiling.h"

namespace {

CellSet RowsUpTo(int32_t Rows) {
  return (CellSet{1} << (Rows * BoardColumns)) - 1;
}

// The number of ways to give row 6 its pips when rows 1..5 are laid: with the cells below the
// dominoes begun in row 5 ending them, the others pair across from the left, so there is one
// tiling and the completions are the pips that make all 21 pairs (a run of odd length makes
// none).
size_t CountRowSixCompletions(const DominoPlacement& Given) {
  const CellSet Open = OpenCells(Given, RowsUpTo(5));
  DominoPlacement Trial = Given;
  for (int32_t Column = 1; Column <= BoardColumns; ++Column) {
    const int32_t Cell = CellIndex(6, Column);
    Trial.Link[Cell] = (Open & CellBit(Cell - BoardColumns)) ? LinkDown : LinkAcross;
  }
  size_t Count = 0;
  std::array<int32_t, BoardColumns> Pips{};
  for (int64_t Code = 0; Code < 279936; ++Code) {  // 6 to the 7th
    int64_t Rest = Code;
    for (int32_t& Pip : Pips) {
      Pip = static_cast<int32_t>(Rest % 6) + 1;
      Rest /= 6;
    }
    for (int32_t Column = 1; Column <= BoardColumns; ++Column) {
      Trial.Pips[CellIndex(6, Column)] = Pips[Column - 1];
    }
    const PairTable Pairs = PairsOf(Trial);
    int32_t Distinct = 0;
    for (const auto& Row : Pairs) {
      for (uint8_t Flag : Row) Distinct += Flag;
    }
    if (Distinct == 21) ++Count;
  }
  return Count;
}

TEST(CompletionLister, TheCompletionsListedOfFiveRowsAreEveryOneThereIs) {
  std::mt19937 Random(31);
  for (int32_t Case = 0; Case < 6; ++Case) {
    const DominoPlacement Layout = RandomLayout(Random);
    DominoPlacement Given;
    for (int32_t Cell = 0; Cell < 5 * BoardColumns; ++Cell) {
      Given.Pips[Cell] = Layout.Pips[Cell];
      Given.Link[Cell] = Layout.Link[Cell];
    }
    std::vector<DominoPlacement> Listed;
    ASSERT_TRUE(ListCompletions(Given, RowsUpTo(5), 100000, Listed));
    EXPECT_EQ(Listed.size(), CountRowSixCompletions(Given)) << "case " << Case;
    EXPECT_GE(Listed.size(), 1u);  // the layout the rows came from is one
    for (const DominoPlacement& Completion : Listed) {
      const PairTable Pairs = PairsOf(Completion);
      int32_t Distinct = 0;
      for (const auto& Row : Pairs) {
        for (uint8_t Flag : Row) Distinct += Flag;
      }
      EXPECT_EQ(Distinct, 21);
      for (int32_t Cell = 0; Cell < 5 * BoardColumns; ++Cell) {
        EXPECT_EQ(Completion.Pips[Cell], Given.Pips[Cell]);
      }
    }
  }
}

}  // namespace
