// The path search's bounds against an enumeration of every completion: on states small enough
// to list, no bound may fall below the best way to place the numbers still to come.
#include "korvel/solve/PathBounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <random>
#include <string>
#include <vector>

#include "korvel/solve/KnightPath.h"

namespace {

using PathSearchPlain::PathBounds;

// The most numbers J..1 can add on a path from a neighbour of Current through every cell of
// Free (J of them), or -1 when there is no such path.
int32_t BestCompletion(const CellPips& Pips, CellSet Free, int32_t Current, int32_t J) {
  if (J == 0) return 0;
  int32_t Best = -1;
  for (CellSet Rest = KnightMoves()[Current] & Free; Rest; Rest &= Rest - 1) {
    const int32_t Cell = std::countr_zero(Rest);
    const int32_t Below = BestCompletion(Pips, Free & ~CellBit(Cell), Cell, J - 1);
    if (Below >= 0) Best = std::max(Best, J * Pips[Cell] + Below);
  }
  return Best;
}

// A random path of knight's moves that visits no cell twice, of at most Length cells.
std::vector<int32_t> RandomWalk(std::mt19937& Random, int32_t Length) {
  std::vector<int32_t> Walk{static_cast<int32_t>(Random() % CellCount)};
  CellSet Used = CellBit(Walk[0]);
  while (static_cast<int32_t>(Walk.size()) < Length) {
    std::vector<int32_t> Next;
    for (CellSet Rest = KnightMoves()[Walk.back()] & ~Used; Rest; Rest &= Rest - 1) {
      Next.push_back(std::countr_zero(Rest));
    }
    if (Next.empty()) break;
    Walk.push_back(Next[Random() % Next.size()]);
    Used |= CellBit(Walk.back());
  }
  return Walk;
}

// States of paths through every free cell, where the dead-end, pair and forced-start bounds
// apply: the cells before some cell of a random walk are free, that cell is the current one,
// and the region is the walk's cells, sometimes with a few more (then the free cells may have
// no path through them all). Pips are random, with runs of equal and of extreme pips, where
// pair values tie and the light and heavy ends differ most.
TEST(PathBounds, NoBoundFallsBelowTheBestCompletion) {
  std::mt19937 Random(34);
  int32_t Checked = 0, WithPath = 0;
  for (int32_t Case = 0; Case < 400; ++Case) {
    CellPips Pips{};
    const int32_t Spread = 1 + static_cast<int32_t>(Case % 3) * 2;  // 1, 3 or 5 pip values
    const int32_t Lowest = 1 + static_cast<int32_t>(Random() % (MaxPip - Spread + 1));
    for (int32_t& Pip : Pips) Pip = Lowest + static_cast<int32_t>(Random() % Spread);
    if (Case % 4 == 3) {
      for (int32_t& Pip : Pips) Pip = Random() % 2 ? 1 : MaxPip;
    }
    const std::vector<int32_t> Walk = RandomWalk(Random, 12 + static_cast<int32_t>(Random() % 7));
    CellSet Region = 0;
    for (int32_t Cell : Walk) Region |= CellBit(Cell);
    if (Case % 2) {
      for (int32_t Extra = 0; Extra < 2; ++Extra) Region |= CellBit(Random() % CellCount);
    }
    PathBounds Bounds(Pips, Region);
    Bounds.UseRegion(Region);
    CellSet Before = Region;  // the region less the walk's cells from Current on
    for (size_t At = Walk.size(); At-- > 1;) {
      const int32_t Current = Walk[At];
      Before &= ~CellBit(Current);
      const int32_t J = std::popcount(Before);
      const int32_t Exact = BestCompletion(Pips, Before, Current, J);
      const int32_t Bound = Bounds.Bound(Region & ~Before, Current, J);
      const std::string Trace = "case " + std::to_string(Case) + ", J " + std::to_string(J);
      if (Exact >= 0) {
        EXPECT_GE(Bound, Exact) << Trace;
        ++WithPath;
      }
      ++Checked;
    }
  }
  // Most states have a path through their free cells: the bounds are held to real values.
  EXPECT_GT(WithPath, Checked / 2);
}

}  // namespace
