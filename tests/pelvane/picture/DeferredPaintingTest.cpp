// Painting that is held back until the picture is brought up to date shows exactly what
// drawing every call at once shows.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <random>
#include <utility>

#include "pelvane/board/cells/BoardTable.h"
#include "pelvane/picture/BoardPainting.h"
#include "pelvane/picture/BoardPicture.h"
#include "pelvane/picture/PixelRuns.h"
#include "tests/pelvane/testkit/PixelCells.h"

namespace {

class DeferredPainting : public testing::Test {
 protected:
  TBitmap Picture;
  BoardPainter Painter{Picture};
};

// What deferring relies on: with its dot drawn, a fill of the cell still reaches every
// open pixel of the cell but the dot's own, and the dot's box lies in the filled area.
TEST_F(DeferredPainting, EveryCellStaysReachableAroundItsDot) {
  constexpr TColor Marker = 0x00123456;
  for (int32_t Cell = 1; Cell <= CellCount; ++Cell) {
    // A fill by hand, beside the painter, on a picture of the test's own.
    TBitmap Dotted;
    BoardPainter Dotting(Dotted, PaintTiming::CallByCall);
    const std::vector<TPoint> Open = OpenPixelsOfCell(Dotted, Cell);
    Dotting.DrawDot(Cell);
    Dotted.Canvas.Brush.Color = Marker;
    Dotted.Canvas.FloodFill(PristineBoard[Cell].x, PristineBoard[Cell].y, clBlack, fsBorder);
    int32_t Dot = 0;
    for (const TPoint& P : Open) {
      const TColor C = Dotted.Canvas.Pixel(P.X, P.Y);
      ASSERT_TRUE(C == Marker || C == clBlack)
          << "cell " << Cell << " pixel " << P.X << "," << P.Y << " is cut off by the dot";
      Dot += C == clBlack;
    }
    EXPECT_GT(Dot, 30) << "cell " << Cell;
    for (int32_t Y = PristineBoard[Cell].y; Y < PristineBoard[Cell].y + 12; ++Y) {
      for (int32_t X = PristineBoard[Cell].x; X < PristineBoard[Cell].x + 9; ++X) {
        const TColor C = Dotted.Canvas.Pixel(X, Y);
        ASSERT_TRUE(C == Marker || C == clBlack)
            << "cell " << Cell << " box pixel " << X << "," << Y;
      }
    }
  }
}

// The runs that bringing a cell up to date writes are what a fill of the cell takes on a
// fresh board: every open pixel of the cell, each once. Finding them leaves the picture alone.
TEST_F(DeferredPainting, CellAreasAreTheOpenPixelsOfEachCell) {
  const QImage Before = Picture.Image().copy();
  CellPoints Fill{};
  for (int32_t Cell = 1; Cell <= CellCount; ++Cell) Fill[Cell] = ScaledFillPoint(Cell, 1);
  const auto Areas = FindCellAreas(Picture, Fill);
  EXPECT_TRUE(Picture.Image() == Before);
  for (int32_t Cell = 1; Cell <= CellCount; ++Cell) {
    std::vector<std::pair<int32_t, int32_t>> FromRuns;
    for (const PixelRun& Run : Areas[static_cast<size_t>(Cell)]) {
      for (int32_t X = Run.Left; X <= Run.Right; ++X) FromRuns.emplace_back(Run.Y, X);
    }
    std::vector<std::pair<int32_t, int32_t>> Open;
    for (const TPoint& P : OpenPixelsOfCell(Picture, Cell)) Open.emplace_back(P.Y, P.X);
    std::sort(FromRuns.begin(), FromRuns.end());
    EXPECT_EQ(FromRuns, Open) << "cell " << Cell;
  }
}

// How a session paints: call by call throughout, held back throughout, or switching between
// the two at random moments, starting call by call so that dots can be drawn before anything
// is held back.
enum class SessionPainting { CallByCall, Deferred, Switching };

// A random mix of fills, whole-board paints, dots and erasures, read at random moments.
// The commands depend on Seed alone, whatever the painting.
std::vector<QImage> PlaySession(uint32_t Seed, SessionPainting Painting) {
  TriTable Board = PristineBoard;
  bool Deferred = Painting == SessionPainting::Deferred;
  TBitmap Picture;
  BoardPainter Painter(Picture, Deferred ? PaintTiming::Deferred : PaintTiming::CallByCall);
  std::mt19937 Random(Seed);
  std::mt19937 Switches(Seed + 1);
  auto Pick = [&](int32_t Low, int32_t High) {
    return std::uniform_int_distribution<int32_t>(Low, High)(Random);
  };
  std::vector<QImage> Reads;
  const auto Read = [&Reads, &Painter] {
    Painter.BringBoardPictureUpToDate();
    Reads.push_back(Painter.Picture().Image().copy());
  };
  for (int Step = 0; Step < 2000; ++Step) {
    if (Painting == SessionPainting::Switching && Switches() % 50 == 0) {
      Deferred = !Deferred;
      Painter.SetTiming(Deferred ? PaintTiming::Deferred : PaintTiming::CallByCall);
    }
    const int32_t Cell = Pick(1, CellCount);
    switch (Pick(0, 9)) {
      case 0:
      case 1:
      case 2:
        Painter.PaintCell(Cell, Pick(0, 4));
        break;
      case 3:
        for (int32_t C = 1; C <= CellCount; ++C) Board[C].colour = Pick(0, 4);
        Painter.PaintBoard(Board);
        break;
      case 4:
      case 5:
        Painter.DrawDot(Cell);
        break;
      case 6:
        Painter.EraseDot(Cell);
        break;
      case 7:
        // Brought up to date without being read, so that later reads start from a picture
        // that held-back painting has already drawn on.
        Painter.BringBoardPictureUpToDate();
        break;
      default:
        if (Pick(0, 10) == 0) Read();
        break;
    }
  }
  Read();
  return Reads;
}

TEST_F(DeferredPainting, AnySessionShowsThePixelsOfDrawingEveryCall) {
  for (uint32_t Seed : {1u, 2u, 3u, 20261215u}) {
    const auto Straight = PlaySession(Seed, SessionPainting::CallByCall);
    for (SessionPainting Painting : {SessionPainting::Deferred, SessionPainting::Switching}) {
      const auto Held = PlaySession(Seed, Painting);
      ASSERT_EQ(Held.size(), Straight.size());
      for (size_t Read = 0; Read < Held.size(); ++Read) {
        ASSERT_TRUE(Held[Read] == Straight[Read])
            << "seed " << Seed << ", read " << Read
            << (Painting == SessionPainting::Switching ? ", switching modes" : ", held back");
      }
    }
  }
}

// Holding back starts on a cell whose dot was drawn straight away: the cell's area is first
// looked for around that dot, and the fill that follows still takes the asked colour.
TEST_F(DeferredPainting, FillHeldBackAfterADotDrawnAtOnceTakesItsColour) {
  for (int32_t Cell : {1, 8, 21}) {
    SCOPED_TRACE(testing::Message() << "cell " << Cell);
    Painter.DrawEmptyBoard();
    Painter.SetTiming(PaintTiming::CallByCall);
    Painter.DrawDot(Cell);
    Painter.SetTiming(PaintTiming::Deferred);
    Painter.PaintCell(Cell, 3);
    Painter.BringBoardPictureUpToDate();
    // Beside the dot's box, in the box, and the dot.
    const TriCell& C = PristineBoard[Cell];
    EXPECT_EQ(Picture.Canvas.Pixel(C.x + 10, C.y), ColourPalette[3]);
    EXPECT_EQ(Picture.Canvas.Pixel(C.x, C.y), ColourPalette[3]);
    EXPECT_EQ(Picture.Canvas.Pixel(C.x + 4, C.y + 5), clBlack);
  }
}

TEST_F(DeferredPainting, CanvasKeepsTheSettingsTheCallsLeft) {
  Painter.PaintCell(5, 3);
  EXPECT_EQ(Picture.Canvas.Brush.Color, ColourPalette[3]);
  Painter.DrawDot(5);
  Painter.BringBoardPictureUpToDate();
  EXPECT_EQ(Picture.Canvas.Font.Name, "Wingdings");
  EXPECT_EQ(Picture.Canvas.Brush.Color, clWhite);
  EXPECT_EQ(Picture.Canvas.Font.Color, clBlack);
}

// Whoever shows the picture hears of a change when it is asked for, so that it can paint and
// bring the picture up to date then; bringing it up to date tells nobody again, so a paint
// that does so asks for no further paint.
TEST_F(DeferredPainting, AShownPictureLearnsThatItChanged) {
  Painter.BringBoardPictureUpToDate();
  int Changes = 0;
  Picture.Canvas.OnChange = [&] { ++Changes; };
  Painter.PaintCell(7, 2);
  Painter.DrawDot(7);
  EXPECT_GE(Changes, 1);
  const int Asked = Changes;
  Painter.BringBoardPictureUpToDate();
  EXPECT_EQ(Changes, Asked);
  EXPECT_EQ(Picture.Canvas.Pixel(PristineBoard[7].x + 10, PristineBoard[7].y), ColourPalette[2]);
  EXPECT_EQ(Picture.Canvas.Pixel(PristineBoard[7].x + 4, PristineBoard[7].y + 5), clBlack);
  // Drawing the empty board afresh is a change that whoever shows the picture hears of.
  Painter.DrawEmptyBoard();
  EXPECT_EQ(Changes, Asked + 1);
  Picture.Canvas.OnChange = nullptr;
}

}  // namespace
