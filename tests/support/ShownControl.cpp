// Reading a shown control's colours and font.
#include "tests/support/ShownControl.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QImage>
#include <QWidget>
#include <algorithm>
#include <map>

TShownColours ReadShownColours(TControl* Control) {
  const QImage Shot = Control->Handle()->grab().toImage();
  std::map<TColor, int32_t> Count;
  // Starts at 765, the sum for pure white and the highest a pixel can reach, so any pixel can only
  // lower or equal it.
  int32_t Darkest = 3 * 255;
  for (int32_t Y = 0; Y < Shot.height(); ++Y) {
    for (int32_t X = 0; X < Shot.width(); ++X) {
      const QRgb P = Shot.pixel(X, Y);
      ++Count[FromQRgb(P)];
      Darkest = std::min(Darkest, qRed(P) + qGreen(P) + qBlue(P));
    }
  }
  // On a tie the lowest TColor wins, since the map runs in key order and max_element keeps the
  // first maximum. The grab must hold at least one pixel, because Most is dereferenced.
  const auto Most = std::max_element(Count.begin(), Count.end(),
                                     [](auto A, auto B) { return A.second < B.second; });
  return {Most->first, Darkest};
}

void ExpectShownFont(TControl* Control, std::string_view Name, int32_t Height, bool Bold) {
  SCOPED_TRACE(testing::Message() << "control at (" << Control->Left() << ", " << Control->Top()
                                  << "), font " << Name << " " << Height);
  EXPECT_EQ(Control->Font().Name, Name);
  EXPECT_EQ(Control->Font().Height, Height);
  EXPECT_EQ(Control->Font().Style, Bold ? TFontStyle::Bold : TFontStyle::Regular);
  EXPECT_EQ(Control->Font().Color, clWindowText);
  // QFontInfo reports the font Qt matched, not the one requested, so a substitute family that is
  // not installed fails here.
  const QFontInfo Shown(Control->Handle()->font());
  EXPECT_EQ(Shown.family().toStdString(), SubstituteFontName(Name));
  // Height is negative for a pixel size: -13 expects 13 pixels.
  EXPECT_EQ(Shown.pixelSize(), -Height);
  EXPECT_EQ(Shown.bold(), Bold);
}
