// Draws the board from its triangular lattice (pelvane/board/cells/BoardGeometry.h), at any
// scale of the picture's own size.
#include "pelvane/picture/BoardPicture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "pelvane/picture/PixelRuns.h"

namespace {

using BoardGeometry::LastRowLine;
using BoardGeometry::Point;

struct Segment {
  Point A;
  Point B;
};

// The board's lattice and lines in the pixels of a picture drawn at Scale. At scale 1 every
// value is the geometry's own, so the picture is the one the board is designed as.
struct ScaledLattice {
  double Scale;
  double ApexX = BoardGeometry::ApexX * Scale;
  double ApexY = BoardGeometry::ApexY * Scale;
  double RowStep = BoardGeometry::RowStep * Scale;
  double PointStep = BoardGeometry::PointStep * Scale;
  // A pixel whose centre lies this close to a line is black: lines about LineWidth thick.
  double HalfLineWidth = BoardGeometry::LineWidth * Scale / 2;

  Point LatticePoint(int32_t K, int32_t J) const {
    const Point P = BoardGeometry::LatticePoint(K, J);
    return {P.X * Scale, P.Y * Scale};
  }
};

// Row lines 1 to 6 straight across, and from every point above the base the two lines down
// to its neighbours on the next row line: 6 + 42 segments.
std::array<Segment, 48> BoardLines(const ScaledLattice& L) {
  std::array<Segment, 48> Lines{};
  size_t Count = 0;
  for (int32_t K = 1; K <= LastRowLine; ++K) {
    Lines[Count++] = {L.LatticePoint(K, 0), L.LatticePoint(K, K)};
  }
  for (int32_t K = 0; K < LastRowLine; ++K) {
    for (int32_t J = 0; J <= K; ++J) {
      Lines[Count++] = {L.LatticePoint(K, J), L.LatticePoint(K + 1, J)};
      Lines[Count++] = {L.LatticePoint(K, J), L.LatticePoint(K + 1, J + 1)};
    }
  }
  return Lines;
}

// Whether the pixel centre P lies within HalfLineWidth of S. The squared distance decides
// all but the pixels within rounding of the edge; those get the exact hypot, so the line
// keeps exactly the pixels that measuring every distance with hypot gives it.
bool NearSegment(Point P, const Segment& S, double HalfLineWidth) {
  const double Dx = S.B.X - S.A.X;
  const double Dy = S.B.Y - S.A.Y;
  const double T =
      std::clamp(((P.X - S.A.X) * Dx + (P.Y - S.A.Y) * Dy) / (Dx * Dx + Dy * Dy), 0.0, 1.0);
  const double Ex = P.X - (S.A.X + T * Dx);
  const double Ey = P.Y - (S.A.Y + T * Dy);
  const double Limit = HalfLineWidth * HalfLineWidth;
  constexpr double Margin = 1e-9;
  const double Squared = Ex * Ex + Ey * Ey;
  if (Squared < Limit * (1 - Margin)) return true;
  if (Squared > Limit * (1 + Margin)) return false;
  return std::hypot(Ex, Ey) <= HalfLineWidth;
}

bool InsideLargeTriangle(Point P, const ScaledLattice& L) {
  const double Base = L.ApexY + L.RowStep * LastRowLine;
  if (P.Y < L.ApexY || P.Y > Base) return false;
  const double HalfWidth = (P.Y - L.ApexY) / L.RowStep * L.PointStep / 2;
  return std::abs(P.X - L.ApexX) <= HalfWidth;
}

Point PixelCentre(int32_t X, int32_t Y) {
  return {X + 0.5, Y + 0.5};
}

// Adds to Runs the run of row Y, within First to Last, whose pixel centres satisfy Inside.
// The shapes drawn here are convex, so a row holds at most one run: it is grown outward from
// Seed, a column on the shape's centre line, and the row is only searched end to end when
// Seed misses the shape (the tips of the shapes).
template <class Predicate>
void AddRun(std::vector<PixelRun>& Runs, int32_t Y, int32_t Seed, int32_t First, int32_t Last,
            Predicate&& Inside) {
  const auto In = [&](int32_t X) { return Inside(PixelCentre(X, Y)); };
  if (Seed < First || Seed > Last || !In(Seed)) {
    Seed = First;
    while (Seed <= Last && !In(Seed)) ++Seed;
    if (Seed > Last) return;
  }
  int32_t Left = Seed;
  while (Left > First && In(Left - 1)) --Left;
  int32_t Right = Seed;
  while (Right < Last && In(Right + 1)) ++Right;
  Runs.push_back({Y, Left, Right});
}

// The column where Line crosses the middle of row Y; for a row beyond either end of the line,
// the column of that end.
int32_t CentreColumn(const Segment& Line, int32_t Y) {
  const double Dy = Line.B.Y - Line.A.Y;
  const double T = Dy == 0 ? 0 : std::clamp((Y + 0.5 - Line.A.Y) / Dy, 0.0, 1.0);
  return static_cast<int32_t>(std::floor(Line.A.X + T * (Line.B.X - Line.A.X)));
}

}  // namespace

