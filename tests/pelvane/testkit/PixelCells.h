// Which cell of the board each pixel of the picture belongs to, worked out from the cells'
// corners on the lattice (BoardGeometry.h) rather than from the picture, so the picture can be
// checked against them.
#pragma once

#include <cstdint>
#include <vector>

#include "classlib/graphics/Graphics.h"
#include "pelvane/board/cells/BoardGeometry.h"

// The cell (1 to 36) whose triangle holds P, a point in the board's own pixels, or 0 when P
// lies outside the large triangle or on a line between cells. With Margin, P must lie more
// than Margin pixels inside the triangle's edges.
int32_t CellHoldingPoint(BoardGeometry::Point P, double Margin = 0);

// The cell (1 to 36) whose triangle holds the centre of pixel (X, Y), or 0 when the centre
// lies outside the large triangle, on a line between cells, or outside the picture.
int32_t CellOfPixel(int32_t X, int32_t Y);

// The pixels of Image whose centre lies in Cell and that are not pure black, row by row: what
// a fill of the cell is meant to cover.
std::vector<TPoint> OpenPixelsOfCell(const TBitmap& Image, int32_t Cell);
