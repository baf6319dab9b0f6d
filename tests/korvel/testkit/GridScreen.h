// Reading the domino window's grids as a user sees them: which cells show red.
#pragma once

#include <string>

#include "classlib/controls/Grids.h"

// The cells of Grid whose plain area shows red, drawn as MarkPicture draws a fault array:
// 'X' for a red cell, '.' for any other, six rows of seven.
std::string ShownRedCells(TStringGrid* Grid);

// Rests the mouse on cell (ACol, ARow) of Grid and returns the tooltip that shows, or "" when
// none does.
std::string HoverTooltip(TStringGrid* Grid, int32_t ACol, int32_t ARow);
