// Painting that is held back until the picture is looked at shows exactly what drawing
// every call at once shows.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <random>

#include "BoardPainting.h"
#include "BoardPicture.h"
#include "BoardTable.h"
#include "CellGeometry.h"

namespace {

class DeferredPainting : public testing::Test {
 protected:
  void SetUp() override {
    BuildBoard();
    DrawBoardPicture();
  }
  void TearDown() override { SetPaintingMode(PaintingMode::Deferred); }
};

// What deferring relies on: with its dot drawn, a fill of the cell still reaches every
// open pixel of the cell but the dot's own, and the dot's box lies in the filled area.
TEST_F(DeferredPainting, every_cell_stays_reachable_around_its_dot) {
  SetPaintingMode(PaintingMode::CallByCall);
  constexpr TColor Marker = 0x00123456;
  TBitmap Fresh;
  Fresh.Assign(BoardPicture);
  for (int32_t Cell = 1; Cell <= CellCount; ++Cell) {
    BoardPicture.Assign(Fresh);
    const std::vector<TPoint> Open = OpenPixelsOfCell(BoardPicture, Cell);
    DrawDot(Cell);
    BoardPicture.Canvas.Brush.Color = Marker;
    BoardPicture.Canvas.FloodFill(BoardTable[Cell].x, BoardTable[Cell].y, clBlack, fsBorder);
    int32_t Dot = 0;
    for (const TPoint& P : Open) {
      const TColor C = BoardPicture.Canvas.Pixel(P.X, P.Y);
      ASSERT_TRUE(C == Marker || C == clBlack)
          << "cell " << Cell << " pixel " << P.X << "," << P.Y << " is cut off by the dot";
      Dot += C == clBlack;
    }
    EXPECT_GT(Dot, 30) << "cell " << Cell;
    for (int32_t Y = BoardTable[Cell].y; Y < BoardTable[Cell].y + 12; ++Y) {
      for (int32_t X = BoardTable[Cell].x; X < BoardTable[Cell].x + 9; ++X) {
        const TColor C = BoardPicture.Canvas.Pixel(X, Y);
        ASSERT_TRUE(C == Marker || C == clBlack)
            << "cell " << Cell << " box pixel " << X << "," << Y;
      }
    }
  }
}

// A random mix of fills, whole-board paints, dots and erasures, read at random moments,
// played once held back and once call by call.
std::vector<QImage> PlaySession(uint32_t Seed, bool Deferred) {
  BuildBoard();
  DrawBoardPicture();
  SetPaintingMode(Deferred ? PaintingMode::Deferred : PaintingMode::CallByCall);
  std::mt19937 Random(Seed);
  auto Pick = [&](int32_t Low, int32_t High) {
    return std::uniform_int_distribution<int32_t>(Low, High)(Random);
  };
  std::vector<QImage> Reads;
  for (int Step = 0; Step < 2000; ++Step) {
    const int32_t Cell = Pick(1, CellCount);
    switch (Pick(0, 9)) {
      case 0:
      case 1:
      case 2:
        PaintCell(Cell, Pick(0, 4));
        break;
      case 3:
        for (int32_t C = 1; C <= CellCount; ++C) BoardTable[C].colour = Pick(0, 4);
        PaintBoard();
        break;
      case 4:
      case 5:
        DrawDot(Cell);
        break;
      case 6:
        EraseDot(Cell);
        break;
      case 7:
        // Reading one pixel brings the whole picture up to date.
        (void)BoardPicture.Canvas.Pixel(BoardTable[Cell].x, BoardTable[Cell].y);
        break;
      default:
        if (Pick(0, 10) == 0) Reads.push_back(BoardPicture.Image().copy());
        break;
    }
  }
  Reads.push_back(BoardPicture.Image().copy());
  SetPaintingMode(PaintingMode::Deferred);
  return Reads;
}

TEST_F(DeferredPainting, any_session_shows_the_pixels_of_drawing_every_call) {
  for (uint32_t Seed : {1u, 2u, 3u, 20261215u}) {
    const auto Held = PlaySession(Seed, true);
    const auto Straight = PlaySession(Seed, false);
    ASSERT_EQ(Held.size(), Straight.size());
    for (size_t Read = 0; Read < Held.size(); ++Read) {
      ASSERT_TRUE(Held[Read] == Straight[Read]) << "seed " << Seed << ", read " << Read;
    }
  }
}

TEST_F(DeferredPainting, canvas_keeps_the_settings_the_calls_left) {
  PaintCell(5, 3);
  EXPECT_EQ(BoardPicture.Canvas.Brush.Color, ColourPalette[3]);
  DrawDot(5);
  (void)BoardPicture.Canvas.Pixel(0, 0);
  EXPECT_EQ(BoardPicture.Canvas.Font.Name, "Wingdings");
  EXPECT_EQ(BoardPicture.Canvas.Brush.Color, clWhite);
  EXPECT_EQ(BoardPicture.Canvas.Font.Color, clBlack);
}

TEST_F(DeferredPainting, a_shown_picture_learns_that_it_changed) {
  (void)BoardPicture.Canvas.Pixel(0, 0);
  int Changes = 0;
  BoardPicture.Canvas.OnChange = [&] { ++Changes; };
  PaintCell(7, 2);
  EXPECT_GE(Changes, 1);
  BoardPicture.Canvas.OnChange = nullptr;
}

}  // namespace
