// The stand-in for "Wingdings", which Linux does not have. Its letter "l" is a filled
// round dot; we draw it straight into the pixels, without anti-aliasing, so that every
// pixel of it is exactly the font colour and a fill bounded by black stops at it.
#pragma once

#include <cstdint>
#include <string_view>

#include "classlib/graphics/Graphics.h"

// True for the font names that DrawDotFontText draws.
bool IsDotFont(std::string_view FontName);

// The character box of one letter for a font of the given Height: 9 by 12 pixels at the
// standard height of -11, scaled with the height otherwise.
TPoint DotFontCellSize(int32_t FontHeight);

// Draws Text into Image with the top-left corner of its first box at (X, Y): each letter
// is an opaque box of BoxColor; an "l" also gets a round dot of DotColor, which leaves the
// box's top-left pixel in BoxColor. Pixels outside the image are skipped.
void DrawDotFontText(QImage& Image, int32_t X, int32_t Y, int32_t FontHeight, std::string_view Text,
                     TColor DotColor, TColor BoxColor);
