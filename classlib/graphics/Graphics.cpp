// Fonts, colours, the canvas's drawing operations and the bitmap.
#include "classlib/graphics/Graphics.h"

#include <QBuffer>
#include <QByteArray>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QStaticText>
#include <algorithm>
#include <cstdlib>
#include <unordered_map>

#include "classlib/graphics/DotFont.h"

std::string SubstituteFontName(std::string_view Name) {
  // Metric-compatible free fonts where they exist.
  if (Name == "MS Sans Serif") return "Liberation Sans";
  if (Name == "Courier New") return "Liberation Mono";
  return std::string(Name);
}

QFont ToQFont(const TFont& Font) {
  QFont Result(ToQString(SubstituteFontName(Font.Name)));
  // A positive height includes the internal leading, about a fifth of the cell.
  const int32_t Pixels = Font.Height < 0 ? -Font.Height : (Font.Height * 4 + 2) / 5;
  Result.setPixelSize(Pixels > 0 ? Pixels : 11);
  Result.setBold(Font.Style == TFontStyle::Bold);
  Result.setStyleStrategy(QFont::PreferDefault);
  return Result;
}

uint32_t ToQRgb(TColor Color) {
  return 0xFF000000u | (GetRValue(Color) << 16) | (GetGValue(Color) << 8) | GetBValue(Color);
}

TColor FromQRgb(uint32_t Rgb) {
  return RGB(static_cast<uint8_t>(Rgb >> 16), static_cast<uint8_t>(Rgb >> 8),
             static_cast<uint8_t>(Rgb));
}

QColor ToQColor(TColor Color) {
  return QColor::fromRgb(ToQRgb(Color));
}

QString ToQString(std::string_view Text) {
  return QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size()));
}

template <class Draw>
void TCanvas::WithPainter(Draw&& DrawFunction) {
  // Each operation sets every painter setting it draws with, so none is saved and restored.
  if (ActivePainter != nullptr) {
    DrawFunction(*ActivePainter);
  } else if (TargetImage != nullptr) {
    {
      QPainter Painter(TargetImage);
      DrawFunction(Painter);
    }
    Changed();
  }
}

void TCanvas::FillRect(const TRect& Rect) {
  WithPainter([&](QPainter& Painter) {
    Painter.fillRect(QRect(Rect.Left, Rect.Top, Rect.Width(), Rect.Height()),
                     ToQColor(Brush.Color));
  });
}

void TCanvas::TextRect(const TRect& Rect, int32_t X, int32_t Y, std::string_view Text) {
  WithPainter([&](QPainter& Painter) {
    const QRect Clip(Rect.Left, Rect.Top, Rect.Width(), Rect.Height());
    Painter.fillRect(Clip, ToQColor(Brush.Color));
    // Painters handed to a canvas carry no clip of their own, so the text's clip is simply
    // switched off again.
    Painter.setClipRect(Clip);
    DrawText(Painter, X, Y, Text);
    Painter.setClipping(false);
  });
}

// Laying a text out costs far more than drawing it, and the programs write the same few
// texts (grid numbers, the dot) again and again: the font and each text's layout are kept
// until the font changes.
struct TCanvas::TTextCache {
  TFont Key;
  bool Valid = false;
  QFont Font;
  std::unordered_map<std::string, QStaticText> Texts;
};

TCanvas::TCanvas() : TextCache(std::make_unique<TTextCache>()) {}
TCanvas::~TCanvas() = default;

const QFont& TCanvas::CachedFont() const {
  TTextCache& Cache = *TextCache;
  if (!Cache.Valid || Cache.Key.Name != Font.Name || Cache.Key.Height != Font.Height ||
      Cache.Key.Style != Font.Style) {
    Cache.Key = Font;
    Cache.Valid = true;
    Cache.Font = ToQFont(Font);
    Cache.Texts.clear();
  }
  return Cache.Font;
}

void TCanvas::DrawText(QPainter& Painter, int32_t X, int32_t Y, std::string_view Text) {
  const QFont& QtFont = CachedFont();
  auto& Texts = TextCache->Texts;
  auto Found = Texts.find(std::string(Text));
  if (Found == Texts.end()) {
    // A bound on what is kept, for canvases that write ever new texts.
    if (Texts.size() >= 1024) Texts.clear();
    QStaticText Laid(ToQString(Text));
    Laid.setTextFormat(Qt::PlainText);
    Laid.prepare(QTransform(), QtFont);
    Found = Texts.emplace(std::string(Text), std::move(Laid)).first;
  }
  Painter.setFont(QtFont);
  Painter.setPen(ToQColor(Font.Color));
  Painter.drawStaticText(X, Y, Found->second);
}

