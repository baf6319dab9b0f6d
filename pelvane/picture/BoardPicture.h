// The picture of the triangle board: a large white triangle on a coloured background, cut by
// black lines into the 36 cells. Every later state of the board is drawn into it in place, by
// the painter that owns it (BoardPainting.h).
#pragma once

#include "classlib/graphics/Graphics.h"
// The picture's size and background, and the lattice it is drawn from.
#include "pelvane/board/cells/BoardGeometry.h"

// Draws the empty board into Picture, sized BoardPictureWidth by BoardPictureHeight and
// replacing whatever it held: background outside the large triangle, white cells, pure black
// lines about 3 pixels thick. The lines close every cell off from the others, and every cell
// of PristineBoard has room for a 9 by 13 box with its fill point as the top-left pixel. The
// canvas settings are left as they are; the picture's OnChange is raised once.
void DrawBoardPicture(TBitmap& Picture);
