// Fills and dots on the board picture, placed at the fill points of BoardTable.
#include "BoardPainting.h"

#include <cassert>

#include "BoardPicture.h"
#include "BoardTable.h"

namespace {

// The font size and brush style are left as the canvas has them: the standard size gives the
// 9 by 12 box that every cell has room for.
void WriteDot(int32_t Cell, TColor DotColour) {
  TCanvas& Canvas = BoardPicture.Canvas;
  Canvas.Font.Name = "Wingdings";
  Canvas.Brush.Color = clWhite;
  Canvas.Font.Color = DotColour;
  Canvas.TextOut(BoardTable[Cell].x, BoardTable[Cell].y, "l");
}

}  // namespace

void PaintCell(int32_t Cell, int32_t Code) {
  assert(Code >= 0 && Code < static_cast<int32_t>(ColourPalette.size()));
  TCanvas& Canvas = BoardPicture.Canvas;
  Canvas.Brush.Color = ColourPalette[static_cast<size_t>(Code)];
  Canvas.FloodFill(BoardTable[Cell].x, BoardTable[Cell].y, clBlack, fsBorder);
}

void PaintBoard() {
  for (int32_t Cell = 1; Cell <= CellCount; ++Cell) PaintCell(Cell, BoardTable[Cell].colour);
}

void DrawDot(int32_t Cell) {
  WriteDot(Cell, clBlack);
}

void EraseDot(int32_t Cell) {
  WriteDot(Cell, clWhite);
}
