// The empty board picture: its colours, and the three properties that painting relies on, for
// every cell: a fill stays in its cell, the fill point is open, the dot's box fits; and the
// corners the cells are given by bound what their fills take.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "pelvane/board/cells/BoardGeometry.h"
#include "pelvane/board/cells/BoardTable.h"
#include "pelvane/picture/BoardPicture.h"
#include "tests/pelvane/testkit/PixelCells.h"

namespace {

// The pixels of Picture reachable from Start without stepping on pure black, through side
// neighbours and, with Diagonals, corner neighbours too.
std::vector<TPoint> Reach(const TBitmap& Picture, TPoint Start, bool Diagonals) {
  const int32_t Width = Picture.Width();
  const int32_t Height = Picture.Height();
  std::vector<bool> Seen(static_cast<size_t>(Width) * Height, false);
  std::vector<TPoint> Reached;
  std::vector<TPoint> Pending{Start};
  while (!Pending.empty()) {
    const TPoint P = Pending.back();
    Pending.pop_back();
    if (P.X < 0 || P.Y < 0 || P.X >= Width || P.Y >= Height) continue;
    const size_t Index = static_cast<size_t>(P.Y) * Width + P.X;
    if (Seen[Index] || Picture.Canvas.Pixel(P.X, P.Y) == clBlack) continue;
    Seen[Index] = true;
    Reached.push_back(P);
    for (int32_t Dy = -1; Dy <= 1; ++Dy) {
      for (int32_t Dx = -1; Dx <= 1; ++Dx) {
        if ((Dx != 0 && Dy != 0 && !Diagonals) || (Dx == 0 && Dy == 0)) continue;
        Pending.push_back({P.X + Dx, P.Y + Dy});
      }
    }
  }
  return Reached;
}

class BoardPictureTest : public testing::Test {
 protected:
  void SetUp() override { DrawBoardPicture(Picture); }
  TColor At(int32_t X, int32_t Y) const { return Picture.Canvas.Pixel(X, Y); }
  std::vector<TPoint> Reach(TPoint Start, bool Diagonals) const {
    return ::Reach(Picture, Start, Diagonals);
  }

  // Whether the Width x Height box with the fill point of Cell as its top-left pixel lies
  // wholly in the cell's open pixels.
  bool BoxFits(int32_t Cell, int32_t Width, int32_t Height) const {
    const TriCell& C = PristineBoard[Cell];
    for (int32_t Y = C.y; Y < C.y + Height; ++Y) {
      for (int32_t X = C.x; X < C.x + Width; ++X) {
        if (CellOfPixel(X, Y) != Cell || At(X, Y) == clBlack) return false;
      }
    }
    return true;
  }

  // The tallest box of the given width that fits below and right of the fill point.
  int32_t TallestBox(int32_t Cell, int32_t Width) const {
    int32_t Height = 0;
    while (BoxFits(Cell, Width, Height + 1)) ++Height;
    return Height;
  }

