// Border-mode flood fill as a scanline fill: each step fills a whole run of a pixel row
// and seeds the runs above and below it, so the work grows with the runs, not the pixels.
#include <QImage>
#include <vector>

#include "Graphics.h"

bool TCanvas::FloodFill(int32_t X, int32_t Y, TColor Color, TFillStyle /*FillStyle*/) {
  if (TargetImage == nullptr || !TargetImage->valid(X, Y)) return false;
  Access();
  QImage& Image = *TargetImage;
  const int32_t Width = Image.width();
  const int32_t Height = Image.height();
  const uint32_t Border = ToQRgb(Color) & 0xFFFFFF;
  const uint32_t Fill = ToQRgb(Brush.Color);
  auto Row = [&](int32_t PixelY) { return reinterpret_cast<uint32_t*>(Image.scanLine(PixelY)); };
  if ((Row(Y)[X] & 0xFFFFFF) == Border) return false;

  // A pixel may already hold the fill colour, so filled pixels are told apart by a mark
  // of their own rather than by their colour.
  const size_t PixelCount = static_cast<size_t>(Width) * static_cast<size_t>(Height);
  if (FillMarks.size() != PixelCount || ++FillGeneration == 0) {
    FillMarks.assign(PixelCount, 0);
    FillGeneration = 1;
  }
  const uint32_t Mark = FillGeneration;
  auto Open = [&](int32_t PixelX, int32_t PixelY) {
    return FillMarks[static_cast<size_t>(PixelY) * Width + PixelX] != Mark &&
           (Row(PixelY)[PixelX] & 0xFFFFFF) != Border;
  };

  struct Seed {
    int32_t X, Y;
  };
  std::vector<Seed> Seeds{{X, Y}};
  while (!Seeds.empty()) {
    const Seed S = Seeds.back();
    Seeds.pop_back();
    if (!Open(S.X, S.Y)) continue;
    int32_t Left = S.X;
    int32_t Right = S.X;
    while (Left > 0 && Open(Left - 1, S.Y)) --Left;
    while (Right + 1 < Width && Open(Right + 1, S.Y)) ++Right;
    uint32_t* Line = Row(S.Y);
    for (int32_t I = Left; I <= Right; ++I) {
      Line[I] = Fill;
      FillMarks[static_cast<size_t>(S.Y) * Width + I] = Mark;
    }
    for (int32_t NextY : {S.Y - 1, S.Y + 1}) {
      if (NextY < 0 || NextY >= Height) continue;
      bool InRun = false;
      for (int32_t I = Left; I <= Right; ++I) {
        const bool IsOpen = Open(I, NextY);
        if (IsOpen && !InRun) Seeds.push_back({I, NextY});
        InRun = IsOpen;
      }
    }
  }
  Changed();
  return true;
}
