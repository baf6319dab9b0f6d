// The board drawn for a screen of more pixels than the board's own size: the same board at the
// screen's resolution, held to the picture at scale 1 cell by cell, at whole and fractional
// ratios.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <vector>

#include "pelvane/board/PlayedBoard.h"
#include "pelvane/board/cells/Constants.h"
#include "pelvane/picture/BoardPainting.h"
#include "pelvane/picture/BoardPicture.h"
#include "tests/pelvane/testkit/BoardText.h"
#include "tests/pelvane/testkit/PixelCells.h"

namespace {

constexpr double Scales[] = {1.25, 1.5, 2, 3};

// The start sequence's board, with its dots, painted into Picture at Scale the window's way.
void PaintStartBoard(TBitmap& Picture, double Scale, PaintTiming Timing) {
  const PlayedBoard Played = PlayFromEmpty(StartSequence);
  TriTable Board = PristineBoard;
  SetBoardColours(Board, StartBoard);
  BoardPainter Painter(Picture, Timing, Scale);
  Painter.PaintBoard(Board);
  for (const int32_t Cell : Played.Counted) Painter.DrawDot(Cell);
  Painter.BringBoardPictureUpToDate();
}

// The point of the board's own geometry that the centre of pixel (X, Y) of a picture at Scale
// shows.
BoardGeometry::Point BoardPoint(int32_t X, int32_t Y, double Scale) {
  return {(X + 0.5) / Scale, (Y + 0.5) / Scale};
}

// The dot's box at Scale, as the canvas writes it.
TPoint DotBox(double Scale) {
  TBitmap Measure;
  Measure.Canvas.Font.Name = "Wingdings";
  Measure.Canvas.Font.Height = DotFontHeight(Scale);
  return Measure.Canvas.TextExtent("l");
}

// Whether pixel (X, Y) lies in the dot's box (Box, at Scale) of a cell, or within a pixel of it.
bool NearADotBox(int32_t X, int32_t Y, double Scale, TPoint Box) {
  for (int32_t Cell = 1; Cell <= CellCount; ++Cell) {
    const TPoint Fill = ScaledFillPoint(Cell, Scale);
    if (X >= Fill.X - 1 && X <= Fill.X + Box.X && Y >= Fill.Y - 1 && Y <= Fill.Y + Box.Y) {
      return true;
    }
  }
  return false;
}

// Whether the dot of Cell shows: its centre pixel is black.
bool DotShows(const TBitmap& Picture, int32_t Cell, double Scale) {
  const TPoint Fill = ScaledFillPoint(Cell, Scale);
  const TPoint Box = DotBox(Scale);
  return Picture.Canvas.Pixel(Fill.X + Box.X / 2, Fill.Y + Box.Y / 2) == clBlack;
}

TEST(ScaledPicture, IsTheScaledSizeWithLinesOfTheScaledWidth) {
  for (const double Scale : Scales) {
    SCOPED_TRACE(testing::Message() << "scale " << Scale);
    TBitmap Picture;
    DrawBoardPicture(Picture, Scale);
    EXPECT_EQ(Picture.Width(), std::lround(475 * Scale));
    EXPECT_EQ(Picture.Height(), std::lround(469 * Scale));
    EXPECT_EQ(Picture.DevicePixelRatio(), Scale);
    // Across the base, halfway between two lattice points where no other line comes near,
    // the line is about 3 pixels of the board thick.
    const BoardGeometry::Point A = BoardGeometry::LatticePoint(6, 3);
    const BoardGeometry::Point B = BoardGeometry::LatticePoint(6, 4);
    const auto X = static_cast<int32_t>((A.X + B.X) / 2 * Scale);
    int32_t Black = 0;
    for (auto Y = static_cast<int32_t>((A.Y - 8) * Scale); Y <= (A.Y + 8) * Scale; ++Y) {
      Black += Picture.Canvas.Pixel(X, Y) == clBlack;
    }
    EXPECT_NEAR(Black, 3 * Scale, 1.0);
  }
}

// Which cell the centre of each pixel of a picture at Scale lies in (0: none), and which cell
// it lies well inside, clear of the lines (0: none).
struct CellMapAt {
  int32_t Width;
  std::vector<int8_t> Cell;
  std::vector<int8_t> Inner;

