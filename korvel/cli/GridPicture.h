// The window's three grids drawn as text, for a terminal or a file.
#pragma once

#include <string>

#include "korvel/board/BoardState.h"

// The grids "Dominoes" (PipGrid), "Jump" (OrderGrid) and "Value order" (ValueOrder) as the
// check left them in State, each under its label and followed by an empty line. A cell is a box
// four characters wide holding its value right-aligned in three (nothing for 0). The first two
// grids outline the dominoes with box-drawing characters where the window draws its strokes
// (DrawnSides); where two cells meet, a line shows when either cell draws its side. Value
// order, which the window draws plainly, shows every cell's box. A cell marked in LayoutFault
// or PathFault shows on a red background when Colour is set, else with a '*' after its value.
std::string GridPicture(const CalcState& State, bool Colour);
