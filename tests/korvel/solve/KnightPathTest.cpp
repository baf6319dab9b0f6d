// The path search against an enumeration of every path on problems small enough to list,
// and its shards against the whole run.
#include "korvel/solve/KnightPath.h"

#include <gtest/gtest.h>

#include <atomic>
#include <bit>
#include <random>
#include <string>

namespace {

// The best score over every knight's path inside Region of at most MaxLength cells.
int32_t EnumeratedBest(const CellPips& Pips, CellSet Region, int32_t MaxLength, CellSet Used,
                       int32_t Current, int32_t Number, int32_t Score) {
  // A path may stop at any cell, so the score gathered so far is the value to beat; a cell with no
  // free move onward returns it unchanged.
  int32_t Best = Score;
  // Number is what the next cell would get, so a path already holds Number - 1 cells here. With
  // MaxLength 3, the call with Number 4 ends the descent.
  if (Number > MaxLength) return Best;
  for (CellSet Rest = KnightMoves()[Current] & Region & ~Used; Rest; Rest &= Rest - 1) {
    const int32_t Cell = std::countr_zero(Rest);
    Best = std::max(Best, EnumeratedBest(Pips, Region, MaxLength, Used | (CellSet{1} << Cell), Cell,
                                         Number + 1, Score + Number * Pips[Cell]));
  }
  return Best;
}

// Tries each cell of Region as the start. The first cell has number 1 and so scores its bare pip,
// and the recursion goes on with number 2. An empty Region gives 0.
int32_t EnumeratedBest(const CellPips& Pips, CellSet Region, int32_t MaxLength) {
  int32_t Best = 0;
  // Without the test of MaxLength a limit of 0 would still count paths of one cell.
  for (CellSet Rest = Region; Rest && MaxLength > 0; Rest &= Rest - 1) {
    const int32_t Cell = std::countr_zero(Rest);
    Best = std::max(
        Best, EnumeratedBest(Pips, Region, MaxLength, CellSet{1} << Cell, Cell, 2, Pips[Cell]));
  }
  return Best;
}

// The generator's output is reduced by hand because std::mt19937 gives the same sequence on every
// standard library, while the standard distributions need not; a seed therefore names the same
// board everywhere.
CellPips RandomPips(std::mt19937& Random) {
  CellPips Pips{};
  for (int32_t& Pip : Pips) Pip = static_cast<int32_t>(Random() % MaxPip) + 1;
  return Pips;
}

// A random region of about Size cells: a few whole rows or a random scatter.
CellSet RandomRegion(std::mt19937& Random, int32_t Size) {
  // A repeated draw sets a bit that is already set, so the loop ends with exactly Size cells. Size
  // must not exceed CellCount, or it would never end.
  CellSet Region = 0;
  while (std::popcount(Region) < Size) Region |= CellSet{1} << (Random() % CellCount);
  return Region;
}

bool Inside(const std::vector<int32_t>& Cells, CellSet Region) {
  for (int32_t Cell : Cells) {
    if (!(Region & (CellSet{1} << Cell))) return false;
  }
  return true;
}

// The search must reach the enumerated best and prove it. Only scores are compared, since several
// paths can share the best one; the path itself is checked for its moves, region, length and sum.
TEST(KnightPath, AgreesWithEnumerationOnSmallRegionsAndShortLengths) {
  const uint32_t Seed = 16;
  std::mt19937 Random(Seed);
  for (int32_t Case = 0; Case < 60; ++Case) {
    const CellPips Pips = RandomPips(Random);
    PathSearchLimits Limits;
    // Rows 1 and 2 (a board of 14 cells), a random scatter, or the whole board held short.
    switch (Case % 3) {
      case 0:
        Limits.Region = (CellSet{1} << 14) - 1;
        break;
      case 1:
        Limits.Region = RandomRegion(Random, 18);
        break;
      default:
        Limits.MaxLength = 2 + static_cast<int32_t>(Random() % 5);
        break;
    }
    // Even cases of the first two kinds also get a length limit of 3 to 10 cells; odd ones keep
    // the default. Case 4 is a scatter with a limit, case 1 a scatter without.
    if (Case % 3 != 2 && Case % 2 == 0) Limits.MaxLength = 3 + static_cast<int32_t>(Random() % 8);
    const std::string Trace = "seed " + std::to_string(Seed) + ", case " + std::to_string(Case);
    const BestPath Found = FindBestPath(Pips, Limits);
    const int32_t Expected = EnumeratedBest(Pips, Limits.Region, Limits.MaxLength);
    EXPECT_EQ(Found.Score, Expected) << Trace;
    EXPECT_TRUE(Found.Proven) << Trace;
    EXPECT_EQ(Found.UpperBound, Found.Score) << Trace;
    EXPECT_TRUE(IsKnightPath(Found.Cells)) << Trace;
    EXPECT_TRUE(Inside(Found.Cells, Limits.Region)) << Trace;
    EXPECT_LE(static_cast<int32_t>(Found.Cells.size()), Limits.MaxLength) << Trace;
    EXPECT_EQ(ScoreOfPath(Pips, Found.Cells), Found.Score) << Trace;
  }
}

// Blocks of the board, where the best path runs through every cell or all but one, so that
// the bounds for paths through every free cell (dead ends, cells with two neighbours left,
// the forced start, the pairs) decide most branches.
TEST(KnightPath, AgreesWithEnumerationOnBlocksThatThePathFills) {
  struct Block {
    int32_t Row, Column, Rows, Columns;
  };
  const Block Blocks[] = {{1, 1, 4, 4}, {3, 4, 4, 4}, {1, 1, 3, 6}, {4, 2, 3, 6},
                          {2, 3, 5, 3}, {2, 2, 4, 5}, {1, 5, 6, 3}};
  std::mt19937 Random(23);
  for (const Block& B : Blocks) {
    CellSet Region = 0;
    for (int32_t Row = B.Row; Row < B.Row + B.Rows; ++Row) {
      for (int32_t Column = B.Column; Column < B.Column + B.Columns; ++Column) {
        Region |= CellSet{1} << CellIndex(Row, Column);
      }
    }
    for (int32_t Case = 0; Case < 4; ++Case) {
      const CellPips Pips = RandomPips(Random);
      PathSearchLimits Limits;
      Limits.Region = Region;
      const BestPath Found = FindBestPath(Pips, Limits);
      const std::string Trace = "block at row " + std::to_string(B.Row) + ", column " +
                                std::to_string(B.Column) + ", case " + std::to_string(Case);
      EXPECT_EQ(Found.Score, EnumeratedBest(Pips, Region, CellCount)) << Trace;
      EXPECT_TRUE(Found.Proven) << Trace;
      EXPECT_TRUE(IsKnightPath(Found.Cells) && Inside(Found.Cells, Region)) << Trace;
      EXPECT_EQ(ScoreOfPath(Pips, Found.Cells), Found.Score) << Trace;
      EXPECT_GE(Found.Cells.size() + 1, static_cast<size_t>(std::popcount(Region))) << Trace;
    }
  }
}

TEST(KnightPath, ACutOffSearchKeepsAValidPathUnderABoundNotBelowTheBest) {
  std::mt19937 Random(7);
  const CellPips Pips = RandomPips(Random);
  const std::atomic<bool> Stop = true;
  PathSearchLimits ByTime, ByFlag;
  ByTime.TimeLimitSeconds = 0;  // stops at its first look at the clock
  ByFlag.Watch.Stop = &Stop;    // stops at its first look at the flag
  // The list holds copies of both limits, but the copy of ByFlag still points to Stop, which
  // outlives the loop.
  for (const PathSearchLimits& Cutting : {ByTime, ByFlag}) {
    const std::string Way = Cutting.Watch.Stop != nullptr ? "by the flag" : "by the clock";
    const BestPath Cut = FindBestPath(Pips, Cutting);
    EXPECT_LE(Cut.Nodes, 0x4000u) << Way;
    EXPECT_TRUE(IsKnightPath(Cut.Cells)) << Way;
    EXPECT_EQ(ScoreOfPath(Pips, Cut.Cells), Cut.Score) << Way;
    EXPECT_GE(Cut.UpperBound, Cut.Score) << Way;
    // Being cut off does not by itself rule out a proof: Proven must follow from bound and score
    // alone.
    EXPECT_EQ(Cut.Proven, Cut.UpperBound == Cut.Score) << Way;
  }
  PathSearchLimits Limits;
  Limits.TimeLimitSeconds = 0;
  // On a problem the enumeration can check, the bound of a cut-off run is not below the best.
  Limits.Region = (CellSet{1} << 21) - 1;
  // At most nine of the 21 cells keep the enumeration short enough to list.
  Limits.MaxLength = 9;
  const BestPath Small = FindBestPath(Pips, Limits);
  // The bound is held against the true best, not the score found, because a bound below the best
  // could pass off a poorer path as proven.
  EXPECT_GE(Small.UpperBound, EnumeratedBest(Pips, Limits.Region, Limits.MaxLength));
}

// Splits one problem into 2 and then 5 shards. A single shard may end below the whole run's best,
// so only its path is checked; score and proof are compared after the merge.
TEST(KnightPath, ShardsMergedGiveTheWholeRun) {
  std::mt19937 Random(3);
  for (int32_t Case = 0; Case < 6; ++Case) {
    const CellPips Pips = RandomPips(Random);
    PathSearchLimits Limits;
    Limits.Region = (CellSet{1} << 21) - 1;  // rows 1 to 3
    // Runs before any shard fields are set, so it searches with the default shard values.
    const BestPath Whole = FindBestPath(Pips, Limits);
    for (int32_t Count : {2, 5}) {
      std::vector<BestPath> Shards;
      for (int32_t Index = 0; Index < Count; ++Index) {
        Limits.ShardIndex = Index;
        Limits.ShardCount = Count;
        Shards.push_back(FindBestPath(Pips, Limits));
        EXPECT_TRUE(IsKnightPath(Shards.back().Cells));
      }
      const BestPath Merged = MergeShards(Shards);
      EXPECT_EQ(Merged.Score, Whole.Score) << "case " << Case << ", " << Count << " shards";
      EXPECT_TRUE(Merged.Proven) << "case " << Case << ", " << Count << " shards";
      EXPECT_EQ(ScoreOfPath(Pips, Merged.Cells), Merged.Score);
    }
    Limits.ShardIndex = 0;
    Limits.ShardCount = 1;
  }
}

// The merged score is the larger one, 100, and the merged bound the larger one, 120. The
// unfinished shard might still hold a path worth up to 120, so 100 cannot count as proven.
TEST(KnightPath, AMergeWithAnUnfinishedShardIsNotProven) {
  BestPath Done;
  Done.Score = 100;
  Done.UpperBound = 100;
  Done.Proven = true;
  BestPath Unfinished;
  Unfinished.Score = 90;
  Unfinished.UpperBound = 120;
  const BestPath Merged = MergeShards({Done, Unfinished});
  EXPECT_EQ(Merged.Score, 100);
  EXPECT_EQ(Merged.UpperBound, 120);
  EXPECT_FALSE(Merged.Proven);
}

// With no cell to start from, the score of 0 is already the best, so the result counts as proven.
TEST(KnightPath, AnEmptyRegionHasTheEmptyPath) {
  PathSearchLimits Limits;
  Limits.Region = 0;
  const BestPath Found = FindBestPath(CellPips{}, Limits);
  EXPECT_TRUE(Found.Cells.empty());
  EXPECT_EQ(Found.Score, 0);
  EXPECT_TRUE(Found.Proven);
}

}  // namespace
