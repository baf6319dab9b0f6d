// The path search's bound of a state: colour and reach, distance, and a forced start, with
// the dead-end tests and the pair bound (each in a source of its own) where the path must
// use every free cell.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "korvel/solve/KnightPath.h"

#include "korvel/solve/PathSearchBuild.h"

#include "korvel/solve/PathBounds.h"
#include "korvel/solve/PathCellBits.h"

namespace PATH_SEARCH_BUILD {

PathBounds::PathBounds(const CellPips& Pips, CellSet Allowed) : Pips(Pips) {
  const auto& All = KnightMoves();
  for (int32_t Cell = 0; Cell < CellCount; ++Cell) {
    Moves[Cell] = All[Cell];
    if (Allowed & CellBit(Cell)) {
      PipCells[Pips[Cell]] |= CellBit(Cell);
      for (int32_t Bit = 0; Bit < 3; ++Bit) {
        if (Pips[Cell] >> Bit & 1) PipBits[Bit] |= CellBit(Cell);
      }
      for (int32_t Pip = 1; Pip <= Pips[Cell]; ++Pip) PipsAtLeast[Pip] |= CellBit(Cell);
    }
    ColourCells[ColourOf(Cell)] |= CellBit(Cell);
  }
}

// The numbers Top, Top - 2, ... (Count of them) matched greedily with the largest pips
// of the layers First, First + 2, ..., the k-th number being open only to the layers up
// to First + 2k: a cell open to a number is open to every smaller one, so taking the
// largest open pip for each number in turn is the best matching. -1 when the layers have
// too few cells.
inline int32_t PathBounds::ClassBound(const CellSet* Layer, int32_t Layers, int32_t First,
                                      int32_t Top, int32_t Count) const {
  // The cells open and not yet matched: each step takes one of the largest pip.
  CellSet Open = 0;
  int32_t Sum = 0;
  int32_t Next = First;
  while (Count > 0 && Next < Layers) {
    Open |= Layer[Next];
    Next += 2;
    if (!Open) return -1;
    // The cells of the largest pip, bit by bit of the pips from the highest.
    CellSet Largest = Open;
    int32_t Pip = 0;
    for (int32_t Bit = 2; Bit >= 0; --Bit) {
      const CellSet With = Largest & PipBits[Bit];
      Largest = With ? With : Largest;
      Pip |= With ? 1 << Bit : 0;
    }
    Open ^= Largest & -Largest;
    Sum += Pip * Top;
    Top -= 2;
    --Count;
  }
  // Every layer is open now: the rest is the plain rearrangement. A pip p counts once at each
  // level 1..p, and the n of the Count numbers Top, Top - 2, ... that take a pip at or above a
  // level (n = min(Count, cells there)) add n (Top - n + 1) at that level.
  if (Bits(Open) < Count) return -1;
  for (int32_t Level = 1; Level <= MaxPip; ++Level) {
    const int32_t Taken = std::min(Bits(Open & PipsAtLeast[Level]), Count);
    Sum += Taken * (Top - Taken + 1);
  }
  return Sum;
}

// What numbers 1..J can add at most when Used is taken and Current holds J + 1; -1 when
// no J cells can follow. Only cells reachable from Current through free cells count; the
// numbers J, J - 2, ... stand on the colour opposite Current's and J - 1, J - 3, ... on
// its own, and each colour's largest pips are matched with its largest numbers.
// Enough is a value at or below which the caller prunes anyway: once a bound reaches it,
// the dearer ones are skipped.
int32_t PathBounds::Bound(CellSet Used, int32_t Current, int32_t J, int32_t Enough) const {
  const CellSet Free = Region & ~Used;
  return Bound(Used, Current, J, Enough,
               Bits(Free) == J ? CountNeighbours(Free | CellBit(Current)) : NeighbourCounts{});
}

int32_t PathBounds::Bound(CellSet Used, int32_t Current, int32_t J, int32_t Enough,
                          const NeighbourCounts& Counts) const {
  if (J == 0) return 0;
  const CellSet Free = Region & ~Used;
  // The neighbour counts are cheaper than the layers below and end many branches first.
  const bool AllUsed = Bits(Free) == J;
  CellSet End = 0;
  if (AllUsed && !DeadEndsAllowPath(Counts, Free, Current, J, End)) return -1;
  // Layer[t] holds the free cells t moves from Current through free cells: number J + 1 - t
  // is the highest such a cell can take.
  std::array<CellSet, CellCount + 1> Layer;
  int32_t Layers = 0;
  CellSet Reach = 0;
  CellSet Frontier = Moves[Current] & Free;
  while (Frontier) {
    Reach |= Frontier;
    Layer[Layers++] = Frontier;
    Frontier = Spread(Frontier) & Free & ~Reach;
  }
  if (Bits(Reach) < J) return -1;
  // A cell that must be the path's first holds number 1, whatever its pip: it leaves the
  // matching, and its colour's numbers stop at 3.
  int32_t EndScore = 0;
  int32_t EndOpposite = 0, EndSame = 0;
  if (End) {
    for (int32_t T = 0; T < Layers; ++T) Layer[T] &= ~End;
    EndScore = Pips[std::countr_zero(End)];
    (J % 2 ? EndOpposite : EndSame) = 1;
  }
  // Layers 1, 3, ... (indices 0, 2, ...) hold the colour opposite Current's and take the
  // numbers J, J - 2, ...; layers 2, 4, ... take J - 1, J - 3, ...
  const int32_t Opposite = ClassBound(Layer.data(), Layers, 0, J, (J + 1) / 2 - EndOpposite);
  const int32_t Same = ClassBound(Layer.data(), Layers, 1, J - 1, J / 2 - EndSame);
  if (Opposite < 0 || Same < 0) return -1;
  if (End) {
    const int32_t Forced = Opposite + Same + EndScore;
    if (!AllUsed || Forced <= Enough || J < 3) return Forced;
    // The path's first cells are forced as long as each has a single free neighbour left:
    // with K of them, c1..cK, numbers K + 1..J on the other cells are numbers 1..J - K
    // there, each worth K pips more. The score is then the pair bound of that path, plus K
    // times every free pip, less what the forced cells lack of that: (K - i) p(ci).
    CellSet Rest = Free & ~End;
    int32_t Cell = std::countr_zero(End);
    int32_t K = 1;
    int32_t ChainPips = Pips[Cell];
    int32_t Lacking = 0;
    while (K < J - 2) {
      const CellSet Next = Moves[Cell] & Rest;
      if (Next == 0) return -1;  // cell K + 1 (not Current yet) has nowhere to stand
      if (!std::has_single_bit(Next)) break;
      Lacking += ChainPips;
      Cell = std::countr_zero(Next);
      ChainPips += Pips[Cell];
      Rest &= ~Next;
      ++K;
    }
    int32_t AllPips = 0;
    for (int32_t Pip = 1; Pip <= MaxPip; ++Pip) AllPips += Pip * Bits(Free & PipCells[Pip]);
    return std::min(Forced, PairBound(Rest, Current, J - K) + K * AllPips - Lacking);
  }
  if (AllUsed && J % 2 == 0 && Opposite + Same > Enough) {
    return std::min(Opposite + Same, PairBound(Free, Current, J));
  }
  return Opposite + Same;
}

}  // namespace PATH_SEARCH_BUILD

#include "korvel/solve/PathSearchBuildEnd.h"
