// Draws the board from its triangular lattice: row line k lies at y = 12 + 74.5 k and holds
// the points x = 235 + (j - k/2) * 77.3 for j = 0 to k.
#include "BoardPicture.h"

#include <algorithm>
#include <array>
#include <cmath>

TBitmap BoardPicture;
uint32_t BoardPictureGeneration = 0;

namespace {

struct Point {
  double X = 0;
  double Y = 0;
};

struct Segment {
  Point A;
  Point B;
};

constexpr int32_t LastRowLine = 6;
constexpr double ApexX = 235;
constexpr double ApexY = 12;
constexpr double RowStep = 74.5;
constexpr double PointStep = 77.3;
// A pixel whose centre lies this close to a line is black: lines about 3 pixels thick.
constexpr double HalfLineWidth = 1.5;

// Exact, not rounded: rounding the points moves the lines by up to a pixel, and the tightest
// cell then loses the room its dot needs.
Point LatticePoint(int32_t K, int32_t J) {
  return {ApexX + (J - K / 2.0) * PointStep, ApexY + RowStep * K};
}

// Row lines 1 to 6 straight across, and from every point above the base the two lines down
// to its neighbours on the next row line: 6 + 42 segments.
std::array<Segment, 48> BoardLines() {
  std::array<Segment, 48> Lines{};
  size_t Count = 0;
  for (int32_t K = 1; K <= LastRowLine; ++K) {
    Lines[Count++] = {LatticePoint(K, 0), LatticePoint(K, K)};
  }
  for (int32_t K = 0; K < LastRowLine; ++K) {
    for (int32_t J = 0; J <= K; ++J) {
      Lines[Count++] = {LatticePoint(K, J), LatticePoint(K + 1, J)};
      Lines[Count++] = {LatticePoint(K, J), LatticePoint(K + 1, J + 1)};
    }
  }
  return Lines;
}

double DistanceToSegment(Point P, const Segment& S) {
  const double Dx = S.B.X - S.A.X;
  const double Dy = S.B.Y - S.A.Y;
  const double T =
      std::clamp(((P.X - S.A.X) * Dx + (P.Y - S.A.Y) * Dy) / (Dx * Dx + Dy * Dy), 0.0, 1.0);
  return std::hypot(P.X - (S.A.X + T * Dx), P.Y - (S.A.Y + T * Dy));
}

bool InsideLargeTriangle(Point P) {
  const double Base = ApexY + RowStep * LastRowLine;
  if (P.Y < ApexY || P.Y > Base) return false;
  const double HalfWidth = (P.Y - ApexY) / RowStep * PointStep / 2;
  return std::abs(P.X - ApexX) <= HalfWidth;
}

Point PixelCentre(int32_t X, int32_t Y) {
  return {X + 0.5, Y + 0.5};
}

}  // namespace

void DrawBoardPicture() {
  BoardPicture.SetSize(BoardPictureWidth, BoardPictureHeight);
  ++BoardPictureGeneration;
  TCanvas& Canvas = BoardPicture.Canvas;
  for (int32_t Y = 0; Y < BoardPictureHeight; ++Y) {
    for (int32_t X = 0; X < BoardPictureWidth; ++X) {
      Canvas.SetPixel(X, Y, InsideLargeTriangle(PixelCentre(X, Y)) ? clWhite : BoardBackground);
    }
  }
  // Only pixels near a line can turn black, so each line measures just its bounding box,
  // widened by its half width, rather than the whole picture.
  for (const Segment& Line : BoardLines()) {
    const auto First = [](double A, double B) {
      return std::max(0, static_cast<int32_t>(std::floor(std::min(A, B) - HalfLineWidth)));
    };
    const auto Last = [](double A, double B, int32_t Size) {
      return std::min(Size - 1, static_cast<int32_t>(std::ceil(std::max(A, B) + HalfLineWidth)));
    };
    for (int32_t Y = First(Line.A.Y, Line.B.Y); Y <= Last(Line.A.Y, Line.B.Y, BoardPictureHeight);
         ++Y) {
      for (int32_t X = First(Line.A.X, Line.B.X); X <= Last(Line.A.X, Line.B.X, BoardPictureWidth);
           ++X) {
        if (DistanceToSegment(PixelCentre(X, Y), Line) <= HalfLineWidth) {
          Canvas.SetPixel(X, Y, clBlack);
        }
      }
    }
  }
}
