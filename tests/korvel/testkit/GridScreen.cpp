// Grabs a grid from the screen and reads one pixel of each cell, clear of its text and lines.
#include "tests/korvel/testkit/GridScreen.h"

#include <QImage>
#include <QPixmap>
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
