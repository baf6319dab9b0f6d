// The score of a played board: the cells whose group, the cell and the cells sharing an edge
// with it, holds all four colours.
#pragma once

#include <cstdint>

#include "pelvane/board/cells/BoardTable.h"

// Counts the cells of Board whose group holds all four colours and returns their number
// (0 to 21 for the board's own table). A missing neighbour or an empty cell adds no colour,
// so a cell on the rim never counts. Draws the dot of each counted cell with DrawDot straight
// after counting it, in cell order; draws nothing else and leaves the caller's table as it is.
int32_t CountScore(TriTable Board);

// Whether cell Cell (1 to 36) of Board counts: the rule CountScore applies to each cell, for
// callers that want to know which cells count without drawing anything.
bool CellCounts(const TriTable& Board, int32_t Cell);
