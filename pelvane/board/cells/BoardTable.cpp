// Builds the cell table: links from the numbering, fill points from where the board picture
// leaves room for a fill and a dot in every cell.
#include "pelvane/board/cells/BoardTable.h"

#include "pelvane/board/cells/ColourCodes.h"

thread_local TriTable BoardTable;
TriTable PristineBoard;

namespace {

// One fill-point height per row.
constexpr std::array<int32_t, RowCount> RowFillY = {60, 120, 200, 270, 345, 420};

// The fill points do not follow a regular grid: several sit a few pixels off it, where the
// picture's lines leave the dot more room.
constexpr std::array<int32_t, CellCount> CellFillX = {
    235,                                                     // row 1
    195, 235, 275,                                           // row 2
    155, 195, 235, 275, 310,                                 // row 3
    115, 155, 195, 235, 275, 305, 345,                       // row 4
    75,  115, 155, 195, 235, 270, 310, 350, 390,             // row 5
    35,  75,  115, 155, 195, 235, 275, 305, 345, 380, 415};  // row 6

}  // namespace

void BuildBoard() {
  int32_t Cell = 1;
  for (int32_t Row = 1; Row <= RowCount; ++Row) {
    const int32_t Width = 2 * Row - 1;
    for (int32_t Place = 1; Place <= Width; ++Place, ++Cell) {
      TriCell& C = BoardTable[Cell];
      C.y = RowFillY[static_cast<size_t>(Row - 1)];
      C.x = CellFillX[static_cast<size_t>(Cell - 1)];
      // Rows begin and end with an up cell and alternate in between.
      C.kind = Place % 2 == 1 ? PointsUp : PointsDown;
      // Row r + 1 is two cells wider than row r, so the cell straight beneath is 2r further on.
      C.below = Row < RowCount ? Cell + 2 * Row : NoCell;
      C.left = Place > 1 ? Cell - 1 : NoCell;
      C.right = Place < Width ? Cell + 1 : NoCell;
      C.above = C.kind == PointsDown ? Cell - 2 * (Row - 1) : NoCell;
      C.colour = NoColour;
    }
  }
  PristineBoard = BoardTable;
}
