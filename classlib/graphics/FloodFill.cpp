// Border-mode flood fill as a scanline fill: each step takes a whole run of a pixel row and
// seeds the runs above and below it, so the work grows with the runs, not the pixels.
#include <QImage>
#include <algorithm>
#include <vector>

#include "classlib/graphics/Graphics.h"

namespace {

// A run of pixels on row Y, from Left to Right inclusive.
struct Span {
  int32_t Y = 0;
  int32_t Left = 0;
  int32_t Right = 0;
};

// The runs of Image that a border fill from (X, Y) up to Color takes. FillMarks and
// FillGeneration are the canvas's record of taken pixels (see there).
std::vector<Span> FindSpans(const QImage& Image, int32_t X, int32_t Y, TColor Color,
                            std::vector<uint8_t>& FillMarks, uint8_t& FillGeneration) {
  std::vector<Span> Spans;
  if (!Image.valid(X, Y)) return Spans;
  const int32_t Width = Image.width();
  const int32_t Height = Image.height();
  const uint32_t Border = ToQRgb(Color) & 0xFFFFFF;
  // Rows are found from one pointer to the pixels: asking the image for each row costs more
  // than the fill itself.
  const uchar* const Bits = Image.constBits();
  const qsizetype Stride = Image.bytesPerLine();
  auto Row = [&](int32_t PixelY) {
    return reinterpret_cast<const uint32_t*>(Bits + PixelY * Stride);
  };
  if ((Row(Y)[X] & 0xFFFFFF) == Border) return Spans;

  // Pixels taken are marked rather than recoloured, so the runs can be found without
  // drawing; a new fill starts clean by taking a new mark.
  const size_t PixelCount = static_cast<size_t>(Width) * static_cast<size_t>(Height);
  if (FillMarks.size() != PixelCount || ++FillGeneration == 0) {
    FillMarks.assign(PixelCount, 0);
    FillGeneration = 1;
  }
  const uint8_t Mark = FillGeneration;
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
    for (int32_t I = Left; I <= Right; ++I) {
      FillMarks[static_cast<size_t>(S.Y) * Width + I] = Mark;
    }
    Spans.push_back({S.Y, Left, Right});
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
  return Spans;
}

void PaintSpans(QImage& Image, const std::vector<Span>& Spans, TColor Color) {
  uchar* const Bits = Image.bits();
  const qsizetype Stride = Image.bytesPerLine();
  const uint32_t Fill = ToQRgb(Color);
  for (const Span& Run : Spans) {
    auto* Line = reinterpret_cast<uint32_t*>(Bits + Run.Y * Stride);
    for (int32_t I = Run.Left; I <= Run.Right; ++I) Line[I] = Fill;
  }
}

}  // namespace

bool TCanvas::FloodFill(int32_t X, int32_t Y, TColor Color, TFillStyle /*FillStyle*/) {
  if (TargetImage == nullptr) return false;
  const std::vector<Span> Spans = FindSpans(*TargetImage, X, Y, Color, FillMarks, FillGeneration);
  if (Spans.empty()) return false;
  PaintSpans(*TargetImage, Spans, Brush.Color);
  Changed();
  return true;
}
