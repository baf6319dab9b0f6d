// What a screen reader reads of the domino window, through Qt's accessibility interface: the
// three grids as named tables with the texts Calc wrote, a red cell's explanation, and the
// boxes' names.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QPlainTextEdit>
#include <QTest>
#include <string>
#include <vector>

#include "korvel/Unit1.h"
#include "korvel/board/PuzzleText.h"
#include "tests/korvel/testkit/OpenWindow.h"

namespace {

class ReadWindow : public OpenWindow {
 protected:
  void Calc() { QTest::mouseClick(Form1->Button1->Handle(), Qt::LeftButton); }

  void SetPuzzle(const std::vector<std::string>& Lines) {
    auto* Editor = static_cast<QPlainTextEdit*>(Form1->Memo1->Handle());
    QString Text;
    for (const std::string& Line : Lines) Text += QString::fromStdString(Line) + '\n';
    Editor->setPlainText(Text);
  }

  static QAccessibleInterface* Of(TControl* Control) {
    return QAccessible::queryAccessibleInterface(Control->Handle());
  }

  // The table's cell names row by row, cells parted by blanks and an empty cell as ".", so
  // that a failure prints the board.
  static std::vector<std::string> Rows(TStringGrid* Grid) {
    QAccessibleTableInterface* Table = Of(Grid)->tableInterface();
    std::vector<std::string> Rows;
    for (int Row = 0; Row < Table->rowCount(); ++Row) {
      std::string Line;
      for (int Col = 0; Col < Table->columnCount(); ++Col) {
        const std::string Name = Table->cellAt(Row, Col)->text(QAccessible::Name).toStdString();
        Line += (Col > 0 ? " " : "") + (Name.empty() ? std::string(".") : Name);
      }
      Rows.push_back(Line);
    }
    return Rows;
  }
};

TEST_F(ReadWindow, TheThreeGridsAreTablesNamedByTheirLabelsHoldingWhatCalcShows) {
  Calc();
  struct Case {
    TStringGrid* Grid;
    std::string Name;
    std::vector<std::string> Rows;
  };
  const Case Cases[] = {
      {Form1->StringGrid1,
       "Dominoes",
       {"1 1 1 1 1 1 2", "1 2 3 4 5 6 2", "2 2 2 2 3 3 3", "3 4 5 6 3 4 5", "3 4 4 4 5 5 6",
        "6 4 5 6 5 6 6"}},
      {Form1->StringGrid2,
       "Jump",
       {". 6 . . 13 16 21", ". . . 5 20 11 14", ". . 7 12 15 4 17", ". . . 19 8 1 10",
        ". . . . 3 18 .", ". . . . . 9 2"}},
      // The pips of the path's cells in path order, seven to a row.
      {Form1->StringGrid3,
       "Value order",
       {"4 6 5 3 4 1 2", "3 6 5 6 2 1 2", "3 1 3 5 6 5 2", ". . . . . . .", ". . . . . . .",
        ". . . . . . ."}},
  };
  for (const Case& C : Cases) {
    QAccessibleInterface* Grid = Of(C.Grid);
    EXPECT_EQ(Grid->role(), QAccessible::Table);
    EXPECT_EQ(Grid->text(QAccessible::Name).toStdString(), C.Name);
    EXPECT_EQ(Rows(C.Grid), C.Rows) << C.Name;
  }
}

TEST_F(ReadWindow, ARedCellSaysItIsAtFaultAndExplainsWhyAsItsTooltipDoes) {
  // The 3 of line 11 and the 2 of line 12 swapped: the cell holding 2 is no knight's move
  // from the 1.
  std::vector<std::string> Lines(ExamplePuzzle.begin(), ExamplePuzzle.end());
  Lines[10] = "0,0,0,0,2,18,0";
  Lines[11] = "0,0,0,0,0,9,3";
  SetPuzzle(Lines);
  Calc();
  QAccessibleTableInterface* Jump = Of(Form1->StringGrid2)->tableInterface();
  std::vector<std::string> Faults;
  for (int Row = 0; Row < 6; ++Row) {
    for (int Col = 0; Col < 7; ++Col) {
      QAccessibleInterface* Cell = Jump->cellAt(Row, Col);
      const std::string Description = Cell->text(QAccessible::Description).toStdString();
      if (!Description.empty()) {
        Faults.push_back(Cell->text(QAccessible::Name).toStdString() + " | " + Description);
      }
    }
  }
  const std::vector<std::string> Expected = {
      "2, at fault | row 5, column 5: 2 is not a knight's move from 1 at row 4, column 6"};
  EXPECT_EQ(Faults, Expected);
  EXPECT_EQ(Form1->StringGrid2CellHint(Form1, 4, 4), Expected[0].substr(14));
  // The dominoes are fine: no cell of the first grid is at fault.
  for (const std::string& Row : Rows(Form1->StringGrid1)) {
    EXPECT_EQ(Row.find("fault"), std::string::npos) << Row;
  }
}

TEST_F(ReadWindow, EveryBoxHasANameAndTheWindowIsAFrame) {
  Calc();
  struct Case {
    TControl* Control;
    std::string Name, Value;
  };
  const Case Cases[] = {
      {Form1->Memo1, "Solution", ""},
      {Form1->Edit1, "Score", "800"},
      {Form1->Button1, "Calc", ""},
  };
  for (const Case& C : Cases) {
    QAccessibleInterface* Box = Of(C.Control);
    EXPECT_EQ(Box->text(QAccessible::Name).toStdString(), C.Name);
    if (!C.Value.empty()) {
      EXPECT_EQ(Box->text(QAccessible::Value).toStdString(), C.Value);
    }
  }
  QAccessibleInterface* Window = QAccessible::queryAccessibleInterface(Form1->Handle());
  EXPECT_EQ(Window->role(), QAccessible::Window);
  EXPECT_EQ(Window->text(QAccessible::Name).toStdString(), "7. Stravo  v1.0");
}

}  // namespace
