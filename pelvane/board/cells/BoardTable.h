// The 36 cells of the triangle board: where each one is drawn, which cells share its edges,
// and which colour it holds. The working table and its untouched copy live here.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>

inline constexpr int32_t CellCount = 36;
inline constexpr int32_t RowCount = 6;
// A link to a neighbour that does not exist.
inline constexpr int32_t NoCell = -1;

inline constexpr int32_t PointsUp = 1;
inline constexpr int32_t PointsDown = 2;

// One cell. Fields y to above are fixed once the table is built; play changes only colour.
struct TriCell {
  int32_t y = 0;  // fill point in the board picture, pixels from the top
  int32_t x = 0;  // fill point, pixels from the left
  int32_t kind = PointsUp;
  int32_t below = NoCell;  // up cell: across its bottom edge; down cell: the up cell under its tip
  int32_t left = NoCell;
  int32_t right = NoCell;
  int32_t above = NoCell;  // down cells only: across the top edge
  int32_t colour = 0;      // 0 empty, 1 to 4 a piece of that colour

  bool operator==(const TriCell&) const = default;
};

// Cells are numbered 1 to 36 row by row from the apex, left to right within a row.
struct TriTable {
  std::array<TriCell, CellCount> Cells{};

  TriCell& operator[](int32_t Cell) {
    assert(Cell >= 1 && Cell <= CellCount);
    return Cells[static_cast<size_t>(Cell - 1)];
  }
  const TriCell& operator[](int32_t Cell) const {
    assert(Cell >= 1 && Cell <= CellCount);
    return Cells[static_cast<size_t>(Cell - 1)];
  }
  bool operator==(const TriTable&) const = default;
};

// True for a link that names a cell; NoCell and anything else below 1 do not.
constexpr bool IsCell(int32_t Link) {
  return Link >= 1;
}

// The table that play works on, and the copy of it taken straight after it was built, with
// every cell empty, that a reset copies back.
extern thread_local TriTable BoardTable;
extern TriTable PristineBoard;

// Fills BoardTable with the 36 cells of the board, all empty, and copies it into
// PristineBoard. Called once, before the board is first painted.
void BuildBoard();
