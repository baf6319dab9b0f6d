// The completion search's bound against an enumeration of every path and every placing of the
// open pips on states small enough to list, and completions of the first rows of solutions.
#include "korvel/solve/CompletionSearch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <random>

#include "korvel/solve/CompleteSolution.h"

namespace {

CellSet RowsUpTo(int32_t Rows) {
  return (CellSet{1} << (Rows * BoardColumns)) - 1;
}

// A path through all 42 cells: fewest onward moves first, ties at random, retried until one
// gets through.
std::vector<int32_t> RandomTour(std::mt19937& Random) {
  for (;;) {
    std::vector<int32_t> Path = {static_cast<int32_t>(Random() % CellCount)};
    CellSet Used = CellBit(Path.back());
    while (Path.size() < CellCount) {
      int32_t Next = -1, Fewest = 9;
      for (CellSet Rest = KnightMoves()[Path.back()] & ~Used; Rest; Rest &= Rest - 1) {
        const int32_t Cell = std::countr_zero(Rest);
        const int32_t Onward = std::popcount(KnightMoves()[Cell] & ~Used) * 2 + (Random() & 1);
        if (Onward < Fewest) Fewest = Onward, Next = Cell;
      }
      if (Next < 0) break;
      Path.push_back(Next);
      Used |= CellBit(Next);
    }
    if (Path.size() == CellCount) return Path;
  }
}

// The most the numbers 1..J can add on the cells outside Used, over every path through all of
// them whose cell J is a knight's move from Current and every placing of the pips Free on the
// cells not laid; NoCompletion when there is no such path.
struct Enumeration {
  const DominoPlacement& Given;
  CellSet Laid;
  std::vector<int32_t> FreePips;  // in rising order
  int32_t Best = NoCompletion;
  std::vector<int32_t> Path;

