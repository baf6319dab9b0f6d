// The string grid: layout, cell texts, and painting with the owner-draw handler.
#include "classlib/controls/Grids.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWidget>
#include <algorithm>

#include "classlib/controls/GridAccessibility.h"

namespace {

constexpr int32_t BorderWidth = TStringGrid::BorderWidth;
constexpr int32_t GridLineWidth = 1;
constexpr TColor GridLineColor = 0x00C0C0C0;

class GridWidget : public QWidget {
 public:
  GridWidget(QWidget* Parent, TStringGrid* Grid) : QWidget(Parent), Grid(Grid) {}
  TStringGrid* StringGrid() const { return Grid; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter Painter(this);
    // The canvas takes a painter without a clip (it clips text itself), so the border is
    // drawn last: it covers whatever a cell's strokes or the last row spill onto it.
    Painter.translate(BorderWidth, BorderWidth);
    Grid->PaintCells(Painter);
    Painter.resetTransform();
    DrawSunkenBorder(Painter);
  }

  void mousePressEvent(QMouseEvent* Event) override {
    const QPoint Client = Event->position().toPoint() - QPoint(BorderWidth, BorderWidth);
    Grid->SelectCellAt(Client.x(), Client.y());
    QWidget::mousePressEvent(Event);
    update();
  }

  bool event(QEvent* Event) override {
    if (Event->type() != QEvent::ToolTip) return QWidget::event(Event);
    auto* Help = static_cast<QHelpEvent*>(Event);
    const QPoint Client = Help->pos() - QPoint(BorderWidth, BorderWidth);
    int32_t ACol = 0, ARow = 0;
    std::string Text;
    if (Grid->OnCellHint && Grid->CellAt(Client.x(), Client.y(), ACol, ARow)) {
      Text = Grid->OnCellHint(Grid, ACol, ARow);
    }
    if (Text.empty()) {
      QToolTip::hideText();
      Event->ignore();
      return true;
    }
    const TRect Cell = Grid->CellRect(ACol, ARow);
    const QRect Area(Cell.Left + BorderWidth, Cell.Top + BorderWidth, Cell.Width(), Cell.Height());
    QToolTip::showText(Help->globalPos(), ToQString(Text), this, Area);
    return true;
  }

  void focusInEvent(QFocusEvent* Event) override {
    QWidget::focusInEvent(Event);
    update();
  }

  void focusOutEvent(QFocusEvent* Event) override {
    QWidget::focusOutEvent(Event);
    update();
  }

 private:
  void DrawSunkenBorder(QPainter& Painter) {
    const QRect Outer = rect();
    Painter.setPen(QColor(160, 160, 160));
    Painter.drawLine(Outer.topLeft(), Outer.topRight());
    Painter.drawLine(Outer.topLeft(), Outer.bottomLeft());
    Painter.setPen(QColor(105, 105, 105));
    Painter.drawLine(Outer.left() + 1, Outer.top() + 1, Outer.right() - 1, Outer.top() + 1);
    Painter.drawLine(Outer.left() + 1, Outer.top() + 1, Outer.left() + 1, Outer.bottom() - 1);
    Painter.setPen(QColor(255, 255, 255));
    Painter.drawLine(Outer.bottomLeft(), Outer.bottomRight());
    Painter.drawLine(Outer.topRight(), Outer.bottomRight());
    Painter.setPen(QColor(227, 227, 227));
    Painter.drawLine(Outer.left() + 1, Outer.bottom() - 1, Outer.right() - 1, Outer.bottom() - 1);
    Painter.drawLine(Outer.right() - 1, Outer.top() + 1, Outer.right() - 1, Outer.bottom() - 1);
  }

  TStringGrid* Grid;
};

}  // namespace

QAccessibleInterface* GridAccessibleInterface(QObject* Object) {
  auto* Widget = dynamic_cast<GridWidget*>(Object);
  return Widget == nullptr ? nullptr : NewGridAccessible(Widget, Widget->StringGrid());
}

TStringGrid::TStringGrid(QWidget* Parent) : TControl(new GridWidget(Parent, this)) {
  SetLayout(Cols, Rows, ColWidth, RowHeight);
}

TStringGrid::~TStringGrid() {
  // The widget, and with it the table that assistive technology reads, goes while the cells
  // it reads still exist.
  delete Widget;
  Widget = nullptr;
}

void TStringGrid::SetLayout(int32_t ColCount, int32_t RowCount, int32_t DefaultColWidth,
                            int32_t DefaultRowHeight) {
  Cols = ColCount;
  Rows = RowCount;
  ColWidth = DefaultColWidth;
  RowHeight = DefaultRowHeight;
  Texts.assign(static_cast<size_t>(Cols) * static_cast<size_t>(Rows), std::string());
  ChangedLastRow = ChangedFirstRow - 1;
  CurrentCol = 0;
  CurrentRow = 0;
}

const std::string& TStringGrid::Cells(int32_t ACol, int32_t ARow) const {
  static const std::string Empty;
  if (ACol < 0 || ACol >= Cols || ARow < 0 || ARow >= Rows) return Empty;
  return Texts[static_cast<size_t>(ARow) * Cols + ACol];
}

