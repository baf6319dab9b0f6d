// The bounds of the path search: what the numbers 1..J can still add at most, in a state
// where the cells Used are taken and Current holds J + 1. Each is a relaxation of the real
// paths; DESIGN.md beside this file explains each one and why it stays an upper bound.
// Included after PathSearchBuild.h.
#pragma once

#include <array>
#include <cstdint>

#include "korvel/solve/PathSearchBuild.h"
#include "korvel/solve/SolverTypes.h"

namespace PATH_SEARCH_BUILD {

class PathBounds {
 public:
  // Pips on the cells of Allowed only: the others never join a path.
  PathBounds(const CellPips& Pips, CellSet Allowed);

  // The cells the path may use: the search's region less the cells its share skips.
  void UseRegion(CellSet Cells) { Region = Cells; }
  CellSet Cells() const { return Region; }
  CellSet MovesFrom(int32_t Cell) const { return Moves[Cell]; }
  int32_t PipOf(int32_t Cell) const { return Pips[Cell]; }

  // The smallest of the bounds that apply; -1 when no J cells can follow. Enough is a value
  // at or below which the caller prunes anyway: once a bound reaches it, the dearer ones
  // are skipped.
  int32_t Bound(CellSet Used, int32_t Current, int32_t J, int32_t Enough = -1) const;

 private:
  // Colour, reach and distance: the numbers Top, Top - 2, ... (Count of them) matched
  // greedily with the largest pips of the layers First, First + 2, ... of cells by distance
  // from Current. -1 when the layers have too few cells.
  int32_t ClassBound(const CellSet* Layer, int32_t Layers, int32_t First, int32_t Top,
                     int32_t Count) const;
  // Pairs of neighbouring cells for numbers J and J - 1, J - 2 and J - 3, ... when the path
  // must use every cell of Free.
  int32_t PairBound(CellSet Free, int32_t Current, int32_t J) const;
  // The dead-end tests when the path must use every cell of Free; End receives the cell
  // that must be the path's first, if one must.
  bool DeadEndsAllowPath(CellSet Free, int32_t Current, int32_t J, CellSet& End) const;

  const CellPips& Pips;
  std::array<CellSet, CellCount> Moves{};
  std::array<CellSet, MaxPip + 1> PipCells{};
  std::array<CellSet, 2> ColourCells{};
  CellSet Region = 0;
};

}  // namespace PATH_SEARCH_BUILD
