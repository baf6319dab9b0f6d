// Fills and dots on the board picture, placed at the fill points of the board's geometry, and
// the bookkeeping that lets them be drawn only when the picture is brought up to date.
#include "pelvane/picture/BoardPainting.h"

#include <cassert>
#include <vector>

#include "pelvane/picture/BoardPicture.h"

namespace {

void FillNow(TCanvas& Canvas, TPoint Fill, int32_t Code) {
  Canvas.Brush.Color = ColourPalette[static_cast<size_t>(Code)];
  Canvas.FloodFill(Fill.X, Fill.Y, clBlack, fsBorder);
}

// The canvas settings of a dot. The standard font height gives the 9 by 12 box that every
// cell has room for; a picture drawn at a larger scale takes a dot as many times larger.
void SetDotFont(TCanvas& Canvas, TColor DotColour, double Scale) {
  Canvas.Font.Name = "Wingdings";
  Canvas.Font.Height = DotFontHeight(Scale);
  Canvas.Brush.Color = clWhite;
  Canvas.Font.Color = DotColour;
}

void WriteDotNow(TCanvas& Canvas, TPoint Fill, TColor DotColour, double Scale) {
  SetDotFont(Canvas, DotColour, Scale);
  Canvas.TextOut(Fill.X, Fill.Y, "l");
}

}  // namespace

BoardPainter::BoardPainter(TBitmap& Picture, PaintTiming Timing, double Scale)
    : Picture_(Picture), Timing_(Timing), Scale_(Scale) {
  for (int32_t Cell = 1; Cell <= CellCount; ++Cell) Fill_[Cell] = ScaledFillPoint(Cell, Scale);
  DrawEmptyBoard();
}

// A freshly drawn picture shows every cell white without a dot.
void BoardPainter::DrawEmptyBoard() {
  DrawBoardPicture(Picture_, Scale_);
  Wanted_.fill({});
  Shown_.fill({});
  AreasFound_ = false;
  AnyPending_ = false;
}

// The runs of pixels that a fill of the cell takes while no dot is in it: bringing a cell up
// to date writes these runs instead of filling again. They are read off a copy of the picture
// with the dots that it shows erased.
const std::vector<PixelRun>& BoardPainter::CellArea(int32_t Cell) {
  if (!AreasFound_) {
    TBitmap Undotted;
    Undotted.Assign(Picture_);
    for (int32_t Dotted = 1; Dotted <= CellCount; ++Dotted) {
      if (Shown_[Dotted].DotBlack) WriteDotNow(Undotted.Canvas, Fill_[Dotted], clWhite, Scale_);
    }
    Areas_ = FindCellAreas(Undotted, Fill_);
    AreasFound_ = true;
  }
  return Areas_[static_cast<size_t>(Cell)];
}

const DotRuns& BoardPainter::Dot() {
  if (!DotFound_) {
    Dot_ = MeasureDot(DotFontHeight(Scale_));
    DotFound_ = true;
  }
  return Dot_;
}

// Brings a cell from whatever it shows to Look, writing runs only, so the canvas keeps its
// settings and nobody is told again. Writing the cell's area in the fill colour gives what
// erasing the dot and filling gives; a dot written on a box of the fill colour gives what a
// dot and then a fill around it give.
void BoardPainter::Render(int32_t Cell, const CellLook& Look) {
  const TColor Colour = ColourPalette[static_cast<size_t>(Look.Code)];
  FillRuns(Picture_, CellArea(Cell), Colour);
  if (!Look.DotBlack && !Look.BoxWritten) return;
  const TPoint Fill = Fill_[Cell];
  FillRuns(Picture_, Dot().Box, Look.BoxWritten ? clWhite : Colour, Fill.X, Fill.Y);
  if (Look.DotBlack) FillRuns(Picture_, Dot().Glyph, clBlack, Fill.X, Fill.Y);
}

// Records that Cell is to show Look; draws it at once unless drawing is held back. Draw
// carries out the call itself, the straightforward way.
template <class DrawCall>
void BoardPainter::Ask(int32_t Cell, const CellLook& Look, DrawCall&& Draw) {
  if (Timing_ == PaintTiming::CallByCall) {
    Draw();
    Wanted_[Cell] = Shown_[Cell] = Look;
    return;
  }
  Wanted_[Cell] = Look;
  if (!AnyPending_ && Look != Shown_[Cell]) {
    AnyPending_ = true;
    // Tells whoever shows the picture that it has changed, as a drawing on its canvas would.
    Picture_.Canvas.Changed();
  }
}

// A dot written in black, or in white to erase it. The canvas takes the dot's settings at
// once, held back or not.
void BoardPainter::AskDot(int32_t Cell, TColor DotColour) {
  SetDotFont(Picture_.Canvas, DotColour, Scale_);
  Ask(Cell, {Wanted_[Cell].Code, DotColour == clBlack, true},
      [&] { WriteDotNow(Picture_.Canvas, Fill_[Cell], DotColour, Scale_); });
}

void BoardPainter::PaintCell(int32_t Cell, int32_t Code) {
  assert(Code >= 0 && Code < static_cast<int32_t>(ColourPalette.size()));
  Picture_.Canvas.Brush.Color = ColourPalette[static_cast<size_t>(Code)];
  Ask(Cell, {Code, Wanted_[Cell].DotBlack, false},
      [&] { FillNow(Picture_.Canvas, Fill_[Cell], Code); });
}

void BoardPainter::PaintBoard(const TriTable& Board) {
  for (int32_t Cell = 1; Cell <= CellCount; ++Cell) PaintCell(Cell, Board[Cell].colour);
}

void BoardPainter::DrawDot(int32_t Cell) {
  AskDot(Cell, clBlack);
}

void BoardPainter::EraseDot(int32_t Cell) {
  AskDot(Cell, clWhite);
}

void BoardPainter::BringBoardPictureUpToDate() {
  if (!AnyPending_) return;
  AnyPending_ = false;
  for (int32_t Cell = 1; Cell <= CellCount; ++Cell) {
    if (Wanted_[Cell] == Shown_[Cell]) continue;
    Render(Cell, Wanted_[Cell]);
    Shown_[Cell] = Wanted_[Cell];
  }
}

void BoardPainter::SetTiming(PaintTiming Timing) {
  BringBoardPictureUpToDate();
  Timing_ = Timing;
}
