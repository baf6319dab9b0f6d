// Reading the triangle window as a user sees it: the board picture as the picture control
// shows it, summed up as one colour letter a cell and the cells that carry a dot.
#pragma once

#include <QImage>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "pelvane/Unit1.h"

// The picture control's pixels as they are on screen.
QImage ShownPicture();

// The picture control's pixels as the window last painted them onto the screen, without
// painting anything now: what a user sees while the program is busy.
QImage PaintedPicture();

// The cells' colours on screen as a colour string, row by row from the apex ("Y/RBG/..."),
// '.' for white, '?' for any colour that is not one of the palette's.
std::string ShownColours(const QImage& Shot);

// The cells (1 to 36) that show a black dot.
std::vector<int32_t> ShownDots(const QImage& Shot);

// A window freshly created and shown for each test, and closed after it. Its search seams
// are its own members, so a test may wrap or replace them and the next window starts afresh.
class PelvaneWindow : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  static void Click(TButton* Button);
};
