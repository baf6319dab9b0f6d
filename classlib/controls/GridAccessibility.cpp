// What assistive technology reads of a string grid: the grid as a table, and each cell with
// its text, its hint and its place.
#include "classlib/controls/GridAccessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>
#include <map>

#include "classlib/controls/Grids.h"

namespace {

class GridAccessible;

// One cell of the table that assistive technology reads. Its text is read from the grid each
// time it is asked, so it never goes stale.
class GridCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
 public:
  GridCellAccessible(GridAccessible* Table, TStringGrid* Grid, int32_t ARow, int32_t ACol)
      : Table(Table), Grid(Grid), ARow(ARow), ACol(ACol) {}

  bool isValid() const override;
  QObject* object() const override { return nullptr; }
  QWindow* window() const override;
  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  void setText(QAccessible::Text, const QString&) override {}
  QAccessible::Role role() const override { return QAccessible::Cell; }

  QString text(QAccessible::Text Which) const override {
    const std::string Hint = Grid->OnCellHint ? Grid->OnCellHint(Grid, ACol, ARow) : std::string();
    if (Which == QAccessible::Description) return ToQString(Hint);
    if (Which != QAccessible::Name) return {};
    QString Name = ToQString(Grid->Cells(ACol, ARow)).trimmed();
    if (!Hint.empty() && !Grid->HintedCellMark.empty()) {
      if (!Name.isEmpty()) Name += QStringLiteral(", ");
      Name += ToQString(Grid->HintedCellMark);
    }
    return Name;
  }

  QRect rect() const override {
    const TRect Cell = Grid->CellRect(ACol, ARow);
    const QPoint TopLeft = Grid->Handle()->mapToGlobal(
        QPoint(Cell.Left + TStringGrid::BorderWidth, Cell.Top + TStringGrid::BorderWidth));
    return {TopLeft, QSize(Cell.Width(), Cell.Height())};
  }

  QAccessible::State state() const override {
    QAccessible::State State;
    State.readOnly = true;
    if (!Grid->Handle()->isVisible()) State.invisible = true;
    return State;
  }

  void* interface_cast(QAccessible::InterfaceType Type) override {
    if (Type == QAccessible::TableCellInterface) {
      return static_cast<QAccessibleTableCellInterface*>(this);
    }
    return nullptr;
  }

  // The grid's blue current cell means nothing to the puzzle, so no cell reads as selected.
  bool isSelected() const override { return false; }
  QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
  int columnIndex() const override { return ACol; }
  int rowIndex() const override { return ARow; }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override;

 private:
  GridAccessible* Table;
  TStringGrid* Grid;
  int32_t ARow, ACol;
};

