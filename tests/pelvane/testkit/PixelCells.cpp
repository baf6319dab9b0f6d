// Point-in-triangle tests on the cells' corners, from the lattice the picture is drawn on.
#include "tests/pelvane/testkit/PixelCells.h"

#include <array>
#include <cmath>

#include "pelvane/picture/BoardPicture.h"

namespace {

using BoardGeometry::Point;

double Cross(Point O, Point A, Point B) {
  return (A.X - O.X) * (B.Y - O.Y) - (A.Y - O.Y) * (B.X - O.X);
}

double Length(Point A, Point B) {
  return std::hypot(B.X - A.X, B.Y - A.Y);
}

// Strictly inside, by more than Margin: a point on an edge belongs to neither side.
bool Inside(Point P, Point A, Point B, Point C, double Margin) {
  const double D1 = Cross(A, B, P);
  const double D2 = Cross(B, C, P);
  const double D3 = Cross(C, A, P);
  const double Sign = D1 > 0 ? 1 : -1;
  // Each cross product is the distance from the edge times the edge's length.
  return Sign * D1 > Margin * Length(A, B) && Sign * D2 > Margin * Length(B, C) &&
         Sign * D3 > Margin * Length(C, A);
}

}  // namespace

int32_t CellHoldingPoint(Point P, double Margin) {
  // Only the cells of the row between the row lines above and below P can hold it.
  const double Band = std::floor((P.Y - BoardGeometry::ApexY) / BoardGeometry::RowStep);
  if (!(Band >= 0 && Band < RowCount)) return 0;
  const auto Row = static_cast<int32_t>(Band) + 1;
  for (int32_t Cell = FirstCellOfRow(Row); Cell <= LastCellOfRow(Row); ++Cell) {
    const auto [A, B, C] = BoardGeometry::CellCorners(Cell);
    if (Inside(P, A, B, C, Margin)) return Cell;
  }
  return 0;
}

namespace {

struct CellMap {
  std::vector<int32_t> CellOf;  // row by row over the whole picture
  std::array<std::vector<TPoint>, 37> Area;
};

const CellMap& Map() {
  static const CellMap Cells = [] {
    CellMap Result;
    for (int32_t Y = 0; Y < BoardPictureHeight; ++Y) {
      for (int32_t X = 0; X < BoardPictureWidth; ++X) {
        const int32_t Cell = CellHoldingPoint({X + 0.5, Y + 0.5});
        Result.CellOf.push_back(Cell);
        Result.Area[static_cast<size_t>(Cell)].push_back({X, Y});
      }
    }
    return Result;
  }();
  return Cells;
}

}  // namespace

int32_t CellOfPixel(int32_t X, int32_t Y) {
  if (X < 0 || Y < 0 || X >= BoardPictureWidth || Y >= BoardPictureHeight) return 0;
  return Map().CellOf[static_cast<size_t>(Y) * BoardPictureWidth + X];
}

std::vector<TPoint> OpenPixelsOfCell(const TBitmap& Image, int32_t Cell) {
  std::vector<TPoint> Pixels;
  for (const TPoint& P : Map().Area[static_cast<size_t>(Cell)]) {
    if (Image.Canvas.Pixel(P.X, P.Y) != clBlack) Pixels.push_back(P);
  }
  return Pixels;
}