TPoint BoardPictureSize(double Scale) {
  return {static_cast<int32_t>(std::lround(BoardPictureWidth * Scale)),
          static_cast<int32_t>(std::lround(BoardPictureHeight * Scale))};
}

TPoint ScaledFillPoint(int32_t Cell, double Scale) {
  const TriCell& C = PristineBoard[Cell];
  return {static_cast<int32_t>(std::floor(C.x * Scale)),
          static_cast<int32_t>(std::floor(C.y * Scale))};
}

// Rounded towards the smaller dot: the room a cell leaves for the dot's box grows just as fast
// as the scale, so a box rounded up could reach a line.
int32_t DotFontHeight(double Scale) {
  return -static_cast<int32_t>(std::floor(-DefaultFontHeight * Scale));
}

void DrawBoardPicture(TBitmap& Picture, double Scale) {
  const ScaledLattice L{Scale};
  const TPoint Size = BoardPictureSize(Scale);
  Picture.SetSize(Size.X, Size.Y);
  Picture.SetDevicePixelRatio(Scale);
  // Drawn as runs of pixels rather than pixel by pixel: the picture is drawn at every start.
  std::vector<PixelRun> Background;
  for (int32_t Y = 0; Y < Size.Y; ++Y) Background.push_back({Y, 0, Size.X - 1});
  FillRuns(Picture, Background, BoardBackground);
  std::vector<PixelRun> White;
  for (int32_t Y = 0; Y < Size.Y; ++Y) {
    AddRun(White, Y, static_cast<int32_t>(L.ApexX), 0, Size.X - 1,
           [&L](Point P) { return InsideLargeTriangle(P, L); });
  }
  FillRuns(Picture, White, clWhite);

  // Only pixels near a line can turn black, so each line measures just its bounding box,
  // widened by its half width, rather than the whole picture.
  std::vector<PixelRun> Black;
  const double Half = L.HalfLineWidth;
  for (const Segment& Line : BoardLines(L)) {
    const auto First = [Half](double A, double B) {
      return std::max(0, static_cast<int32_t>(std::floor(std::min(A, B) - Half)));
    };
    const auto Last = [Half](double A, double B, int32_t Extent) {
      return std::min(Extent - 1, static_cast<int32_t>(std::ceil(std::max(A, B) + Half)));
    };
    for (int32_t Y = First(Line.A.Y, Line.B.Y); Y <= Last(Line.A.Y, Line.B.Y, Size.Y); ++Y) {
      AddRun(Black, Y, CentreColumn(Line, Y), First(Line.A.X, Line.B.X),
             Last(Line.A.X, Line.B.X, Size.X),
             [&Line, Half](Point P) { return NearSegment(P, Line, Half); });
    }
  }
  FillRuns(Picture, Black, clBlack);
  // Written straight into the rows, so whoever shows the picture is told here.
  Picture.Canvas.Changed();
}
