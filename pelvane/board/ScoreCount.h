// The score of a played board: the cells whose group, the cell and the cells sharing an edge
// with it, holds all four colours.
#pragma once

#include <cstdint>

#include "pelvane/board/cells/BoardTable.h"

// What a count found: the score and the cells that count. The window draws the dots of the
// counted cells in cell order, the order in which the count meets them.
struct BoardCount {
  int32_t Score = 0;
  CellSet Counted = 0;

  bool operator==(const BoardCount&) const = default;
};

// Counts the cells of Board whose group holds all four colours (0 to 21 for the board's own
// table). A missing neighbour or an empty cell adds no colour, so a cell on the rim never
// counts. Only decides: the window draws the dots (TForm1::CountAndMark).
BoardCount CountScore(const TriTable& Board);

// Whether cell Cell (1 to 36) of Board counts: the rule CountScore applies to each cell.
bool CellCounts(const TriTable& Board, int32_t Cell);
