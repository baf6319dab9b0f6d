// The picture of the triangle board: a large white triangle on a coloured background, cut by
// black lines into the 36 cells. Every later state of the board is drawn into it in place, by
// the painter that owns it (BoardPainting.h). On a screen of more pixels than the board's own
// size (a device pixel ratio above 1) the same board is drawn at the screen's resolution: every
// length of the geometry times the ratio.
#pragma once

#include <cstdint>

#include "classlib/graphics/Graphics.h"
// The picture's size and background, and the lattice it is drawn from.
#include "pelvane/board/cells/BoardGeometry.h"
#include "pelvane/board/cells/BoardTable.h"

// The size in pixels of the picture drawn at Scale (475 by 469 at 1).
TPoint BoardPictureSize(double Scale);

// Cell's fill point in the picture drawn at Scale: PristineBoard's, scaled and rounded down.
TPoint ScaledFillPoint(int32_t Cell, double Scale);

// The canvas font height of the dot in the picture drawn at Scale: the standard height at 1,
// and as many times larger as the picture, rounded down to whole pixels.
int32_t DotFontHeight(double Scale);

// Draws the empty board into Picture at Scale (1, or the screen's device pixel ratio), sized
// BoardPictureSize(Scale), its device pixel ratio Scale, replacing whatever it held: background
// outside the large triangle, white cells, pure black lines about 3 pixels thick at scale 1
// (3 Scale in general). The lines close every cell off from the others, and every cell has room
// for the dot's box, and a row more, with its fill point as the top-left pixel. The canvas
// settings are left as they are; the picture's OnChange is raised once.
void DrawBoardPicture(TBitmap& Picture, double Scale = 1);
