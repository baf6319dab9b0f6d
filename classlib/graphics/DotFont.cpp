// The dot font: an opaque box per letter and, for "l", a round dot drawn pixel by pixel.
#include "classlib/graphics/DotFont.h"

#include <QImage>
#include <cstdlib>

bool IsDotFont(std::string_view FontName) {
  return FontName == "Wingdings";
}

namespace {

// The character height in pixels of a font Height (0 is the standard height).
int32_t CharacterHeight(int32_t FontHeight) {
  return std::abs(FontHeight == 0 ? DefaultFontHeight : FontHeight);
}

}  // namespace

TPoint DotFontCellSize(int32_t FontHeight) {
  const int32_t Size = CharacterHeight(FontHeight);
  // Rounded, so the standard height of 11 gives exactly 9 by 12.
  return {(Size * 9 + 5) / 11, (Size * 12 + 5) / 11};
}

void DrawDotFontText(QImage& Image, int32_t X, int32_t Y, int32_t FontHeight, std::string_view Text,
                     TColor DotColor, TColor BoxColor) {
  const TPoint Cell = DotFontCellSize(FontHeight);
  const int32_t Diameter = (CharacterHeight(FontHeight) * 7 + 5) / 11;
  // Centre of the dot, in doubled pixel units so that it can fall on a pixel edge.
  const int32_t CentreX2 = Cell.X;
  const int32_t CentreY2 = Cell.Y;
  const int32_t Radius2 = Diameter;  // doubled radius
  const uint32_t Dot = ToQRgb(DotColor);
  const uint32_t Box = ToQRgb(BoxColor);
  for (size_t Letter = 0; Letter < Text.size(); ++Letter) {
    const int32_t Left = X + static_cast<int32_t>(Letter) * Cell.X;
    for (int32_t J = 0; J < Cell.Y; ++J) {
      const int32_t PixelY = Y + J;
      if (PixelY < 0 || PixelY >= Image.height()) continue;
      auto* Line = reinterpret_cast<uint32_t*>(Image.scanLine(PixelY));
      for (int32_t I = 0; I < Cell.X; ++I) {
        const int32_t PixelX = Left + I;
        if (PixelX < 0 || PixelX >= Image.width()) continue;
        // A pixel belongs to the dot when its centre lies within the dot's radius.
        const int32_t Dx = 2 * I + 1 - CentreX2;
        const int32_t Dy = 2 * J + 1 - CentreY2;
        const bool InDot = Text[Letter] == 'l' && Dx * Dx + Dy * Dy <= Radius2 * Radius2;
        Line[PixelX] = InDot ? Dot : Box;
      }
    }
  }
}
