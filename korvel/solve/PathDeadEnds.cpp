// The dead-end tests of the path search: the counts of free neighbours that rule out a path
// through every free cell, and the cell that must be the path's first.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "korvel/solve/PathSearchBuild.h"

#include "korvel/solve/PathBounds.h"
#include "korvel/solve/PathCellBits.h"

namespace PATH_SEARCH_BUILD {

PathBounds::NeighbourCounts PathBounds::CountNeighbours(CellSet Cells) const {
  // All cells at once: a cell enters Twice when it is reached by a second move, Thrice by a
  // third, and so on.
  NeighbourCounts Counts;
  for (const KnightStep& Step : KnightSteps) {
    const CellSet Reached = Shifted(Cells, Step) & Cells;
    Counts.Four |= Counts.Thrice & Reached;
    Counts.Thrice |= Counts.Twice & Reached;
    Counts.Twice |= Counts.Once & Reached;
    Counts.Once |= Reached;
  }
  Counts.Fixing = Cells & ~Counts.Thrice;
  CellSet N1 = 0, N2 = 0, N3 = 0, N4 = 0, N5 = 0;
  for (const KnightStep& Step : KnightSteps) {
    const CellSet Reached = Shifted(Counts.Fixing, Step) & Cells;
    N5 |= N4 & Reached;
    N4 |= N3 & Reached;
    N3 |= N2 & Reached;
    N2 |= N1 & Reached;
    N1 |= Reached;
  }
  Counts.NextToFixing = {N2, N3, N4, N5};
  return Counts;
}

// When every free cell must be used, a cell with a single neighbour left must be the
// path's first cell, so two such cells, or one of the wrong colour, end the branch.
// End receives that cell, if there is one. A cell with two neighbours left (Current
// counted) that is not the first cell uses both: a free cell takes at most two steps of
// the path and Current one, so a cell next to three such cells, or Current next to two,
// ends the branch too (one more when the first cell is not known and may be one of them),
// and the neighbours of a cell whose steps are all fixed so lose a step.
bool PathBounds::DeadEndsAllowPath(const NeighbourCounts& Counts, CellSet Free, int32_t Current,
                                   int32_t J, CellSet& End) const {
  if (J < 2) return true;
  // Each free cell's free neighbours, Current counted: the counts within Free and Current.
  const CellSet Once = Counts.Once & Free;
  const CellSet Twice = Counts.Twice & Free;
  const CellSet Thrice = Counts.Thrice & Free;
  const CellSet Four = Counts.Four & Free;
  if (Free & ~Once) return false;
  End = Free & ~Twice;
  if (End != 0 && !(std::has_single_bit(End) &&
                    ColourOf(std::countr_zero(End)) == (ColourOf(Current) ^ (J & 1)))) {
    return false;  // number 1 stands J moves away from Current
  }
  const CellSet Two = Twice & ~Thrice;
  // A cell of Two may be the first cell only when no dead end is and it has the colour of
  // number 1; the others surely use both their steps. A cell's neighbours all have the
  // other colour, so the cells of number 1's colour have only sure ones.
  const CellSet FirstColour = ColourCells[ColourOf(Current) ^ (J & 1)];
  const CellSet Sure = End ? Two : Two & ~FirstColour;
  const CellSet SureOnly = End ? Free : Free & FirstColour;
  const CellSet AtCurrent = Moves[Current] & Two;
  if (Bits(AtCurrent) > ((AtCurrent & ~Sure) ? 2 : 1)) return false;
  // N3: the free cells next to three cells whose steps are fixed or more (those of Two, and
  // the first cell when known, whose one step is fixed too); N4 likewise four. Those are the
  // counted cells of at most two neighbours but Current, whose own neighbours lose it.
  const CellSet Fixing = Two | End;
  const CellSet Lost = Counts.Fixing & CellBit(Current) ? Moves[Current] : 0;
  const auto& Near = Counts.NextToFixing;
  const CellSet N2 = ((Near[0] & ~Lost) | (Near[1] & Lost)) & Free;
  const CellSet N3 = ((Near[1] & ~Lost) | (Near[2] & Lost)) & Free;
  const CellSet N4 = ((Near[2] & ~Lost) | (Near[3] & Lost)) & Free;
  if ((N3 & SureOnly) | N4) return false;
  if (!End) return true;
  // With the first cell known, a cell next to two such cells has both its steps fixed,
  // and so has Current its one when it is next to a cell of Two: their other neighbours
  // lose that step. The first cell then has none left, or a cell of three neighbours keeps one
  // and would have to be the first: both end the branch.
  const CellSet Saturated = N2 & ~N3;
  CellSet B1 = AtCurrent ? Moves[Current] & Free & ~Two : 0;
  CellSet B2 = 0;
  for (const KnightStep& Step : KnightSteps) {
    const CellSet Reached = Shifted(Saturated, Step) & Free & ~Fixing;
    B2 |= B1 & Reached;
    B1 |= Reached;
  }
  return ((End & B1) | (Thrice & ~Four & B2)) == 0;
}

}  // namespace PATH_SEARCH_BUILD

#include "korvel/solve/PathSearchBuildEnd.h"
