// The picture of the triangle board: a large white triangle on a coloured background, cut by
// black lines into the 36 cells. Every later state of the board is drawn into it in place.
#pragma once

#include <cstdint>

#include "classlib/graphics/Graphics.h"
// The picture's size and background, and the lattice it is drawn from.
#include "pelvane/board/cells/BoardGeometry.h"

// The one picture of the board, shown by the window and painted by BoardPainting.h.
extern TBitmap BoardPicture;
// How many times the empty board has been drawn into BoardPicture, so that the painting can
// tell a fresh picture from the one it last drew on.
extern uint32_t BoardPictureGeneration;

// Draws the empty board into BoardPicture, replacing whatever it held: background outside the
// large triangle, white cells, pure black lines about 3 pixels thick. The lines close every
// cell off from the others, and every cell of PristineBoard has room for a 9 by 13 box with its
// fill point as the top-left pixel.
void DrawBoardPicture();
