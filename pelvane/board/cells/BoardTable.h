// The 36 cells of the triangle board: where each one is drawn, which cells share its edges,
// and which colour it holds. The untouched table lives here; every play works on a copy of it
// inside its own engine state (pelvane/board/DropEngine.h).
#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <string>

#include "pelvane/board/cells/BoardGeometry.h"
#include "pelvane/board/cells/CellNumbering.h"

// A link to a neighbour that does not exist.
inline constexpr int32_t NoCell = -1;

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

// A set of cells as bits: cell n is bit n - 1.
using CellSet = uint64_t;

constexpr CellSet CellBit(int32_t Cell) {
  return CellSet{1} << (Cell - 1);
}

// The 36 cells of the board, all empty: links from the numbering, fill points from the board's
// geometry. Built at compile time, so no
// table can be used before it is built.
constexpr TriTable BuildBoard() {
  TriTable Table;
  int32_t Cell = 1;
  for (int32_t Row = 1; Row <= RowCount; ++Row) {
    const int32_t Width = RowWidth(Row);
    for (int32_t Place = 1; Place <= Width; ++Place, ++Cell) {
      TriCell& C = Table[Cell];
      const BoardGeometry::FillPoint Fill = BoardGeometry::FillPointOf(Cell);
      C.y = Fill.Y;
      C.x = Fill.X;
      C.kind = KindOfCell(Cell);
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
std::string ColourString(const TriTable& Board);