  void Walk(CellSet Rest, int32_t Current) {
    if (Rest == 0) return Score();
    for (CellSet Next = KnightMoves()[Current] & Rest; Next; Next &= Next - 1) {
      const int32_t Cell = std::countr_zero(Next);
      Path.push_back(Cell);
      Walk(Rest & ~CellBit(Cell), Cell);
      Path.pop_back();
    }
  }
  // Path holds J, J - 1, ..., 1.
  void Score() {
    std::vector<int32_t> Pips = FreePips;
    do {
      int32_t Total = 0;
      size_t Next = 0;
      for (size_t Position = 0; Position < Path.size(); ++Position) {
        const int32_t Cell = Path[Position];
        const int32_t Pip = (Laid & CellBit(Cell)) ? Given.Pips[Cell] : Pips[Next++];
        Total += static_cast<int32_t>(Path.size() - Position) * Pip;
      }
      Best = std::max(Best, Total);
    } while (std::next_permutation(Pips.begin(), Pips.end()));
  }
};

TEST(CompletionSearch, TheStateBoundIsNeverBelowTheBestPathAndPlacingOfPips) {
  std::mt19937 Random(2027);
  int32_t Compared = 0, Met = 0;
  for (int32_t Case = 0; Case < 24; ++Case) {
    const int32_t Rows = 1 + Case % 5;
    const DominoPlacement Layout = RandomLayout(Random);
    const CellSet Laid = RowsUpTo(Rows);
    const std::vector<int32_t> Tour = RandomTour(Random);
    // Numbers 1..J still to place: the tour's first J cells, its cell J + 1 the current one.
    const int32_t J = 8 + Case % 4;
    CellSet Rest = 0;
    for (int32_t Position = 0; Position < J; ++Position) Rest |= CellBit(Tour[Position]);
    // The open cells' own pips, and as many random ones: the search hands the open cells
    // left the smallest pips of what the missing pairs hold, which need not be theirs.
    for (const bool Own : {true, false}) {
      PipCounts Free{};
      std::vector<int32_t> FreeList;
      for (CellSet Cells = Rest & ~Laid; Cells; Cells &= Cells - 1) {
        const int32_t Pip =
            Own ? Layout.Pips[std::countr_zero(Cells)] : static_cast<int32_t>(Random() % 6) + 1;
        ++Free[Pip];
        FreeList.push_back(Pip);
      }
      std::sort(FreeList.begin(), FreeList.end());
      // The bound is asked both with the tour's next cell and with another used cell as the
      // current one, which may leave no path at all.
      for (const int32_t Current : {Tour[J], Tour[J + 3]}) {
        Enumeration All{Layout, Laid, FreeList, NoCompletion, {}};
        All.Walk(Rest, Current);
        const int32_t Bound =
            CompletionStateBound(Layout, AllCells & ~Laid, Free, AllCells & ~Rest, Current, J);
        if (All.Best == NoCompletion) continue;
        ++Compared;
        EXPECT_GE(Bound, All.Best) << "case " << Case << ", current " << Current;
        if (Bound == All.Best) ++Met;
      }
    }
  }
  EXPECT_GE(Compared, 48);  // every tour's own state has a path
  EXPECT_GT(Met, 0);        // and the bound is not merely large
}

TEST(CompletionSearch, TheFirstRowsOfPerfectSolutionsCompleteTo4018Proven) {
  for (uint32_t Seed : {1u, 2u}) {
    const CompleteSolution Whole = CompleteBest(DominoPlacement{}, 0, 30.0, Seed);
    ASSERT_TRUE(Whole.Path.Proven);
    for (int32_t Rows : {2, 4, 5}) {
      DominoPlacement Given;
      for (int32_t Cell = 0; Cell < Rows * BoardColumns; ++Cell) {
        Given.Pips[Cell] = Whole.Layout.Pips[Cell];
        Given.Link[Cell] = Whole.Layout.Link[Cell];
      }
      const CompleteSolution Solution = CompleteBest(Given, RowsUpTo(Rows), 30.0);
      EXPECT_EQ(Solution.Path.Score, 4018) << "seed " << Seed << ", rows " << Rows;
      EXPECT_TRUE(Solution.Path.Proven) << "seed " << Seed << ", rows " << Rows;
      EXPECT_EQ(ScoreOfPath(Solution.Layout.Pips, Solution.Path.Cells), 4018);
      for (int32_t Cell = 0; Cell < Rows * BoardColumns; ++Cell) {
        EXPECT_EQ(Solution.Layout.Pips[Cell], Given.Pips[Cell]);
        EXPECT_EQ(Solution.Layout.Link[Cell], Given.Link[Cell]);
      }
    }
  }
}

TEST(CompletionSearch, ASearchCutShortStillAnswersACompletionUnderItsBound) {
  std::mt19937 Random(8);
  for (int32_t Rows : {1, 2, 3, 4, 5}) {
    const DominoPlacement Layout = RandomLayout(Random);
    DominoPlacement Given;
    for (int32_t Cell = 0; Cell < Rows * BoardColumns; ++Cell) {
      Given.Pips[Cell] = Layout.Pips[Cell];
      Given.Link[Cell] = Layout.Link[Cell];
    }
    const CompletionSearchResult Result = SearchCompletion(Given, RowsUpTo(Rows), -1, 0.3);
    ASSERT_TRUE(Result.Found) << "rows " << Rows;
    EXPECT_TRUE(IsKnightPath(Result.Path));
    EXPECT_EQ(Result.Path.size(), 42u);
    EXPECT_EQ(ScoreOfPath(Result.Layout.Pips, Result.Path), Result.Score);
    EXPECT_LE(Result.Score, Result.UpperBound);
    EXPECT_LE(Result.UpperBound, CompletionBound(Given, RowsUpTo(Rows)));
    EXPECT_EQ(PairsOf(Result.Layout), PairsOf(RandomLayout(Random)));  // all 21 pairs
  }
}

}  // namespace
