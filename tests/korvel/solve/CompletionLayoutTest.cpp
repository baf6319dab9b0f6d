// The best tiling and pairs for a path's numbers against every completion listed one by one,
// and the exact completion search against the proven best path of every completion.
#include "korvel/solve/CompletionLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

#include "korvel/solve/CompletionLister.h"
#include "korvel/solve/CompletionSearch.h"

namespace {

CellSet RowsUpTo(int32_t Rows) {
  return (CellSet{1} << (Rows * BoardColumns)) - 1;
}

int32_t WeightedPips(const DominoPlacement& Layout, CellSet Cells, const CellWeights& Weight) {
  int32_t Total = 0;
  for (CellSet Rest = Cells; Rest; Rest &= Rest - 1) {
    const int32_t Cell = std::countr_zero(Rest);
    Total += Weight[Cell] * Layout.Pips[Cell];
  }
  return Total;
}

// Rows 4 and 5 of random layouts, kept when their completions are few enough to list: from
// one tiling with lower halves to several with none.
TEST(CompletionLayout, TheBestLayoutForNumbersIsTheBestOfEveryCompletion) {
  std::mt19937 Random(34);
  int32_t Compared = 0, ManyTilings = 0;
  for (int32_t Case = 0; Case < 60 && Compared < 16; ++Case) {
    const int32_t Rows = 4 + Case % 2;
    const DominoPlacement Given = LaidPart(RandomLayout(Random), RowsUpTo(Rows));
    const CellSet Laid = RowsUpTo(Rows);
    std::vector<DominoPlacement> All;
    if (!ListCompletions(Given, Laid, 20'000, All)) continue;
    const CompletionProblem P(Given, Laid);
    std::vector<OpenTiling> Tilings;
    ASSERT_TRUE(ListOpenTilings(P, 1000, Tilings));
    if (Tilings.size() > 1) ++ManyTilings;
    // The numbers of a path: a random order of 1..42, some cells weighing nothing (a cell
    // the path skips).
    CellWeights Weight;
    std::iota(Weight.begin(), Weight.end(), 1);
    std::shuffle(Weight.begin(), Weight.end(), Random);
    if (Case % 3 == 0) Weight[std::countr_zero(P.Open)] = 0;
    int32_t Best = NoLayout;
    for (const DominoPlacement& Layout : All) {
      Best = std::max(Best, WeightedPips(Layout, P.Open, Weight));
    }
    DominoPlacement Layout = LaidPart(Given, Laid);
    const int32_t Value = BestOpenLayout(P, Tilings, Weight, &Layout);
    ASSERT_EQ(Value, All.empty() ? NoLayout : Best) << "case " << Case;
    ++Compared;
    if (All.empty()) continue;
    EXPECT_EQ(WeightedPips(Layout, P.Open, Weight), Value) << "case " << Case;
    EXPECT_NE(std::find_if(All.begin(), All.end(),
                           [&](const DominoPlacement& L) {
                             return L.Pips == Layout.Pips && L.Link == Layout.Link;
                           }),
              All.end())
        << "case " << Case << ": the layout is not a completion";
  }
  EXPECT_GE(Compared, 16);
  EXPECT_GT(ManyTilings, 0);
}

// Five rows given: the search's proven best against the proven best path of every completion.
TEST(CompletionLayout, TheSearchProvesTheBestPathOfEveryCompletion) {
  std::mt19937 Random(43);
  int32_t Compared = 0;
  for (int32_t Case = 0; Case < 40 && Compared < 3; ++Case) {
    const DominoPlacement Given = LaidPart(RandomLayout(Random), RowsUpTo(5));
    std::vector<DominoPlacement> All;
    if (!ListCompletions(Given, RowsUpTo(5), 4, All) || All.size() < 2) continue;
    int32_t Best = 0;
    for (const DominoPlacement& Layout : All) {
      const BestPath Path = FindBestPath(Layout.Pips);
      ASSERT_TRUE(Path.Proven);
      Best = std::max(Best, Path.Score);
    }
    const CompletionSearchResult Result = SearchCompletion(Given, RowsUpTo(5), -1, 1e9);
    ASSERT_TRUE(Result.Finished);
    ASSERT_TRUE(Result.Found);
    EXPECT_EQ(Result.Score, Best) << "case " << Case;
    EXPECT_EQ(Result.UpperBound, Best) << "case " << Case;
    EXPECT_EQ(ScoreOfPath(Result.Layout.Pips, Result.Path), Result.Score);
    EXPECT_TRUE(IsKnightPath(Result.Path));
    EXPECT_NE(std::find_if(All.begin(), All.end(),
                           [&](const DominoPlacement& L) { return L.Pips == Result.Layout.Pips; }),
              All.end());
    ++Compared;
  }
  EXPECT_EQ(Compared, 3);
}

}  // namespace
