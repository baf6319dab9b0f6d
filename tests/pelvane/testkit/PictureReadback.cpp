// Pixel copies of the board picture, compared pixel by pixel.
#include "tests/pelvane/testkit/PictureReadback.h"

#include "pelvane/picture/BoardPainting.h"

// Copies the painted board into a flat vector and compares two such copies index by index, pixel
// (X, Y) lying at Y * Width + X.
std::vector<TColor> Snapshot(BoardPainter& Painter) {
  Painter.BringBoardPictureUpToDate();
  const TBitmap& Picture = Painter.Picture();
  std::vector<TColor> Pixels;
  for (int32_t Y = 0; Y < Picture.Height(); ++Y) {
    for (int32_t X = 0; X < Picture.Width(); ++X) {
      Pixels.push_back(Picture.Canvas.Pixel(X, Y));
    }
  }
  return Pixels;
}

// The fresh copy repaints first, and pixels beyond the shorter copy are not compared.
std::vector<TPoint> ChangedSince(BoardPainter& Painter, const std::vector<TColor>& Before) {
  const std::vector<TColor> After = Snapshot(Painter);
  const int32_t Width = Painter.Picture().Width();
  std::vector<TPoint> Changed;
  for (size_t I = 0; I < Before.size() && I < After.size(); ++I) {
    if (Before[I] != After[I]) {
      // Undoes the row-by-row order: at width 200, index 405 becomes (5, 2).
      Changed.push_back({static_cast<int32_t>(I) % Width, static_cast<int32_t>(I) / Width});
    }
  }
  return Changed;
}
