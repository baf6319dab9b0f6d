// The painter, whose four operations draw the board's state into the board picture it is
// given, in the colours of ColourPalette. Every drawing on the board goes through these four.
//
// A painter may hold its drawing back until BringBoardPictureUpToDate is called: only
// then is each cell brought to the state the operations so far have left it in. Whoever
// reads or shows the picture calls it first (the window as its picture control paints, the
// commands before they save the picture, tests before they read pixels). What anyone sees
// then is exactly what drawing every call at once gives, because a cell's pixels depend only
// on the colour of its last fill and on what became of its dot since: fills never write
// black, so a fill covers the same pixels whatever was filled before, and a dot leaves the
// rest of its cell reachable (the picture's tests check this for every cell).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "classlib/graphics/Graphics.h"
#include "pelvane/board/cells/BoardGeometry.h"  // ColourPalette, the display colour of each code
#include "pelvane/board/cells/BoardTable.h"
#include "pelvane/picture/PixelRuns.h"

// When a painter draws: held back until the picture is brought up to date (the window's way),
// or at every call (the straightforward reference that tests compare against).
enum class PaintTiming { Deferred, CallByCall };

// The one way onto a board picture. The window owns one, on its picture control's bitmap; a
// command that saves a picture and a test that reads pixels construct their own, on a bitmap
// of their own. The rules never paint: whoever plays or counts decides what to paint and
// calls these in the order the window paints.
class BoardPainter {
 public:
  // Draws the empty board into Picture at Scale (DrawBoardPicture) and paints on it from then
  // on, at the fill points and with the dot of that scale. Picture must outlive the painter,
  // and nothing else may draw on it.
  explicit BoardPainter(TBitmap& Picture, PaintTiming Timing = PaintTiming::Deferred,
                        double Scale = 1);
  BoardPainter(const BoardPainter&) = delete;
  BoardPainter& operator=(const BoardPainter&) = delete;

  // The picture painted on; read it after BringBoardPictureUpToDate.
  const TBitmap& Picture() const { return Picture_; }

  // Draws the empty board afresh: every cell white without a dot. Drawing held back is
  // dropped.
  void DrawEmptyBoard();

  // The scale the picture is drawn at: 1, or the device pixel ratio of the screen it is for.
  double Scale() const { return Scale_; }

  // Fills cell Cell (1 to 36) with ColourPalette[Code] (Code 0 to 4) by a border fill from its
  // fill point that stops at black. Black pixels inside the cell, such as a dot, keep their
  // colour; everything else in the cell takes the new colour, whatever it held.
  void PaintCell(int32_t Cell, int32_t Code);

  // PaintCell of cells 1 to 36, in that order, each with the colour Board holds for it.
  void PaintBoard(const TriTable& Board);

  // Writes the black dot of the dot font on an opaque white box whose top-left pixel is the
  // fill point of Cell. The box's top-left pixel stays white, so a later PaintCell of the cell
  // does not start on black. Leaves the canvas font "Wingdings" at the dot's height for the
  // scale (the standard height at 1) and its brush white.
  void DrawDot(int32_t Cell);

  // Covers the place of Cell's dot with the same box and dot in white.
  void EraseDot(int32_t Cell);

  // Carries out the drawing held back so far, so that the picture shows what the calls asked
  // for. Raises no OnChange of the picture: the asking did, when the drawing was first held
  // back. Cheap when nothing is held back. The canvas settings stay as the calls left them.
  void BringBoardPictureUpToDate();

  // Changes when this painter draws; the picture is brought up to date first.
  void SetTiming(PaintTiming Timing);
  PaintTiming Timing() const { return Timing_; }

 private:
  // What a cell shows, as far as the four operations can change it.
  struct CellLook {
    int32_t Code = 0;         // colour code of the cell's last fill
    bool DotBlack = false;    // the dot's pixels are black
    bool BoxWritten = false;  // a dot or its erasure was written after the last fill
    bool operator==(const CellLook&) const = default;
  };

  const std::vector<PixelRun>& CellArea(int32_t Cell);
  const DotRuns& Dot();
  void Render(int32_t Cell, const CellLook& Look);
  template <class DrawCall>
  void Ask(int32_t Cell, const CellLook& Look, DrawCall&& Draw);
  void AskDot(int32_t Cell, TColor DotColour);

  TBitmap& Picture_;
  PaintTiming Timing_;
  double Scale_;
  CellPoints Fill_{};  // each cell's fill point at Scale_
  // Wanted: what the calls so far have asked for; Shown: what the pixels hold.
  std::array<CellLook, CellCount + 1> Wanted_{};
  std::array<CellLook, CellCount + 1> Shown_{};
  bool AnyPending_ = false;
  // The runs each cell's fill takes, found once for each picture, when first needed.
  bool AreasFound_ = false;
  std::array<std::vector<PixelRun>, CellCount + 1> Areas_{};
  // The dot's box and its black pixels, measured once, when first drawn held back.
  bool DotFound_ = false;
  DotRuns Dot_;
};
