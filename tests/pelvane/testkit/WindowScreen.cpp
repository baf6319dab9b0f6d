// Reads cell colours and dots off the shown board picture.
#include <gtest/gtest.h>

#include "tests/pelvane/testkit/WindowScreen.h"

#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <array>

#include "pelvane/board/cells/ColourCodes.h"
#include "pelvane/picture/BoardPicture.h"
#include "tests/pelvane/testkit/PixelCells.h"

namespace {

// A pixel of each cell that lies away from the lines and outside the dot's box.
const std::array<TPoint, CellCount + 1>& ProbePoints() {
  static const std::array<TPoint, CellCount + 1> Points = [] {
    TBitmap Empty;
    DrawBoardPicture(Empty);
    std::array<TPoint, CellCount + 1> Result{};
    for (int32_t Cell = 1; Cell <= CellCount; ++Cell) {
      const TriCell& C = PristineBoard[Cell];
      for (const TPoint& P : OpenPixelsOfCell(Empty, Cell)) {
        const bool InBox = P.X >= C.x - 1 && P.X <= C.x + 9 && P.Y >= C.y - 1 && P.Y <= C.y + 12;
        // Two pixels clear of every line, so the probe lies well inside the cell.
        bool Clear = !InBox;
        for (int32_t D = -2; D <= 2 && Clear; ++D) {
          Clear = CellOfPixel(P.X + D, P.Y) == Cell && CellOfPixel(P.X, P.Y + D) == Cell;
        }
        if (Clear) {
          Result[Cell] = P;
          break;
        }
      }
    }
    return Result;
  }();
  return Points;
}

}  // namespace

QImage ShownPicture() {
  return Form1->Image1->Handle()->grab().toImage();
}

QImage PaintedPicture() {
  // The offscreen platform's screen hands out what the window last put into its backing
  // store, where a grab of the widget would paint it afresh.
  const QWidget* Picture = Form1->Image1->Handle();
  const QPoint Place = Picture->mapTo(Picture->window(), QPoint(0, 0));
  return Picture->screen()
      ->grabWindow(Picture->window()->winId(), Place.x(), Place.y(), Picture->width(),
                   Picture->height())
      .toImage();
}

std::string ShownColours(const QImage& Shot) {
  std::string Text;
  int32_t Cell = 1;
  for (int32_t Row = 1; Row <= RowCount; ++Row) {
    if (Row > 1) Text += '/';
    for (int32_t Place = 1; Place <= RowWidth(Row); ++Place, ++Cell) {
      const TPoint P = ProbePoints()[Cell];
      const TColor Colour = FromQRgb(Shot.pixel(P.X, P.Y));
      char Letter = '?';
      for (int32_t Code = 0; Code <= ColourCount; ++Code) {
        if (ColourPalette[static_cast<size_t>(Code)] == Colour) Letter = LetterOfColour(Code);
      }
      Text += Letter;
    }
  }
  return Text;
}

std::vector<int32_t> ShownDots(const QImage& Shot) {
  std::vector<int32_t> Cells;
  for (int32_t Cell = 1; Cell <= CellCount; ++Cell) {
    // The dot's centre: 4 right of and 5 below the fill point.
    if (FromQRgb(Shot.pixel(PristineBoard[Cell].x + 4, PristineBoard[Cell].y + 5)) == clBlack) {
      Cells.push_back(Cell);
    }
  }
  return Cells;
}

void PelvaneWindow::SetUp() {
  Application->CreateForm(Form1);
  Form1->Show();
  Application->ProcessMessages();
}

void PelvaneWindow::TearDown() {
  Application->ReleaseForms();
}

void PelvaneWindow::Click(TButton* Button) {
  QTest::mouseClick(Button->Handle(), Qt::LeftButton);
}
