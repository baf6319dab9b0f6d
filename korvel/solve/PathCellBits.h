// Whole-board bit arithmetic for the path search's bounds: the count of a set's cells, and a
// knight's move of every cell of a set at once. Included after PathSearchBuild.h.
#pragma once

#include <bit>
#include <cstdint>

#include "korvel/solve/PathSearchBuild.h"
#include "korvel/solve/SolverTypes.h"

namespace PATH_SEARCH_BUILD {

// The number of cells in a set. On x86 without a popcount instruction in the target,
// std::popcount is a call into the runtime library, which cost a fifth of the search's time;
// the bit-slice count inline is cheaper there. Every other target counts in one instruction.
inline int32_t Bits(CellSet Cells) {
#if defined(__POPCNT__) || defined(PATH_SEARCH_WITH_POPCNT) || \
    !(defined(__x86_64__) || defined(__i386__))
  return std::popcount(Cells);
#else
  Cells -= (Cells >> 1) & 0x5555555555555555ULL;
  Cells = (Cells & 0x3333333333333333ULL) + ((Cells >> 2) & 0x3333333333333333ULL);
  Cells = (Cells + (Cells >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
  return static_cast<int32_t>((Cells * 0x0101010101010101ULL) >> 56);
#endif
}

// The cells of the columns From..To, all rows.
constexpr CellSet ColumnsMask(int32_t From, int32_t To) {
  CellSet Mask = 0;
  for (int32_t Cell = 0; Cell < CellCount; ++Cell) {
    if (CellColumn(Cell) >= From && CellColumn(Cell) <= To) Mask |= CellBit(Cell);
  }
  return Mask;
}

// One knight's move of a whole set of cells at once: each of the eight moves is a shift of
// the bits, from the columns where it stays on the board.
struct KnightStep {
  int32_t Shift;  // row step * 7 + column step
  CellSet From;   // the cells whose column step stays on the board
};
constexpr KnightStep KnightSteps[8] = {
    {2 * BoardColumns + 1, ColumnsMask(1, 6)},  {2 * BoardColumns - 1, ColumnsMask(2, 7)},
    {BoardColumns + 2, ColumnsMask(1, 5)},      {BoardColumns - 2, ColumnsMask(3, 7)},
    {-BoardColumns + 2, ColumnsMask(1, 5)},     {-BoardColumns - 2, ColumnsMask(3, 7)},
    {-2 * BoardColumns + 1, ColumnsMask(1, 6)}, {-2 * BoardColumns - 1, ColumnsMask(2, 7)},
};

// The moves below may set bits past the board's last cell: every caller keeps only the cells
// of a set of its own, which spares a mask on every shift.
inline CellSet Shifted(CellSet Cells, const KnightStep& Step) {
  Cells &= Step.From;
  return Step.Shift > 0 ? Cells << Step.Shift : Cells >> -Step.Shift;
}

// Every cell a knight's move from a cell of Cells: one column either way, then two rows, and
// two columns, then one row. Four column shifts and four row shifts, where the eight moves one
// by one take eight of each.
inline CellSet Spread(CellSet Cells) {
  const CellSet OneColumn = (Cells & ColumnsMask(1, 6)) << 1 | (Cells & ColumnsMask(2, 7)) >> 1;
  const CellSet TwoColumns = (Cells & ColumnsMask(1, 5)) << 2 | (Cells & ColumnsMask(3, 7)) >> 2;
  return OneColumn << 2 * BoardColumns | TwoColumns << BoardColumns |
         OneColumn >> 2 * BoardColumns | TwoColumns >> BoardColumns;
}

}  // namespace PATH_SEARCH_BUILD