void TStringGrid::SetCells(int32_t ACol, int32_t ARow, std::string_view Text) {
  if (ACol < 0 || ACol >= Cols || ARow < 0 || ARow >= Rows) return;
  std::string& Cell = Texts[static_cast<size_t>(ARow) * Cols + ACol];
  if (Cell != Text) {
    if (ChangedLastRow < ChangedFirstRow) {
      ChangedFirstRow = ChangedLastRow = ARow;
      ChangedFirstCol = ChangedLastCol = ACol;
    } else {
      ChangedFirstRow = std::min(ChangedFirstRow, ARow);
      ChangedLastRow = std::max(ChangedLastRow, ARow);
      ChangedFirstCol = std::min(ChangedFirstCol, ACol);
      ChangedLastCol = std::max(ChangedLastCol, ACol);
    }
  }
  Cell = std::string(Text);
  Widget->update();
}

void TStringGrid::ReportChangedCells() {
  if (ChangedLastRow < ChangedFirstRow) return;
  ReportGridCellsChanged(Widget, ChangedFirstRow, ChangedLastRow, ChangedFirstCol, ChangedLastCol);
  ChangedLastRow = ChangedFirstRow - 1;
}

TRect TStringGrid::CellRect(int32_t ACol, int32_t ARow) const {
  const int32_t Left = ACol * (ColWidth + GridLineWidth);
  const int32_t Top = ARow * (RowHeight + GridLineWidth);
  return {Left, Top, Left + ColWidth, Top + RowHeight};
}

bool TStringGrid::CellAt(int32_t X, int32_t Y, int32_t& ACol, int32_t& ARow) const {
  if (X < 0 || Y < 0) return false;
  ACol = X / (ColWidth + GridLineWidth);
  ARow = Y / (RowHeight + GridLineWidth);
  return ACol < Cols && ARow < Rows;
}

void TStringGrid::SelectCellAt(int32_t X, int32_t Y) {
  int32_t ACol = 0, ARow = 0;
  if (!CellAt(X, Y, ACol, ARow)) return;
  CurrentCol = ACol;
  CurrentRow = ARow;
}

void TStringGrid::PaintCells(QPainter& Painter) {
  const TColor Background = Color() == clDefault ? clWindow : Color();
  // Only what lies past the last cell and its grid line shows the grid's colour; the cells
  // and the lines cover the rest.
  const int32_t ClientWidth = Width() - 2 * BorderWidth;
  const int32_t ClientHeight = Height() - 2 * BorderWidth;
  const int32_t CellsWidth = Cols * (ColWidth + GridLineWidth);
  const int32_t CellsHeight = Rows * (RowHeight + GridLineWidth);
  const QColor BackgroundColour = ToQColor(Background);
  Painter.fillRect(QRect(CellsWidth, 0, ClientWidth - CellsWidth, ClientHeight), BackgroundColour);
  Painter.fillRect(QRect(0, CellsHeight, CellsWidth, ClientHeight - CellsHeight), BackgroundColour);
  const bool HasFocus = Widget->hasFocus();

  // The 1-pixel grid lines between and after the cells come first, so that a handler's
  // strokes that run onto a line (the two halves of a domino lying across meet there)
  // stay on top of it.
  const QColor LineColor = ToQColor(GridLineColor);
  for (int32_t ACol = 0; ACol < Cols; ++ACol) {
    const int32_t X = CellRect(ACol, 0).Right;
    Painter.fillRect(QRect(X, 0, GridLineWidth, CellsHeight), LineColor);
  }
  for (int32_t ARow = 0; ARow < Rows; ++ARow) {
    const int32_t Y = CellRect(0, ARow).Bottom;
    Painter.fillRect(QRect(0, Y, CellsWidth, GridLineWidth), LineColor);
  }

  Canvas.BeginPaint(&Painter);
  for (int32_t ARow = 0; ARow < Rows; ++ARow) {
    for (int32_t ACol = 0; ACol < Cols; ++ACol) {
      const TRect Rect = CellRect(ACol, ARow);
      const bool Selected = ACol == CurrentCol && ARow == CurrentRow;
      TGridDrawState State = 0;
      if (Selected) State |= static_cast<int32_t>(TGridDrawStateFlag::Selected);
      if (Selected && HasFocus) State |= static_cast<int32_t>(TGridDrawStateFlag::Focused);

      // The grid's own drawing: the current cell shows in the highlight colours unless
      // the grid has the focus, where the focus rectangle marks it instead.
      Canvas.Font = Font();
      Canvas.Brush.Color = Background;
      if (Selected && !HasFocus) {
        Canvas.Brush.Color = clHighlight;
        Canvas.Font.Color = clHighlightText;
      }
      // TextRect fills the cell with the brush before it writes the text.
      Canvas.TextRect(Rect, Rect.Left + 2, Rect.Top + 2, Cells(ACol, ARow));

      if (OnDrawCell) OnDrawCell(this, ACol, ARow, Rect, State);

      if (Selected && HasFocus) {
        Painter.save();
        QPen FocusPen(Qt::black, 1, Qt::DotLine);
        Painter.setPen(FocusPen);
        Painter.setBrush(Qt::NoBrush);
        Painter.drawRect(QRect(Rect.Left, Rect.Top, Rect.Width() - 1, Rect.Height() - 1));
        Painter.restore();
      }
    }
  }
  Canvas.EndPaint();
  ReportChangedCells();
}
