// Which cell of the board each pixel of the picture belongs to, worked out from the cells'
// corners on the lattice (BoardGeometry.h) rather than from the picture, so the picture can be
// checked against them.
#pragma once

#include <cstdint>
#include <vector>

#include "classlib/graphics/Graphics.h"

// The cell (1 to 36) whose triangle holds the centre of pixel (X, Y), or 0 when the centre
// lies outside the large triangle, on a line between cells, or outside the picture.
int32_t CellOfPixel(int32_t X, int32_t Y);

// The pixels of Image whose centre lies in Cell and that are not pure black, row by row: what
// a fill of the cell is meant to cover.
std::vector<TPoint> OpenPixelsOfCell(const TBitmap& Image, int32_t Cell);
