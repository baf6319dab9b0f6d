// The string grid: a table of text cells with 1-pixel grid lines and owner drawing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "classlib/controls/Controls.h"

class QObject;
class QAccessibleInterface;

enum class TGridDrawStateFlag { Selected = 1, Focused = 2, Fixed = 4 };
using TGridDrawState = int32_t;  // an or of TGridDrawStateFlag values

using TDrawCellEvent = std::function<void(TObject* Sender, int32_t ACol, int32_t ARow,
                                          const TRect& Rect, TGridDrawState State)>;

// The text of a cell's tooltip; an empty text shows none.
using TCellHintEvent = std::function<std::string(TObject* Sender, int32_t ACol, int32_t ARow)>;

// Assistive technology reads the grid as a table with one cell per grid cell, focus or not:
// a cell's name is its text without the blanks at either end; a cell with a hint adds
// HintedCellMark to its name and has the hint as its description.
class TStringGrid : public TControl {
 public:
  explicit TStringGrid(QWidget* Parent);
  ~TStringGrid() override;

  // The grid's sunken border, in pixels; cells start inside it, at client (0, 0).
  static constexpr int32_t BorderWidth = 2;

  int32_t ColCount() const { return Cols; }
  int32_t RowCount() const { return Rows; }
  int32_t DefaultColWidth() const { return ColWidth; }
  int32_t DefaultRowHeight() const { return RowHeight; }
  // Sets the layout; every cell's text becomes empty.
  void SetLayout(int32_t ColCount, int32_t RowCount, int32_t DefaultColWidth,
                 int32_t DefaultRowHeight);

  // The text of a cell, counted from 0; a cell outside the grid reads as empty.
  const std::string& Cells(int32_t ACol, int32_t ARow) const;
  // Sets a cell's text; the cell is repainted at the next paint (Refresh paints at once). The
  // cells whose texts changed are reported to assistive technology as the grid paints them,
  // so the many SetCells before one Refresh make one report.
  void SetCells(int32_t ACol, int32_t ARow, std::string_view Text);

  // The current cell (the one the user clicked last; (0, 0) at first).
  int32_t Col() const { return CurrentCol; }
  int32_t Row() const { return CurrentRow; }

  // The cell's rectangle in the grid's client area, grid lines outside it.
  TRect CellRect(int32_t ACol, int32_t ARow) const;

  // The canvas that OnDrawCell draws on; valid only while the grid paints.
  TCanvas Canvas;

  // The grid draws its 1-pixel grid lines first, so the handler may draw over them. With
  // DefaultDrawing on (always, here) it then fills each cell and writes its text untrimmed
  // at (Left + 2, Top + 2) before it calls OnDrawCell; the focus rectangle of the current
  // cell is drawn after the handler, while the grid has the focus.
  TDrawCellEvent OnDrawCell;

  // Asked when the mouse rests over a cell. A text shows as a tooltip beside the mouse until
  // the mouse leaves the cell; with no handler, or an empty text, no tooltip shows.
  TCellHintEvent OnCellHint;
  // Said after the name of a cell whose hint is not empty ("at fault"); empty: nothing.
  std::string HintedCellMark;

  // For the grid widget: paints the whole grid on the given painter.
  void PaintCells(class QPainter& Painter);
  // For the grid widget: makes the cell under a client point the current cell.
  void SelectCellAt(int32_t X, int32_t Y);
  // The cell under a client point; false when the point is past the cells.
  bool CellAt(int32_t X, int32_t Y, int32_t& ACol, int32_t& ARow) const;

 private:
  int32_t Cols = 5;
  int32_t Rows = 5;
  int32_t ColWidth = 64;
  int32_t RowHeight = 24;
  int32_t CurrentCol = 0;
  int32_t CurrentRow = 0;
  std::vector<std::string> Texts;
  // The rows and columns that hold every cell whose text changed since the last report;
  // none while ChangedLastRow is below ChangedFirstRow.
  int32_t ChangedFirstRow = 0, ChangedLastRow = -1, ChangedFirstCol = 0, ChangedLastCol = -1;
  void ReportChangedCells();
};

// For the form's accessibility factory: the table that assistive technology reads for a
// grid's widget, or nullptr for any other object.
QAccessibleInterface* GridAccessibleInterface(QObject* Object);
