// Grabs a grid from the screen and reads one pixel of each cell, clear of its text and lines.
#include "tests/korvel/testkit/GridScreen.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QStyle>
#include <QTest>
#include <QToolTip>
#include <QWidget>

#include "korvel/board/BoardState.h"
#include "tests/korvel/testkit/CalcRun.h"

std::string ShownRedCells(TStringGrid* Grid) {
  const QImage Shot = Grid->Handle()->grab().toImage();
  BoardArray Red{};
  for (int32_t Row = 1; Row <= BoardRows; ++Row) {
    for (int32_t Column = 1; Column <= BoardColumns; ++Column) {
      const TRect R = Grid->CellRect(Column - 1, Row - 1);
      Red[Row][Column] = FromQRgb(Shot.pixel(R.Left + 30, R.Top + 30)) == clRed ? 1 : 0;
    }
  }
  return MarkPicture(Red);
}

std::string HoverTooltip(TStringGrid* Grid, int32_t ACol, int32_t ARow) {
  QToolTip::hideText();
  if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); })) return "(the last tooltip stays)";
  const TRect R = Grid->CellRect(ACol, ARow);
  // The cell's centre, in widget coordinates (the grid's border lies outside the cells).
  const QPoint At(R.Left + 2 + R.Width() / 2, R.Top + 2 + R.Height() / 2);
  QTest::mouseMove(Grid->Handle(), At - QPoint(1, 1));
  QTest::mouseMove(Grid->Handle(), At);
  // Qt raises the tooltip once the mouse has rested; wait well past its delay.
  const int Delay = QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay);
  return QTest::qWaitFor([] { return QToolTip::isVisible(); }, Delay + 500)
             ? QToolTip::text().toStdString()
             : std::string();
}
