// How the 36 cells of the triangle board are numbered: row by row from the apex, left to right
// within a row, each row two cells wider than the one above. Every rule that turns a cell
// number into its row or place, or a row into its cells, is one of these.
#pragma once

#include <cassert>
#include <cstdint>

inline constexpr int32_t CellCount = 36;
inline constexpr int32_t RowCount = 6;

// Row r (1 to 6) holds the 2 r - 1 cells (r - 1)^2 + 1 to r^2.
constexpr int32_t RowWidth(int32_t Row) {
  return 2 * Row - 1;
}
constexpr int32_t FirstCellOfRow(int32_t Row) {
  return (Row - 1) * (Row - 1) + 1;
}
constexpr int32_t LastCellOfRow(int32_t Row) {
  return Row * Row;
}

// The row (1 to 6) of Cell (1 to 36).
constexpr int32_t RowOfCell(int32_t Cell) {
  assert(Cell >= 1 && Cell <= CellCount);
  int32_t Row = 1;
  while (Cell > LastCellOfRow(Row)) ++Row;
  return Row;
}

// The place of Cell within its row, 1 at the left end to RowWidth at the right.
constexpr int32_t PlaceInRow(int32_t Cell) {
  return Cell - FirstCellOfRow(RowOfCell(Cell)) + 1;
}

// Which way a cell's triangle points. Rows begin and end with an up cell and alternate in
// between, so the odd places point up.
inline constexpr int32_t PointsUp = 1;
inline constexpr int32_t PointsDown = 2;

constexpr int32_t KindOfCell(int32_t Cell) {
  return PlaceInRow(Cell) % 2 == 1 ? PointsUp : PointsDown;
}
