// The 36 cells of the triangle board: where each one is drawn, which cells share its edges,
// and which colour it holds. The untouched table lives here; every play works on a copy of it
// inside its own engine state (pelvane/board/DropEngine.h).
#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <string>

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

  constexpr TriCell& operator[](int32_t Cell) {
    assert(Cell >= 1 && Cell <= CellCount);
    return Cells[static_cast<size_t>(Cell - 1)];
  }
  constexpr const TriCell& operator[](int32_t Cell) const {
    assert(Cell >= 1 && Cell <= CellCount);
    return Cells[static_cast<size_t>(Cell - 1)];
  }
  bool operator==(const TriTable&) const = default;
};

// True for a link that names a cell; NoCell and anything else below 1 do not.
constexpr bool IsCell(int32_t Link) {
  return Link >= 1;
}

// The row (1 to 6) of Cell (1 to 36): row r holds cells (r - 1)^2 + 1 to r^2.
constexpr int32_t RowOfCell(int32_t Cell) {
  assert(Cell >= 1 && Cell <= CellCount);
  int32_t Row = 1;
  while (Cell > Row * Row) ++Row;
  return Row;
}

// A set of cells as bits: cell n is bit n - 1.
using CellSet = uint64_t;

constexpr CellSet CellBit(int32_t Cell) {
  return CellSet{1} << (Cell - 1);
}

namespace BoardLayout {

// One fill-point height per row.
inline constexpr std::array<int32_t, RowCount> RowFillY = {60, 120, 200, 270, 345, 420};

// The fill points do not follow a regular grid: several sit a few pixels off it, where the
// picture's lines leave the dot more room.
inline constexpr std::array<int32_t, CellCount> CellFillX = {
    235,                                                     // row 1
    195, 235, 275,                                           // row 2
    155, 195, 235, 275, 310,                                 // row 3
    115, 155, 195, 235, 275, 305, 345,                       // row 4
    75,  115, 155, 195, 235, 270, 310, 350, 390,             // row 5
    35,  75,  115, 155, 195, 235, 275, 305, 345, 380, 415};  // row 6

}  // namespace BoardLayout

// The 36 cells of the board, all empty: links from the numbering, fill points from where the
// board picture leaves room for a fill and a dot in every cell. Built at compile time, so no
// table can be used before it is built.
constexpr TriTable BuildBoard() {
  TriTable Table;
  int32_t Cell = 1;
  for (int32_t Row = 1; Row <= RowCount; ++Row) {
    const int32_t Width = 2 * Row - 1;
    for (int32_t Place = 1; Place <= Width; ++Place, ++Cell) {
      TriCell& C = Table[Cell];
      C.y = BoardLayout::RowFillY[static_cast<size_t>(Row - 1)];
      C.x = BoardLayout::CellFillX[static_cast<size_t>(Cell - 1)];
      // Rows begin and end with an up cell and alternate in between.
      C.kind = Place % 2 == 1 ? PointsUp : PointsDown;
      // Row r + 1 is two cells wider than row r, so the cell straight beneath is 2r further on.
      C.below = Row < RowCount ? Cell + 2 * Row : NoCell;
      C.left = Place > 1 ? Cell - 1 : NoCell;
      C.right = Place < Width ? Cell + 1 : NoCell;
      C.above = C.kind == PointsDown ? Cell - 2 * (Row - 1) : NoCell;
      C.colour = 0;
    }
  }
  return Table;
}

// The table as built, every cell empty: the geometry every engine state starts from, and what
// a reset copies back. Nothing changes it.
inline constexpr TriTable PristineBoard = BuildBoard();

// The colours of a board as a colour string, row by row from the apex, '/' between rows and
// '.' for an empty cell ("Y/RBG/..."): the one text of a board that the commands print, the
// solver lists and the tests compare.
std::string BoardRows(const TriTable& Board);
