// Counts the cells whose group shows every colour.
#include "pelvane/board/ScoreCount.h"

#include <cassert>

#include "pelvane/board/cells/ColourCodes.h"

namespace {

constexpr uint32_t AllColours = 0b11110;  // one bit per colour code 1 to 4

uint32_t ColourBit(const TriTable& Board, int32_t Cell) {
  if (!IsCell(Cell)) return 0;
  const int32_t Colour = Board[Cell].colour;
  assert(Colour >= NoColour && Colour <= ColourCount);
  return Colour == NoColour ? 0 : 1u << Colour;
}

// Inlined into the count, which the search makes 63,000 times a run.
inline bool GroupHoldsAllColours(const TriTable& Board, int32_t Cell) {
  const TriCell& C = Board[Cell];
  // An up cell shares its third edge with the cell below, a down cell with the cell above.
  const int32_t Third = C.kind == PointsUp ? C.below : C.above;
  const uint32_t Colours = ColourBit(Board, Cell) | ColourBit(Board, C.left) |
                           ColourBit(Board, C.right) | ColourBit(Board, Third);
  return Colours == AllColours;
}

}  // namespace

bool CellCounts(const TriTable& Board, int32_t Cell) {
  return GroupHoldsAllColours(Board, Cell);
}

BoardCount CountScore(const TriTable& Board) {
  BoardCount Count;
  for (int32_t Cell = 1; Cell <= CellCount; ++Cell) {
    if (GroupHoldsAllColours(Board, Cell)) {
      ++Count.Score;
      Count.Counted |= CellBit(Cell);
    }
  }
  return Count;
}
