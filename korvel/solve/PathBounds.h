// The bounds of the path search: what the numbers 1..J can still add at most, in a state
// where the cells Used are taken and Current holds J + 1. Each is a relaxation of the real
// paths; DESIGN.md beside this file explains each one and why it stays an upper bound.
// Included after PathSearchBuild.h.
#pragma once

#include <array>
#include <cstdint>

#include "korvel/solve/PathCellBits.h"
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

  // Each cell's neighbours among a set of cells, counted up to four, and among those of the
  // set with at most two (the cells whose steps a path through the set has fixed) up to five.
  struct NeighbourCounts {
    CellSet Once = 0, Twice = 0, Thrice = 0, Four = 0;
    CellSet Fixing = 0;
    std::array<CellSet, 4> NextToFixing{};  // [k]: k + 2 or more neighbours in Fixing
  };
  // The counts within Cells. The children of a state share those within its free cells: a
  // child's free cells are those less its own, and its own cell counts among their neighbours.
  NeighbourCounts CountNeighbours(CellSet Cells) const;

  // The smallest of the bounds that apply; -1 when no J cells can follow. Enough is a value
  // at or below which the caller prunes anyway: once a bound reaches it, the dearer ones
  // are skipped.
  int32_t Bound(CellSet Used, int32_t Current, int32_t J, int32_t Enough = -1) const;
  // The same with the counts within the free cells and Current, which are read only when the
  // path must use every free cell.
  int32_t Bound(CellSet Used, int32_t Current, int32_t J, int32_t Enough,
                const NeighbourCounts& Counts) const;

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
  bool DeadEndsAllowPath(const NeighbourCounts& Counts, CellSet Free, int32_t Current, int32_t J,
                         CellSet& End) const;

  const CellPips& Pips;
  std::array<CellSet, CellCount> Moves{};
  std::array<CellSet, MaxPip + 1> PipCells{};
  std::array<CellSet, 3> PipBits{};               // [b]: the cells whose pip has bit b set
  std::array<CellSet, MaxPip + 1> PipsAtLeast{};  // [v]: the cells of pip v or more
  std::array<CellSet, 2> ColourCells{};
  CellSet Region = 0;
};

// The bounds of the children of a state where Used is taken and J numbers are left: they
// share the neighbour counts within its free cells, counted once, when the first child needs
// them (only when the path must use every free cell).
class ChildBounds {
 public:
  ChildBounds(const PathBounds& Bounds, CellSet Used, int32_t J)
      : Bounds(Bounds), Used(Used), J(J), Free(Bounds.Cells() & ~Used), Counted(Bits(Free) != J) {}

  // The bound of the child on Cell, holding number J.
  int32_t Of(int32_t Cell, int32_t Enough = -1) {
    if (!Counted) {
      Counts = Bounds.CountNeighbours(Free);
      Counted = true;
    }
    return Bounds.Bound(Used | CellBit(Cell), Cell, J - 1, Enough, Counts);
  }

 private:
  const PathBounds& Bounds;
  const CellSet Used;
  const int32_t J;
  const CellSet Free;
  bool Counted;
  PathBounds::NeighbourCounts Counts;
};

}  // namespace PATH_SEARCH_BUILD