namespace {

// The dot font's character height in pixels for a font Height (0 is the standard height).
int32_t DotCharacterHeight(int32_t FontHeight) {
  return std::abs(FontHeight == 0 ? DefaultFontHeight : FontHeight);
}

}  // namespace

TPoint TCanvas::TextExtent(std::string_view Text) const {
  if (IsDotFont(Font.Name)) {
    const DotFontCell Cell = DotFontCellSize(DotCharacterHeight(Font.Height));
    return {Cell.Width * DotFontLetterCount(Text), Cell.Height};
  }
  const QFontMetrics Metrics(CachedFont());
  return {Metrics.horizontalAdvance(ToQString(Text)), Metrics.height()};
}

void TCanvas::TextOut(int32_t X, int32_t Y, std::string_view Text) {
  if (IsDotFont(Font.Name) && TargetImage != nullptr && ActivePainter == nullptr) {
    DrawDotFontText(*TargetImage, X, Y, DotCharacterHeight(Font.Height), Text, ToQRgb(Font.Color),
                    ToQRgb(Brush.Color));
    Changed();
    return;
  }
  const TPoint Extent = TextExtent(Text);
  WithPainter([&](QPainter& Painter) {
    Painter.fillRect(QRect(X, Y, Extent.X, Extent.Y), ToQColor(Brush.Color));
    DrawText(Painter, X, Y, Text);
  });
}

void TCanvas::MoveTo(int32_t X, int32_t Y) {
  PenPos = {X, Y};
}

void TCanvas::LineTo(int32_t X, int32_t Y) {
  WithPainter([&](QPainter& Painter) {
    if ((X == PenPos.X || Y == PenPos.Y) && Pen.Width >= 1) {
      // A level or upright line with square ends covers exactly this rectangle: half the pen
      // width before the points (the odd pixel after them). Filling it is far quicker than
      // stroking and gives the same pixels.
      const int32_t Before = Pen.Width / 2;
      const int32_t Left = std::min(X, PenPos.X) - Before;
      const int32_t Top = std::min(Y, PenPos.Y) - Before;
      Painter.fillRect(
          QRect(Left, Top, std::abs(X - PenPos.X) + Pen.Width, std::abs(Y - PenPos.Y) + Pen.Width),
          ToQColor(Pen.Color));
      return;
    }
    Painter.setRenderHint(QPainter::Antialiasing, false);
    Painter.setPen(QPen(ToQColor(Pen.Color), Pen.Width, Qt::SolidLine, Qt::SquareCap));
    Painter.drawLine(PenPos.X, PenPos.Y, X, Y);
  });
  PenPos = {X, Y};
}

void TCanvas::Changed() {
  if (OnChange && TargetImage != nullptr && ActivePainter == nullptr) OnChange();
}

TColor TCanvas::Pixel(int32_t X, int32_t Y) const {
  if (TargetImage == nullptr || !TargetImage->valid(X, Y)) return clBlack;
  return FromQRgb(TargetImage->pixel(X, Y));
}

void TCanvas::SetPixel(int32_t X, int32_t Y, TColor Color) {
  if (TargetImage == nullptr || !TargetImage->valid(X, Y)) return;
  reinterpret_cast<uint32_t*>(TargetImage->scanLine(Y))[X] = ToQRgb(Color);
  Changed();
}

TBitmap::TBitmap() : Pixels(std::make_unique<QImage>()) {
  Canvas.AttachImage(Pixels.get());
}

TBitmap::TBitmap(int32_t Width, int32_t Height) : TBitmap() {
  SetSize(Width, Height);
}

TBitmap::~TBitmap() = default;

void TBitmap::Assign(const TBitmap& Source) {
  // Qt's images share their pixels and copy them before the first write to either.
  *Pixels = *Source.Pixels;
  PixelRatio = Source.PixelRatio;
  Canvas.Changed();
}

void TBitmap::SetSize(int32_t Width, int32_t Height) {
  *Pixels = QImage(Width, Height, QImage::Format_RGB32);
  Pixels->fill(ToQRgb(clWhite));
}

uint32_t* TBitmap::ScanLine(int32_t Row) {
  return reinterpret_cast<uint32_t*>(Pixels->scanLine(Row));
}

const uint32_t* TBitmap::ScanLine(int32_t Row) const {
  return reinterpret_cast<const uint32_t*>(Pixels->constScanLine(Row));
}

int32_t TBitmap::Width() const {
  return Pixels->width();
}
int32_t TBitmap::Height() const {
  return Pixels->height();
}

std::string TBitmap::SaveToPng() const {
  QByteArray Bytes;
  QBuffer Buffer(&Bytes);
  Buffer.open(QIODevice::WriteOnly);
  if (!Pixels->save(&Buffer, "PNG")) return {};
  return std::string(Bytes.constData(), static_cast<size_t>(Bytes.size()));
}