// The grid as a table. Its name and relations are the widget's own: an accessible name, or
// the label whose buddy the grid is. Cells are made when first asked for and live as long as
// the table.
class GridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  GridAccessible(QWidget* Widget, TStringGrid* Grid)
      : QAccessibleWidget(Widget, QAccessible::Table), Grid(Grid) {}
  ~GridAccessible() override {
    for (const auto& [Index, Id] : CellIds) QAccessible::deleteAccessibleInterface(Id);
  }

  void* interface_cast(QAccessible::InterfaceType Type) override {
    if (Type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(Type);
  }

  int childCount() const override { return Grid->RowCount() * Grid->ColCount(); }
  QAccessibleInterface* child(int Index) const override {
    if (Index < 0 || Index >= childCount()) return nullptr;
    return cellAt(Index / Grid->ColCount(), Index % Grid->ColCount());
  }
  int indexOfChild(const QAccessibleInterface* Child) const override {
    for (const auto& [Index, Id] : CellIds) {
      if (QAccessible::accessibleInterface(Id) == Child) return Index;
    }
    return -1;
  }
  QAccessibleInterface* childAt(int X, int Y) const override {
    const QPoint Client = widget()->mapFromGlobal(QPoint(X, Y)) -
                          QPoint(TStringGrid::BorderWidth, TStringGrid::BorderWidth);
    int32_t ACol = 0, ARow = 0;
    if (!Grid->CellAt(Client.x(), Client.y(), ACol, ARow)) return nullptr;
    return cellAt(ARow, ACol);
  }

  QAccessibleInterface* cellAt(int Row, int Column) const override {
    if (Row < 0 || Row >= Grid->RowCount() || Column < 0 || Column >= Grid->ColCount()) {
      return nullptr;
    }
    const int32_t Index = Row * Grid->ColCount() + Column;
    auto Found = CellIds.find(Index);
    if (Found == CellIds.end()) {
      auto* Cell = new GridCellAccessible(const_cast<GridAccessible*>(this), Grid, Row, Column);
      Found = CellIds.emplace(Index, QAccessible::registerAccessibleInterface(Cell)).first;
    }
    return QAccessible::accessibleInterface(Found->second);
  }

  // Tells assistive technology that the cells of rows FirstRow to LastRow and columns FirstCol
  // to LastCol may read differently now: the table's data changed, and so did the name of
  // each of those cells that a reader has already met.
  void CellsChanged(int32_t FirstRow, int32_t LastRow, int32_t FirstCol, int32_t LastCol) {
    QAccessibleTableModelChangeEvent Change(widget(),
                                            QAccessibleTableModelChangeEvent::DataChanged);
    Change.setFirstRow(FirstRow);
    Change.setLastRow(LastRow);
    Change.setFirstColumn(FirstCol);
    Change.setLastColumn(LastCol);
    QAccessible::updateAccessibility(&Change);
    for (const auto& [Index, Id] : CellIds) {
      const int32_t ARow = Index / Grid->ColCount();
      const int32_t ACol = Index % Grid->ColCount();
      if (ARow < FirstRow || ARow > LastRow || ACol < FirstCol || ACol > LastCol) continue;
      QAccessibleEvent Renamed(QAccessible::accessibleInterface(Id), QAccessible::NameChanged);
      QAccessible::updateAccessibility(&Renamed);
    }
  }

  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QString columnDescription(int) const override { return {}; }
  QString rowDescription(int) const override { return {}; }
  int columnCount() const override { return Grid->ColCount(); }
  int rowCount() const override { return Grid->RowCount(); }
  // Nothing in the grid is selected (see the cells).
  int selectedCellCount() const override { return 0; }
  QList<QAccessibleInterface*> selectedCells() const override { return {}; }
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override { return 0; }
  QList<int> selectedColumns() const override { return {}; }
  QList<int> selectedRows() const override { return {}; }
  bool isColumnSelected(int) const override { return false; }
  bool isRowSelected(int) const override { return false; }
  bool selectRow(int) override { return false; }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  // The cells read the grid afresh, so a change leaves nothing here to bring up to date.
  void modelChange(QAccessibleTableModelChangeEvent*) override {}

 private:
  TStringGrid* Grid;
  // Cell index (row * columns + column) to the cell's registered interface.
  mutable std::map<int32_t, QAccessible::Id> CellIds;
};

bool GridCellAccessible::isValid() const {
  return Table->isValid() && ARow < Grid->RowCount() && ACol < Grid->ColCount();
}
QWindow* GridCellAccessible::window() const {
  return Table->window();
}
QAccessibleInterface* GridCellAccessible::parent() const {
  return Table;
}
QAccessibleInterface* GridCellAccessible::table() const {
  return Table;
}

}  // namespace

QAccessibleInterface* NewGridAccessible(QWidget* Widget, TStringGrid* Grid) {
  return new GridAccessible(Widget, Grid);
}

void ReportGridCellsChanged(QWidget* Widget, int32_t FirstRow, int32_t LastRow, int32_t FirstCol,
                            int32_t LastCol) {
  // Asking for the table makes one; with no reader listening there is none to tell.
  if (!QAccessible::isActive()) return;
  if (auto* Table = dynamic_cast<GridAccessible*>(QAccessible::queryAccessibleInterface(Widget))) {
    Table->CellsChanged(FirstRow, LastRow, FirstCol, LastCol);
  }
}
