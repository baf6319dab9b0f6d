// Writing runs into a picture's rows, and finding the cells' runs by filling a copy.
#include "pelvane/picture/PixelRuns.h"

#include <algorithm>

namespace {

// Splits every row of Picture into runs of pixels of one class (ClassOf, an int) and hands each
// run whose class is not 0 to Take, with its class.
template <class Classify, class Taker>
void ForEachRun(const TBitmap& Picture, Classify&& ClassOf, Taker&& Take) {
  for (int32_t Y = 0; Y < Picture.Height(); ++Y) {
    const uint32_t* const Row = Picture.ScanLine(Y);
    for (int32_t X = 0; X < Picture.Width();) {
      const int32_t Class = ClassOf(Row[X]);
      int32_t End = X + 1;
      while (End < Picture.Width() && ClassOf(Row[End]) == Class) ++End;
      if (Class != 0) Take(Class, PixelRun{Y, X, End - 1});
      X = End;
    }
  }
}

}  // namespace

void FillRuns(TBitmap& Picture, const std::vector<PixelRun>& Runs, TColor Colour, int32_t Dx,
              int32_t Dy) {
  const uint32_t Pixel = ToQRgb(Colour);
  for (const PixelRun& Run : Runs) {
    const int32_t Y = Run.Y + Dy;
    if (Y < 0 || Y >= Picture.Height()) continue;
    uint32_t* const Row = Picture.ScanLine(Y);
    const int32_t Left = std::max(Run.Left + Dx, 0);
    const int32_t Right = std::min(Run.Right + Dx, Picture.Width() - 1);
    for (int32_t X = Left; X <= Right; ++X) Row[X] = Pixel;
  }
}

DotRuns MeasureDot(int32_t FontHeight) {
  TBitmap Scratch;
  Scratch.Canvas.Font.Name = "Wingdings";
  Scratch.Canvas.Font.Height = FontHeight;
  const TPoint Box = Scratch.Canvas.TextExtent("l");
  Scratch.SetSize(Box.X, Box.Y);
  Scratch.Canvas.Font.Color = clBlack;
  Scratch.Canvas.Brush.Color = clWhite;
  Scratch.Canvas.TextOut(0, 0, "l");
  DotRuns Dot;
  const uint32_t Black = ToQRgb(clBlack);
  for (int32_t Y = 0; Y < Box.Y; ++Y) Dot.Box.push_back({Y, 0, Box.X - 1});
  ForEachRun(
      Scratch, [Black](uint32_t Pixel) { return Pixel == Black ? 1 : 0; },
      [&Dot](int32_t, const PixelRun& Run) { Dot.Glyph.push_back(Run); });
  return Dot;
}

namespace {

// Each cell is filled in a colour of its own, so that one pass over the rows afterwards
// reads off every cell's runs.
TColor MarkerOf(int32_t Cell) {
  return RGB(static_cast<uint8_t>(Cell), 0, 0);
}

// The cell whose marker Pixel is, or 0.
int32_t CellOfMarker(uint32_t Pixel) {
  const TColor Colour = FromQRgb(Pixel);
  return Colour >= 1 && Colour <= static_cast<TColor>(CellCount) ? static_cast<int32_t>(Colour) : 0;
}

}  // namespace

std::array<std::vector<PixelRun>, CellCount + 1> FindCellAreas(const TBitmap& Picture,
                                                               const CellPoints& FillPoints) {
  TBitmap Marked;
  Marked.Assign(Picture);
  for (int32_t Cell = 1; Cell <= CellCount; ++Cell) {
    Marked.Canvas.Brush.Color = MarkerOf(Cell);
    Marked.Canvas.FloodFill(FillPoints[Cell].X, FillPoints[Cell].Y, clBlack, fsBorder);
  }
  std::array<std::vector<PixelRun>, CellCount + 1> Areas{};
  ForEachRun(Marked, CellOfMarker, [&Areas](int32_t Cell, const PixelRun& Run) {
    Areas[static_cast<size_t>(Cell)].push_back(Run);
  });
  return Areas;
}
