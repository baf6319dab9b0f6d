// The pair bound of the path search: numbers J and J - 1, J - 2 and J - 3, ... on pairs of
// neighbouring cells.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "korvel/solve/PathSearchBuild.h"

#include "korvel/solve/PathBounds.h"
#include "korvel/solve/PathCellBits.h"

namespace PATH_SEARCH_BUILD {

// A walk down the values of a count table (index = value): Sum is the total of the values
// taken so far, largest first.
struct Falling {
  const std::array<int32_t, 2 * MaxPip + 1>& Count;
  int32_t Value = 2 * MaxPip;
  int32_t Left = 0;
  int32_t Sum = 0;
  void Take() {
    while (Left == 0 && Value > 0) Left = Count[Value--];
    if (Left == 0) return;
    --Left;
    Sum += Value + 1;
  }
};

// When every free cell is used, numbers J and J - 1, J - 2 and J - 3, ... stand on pairs of
// neighbouring cells, J on the colour opposite Current's. Writing the pair of n and n - 1 as
// n * (both pips) - (the lower number's pip), the score is at most the pair sums in falling
// order matched with J, J - 2, ..., less the pips of Current's colour (all of them used).
// The t largest pair sums of disjoint pairs are bounded three ways: by the t largest pips
// of each colour, and by the t largest "pip plus best neighbour's pip" of either colour.
// A cell whose neighbours all carry small pips thus cannot lend its large pip to a large pair.
int32_t PathBounds::PairBound(CellSet Free, int32_t Current, int32_t J) const {
  const int32_t Colour = ColourOf(Current);
  const CellSet Opposite = Free & ColourCells[1 - Colour];
  const CellSet Same = Free & ColourCells[Colour];
  // BestNeighbour[q]: the free cells with a free neighbour of pip q or more.
  std::array<CellSet, MaxPip + 2> AtLeast{};
  std::array<CellSet, MaxPip + 2> BestNeighbour{};
  for (int32_t Pip = MaxPip; Pip >= 1; --Pip) {
    AtLeast[Pip] = AtLeast[Pip + 1] | (Free & PipCells[Pip]);
    BestNeighbour[Pip] = Spread(AtLeast[Pip]) & Free;
  }
  // Counts by value: pips of each colour (1..6) and pip plus best neighbour (2..12).
  std::array<int32_t, 2 * MaxPip + 1> PipsA{}, PipsB{}, PairsA{}, PairsB{};
  int32_t SumSame = 0;
  int32_t MaxOpposite = 0, MaxSame = 0;
  for (int32_t Pip = 1; Pip <= MaxPip; ++Pip) {
    for (int32_t Near = 1; Near <= MaxPip; ++Near) {
      const CellSet Cells = PipCells[Pip] & BestNeighbour[Near] & ~BestNeighbour[Near + 1];
      PairsA[Pip + Near] += Bits(Cells & Opposite);
      PairsB[Pip + Near] += Bits(Cells & Same);
    }
    PipsA[Pip] = Bits(Opposite & PipCells[Pip]);
    PipsB[Pip] = Bits(Same & PipCells[Pip]);
    SumSame += Pip * PipsB[Pip];
    if (PipsA[Pip]) MaxOpposite = Pip;
    if (PipsB[Pip]) MaxSame = Pip;
  }
  // Number J stands next to Current, so the first pair is at most the best "pip plus best
  // neighbour" among Current's free neighbours. A cap no lower than the largest pair of the
  // other caps changes nothing (their sums grow by less at every step), and mostly one of
  // the neighbours reaches that: then the walk over them is not needed.
  const CellSet NextToCurrent = Moves[Current] & Opposite;
  int32_t Top = 2 * MaxPip;
  while (Top > 0 && PairsA[Top] == 0) --Top;
  Top = std::min(Top, MaxOpposite + MaxSame);
  int32_t First = Top;
  bool Reached = false;
  for (int32_t Pip = std::max(1, Top - MaxPip); Pip <= std::min(MaxPip, Top - 1); ++Pip) {
    Reached = Reached || (NextToCurrent & PipCells[Pip] & BestNeighbour[Top - Pip]);
  }
  if (!Reached) {
    First = 0;
    for (CellSet Near = NextToCurrent; Near; Near &= Near - 1) {
      const int32_t Cell = std::countr_zero(Near);
      int32_t Partner = MaxPip;
      while (Partner > 0 && !(BestNeighbour[Partner] & CellBit(Cell))) --Partner;
      if (Partner > 0) First = std::max(First, Pips[Cell] + Partner);
    }
  }
  const int32_t Pairs = J / 2;
  Falling TopA{PipsA}, TopB{PipsB}, EdgeA{PairsA}, EdgeB{PairsB};
  int32_t Bound = 0;
  // The score is the sum over t of the weights times the first t pairs' sums (in path
  // order); those are at most the t largest of any pairs, and at most the first pair's cap
  // plus the t - 1 largest.
  int32_t Fewer = 0;
  for (int32_t T = 1; T <= Pairs; ++T) {
    TopA.Take();
    TopB.Take();
    EdgeA.Take();
    EdgeB.Take();
    const int32_t Largest = std::min({TopA.Sum + TopB.Sum, EdgeA.Sum, EdgeB.Sum});
    // Weight of the t-th largest pair sum: the gap to the next number of the colour.
    Bound += (T < Pairs ? 2 : J - 2 * (Pairs - 1)) * std::min(Largest, First + Fewer);
    Fewer = Largest;
  }
  return Bound - SumSame + (J % 2 ? MaxOpposite : 0);
}

}  // namespace PATH_SEARCH_BUILD

#include "korvel/solve/PathSearchBuildEnd.h"
