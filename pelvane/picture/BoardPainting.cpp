// Fills and dots on the board picture, placed at the fill points of BoardTable, and the
// bookkeeping that lets them be drawn only when the picture is brought up to date.
#include "pelvane/picture/BoardPainting.h"

#include <cassert>
#include <vector>

#include "pelvane/board/cells/BoardTable.h"
#include "pelvane/picture/BoardPicture.h"
#include "pelvane/picture/PixelRuns.h"

namespace {

// What a cell shows, as far as the four operations can change it.
struct CellLook {
  int32_t Code = 0;         // colour code of the cell's last fill
  bool DotBlack = false;    // the dot's pixels are black
  bool BoxWritten = false;  // a dot or its erasure was written after the last fill
  bool operator==(const CellLook&) const = default;
};

struct PaintingState {
  PaintingMode Mode = PaintingMode::Deferred;
  uint32_t Generation = 0;
  // Wanted: what the calls so far have asked for; Shown: what the pixels hold.
  std::array<CellLook, CellCount + 1> Wanted{};
  std::array<CellLook, CellCount + 1> Shown{};
  bool AnyPending = false;
  // The runs each cell's fill takes, found once for each picture, when first needed.
  bool AreasFound = false;
  std::array<std::vector<PixelRun>, CellCount + 1> Areas{};
};

PaintingState Painting;

void FillNow(int32_t Cell, int32_t Code) {
  TCanvas& Canvas = BoardPicture.Canvas;
  Canvas.Brush.Color = ColourPalette[static_cast<size_t>(Code)];
  Canvas.FloodFill(BoardTable[Cell].x, BoardTable[Cell].y, clBlack, fsBorder);
}

// The canvas settings of a dot. The font size and brush style are left as the canvas has
// them: the standard size gives the 9 by 12 box that every cell has room for.
void SetDotFont(TCanvas& Canvas, TColor DotColour) {
  Canvas.Font.Name = "Wingdings";
  Canvas.Brush.Color = clWhite;
  Canvas.Font.Color = DotColour;
}

void WriteDotNow(TCanvas& Canvas, int32_t Cell, TColor DotColour, TColor BoxColour = clWhite) {
  SetDotFont(Canvas, DotColour);
  Canvas.Brush.Color = BoxColour;
  Canvas.TextOut(BoardTable[Cell].x, BoardTable[Cell].y, "l");
}

// The runs of pixels that a fill of the cell takes while no dot is in it: bringing a cell up
// to date writes these runs instead of filling again. They are read off a copy of the picture
// with the dots that it shows erased.
const std::vector<PixelRun>& CellArea(int32_t Cell) {
  if (!Painting.AreasFound) {
    TBitmap Undotted;
    Undotted.Assign(BoardPicture);
    for (int32_t Dotted = 1; Dotted <= CellCount; ++Dotted) {
      if (Painting.Shown[Dotted].DotBlack) WriteDotNow(Undotted.Canvas, Dotted, clWhite);
    }
    Painting.Areas = FindCellAreas(Undotted);
    Painting.AreasFound = true;
  }
  return Painting.Areas[static_cast<size_t>(Cell)];
}

// Brings a cell from whatever it shows to Look. Writing the cell's area in the fill colour
// gives what erasing the dot and filling gives; a dot written on a box of the fill colour
// gives what a dot and then a fill around it give.
void Render(int32_t Cell, const CellLook& Look) {
  const TColor Colour = ColourPalette[static_cast<size_t>(Look.Code)];
  FillRuns(BoardPicture, CellArea(Cell), Colour);
  if (Look.DotBlack) {
    WriteDotNow(BoardPicture.Canvas, Cell, clBlack, Look.BoxWritten ? clWhite : Colour);
  } else if (Look.BoxWritten) {
    WriteDotNow(BoardPicture.Canvas, Cell, clWhite);
  }
}

// A freshly drawn picture shows every cell white without a dot.
void FollowPicture() {
  if (Painting.Generation == BoardPictureGeneration) return;
  Painting.Generation = BoardPictureGeneration;
  Painting.Wanted.fill({});
  Painting.Shown.fill({});
  Painting.AreasFound = false;
  Painting.AnyPending = false;
}

// Tells whoever shows the picture that it has changed, as a drawing on its canvas would.
void AnnounceChange() {
  if (BoardPicture.Canvas.OnChange) BoardPicture.Canvas.OnChange();
}

// Records that Cell is to show Look (the caller has followed the picture first); draws it at once
// unless drawing is held back (the callers handle painting that is off). Draw carries out the
// call itself, the straightforward way.
template <class DrawCall>
void Ask(int32_t Cell, const CellLook& Look, DrawCall&& Draw) {
  if (Painting.Mode == PaintingMode::CallByCall) {
    Draw();
    Painting.Wanted[Cell] = Painting.Shown[Cell] = Look;
    return;
  }
  Painting.Wanted[Cell] = Look;
  if (!Painting.AnyPending && Look != Painting.Shown[Cell]) {
    Painting.AnyPending = true;
    AnnounceChange();
  }
}

// A dot written in black, or in white to erase it.
void AskDot(int32_t Cell, TColor DotColour) {
  // With painting off nothing is touched, not even the canvas settings, so that threads
  // other than the window's may play and count while the mode stays put.
  if (Painting.Mode == PaintingMode::Off) return;
  FollowPicture();
  SetDotFont(BoardPicture.Canvas, DotColour);
  Ask(Cell, {Painting.Wanted[Cell].Code, DotColour == clBlack, true},
      [&] { WriteDotNow(BoardPicture.Canvas, Cell, DotColour); });
}

}  // namespace

void PaintCell(int32_t Cell, int32_t Code) {
  assert(Code >= 0 && Code < static_cast<int32_t>(ColourPalette.size()));
  if (Painting.Mode == PaintingMode::Off) return;  // as in AskDot
  FollowPicture();
  BoardPicture.Canvas.Brush.Color = ColourPalette[static_cast<size_t>(Code)];
  Ask(Cell, {Code, Painting.Wanted[Cell].DotBlack, false}, [&] { FillNow(Cell, Code); });
}

void PaintBoard() {
  for (int32_t Cell = 1; Cell <= CellCount; ++Cell) PaintCell(Cell, BoardTable[Cell].colour);
}

void DrawDot(int32_t Cell) {
  AskDot(Cell, clBlack);
}

void EraseDot(int32_t Cell) {
  AskDot(Cell, clWhite);
}

PaintingMode CurrentPaintingMode() {
  return Painting.Mode;
}

void BringBoardPictureUpToDate() {
  FollowPicture();
  if (!Painting.AnyPending) return;
  Painting.AnyPending = false;
  TCanvas& Canvas = BoardPicture.Canvas;
  // The canvas keeps the settings the calls left it with, and whoever shows the picture
  // already knows it changed.
  const TBrush Brush = Canvas.Brush;
  const TFont Font = Canvas.Font;
  std::function<void()> OnChange = std::move(Canvas.OnChange);
  Canvas.OnChange = nullptr;
  for (int32_t Cell = 1; Cell <= CellCount; ++Cell) {
    if (Painting.Wanted[Cell] == Painting.Shown[Cell]) continue;
    Render(Cell, Painting.Wanted[Cell]);
    Painting.Shown[Cell] = Painting.Wanted[Cell];
  }
  Canvas.OnChange = std::move(OnChange);
  Canvas.Brush = Brush;
  Canvas.Font = Font;
}

void SetPaintingMode(PaintingMode Mode) {
  BringBoardPictureUpToDate();
  Painting.Mode = Mode;
}
