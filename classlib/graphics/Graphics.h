// Colours, rectangles, fonts, pens, brushes, bitmaps and the canvas that draws on them.
// A canvas draws either into a bitmap (at any time) or onto a control while that control
// paints itself; the programs see the same operations in both cases.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QColor;
class QImage;
class QPainter;
class QFont;
class QString;

// A colour laid out as $00BBGGRR.
using TColor = uint32_t;

inline constexpr TColor clBlack = 0x00000000;
inline constexpr TColor clWhite = 0x00FFFFFF;
inline constexpr TColor clRed = 0x000000FF;
// The system colours are fixed here, since there is no system scheme to follow.
inline constexpr TColor clWindow = 0x00FFFFFF;
inline constexpr TColor clWindowText = 0x00000000;
inline constexpr TColor clHighlight = 0x00D77800;
inline constexpr TColor clHighlightText = 0x00FFFFFF;
// "No colour given": a control keeps its class's own colour.
inline constexpr TColor clDefault = 0x20000000;

constexpr TColor RGB(uint8_t R, uint8_t G, uint8_t B) {
  return static_cast<TColor>(R) | (static_cast<TColor>(G) << 8) | (static_cast<TColor>(B) << 16);
}
constexpr uint8_t GetRValue(TColor C) {
  return C & 0xFF;
}
constexpr uint8_t GetGValue(TColor C) {
  return (C >> 8) & 0xFF;
}
constexpr uint8_t GetBValue(TColor C) {
  return (C >> 16) & 0xFF;
}

struct TPoint {
  int32_t X = 0;
  int32_t Y = 0;
};

// Left and Top are inside the rectangle; Right and Bottom are one past its last column and
// row, so a 36 by 36 cell at (L, T) is {L, T, L + 36, T + 36}.
struct TRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
  int32_t Width() const { return Right - Left; }
  int32_t Height() const { return Bottom - Top; }
};

enum class TFontStyle { Regular, Bold };

// The standard canvas font: 8 points at 96 pixels per inch, -MulDiv(8, 96, 72) = -11.
inline constexpr int32_t DefaultFontHeight = -11;

// A font by name. A negative Height is the character height in pixels (without internal
// leading); a positive one is the whole cell height.
struct TFont {
  std::string Name = "MS Sans Serif";
  TColor Color = clWindowText;
  int32_t Height = DefaultFontHeight;
  TFontStyle Style = TFontStyle::Regular;
};

struct TBrush {
  TColor Color = clWhite;  // always a solid brush
};

struct TPen {
  TColor Color = clBlack;
  int32_t Width = 1;
};

// The installed font that stands in for Name ("MS Sans Serif" and "Courier New" are not
// on Linux); names without a stand-in are passed on unchanged.
std::string SubstituteFontName(std::string_view Name);

// The Qt font that draws Font, with the stand-in family and the pixel size of its Height.
QFont ToQFont(const TFont& Font);

// Converts between TColor and Qt's 0xAARRGGBB pixel layout, and to Qt's colour.
uint32_t ToQRgb(TColor Color);
TColor FromQRgb(uint32_t Rgb);
QColor ToQColor(TColor Color);

// The programs' texts are UTF-8.
QString ToQString(std::string_view Text);

enum TFillStyle { fsBorder };

class TCanvas {
 public:
  TCanvas();
  ~TCanvas();
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  TBrush Brush;
  TFont Font;
  TPen Pen;

  // Fills Rect with the brush colour.
  void FillRect(const TRect& Rect);
  // Fills Rect with the brush colour and writes Text with its top-left corner at (X, Y),
  // clipped to Rect, in the font colour.
  void TextRect(const TRect& Rect, int32_t X, int32_t Y, std::string_view Text);
  // Writes Text with its top-left corner at (X, Y) on an opaque box of the brush colour
  // as wide as the text and as high as the font's cell.
  void TextOut(int32_t X, int32_t Y, std::string_view Text);
  // Moves the pen without drawing.
  void MoveTo(int32_t X, int32_t Y);
  // Draws a straight line in the pen from the pen position to (X, Y), which becomes the
  // pen position.
  void LineTo(int32_t X, int32_t Y);
  // Border mode: every pixel that can be reached from (X, Y) through pixels sharing a
  // side, without stepping on a pixel of exactly Color, takes the brush colour; pixels of
  // Color keep theirs. A start on a pixel of Color, or outside, fills nothing (returns
  // false). Only a canvas that draws into a bitmap can fill.
  bool FloodFill(int32_t X, int32_t Y, TColor Color, TFillStyle FillStyle);
  // The colour of one pixel (bitmap canvases only); outside the bitmap reads clBlack.
  TColor Pixel(int32_t X, int32_t Y) const;
  void SetPixel(int32_t X, int32_t Y, TColor Color);