  TBitmap Picture;
};

TEST_F(BoardPictureTest, PictureIsWhiteInsideTheTriangleAndBackgroundOutside) {
  ASSERT_EQ(Picture.Width(), 475);
  ASSERT_EQ(Picture.Height(), 469);
  EXPECT_EQ(BoardBackground, RGB(96, 96, 128));
  int32_t Misplaced = 0;
  int32_t White = 0;
  for (int32_t Y = 0; Y < Picture.Height(); ++Y) {
    for (int32_t X = 0; X < Picture.Width(); ++X) {
      const TColor Colour = At(X, Y);
      if (Colour == clBlack) continue;
      const TColor Expected = CellOfPixel(X, Y) != 0 ? clWhite : BoardBackground;
      if (Colour != Expected) ++Misplaced;
      if (Colour == clWhite) ++White;
    }
  }
  EXPECT_EQ(Misplaced, 0);
  EXPECT_NEAR(White, 90200, 500);
  // The apex and the two base corners sit on the lattice.
  EXPECT_EQ(At(235, 12), clBlack);
  EXPECT_EQ(At(3, 458), clBlack);
  EXPECT_EQ(At(466, 458), clBlack);
  EXPECT_EQ(At(235, 8), BoardBackground);
  EXPECT_EQ(At(235, 464), BoardBackground);
}

TEST_F(BoardPictureTest, EveryFillPointIsOpenAndInsideItsCell) {
  for (int32_t Cell = 1; Cell <= CellCount; ++Cell) {
    const TriCell& C = PristineBoard[Cell];
    EXPECT_EQ(CellOfPixel(C.x, C.y), Cell) << "cell " << Cell;
    EXPECT_NE(At(C.x, C.y), clBlack) << "cell " << Cell;
  }
}

TEST_F(BoardPictureTest, AFillFromEachFillPointCoversItsCellAndNothingElse) {
  for (int32_t Cell = 1; Cell <= CellCount; ++Cell) {
    const std::vector<TPoint> Open = OpenPixelsOfCell(Picture, Cell);
    EXPECT_GT(Open.size(), 2000u) << "cell " << Cell;
    for (const bool Diagonals : {false, true}) {
      SCOPED_TRACE(testing::Message()
                   << "cell " << Cell << (Diagonals ? ", 8" : ", 4") << "-neighbour fill");
      const std::vector<TPoint> Reached =
          Reach({PristineBoard[Cell].x, PristineBoard[Cell].y}, Diagonals);
      int32_t Outside = 0;
      for (const TPoint& P : Reached) Outside += CellOfPixel(P.X, P.Y) != Cell;
      EXPECT_EQ(Outside, 0);
      // Nothing outside and as many as the cell holds: exactly the cell.
      EXPECT_EQ(Reached.size(), Open.size());
    }
  }
}

// The corners that others draw the cells from (the web page) hold the cell the picture's fill
// takes: each corner sits on a black line, the fill stays inside the triangle, and it covers
// all of the triangle but its rim of line.
TEST_F(BoardPictureTest, EachCellsCornersBoundWhatItsFillTakes) {
  using BoardGeometry::Point;
  const auto Cross = [](Point O, Point A, Point B) {
    return (A.X - O.X) * (B.Y - O.Y) - (A.Y - O.Y) * (B.X - O.X);
  };
  for (int32_t Cell = 1; Cell <= CellCount; ++Cell) {
    SCOPED_TRACE(testing::Message() << "cell " << Cell);
    const auto [A, B, C] = BoardGeometry::CellCorners(Cell);
    for (const Point& Corner : {A, B, C}) {
      EXPECT_EQ(At(static_cast<int32_t>(Corner.X), static_cast<int32_t>(Corner.Y)), clBlack);
    }
    const double Area = std::abs(Cross(A, B, C)) / 2;
    const std::vector<TPoint> Reached = Reach({PristineBoard[Cell].x, PristineBoard[Cell].y}, true);
    int32_t Outside = 0;
    for (const TPoint& P : Reached) {
      const Point Centre{P.X + 0.5, P.Y + 0.5};
      const double D1 = Cross(A, B, Centre);
      const double D2 = Cross(B, C, Centre);
      const double D3 = Cross(C, A, Centre);
      Outside += !((D1 > 0 && D2 > 0 && D3 > 0) || (D1 < 0 && D2 < 0 && D3 < 0));
    }
    EXPECT_EQ(Outside, 0);
    EXPECT_GT(static_cast<double>(Reached.size()), 0.85 * Area);
  }
}

TEST_F(BoardPictureTest, EveryCellHasRoomForTheDotBoxBelowAndRightOfItsFillPoint) {
  for (int32_t Cell = 1; Cell <= CellCount; ++Cell) {
    EXPECT_TRUE(BoxFits(Cell, 9, 13)) << "cell " << Cell;
    if (Cell != 8) {
      EXPECT_GE(TallestBox(Cell, 10), 16) << "cell " << Cell;
    }
  }
}

TEST_F(BoardPictureTest, TheTightestCellHasExactlyTheRoomOfTheDot) {
  EXPECT_EQ(TallestBox(8, 8), 15);
  EXPECT_EQ(TallestBox(8, 9), 13);
  EXPECT_EQ(TallestBox(8, 10), 11);
}

}  // namespace
