// The board told in words, for a screen reader that cannot see the picture: the colours row by
// row, the cells that count and the falling piece. Plain values in, text out.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "pelvane/board/cells/CellNumbering.h"

// Describes a board of 36 cells numbered row by row from the apex (rows of 1, 3, 5, ... 11
// cells). Colours holds the colour code of cells 1 to 36 in order (0 empty, 1 to 4 red,
// yellow, green, blue; any other code reads as "unknown"); CountedCells the numbers of the
// cells that count, in any order (none: the count is not shown); FallingCell the cell of the
// falling piece, or 0. A cell is told as its row and its place in the row ("row 3 cell 2").
// An empty board with nothing falling reads "Empty board."
std::string DescribeBoard(std::span<const int32_t, CellCount> Colours,
                          std::span<const int32_t> CountedCells, int32_t FallingCell);
