// The canvas: filled rectangles, opaque text boxes, clipped text, lines and the dot font.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <string>
#include <string_view>

#include "classlib/graphics/Graphics.h"

namespace {

// Draws on small bitmaps and reads the pixels back to check where the paint went. Most canvas
// tests pair CountPixels, for what must be inside a rectangle, with UntouchedOutside, for what
// must not have spread beyond it; both rely on a background colour known beforehand, either the
// white of a new bitmap or a fill in Grey. Lines are also compared with a picture drawn by
// QPainter, and the dot font is tested for shape, repainting and the width of its texts. The last
// tests cover copying a bitmap and reaching its rows directly.
constexpr TColor Grey = 0x00808080;

// Counts the pixels of a rectangle that have exactly Colour.
int CountPixels(const TBitmap& Bitmap, const TRect& Rect, TColor Colour) {
  // Right and Bottom are exclusive, as they are for FillRect, so a rectangle filled completely
  // gives its width times its height.
  int Count = 0;
  for (int32_t Y = Rect.Top; Y < Rect.Bottom; ++Y) {
    for (int32_t X = Rect.Left; X < Rect.Right; ++X) Count += Bitmap.Canvas.Pixel(X, Y) == Colour;
  }
  return Count;
}

// True when no pixel outside Rect differs from Colour.
bool UntouchedOutside(const TBitmap& Bitmap, const TRect& Rect, TColor Colour) {
  // Scans the whole bitmap, so with an empty Rect every pixel has to have Colour. The empty dot
  // text below depends on this.
  for (int32_t Y = 0; Y < Bitmap.Height(); ++Y) {
    for (int32_t X = 0; X < Bitmap.Width(); ++X) {
      const bool Inside = X >= Rect.Left && X < Rect.Right && Y >= Rect.Top && Y < Rect.Bottom;
      if (!Inside && Bitmap.Canvas.Pixel(X, Y) != Colour) return false;
    }
  }
  return true;
}

TEST(Canvas, StandardFontIsEightPointsAtNinetySixPixelsPerInch) {
  TBitmap Bitmap(4, 4);
  // Eight points at 96 pixels per inch are 8 * 96 / 72 = 10.67 pixels, rounded to 11. By the
  // Windows convention a negative height measures the characters without the internal leading.
  EXPECT_EQ(Bitmap.Canvas.Font.Height, -11);
  EXPECT_EQ(Bitmap.Canvas.Font.Color, clBlack);
  EXPECT_EQ(Bitmap.Canvas.Brush.Color, clWhite);
}

TEST(Canvas, FillRectCoversLeftTopUpToButNotIncludingRightBottom) {
  TBitmap Bitmap(20, 20);
  Bitmap.Canvas.Brush.Color = clRed;
  const TRect Rect{3, 4, 13, 10};
  Bitmap.Canvas.FillRect(Rect);
  // Columns 3 to 12 and rows 4 to 9 are filled, ten by six; column 13 and row 10 must stay white.
  EXPECT_EQ(CountPixels(Bitmap, Rect, clRed), 10 * 6);
  EXPECT_TRUE(UntouchedOutside(Bitmap, Rect, clWhite));
}

TEST(Canvas, TextOutPaintsAnOpaqueBoxInTheBrushColourWithTextInTheFontColour) {
  TBitmap Bitmap(120, 60);
  TCanvas& Canvas = Bitmap.Canvas;
  Canvas.Font.Name = "MS Sans Serif";
  Canvas.Font.Height = -16;
  Canvas.Brush.Color = clRed;
  Canvas.TextOut(10, 20, "Hi 13");
  const TPoint Extent = Canvas.TextExtent("Hi 13");
  // Without a real extent the box below could be empty, and the check for white pixels would then
  // pass with nothing painted.
  ASSERT_GT(Extent.X, 20);
  ASSERT_GE(Extent.Y, 16);
  const TRect Box{10, 20, 10 + Extent.X, 20 + Extent.Y};
  EXPECT_EQ(Canvas.Pixel(10, 20), clRed) << "the box's top-left corner is at the point given";
  // The bitmap starts white, and blending black text into red gives no white, so a white pixel
  // here is one the box missed.
  EXPECT_EQ(CountPixels(Bitmap, Box, clWhite), 0) << "the whole box is painted";
  EXPECT_GT(CountPixels(Bitmap, Box, clBlack), 10) << "the text shows in the font colour";
  EXPECT_TRUE(UntouchedOutside(Bitmap, Box, clWhite));
}

TEST(Canvas, TextRectFillsTheRectangleAndClipsTheTextToIt) {
  TBitmap Bitmap(100, 50);
  TCanvas& Canvas = Bitmap.Canvas;
  Canvas.Font.Height = -19;
  Canvas.Brush.Color = Grey;
  const TRect Rect{10, 10, 30, 26};
  // Eight wide letters 19 pixels high cannot fit a rectangle of 20 by 16, so the text would run
  // over its right and bottom edges if it were not clipped.
  Canvas.TextRect(Rect, Rect.Left + 2, Rect.Top + 2, "WWWWWWWW");
  EXPECT_EQ(CountPixels(Bitmap, Rect, clWhite), 0);
  EXPECT_GT(CountPixels(Bitmap, Rect, clBlack), 5);
  EXPECT_TRUE(UntouchedOutside(Bitmap, Rect, clWhite)) << "text past the rectangle is cut off";
}

TEST(Canvas, LineToDrawsFromThePenPositionInThePenColourAndWidth) {
  TBitmap Bitmap(40, 40);
  TCanvas& Canvas = Bitmap.Canvas;
  Canvas.Pen.Width = 2;
  Canvas.Pen.Color = clBlack;
  Canvas.MoveTo(5, 10);
  Canvas.LineTo(30, 10);
  Canvas.LineTo(30, 30);
  // Stays clear of the start at 5 and the corner at 30, where the line's ends and the second
  // stroke add pixels. Counting over three rows leaves open which two of them a pen of width 2
  // covers.
  for (int32_t X = 6; X < 28; ++X) {
    const int Thickness = (Canvas.Pixel(X, 9) == clBlack) + (Canvas.Pixel(X, 10) == clBlack) +
                          (Canvas.Pixel(X, 11) == clBlack);
    EXPECT_EQ(Thickness, 2) << "x " << X;
  }
  // Rows 12 to 28 are 17 rows below the corner, with two black pixels in each. This stroke starts
  // at (30, 10), so LineTo must also have moved the pen position.
  EXPECT_EQ(CountPixels(Bitmap, {29, 12, 32, 29}, clBlack), 2 * 17) << "the second stroke";
  EXPECT_EQ(CountPixels(Bitmap, {0, 0, 40, 8}, clBlack), 0);
}

// Level and upright lines are filled rather than stroked; they must cover exactly the pixels
// that Qt's own square-ended stroke covers, at every width, length and direction.
TEST(Canvas, LevelAndUprightLinesMatchTheSquareEndedStroke) {
  // Width 0 is Qt's cosmetic pen, one pixel wide, and length 0 a single point. Even the widest and
  // longest line, reaching about 6 + 4 pixels from its start, stays inside the bitmap, so clipping
  // hides no difference.
  for (int32_t Width = 0; Width <= 8; ++Width) {
    for (int32_t Length = -6; Length <= 6; ++Length) {
      for (const bool Level : {true, false}) {
        const TPoint From{17, 20};
        const TPoint To{Level ? From.X + Length : From.X, Level ? From.Y : From.Y + Length};
        TBitmap Bitmap(40, 40);
        Bitmap.Canvas.Pen.Width = Width;
        Bitmap.Canvas.Pen.Color = clRed;
        Bitmap.Canvas.MoveTo(From.X, From.Y);
        Bitmap.Canvas.LineTo(To.X, To.Y);

        // Images of different formats do not compare equal, so the format is taken from the
        // bitmap. A new QImage has undefined pixels and needs the fill.
        QImage Stroked(40, 40, Bitmap.Image().format());
        Stroked.fill(Qt::white);
        QPainter Painter(&Stroked);
        Painter.setPen(QPen(Qt::red, Width, Qt::SolidLine, Qt::SquareCap));
        Painter.drawLine(From.X, From.Y, To.X, To.Y);
        Painter.end();
        EXPECT_EQ(Bitmap.Image(), Stroked)
            << "width " << Width << ", length " << Length << (Level ? " across" : " down");
      }
    }
  }
}

// The dot of the dot font ("Wingdings" "l") at the standard height.
class DotFont : public testing::Test {
 protected:
  // Writes at the same point and leaves the font height alone, so a second call lands on the box
  // of the first.
  void Write(TColor FontColour, TColor BrushColour) {
    Bitmap.Canvas.Font.Name = "Wingdings";
    Bitmap.Canvas.Font.Color = FontColour;
    Bitmap.Canvas.Brush.Color = BrushColour;
    Bitmap.Canvas.TextOut(At.X, At.Y, "l");
  }
  TBitmap Bitmap{40, 40};
  TPoint At{10, 12};
};

TEST_F(DotFont, BoxFitsNineByThirteenAndItsTopLeftPixelIsNotBlack) {
  const TRect Room{At.X, At.Y, At.X + 9, At.Y + 13};
  Bitmap.Canvas.Brush.Color = Grey;
  Bitmap.Canvas.FillRect({0, 0, 40, 40});
  Write(clBlack, clWhite);
  EXPECT_TRUE(UntouchedOutside(Bitmap, Room, Grey)) << "the box stays within 9 x 13";
  EXPECT_EQ(Bitmap.Canvas.Pixel(At.X, At.Y), clWhite);
  const int Black = CountPixels(Bitmap, Room, clBlack);
  const int White = CountPixels(Bitmap, Room, clWhite);
  EXPECT_GT(Black, 30) << "a filled dot";
  // Grey is counted too because the box may be smaller than the room: at 9 by 12 it leaves one row
  // of 9 grey pixels in the 117.
  EXPECT_EQ(Black + White + CountPixels(Bitmap, Room, Grey), 9 * 13)
      << "no anti-aliased pixel: every pixel is pure black or pure white";
}

TEST_F(DotFont, DotIsRoundAndSymmetric) {
  Write(clBlack, clWhite);
  const TPoint Cell = Bitmap.Canvas.TextExtent("l");
  // The starting values lie outside the 40-pixel bitmap, so the first black pixel replaces all
  // four.
  int32_t MinX = 99, MaxX = -1, MinY = 99, MaxY = -1;
  for (int32_t Y = At.Y; Y < At.Y + Cell.Y; ++Y) {
    for (int32_t X = At.X; X < At.X + Cell.X; ++X) {
      if (Bitmap.Canvas.Pixel(X, Y) != clBlack) continue;
      MinX = std::min(MinX, X), MaxX = std::max(MaxX, X);
      MinY = std::min(MinY, Y), MaxY = std::max(MaxY, Y);
    }
  }
  const int32_t Wide = MaxX - MinX + 1;
  const int32_t High = MaxY - MinY + 1;
  EXPECT_LE(std::abs(Wide - High), 1) << Wide << " x " << High;
  for (int32_t Y = MinY; Y <= MaxY; ++Y) {
    for (int32_t X = MinX; X <= MaxX; ++X) {
      const bool Here = Bitmap.Canvas.Pixel(X, Y) == clBlack;
      // MinX + MaxX - X mirrors a column about the middle of the dot: for a dot from 11 to 17,
      // column 12 is compared with 16.
      EXPECT_EQ(Here, Bitmap.Canvas.Pixel(MinX + MaxX - X, Y) == clBlack);
      EXPECT_EQ(Here, Bitmap.Canvas.Pixel(X, MinY + MaxY - Y) == clBlack);
    }
  }
  // Round, not square: the corners of its bounding box are not part of it.
  EXPECT_NE(Bitmap.Canvas.Pixel(MinX, MinY), clBlack);
  EXPECT_NE(Bitmap.Canvas.Pixel(MaxX, MaxY), clBlack);
}

TEST_F(DotFont, WhiteDotCoversEveryPixelTheBlackOneCovered) {
  Write(clBlack, clWhite);
  Write(clWhite, clWhite);
  EXPECT_EQ(CountPixels(Bitmap, {0, 0, 40, 40}, clWhite), 40 * 40);
}

TEST_F(DotFont, WritingTheDotTwiceGivesTheSamePicture) {
  Write(clBlack, clWhite);
  // A deep copy, so the second write cannot change the picture it is compared with.
  const QImage Once = Bitmap.Image().copy();
  Write(clBlack, clWhite);
  EXPECT_TRUE(Once == Bitmap.Image());
}

// A text in the dot font takes one box for each character, however many bytes of UTF-8 the
// character has; an "l" after a wide character still gets its dot in its own box.
struct DotTextCase {
  // Also the end of the test's name, so it must be unique and made of letters, digits and
  // underscores.
  const char* Name;
  std::string_view Text;
  int32_t Letters;
  int32_t DotInBox;  // the box, from 0, that holds the first dot; -1 for none
};

// GoogleTest finds this by the type of its argument, so it must stay in the namespace of
// DotTextCase.
void PrintTo(const DotTextCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

class DotTextWidth : public testing::TestWithParam<DotTextCase> {};

TEST_P(DotTextWidth, OneBoxForEachCharacter) {
  const DotTextCase& C = GetParam();
  TBitmap Bitmap(80, 20);
  Bitmap.Canvas.Brush.Color = Grey;
  Bitmap.Canvas.FillRect({0, 0, 80, 20});
  Bitmap.Canvas.Font.Name = "Wingdings";
  Bitmap.Canvas.Font.Color = clBlack;
  Bitmap.Canvas.Brush.Color = clWhite;
  const TPoint Extent = Bitmap.Canvas.TextExtent(C.Text);
  // Nine pixels to a character, so an empty text is 0 wide, yet its height below is still 12.
  EXPECT_EQ(Extent.X, 9 * C.Letters);
  EXPECT_EQ(Extent.Y, 12);
  Bitmap.Canvas.TextOut(2, 3, C.Text);
  const TRect Boxes{2, 3, 2 + 9 * C.Letters, 3 + 12};
  EXPECT_TRUE(UntouchedOutside(Bitmap, Boxes, Grey)) << "the boxes end where the width says";
  EXPECT_EQ(CountPixels(Bitmap, Boxes, Grey), 0) << "every box is drawn";
  for (int32_t Box = 0; Box < C.Letters; ++Box) {
    // The dot's centre lies 4 right of and 5 below its box's corner.
    const bool Dot = Bitmap.Canvas.Pixel(2 + 9 * Box + 4, 3 + 5) == clBlack;
    // A DotInBox of -1 matches no box, so such a text must have no black centre at all. For "al"
    // the centre tested in box 1 is at x = 2 + 9 + 4 = 15, y = 8.
    EXPECT_EQ(Dot, Box == C.DotInBox) << "box " << Box;
  }
}

// A hex escape runs on for as long as hex digits follow. The "l" is not one, so it ends the
// escape; a letter from a to f in its place would be taken into the byte.
INSTANTIATE_TEST_SUITE_P(
    DotFont, DotTextWidth,
    testing::Values(DotTextCase{"empty", "", 0, -1}, DotTextCase{"one_dot", "l", 1, 0},
                    DotTextCase{"two_letters", "al", 2, 1},
                    DotTextCase{"two_byte_letter", "\xC3\xA9", 1, -1},
                    DotTextCase{"dot_after_three_byte_letter", "\xE2\x82\xACl", 2, 1},
                    DotTextCase{"four_byte_letter_then_dot", "\xF0\x9F\x98\x80l", 2, 1},
                    DotTextCase{"malformed_byte_is_one_letter", "\xFFl", 2, 1}),
    [](const testing::TestParamInfo<DotTextCase>& Info) { return std::string(Info.param.Name); });

}  // namespace

namespace {

TEST(Bitmap, AssignCopiesThePixels) {
  TBitmap Source(5, 4);
  // The last pixel of the last row, which a copy one row or column short would lose.
  Source.Canvas.SetPixel(4, 3, clRed);
  TBitmap Copy;
  Copy.Assign(Source);
  EXPECT_EQ(Copy.Width(), 5);
  EXPECT_EQ(Copy.Height(), 4);
  EXPECT_EQ(Copy.Canvas.Pixel(4, 3), clRed);
  Copy.Canvas.SetPixel(4, 3, clBlack);
  EXPECT_EQ(Source.Canvas.Pixel(4, 3), clRed);
  // A write through a row of the source after a copy leaves the copy as it was.
  Copy.Assign(Source);
  Source.ScanLine(0)[1] = ToQRgb(clRed);
  EXPECT_EQ(Source.Canvas.Pixel(1, 0), clRed);
  EXPECT_EQ(Copy.Canvas.Pixel(1, 0), clWhite);
}

TEST(Bitmap, ScanLineHoldsTheRowsPixelsLeftToRight) {
  TBitmap Bitmap(6, 3);
  // Three different components, so a mix-up of red and blue between TColor and QRgb would show.
  Bitmap.Canvas.SetPixel(2, 1, RGB(1, 2, 3));
  const TBitmap& Reading = Bitmap;
  EXPECT_EQ(Reading.ScanLine(1)[2], ToQRgb(RGB(1, 2, 3)));
  EXPECT_EQ(Reading.ScanLine(1)[3], ToQRgb(clWhite));
  Bitmap.ScanLine(2)[5] = ToQRgb(clRed);
  EXPECT_EQ(Bitmap.Canvas.Pixel(5, 2), clRed);
}

}  // namespace
