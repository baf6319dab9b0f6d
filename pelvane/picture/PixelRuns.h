// Runs of pixels: how the board picture draws its shapes and its cells in bulk. A shape is
// measured once as its runs, and drawing it again writes them straight into the rows.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "classlib/graphics/Graphics.h"
#include "pelvane/board/cells/BoardTable.h"

// A run of pixels on row Y, from Left to Right inclusive.
struct PixelRun {
  int32_t Y = 0;
  int32_t Left = 0;
  int32_t Right = 0;
  bool operator==(const PixelRun&) const = default;
};

// Writes Colour into every pixel of Runs, moved right by Dx and down by Dy, in Picture; parts
// outside the picture are skipped. The picture's OnChange is not raised: the caller tells
// whoever shows the picture.
void FillRuns(TBitmap& Picture, const std::vector<PixelRun>& Runs, TColor Colour, int32_t Dx = 0,
              int32_t Dy = 0);

// The dot as the canvas writes it (TextOut of "l" in "Wingdings" at font height FontHeight),
// with its box's top-left pixel at (0, 0): the opaque box, and the pixels of the round dot
// inside it.
struct DotRuns {
  std::vector<PixelRun> Box;
  std::vector<PixelRun> Glyph;
};
DotRuns MeasureDot(int32_t FontHeight);

// The runs of each cell 1 to 36: the pixels a border fill up to black from the cell's fill
// point (FillPoints[Cell]) takes in Picture, row by row. Picture is left as it is (a copy is
// filled). Every cell must be closed off by black lines, and no pixel outside the cells may
// have a colour RGB(n, 0, 0) for n from 1 to 36 (a drawn board has background, white and
// black only).
using CellPoints = std::array<TPoint, CellCount + 1>;
std::array<std::vector<PixelRun>, CellCount + 1> FindCellAreas(const TBitmap& Picture,
                                                               const CellPoints& FillPoints);