  // The size of Text in the current font: width and cell height in pixels.
  TPoint TextExtent(std::string_view Text) const;

  // Raised after every drawing operation on a bitmap, so that a control showing the
  // bitmap knows to paint it again.
  std::function<void()> OnChange;

  // For the class library itself: the surface this canvas draws on. A canvas draws into
  // its Image, or, between BeginPaint and EndPaint, through the given painter, which must
  // have no clip set (the canvas clips text itself).
  void AttachImage(QImage* Image) { TargetImage = Image; }
  void BeginPaint(QPainter* Painter) { ActivePainter = Painter; }
  void EndPaint() { ActivePainter = nullptr; }
  // Raises OnChange, as a drawing into the bitmap does: for the class library's own drawing,
  // and for whoever wrote pixels through the bitmap's ScanLine.
  void Changed();

 private:
  template <class Draw>
  void WithPainter(Draw&& DrawFunction);
  const QFont& CachedFont() const;
  void DrawText(QPainter& Painter, int32_t X, int32_t Y, std::string_view Text);

  struct TTextCache;
  std::unique_ptr<TTextCache> TextCache;
  QImage* TargetImage = nullptr;
  QPainter* ActivePainter = nullptr;
  TPoint PenPos;
  // Which pixels the current fill has taken: a pixel is taken when its mark equals
  // FillGeneration, so a new fill starts clean without clearing the whole buffer.
  // One byte a pixel keeps the buffer small; it is cleared once every 255 fills.
  std::vector<uint8_t> FillMarks;
  uint8_t FillGeneration = 0;
};

// A picture held in memory, 32 bits per pixel, drawn on through its Canvas.
class TBitmap {
 public:
  TBitmap();
  TBitmap(int32_t Width, int32_t Height);
  ~TBitmap();
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;

  // Resizes to Width x Height; every pixel becomes white.
  void SetSize(int32_t Width, int32_t Height);
  // Makes this bitmap a copy of Source's pixels (the canvas settings stay). The pixels are
  // shared until either bitmap is drawn on, so a copy of an unchanged bitmap costs nothing.
  void Assign(const TBitmap& Source);
  int32_t Width() const;
  int32_t Height() const;

  // How many of the bitmap's pixels make one pixel of a control that shows it: 1 for a bitmap
  // drawn for an ordinary screen, 2 for one drawn at the resolution of a screen at 200 %.
  // Drawing on the bitmap is always in its own pixels; only showing it takes the ratio into
  // account. Assign copies it with the pixels, and SetSize keeps it.
  void SetDevicePixelRatio(double Ratio) { PixelRatio = Ratio; }
  double DevicePixelRatio() const { return PixelRatio; }

  TCanvas Canvas;

  // Row Row (0 to Height - 1) of the pixels, Width 32-bit pixels laid out as ToQRgb gives
  // them. Writing through it is drawing that raises no OnChange: whoever writes tells the
  // canvas's viewers. A pointer is good only until the bitmap is next resized, drawn on, or
  // copied by Assign, so ask again rather than keep it.
  uint32_t* ScanLine(int32_t Row);
  const uint32_t* ScanLine(int32_t Row) const;

  // The picture encoded as a PNG file's bytes, every pixel as it is; empty when it cannot be
  // encoded (a bitmap of no size).
  std::string SaveToPng() const;

  // The pixels as they are, for the class library itself (the picture control shows them)
  // and for tests; programs save a picture with SaveToPng.
  const QImage& Image() const { return *Pixels; }

 private:
  std::unique_ptr<QImage> Pixels;
  double PixelRatio = 1;
};
