// The window on a screen of more pixels than its size (run with QT_SCALE_FACTOR=2, as the
// ctest entry pelvane_window_at_scale_2 does): the board picture is drawn at the screen's
// resolution and reaches the screen pixel for pixel.
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "pelvane/picture/BoardPainting.h"
#include "pelvane/picture/BoardPicture.h"
#include "tests/pelvane/testkit/WindowScreen.h"

namespace {

using ScaledWindow = PelvaneWindow;

TEST_F(ScaledWindow, TheBoardIsDrawnAndShownAtTheScreensResolution) {
  const double Ratio = Form1->Image1->DevicePixelRatio();
  if (Ratio == 1) GTEST_SKIP() << "an ordinary screen: run with QT_SCALE_FACTOR=2";
  Click(Form1->Button1);  // ">>": the start sequence's board with its five dots
  Form1->Painter.BringBoardPictureUpToDate();
  const TBitmap& Picture = Form1->Image1->Picture();
  ASSERT_EQ(Picture.Width(), std::lround(475 * Ratio));
  ASSERT_EQ(Picture.Height(), std::lround(469 * Ratio));

  // The painter's own picture at that ratio, drawn call by call.
  TBitmap Expected;
  BoardPainter Reference(Expected, PaintTiming::CallByCall, Ratio);
  Reference.PaintBoard(Form1->Engine.BoardTable);
  for (const int32_t Cell : {3, 6, 8, 20, 22}) Reference.DrawDot(Cell);
  EXPECT_TRUE(Picture.Image() == Expected.Image());

  // The control shows those pixels one to one, as far as it reaches.
  const QImage Shot = Form1->Image1->Handle()->grab().toImage();
  const int Width = std::min(Shot.width(), Picture.Width());
  const int Height = std::min(Shot.height(), Picture.Height());
  ASSERT_GT(Width, 900);
  int Differing = 0;
  for (int Y = 0; Y < Height; ++Y) {
    for (int X = 0; X < Width; ++X) {
      Differing += (Shot.pixel(X, Y) & 0xFFFFFF) != (Picture.Image().pixel(X, Y) & 0xFFFFFF);
    }
  }
  EXPECT_EQ(Differing, 0);
}

}  // namespace
