// The dot font: an opaque box per letter and, for "l", a round dot drawn pixel by pixel.
#include "classlib/graphics/DotFont.h"

#include <QImage>
#include <QList>
#include <QString>

bool IsDotFont(std::string_view FontName) {
  return FontName == "Wingdings";
}

namespace {

// The text's characters, decoded as the text engine decodes them (a malformed byte
// sequence becomes one replacement character).
QList<uint> Letters(std::string_view Text) {
  return QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size())).toUcs4();
}

}  // namespace

DotFontCell DotFontCellSize(int32_t CharacterHeight) {
  // Rounded, so the standard height of 11 gives exactly 9 by 12.
  return {(CharacterHeight * 9 + 5) / 11, (CharacterHeight * 12 + 5) / 11};
}

int32_t DotFontLetterCount(std::string_view Text) {
  return static_cast<int32_t>(Letters(Text).size());
}

void DrawDotFontText(QImage& Image, int32_t X, int32_t Y, int32_t CharacterHeight,
                     std::string_view Text, uint32_t DotPixel, uint32_t BoxPixel) {
  const DotFontCell Cell = DotFontCellSize(CharacterHeight);
  const int32_t Diameter = (CharacterHeight * 7 + 5) / 11;
  // Centre of the dot, in doubled pixel units so that it can fall on a pixel edge.
  const int32_t CentreX2 = Cell.Width;
  const int32_t CentreY2 = Cell.Height;
  const int32_t Radius2 = Diameter;  // doubled radius
  const QList<uint> Characters = Letters(Text);
  for (qsizetype Letter = 0; Letter < Characters.size(); ++Letter) {
    const int32_t Left = X + static_cast<int32_t>(Letter) * Cell.Width;
    const bool IsDot = Characters[Letter] == 'l';
    for (int32_t J = 0; J < Cell.Height; ++J) {
      const int32_t PixelY = Y + J;
      if (PixelY < 0 || PixelY >= Image.height()) continue;
      auto* Line = reinterpret_cast<uint32_t*>(Image.scanLine(PixelY));
      for (int32_t I = 0; I < Cell.Width; ++I) {
        const int32_t PixelX = Left + I;
        if (PixelX < 0 || PixelX >= Image.width()) continue;
        // A pixel belongs to the dot when its centre lies within the dot's radius.
        const int32_t Dx = 2 * I + 1 - CentreX2;
        const int32_t Dy = 2 * J + 1 - CentreY2;
        const bool InDot = IsDot && Dx * Dx + Dy * Dy <= Radius2 * Radius2;
        Line[PixelX] = InDot ? DotPixel : BoxPixel;
      }
    }
  }
}