  CellMapAt(const TBitmap& Picture, double Scale) : Width(Picture.Width()) {
    for (int32_t Y = 0; Y < Picture.Height(); ++Y) {
      for (int32_t X = 0; X < Width; ++X) {
        Cell.push_back(static_cast<int8_t>(CellHoldingPoint(BoardPoint(X, Y, Scale))));
        Inner.push_back(static_cast<int8_t>(CellHoldingPoint(BoardPoint(X, Y, Scale), 2.5)));
      }
    }
  }
};

// Each fill stays in its cell and covers it, and the dot's box (and a row more) fits inside the
// cell's open pixels, so drawing a dot never opens a cell to its neighbour.
TEST(ScaledPicture, EveryFillStaysInItsCellAndEveryDotBoxFits) {
  for (const double Scale : Scales) {
    SCOPED_TRACE(testing::Message() << "scale " << Scale);
    TBitmap Picture;
    DrawBoardPicture(Picture, Scale);
    const CellMapAt Map(Picture, Scale);
    TBitmap Filled;
    const TPoint Box = DotBox(Scale);
    for (int32_t Cell = 1; Cell <= CellCount; ++Cell) {
      SCOPED_TRACE(testing::Message() << "cell " << Cell);
      const TPoint Fill = ScaledFillPoint(Cell, Scale);
      for (int32_t Y = Fill.Y; Y <= Fill.Y + Box.Y; ++Y) {
        for (int32_t X = Fill.X; X < Fill.X + Box.X; ++X) {
          ASSERT_NE(Picture.Canvas.Pixel(X, Y), clBlack) << "box pixel " << X << "," << Y;
          ASSERT_EQ(Map.Cell[static_cast<size_t>(Y) * Map.Width + X], Cell) << X << "," << Y;
        }
      }
      Filled.Assign(Picture);
      constexpr TColor Marker = 0x00123456;
      Filled.Canvas.Brush.Color = Marker;
      ASSERT_TRUE(Filled.Canvas.FloodFill(Fill.X, Fill.Y, clBlack, fsBorder));
      int32_t Outside = 0;
      int32_t Missed = 0;
      for (int32_t Y = 0; Y < Filled.Height(); ++Y) {
        const uint32_t* const Row = Filled.ScanLine(Y);
        for (int32_t X = 0; X < Filled.Width(); ++X) {
          const bool Taken = FromQRgb(Row[X]) == Marker;
          const size_t At = static_cast<size_t>(Y) * Map.Width + X;
          Outside += Taken && Map.Cell[At] != Cell;
          // Well inside the cell, clear of its lines, every pixel is taken.
          Missed += !Taken && Map.Inner[At] == Cell;
        }
      }
      EXPECT_EQ(Outside, 0);
      EXPECT_EQ(Missed, 0);
    }
  }
}

// A played board with its dots at each scale shows what it shows at scale 1: every cell in the
// same colour throughout, the dots on the same cells, and nothing of a fill across a line.
// Held back or drawn call by call, the pixels are the same.
TEST(ScaledPicture, APlayedBoardShowsTheColoursAndDotsOfScaleOne) {
  TBitmap One;
  PaintStartBoard(One, 1, PaintTiming::Deferred);
  TriTable Board = PristineBoard;
  SetBoardColours(Board, StartBoard);
  // Scale 1 is held to the same rule first.
  for (const double Scale : {1.0, 1.25, 1.5, 2.0, 3.0}) {
    SCOPED_TRACE(testing::Message() << "scale " << Scale);
    TBitmap Held;
    PaintStartBoard(Held, Scale, PaintTiming::Deferred);
    TBitmap Straight;
    PaintStartBoard(Straight, Scale, PaintTiming::CallByCall);
    EXPECT_TRUE(Held.Image() == Straight.Image());

    std::vector<int32_t> WrongPixels(CellCount + 1, 0);
    // Measured once a scale, not once a pixel.
    const TPoint Box = DotBox(Scale);
    for (int32_t Y = 0; Y < Held.Height(); ++Y) {
      for (int32_t X = 0; X < Held.Width(); ++X) {
        const int32_t Cell = CellHoldingPoint(BoardPoint(X, Y, Scale), 2.5);
        if (Cell == 0 || NearADotBox(X, Y, Scale, Box)) continue;
        WrongPixels[static_cast<size_t>(Cell)] +=
            Held.Canvas.Pixel(X, Y) != ColourPalette[static_cast<size_t>(Board[Cell].colour)];
      }
    }
    for (int32_t Cell = 1; Cell <= CellCount; ++Cell) {
      EXPECT_EQ(WrongPixels[static_cast<size_t>(Cell)], 0) << "cell " << Cell;
      EXPECT_EQ(DotShows(Held, Cell, Scale), DotShows(One, Cell, 1)) << "dot of cell " << Cell;
    }
  }
}

}  // namespace
