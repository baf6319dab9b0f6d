// The stand-in for "Wingdings", which Linux does not have. Its letter "l" is a filled
// round dot; we draw it straight into the pixels, without anti-aliasing, so that every
// pixel of it is exactly the font colour and a fill bounded by black stops at it.
// It knows pixels only: the canvas (Graphics.cpp) turns its fonts and colours into them.
#pragma once

#include <cstdint>
#include <string_view>

class QImage;

// True for the font names that DrawDotFontText draws.
bool IsDotFont(std::string_view FontName);

struct DotFontCell {
  int32_t Width = 0;
  int32_t Height = 0;
};

// The character box of one letter for a character height in pixels (11 for the standard
// font): 9 by 12 pixels at 11, scaled with the height otherwise.
DotFontCell DotFontCellSize(int32_t CharacterHeight);

// How many letters, and so boxes, Text has: one for each character (code point) of the
// UTF-8 text, as the text engine counts them, not one for each byte.
int32_t DotFontLetterCount(std::string_view Text);

// Draws Text into Image with the top-left corner of its first box at (X, Y): each letter
// is an opaque box of BoxPixel; an "l" also gets a round dot of DotPixel, which leaves the
// box's top-left pixel in BoxPixel. Pixels are in Image's 32-bit layout; those outside the
// image are skipped.
void DrawDotFontText(QImage& Image, int32_t X, int32_t Y, int32_t CharacterHeight,
                     std::string_view Text, uint32_t DotPixel, uint32_t BoxPixel);
