// Fills and dots read back from the real picture: a fill changes its own cell only, and the
// dot survives a fill while its box does not.
#include <gtest/gtest.h>

#include <vector>

#include "pelvane/board/cells/BoardTable.h"
#include "pelvane/picture/BoardPainting.h"
#include "tests/pelvane/testkit/PictureReadback.h"
#include "tests/pelvane/testkit/PixelCells.h"

namespace {

class BoardPaintingTest : public testing::Test {
 protected:
  TBitmap Picture;
  BoardPainter Painter{Picture};
};

// How many open pixels of Cell do not show Colour.
int32_t PixelsNotIn(BoardPainter& Painter, int32_t Cell, TColor Colour) {
  Painter.BringBoardPictureUpToDate();
  int32_t Count = 0;
  const TBitmap& Picture = Painter.Picture();
  for (const TPoint& P : OpenPixelsOfCell(Picture, Cell)) {
    Count += Picture.Canvas.Pixel(P.X, P.Y) != Colour;
  }
  return Count;
}

// The pixels of the 9 by 12 dot box of Cell that are pure black.
std::vector<TPoint> BlackInDotBox(BoardPainter& Painter, int32_t Cell) {
  Painter.BringBoardPictureUpToDate();
  std::vector<TPoint> Black;
  for (int32_t Y = PristineBoard[Cell].y; Y < PristineBoard[Cell].y + 12; ++Y) {
    for (int32_t X = PristineBoard[Cell].x; X < PristineBoard[Cell].x + 9; ++X) {
      if (Painter.Picture().Canvas.Pixel(X, Y) == clBlack) Black.push_back({X, Y});
    }
  }
  return Black;
}

TEST_F(BoardPaintingTest, PaintingACellChangesThatCellOnly) {
  for (int32_t Cell = 1; Cell <= CellCount; ++Cell) {
    SCOPED_TRACE(testing::Message() << "cell " << Cell);
    const int32_t Code = Cell % 4 + 1;
    const std::vector<TColor> Before = Snapshot(Painter);
    Painter.PaintCell(Cell, Code);
    int32_t Outside = 0;
    for (const TPoint& P : ChangedSince(Painter, Before)) Outside += CellOfPixel(P.X, P.Y) != Cell;
    EXPECT_EQ(Outside, 0);
    EXPECT_EQ(PixelsNotIn(Painter, Cell, ColourPalette[static_cast<size_t>(Code)]), 0);
  }
  // A cell painted again in the colour it shows does not change.
  const std::vector<TColor> Painted = Snapshot(Painter);
  for (int32_t Cell = 1; Cell <= CellCount; ++Cell) Painter.PaintCell(Cell, Cell % 4 + 1);
  EXPECT_TRUE(ChangedSince(Painter, Painted).empty());
}

TEST_F(BoardPaintingTest, ColourCodesPaintTheirExactColours) {
  const struct {
    int32_t Code;
    uint8_t R, G, B;
  } Cases[] = {
      {0, 255, 255, 255}, {1, 255, 0, 0}, {2, 255, 255, 0}, {3, 0, 128, 0}, {4, 0, 255, 255}};
  for (const auto& Case : Cases) {
    Painter.PaintCell(13, Case.Code);
    Painter.BringBoardPictureUpToDate();
    const TColor Shown = Picture.Canvas.Pixel(PristineBoard[13].x, PristineBoard[13].y);
    EXPECT_EQ(Shown, RGB(Case.R, Case.G, Case.B)) << "code " << Case.Code;
  }
}

TEST_F(BoardPaintingTest, PaintingTheBoardShowsEveryCellInItsTableColour) {
  TriTable Board = PristineBoard;
  for (int32_t Cell = 1; Cell <= CellCount; ++Cell) Board[Cell].colour = Cell % 5;
  Painter.PaintBoard(Board);
  for (int32_t Cell = 1; Cell <= CellCount; ++Cell) {
    EXPECT_EQ(PixelsNotIn(Painter, Cell, ColourPalette[static_cast<size_t>(Cell % 5)]), 0)
        << "cell " << Cell;
  }
}

TEST_F(BoardPaintingTest, DotSurvivesAFillAndItsWhiteBoxDoesNot) {
  for (int32_t Cell = 1; Cell <= CellCount; ++Cell) {
    SCOPED_TRACE(testing::Message() << "cell " << Cell);
    const TColor Colour = ColourPalette[static_cast<size_t>(Cell % 4 + 1)];
    Painter.DrawDot(Cell);
    const std::vector<TPoint> Dot = BlackInDotBox(Painter, Cell);
    // Diameter 7: a round dot of about 37 pixels, whose box keeps its top-left pixel white.
    EXPECT_GT(Dot.size(), 30u);
    EXPECT_EQ(Picture.Canvas.Pixel(PristineBoard[Cell].x, PristineBoard[Cell].y), clWhite);
    Painter.PaintCell(Cell, Cell % 4 + 1);
    EXPECT_EQ(BlackInDotBox(Painter, Cell).size(), Dot.size());
    EXPECT_EQ(PixelsNotIn(Painter, Cell, Colour), 0);
  }
}

TEST_F(BoardPaintingTest, DrawingADotTwiceGivesThePictureOfOnce) {
  Painter.PaintCell(20, 3);
  Painter.DrawDot(20);
  const std::vector<TColor> Once = Snapshot(Painter);
  Painter.DrawDot(20);
  EXPECT_TRUE(ChangedSince(Painter, Once).empty());
}

TEST_F(BoardPaintingTest, ErasingADotLeavesAWhiteBoxThatAFillClears) {
  for (int32_t Cell = 1; Cell <= CellCount; ++Cell) {
    SCOPED_TRACE(testing::Message() << "cell " << Cell);
    const int32_t Code = Cell % 4 + 1;
    const TColor Colour = ColourPalette[static_cast<size_t>(Code)];
    Painter.PaintCell(Cell, Code);
    Painter.DrawDot(Cell);
    Painter.EraseDot(Cell);
    // Only the 9 by 12 box is white; the rest of the cell keeps its colour.
    EXPECT_TRUE(BlackInDotBox(Painter, Cell).empty());
    EXPECT_EQ(PixelsNotIn(Painter, Cell, Colour), 9 * 12);
    Painter.PaintCell(Cell, Code);
    EXPECT_EQ(PixelsNotIn(Painter, Cell, Colour), 0);
  }
}

}  // namespace
