// Which sides of a board cell its domino outline draws: one rule for the window's grids and
// for the grids the command line draws as text.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "korvel/board/BoardState.h"

// The four neighbours of a cell, in the order the outline tests them.
enum class Side { Right, Left, Below, Above };

// The neighbours of board cell (Row, Column) that lie on the board and whose DominoNo equals
// the cell's, in the order right, left, below, above. 0 counts like any number, so two
// neighbouring cells outside every domino match too. For each match the outline draws three
// sides of a box, open toward that neighbour.
std::vector<Side> MatchingNeighbours(const CalcState& State, int32_t Row, int32_t Column);

// The sides that the strokes of all those boxes cover, indexed by Side: a side stays open only
// when the neighbour behind it is the cell's one match. A cell without a match draws nothing.
std::array<bool, 4> DrawnSides(const CalcState& State, int32_t Row, int32_t Column);
