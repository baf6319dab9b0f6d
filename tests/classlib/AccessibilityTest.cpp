// What assistive technology reads of a form, through Qt's own accessibility interface: the
// frame, names and descriptions from the accessibility table, labels tied to their controls,
// a grid as a table of cells, and Shift+F10 for the menus. The offscreen platform has no
// accessibility bus, so the announcements of changes are checked end to end (tests/e2e).
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QWidget>
#include <string>
#include <vector>

#include "classlib/controls/Forms.h"

namespace {

// clang-format off
constexpr TControlDescription Controls[] = {
  {TControlClass::Label,      "Label1",      10,  10,  60,  20, "Cells",   {}, clDefault, NoTabOrder, false, ""},
  {TControlClass::StringGrid, "StringGrid1", 10,  30, 120,  90, "",        {}, clDefault, 2,          false, "", {3, 2, 36, 36}},
  {TControlClass::Edit,       "Edit1",      150,  10, 120,  24, "start",   {}, clDefault, 0,          true,  ""},
  {TControlClass::Memo,       "Memo1",      150,  40, 120,  60, "Memo1",   {}, clDefault, 1,          true,  ""},
  {TControlClass::Button,     "Button1",    150, 110,  60,  30, ">",       {}, clDefault, 3,          true,  ""},
  {TControlClass::Image,      "Image1",     280,  10,  50,  40, "",        {}, clDefault, NoTabOrder, false, ""},
};

// Columns are the control, its name, its description and the control that labels it. An empty name
// leaves the control with the one it has: Button1 is still read as ">" and takes just its
// description from here. Memo1 has no row, and a test relies on that to expect an empty name.
constexpr TAccessibleDescription Accessibility[] = {
  // Control      Name       Description  Label
  {"StringGrid1", "",        "",          "Label1"},
  {"Edit1",       "Answer",  "",          ""},
  {"Button1",     "",        "one move",  ""},
  {"Image1",      "Picture", "",          ""},
};

// A row naming a control the form lacks, and one whose label is no label.
constexpr TAccessibleDescription MisspeltControl[] = {{"Edit9", "Answer", "", ""}};
// Edit1 exists in Controls but is an edit box, so this row fails on the class of its label, while
// the row above fails on a name that is not found.
constexpr TAccessibleDescription LabelOfAnotherClass[] = {{"StringGrid1", "", "", "Edit1"}};

constexpr TFormDescription ReadableForm{
  "Readable", 100, 100, 400, 200, {}, 0x00826062, "", Controls, Accessibility};
// clang-format on

class TReadableForm : public TForm {
 public:
  // The base class builds the controls from the description before this body runs, so Find can
  // look them up by the names used in Controls.
  TReadableForm() : TForm(ReadableForm) {
    Grid = Find<TStringGrid>("StringGrid1");
    Edit1 = Find<TEdit>("Edit1");
    Memo1 = Find<TMemo>("Memo1");
    Image1 = Find<TImage>("Image1");
    // Column and row count from 0 here, so the one cell with a hint is what its text calls row 2,
    // column 3. The lambda reads Hint at the time of the call, which lets a test change the hint
    // by assigning to the member.
    Grid->OnCellHint = [this](TObject*, int32_t ACol, int32_t ARow) {
      return ACol == 2 && ARow == 1 ? Hint : std::string();
    };
  }
  TStringGrid* Grid;
  TEdit* Edit1;
  TMemo* Memo1;
  TImage* Image1;
  std::string Hint = "row 2, column 3: wrong here";
};

// Set by CreateForm in SetUp, so every test starts with a form of its own.
TReadableForm* Form = nullptr;

class Accessibility : public testing::Test {
 protected:
  void SetUp() override {
    Application->CreateForm(Form);
    Form->Show();
    Application->ProcessMessages();
  }
  void TearDown() override { Application->ReleaseForms(); }

  // Qt keeps the interface it makes for a widget and returns the same one on later queries, so
  // tests may compare these pointers and must not delete them.
  static QAccessibleInterface* Of(TControl* Control) {
    return QAccessible::queryAccessibleInterface(Control->Handle());
  }
  static std::string Text(QAccessibleInterface* Interface, QAccessible::Text Which) {
    return Interface->text(Which).toStdString();
  }
};

TEST_F(Accessibility, TheWindowIsAFrameNamedByItsCaption) {
  QAccessibleInterface* Window = QAccessible::queryAccessibleInterface(Form->Handle());
  EXPECT_EQ(Window->role(), QAccessible::Window);
  EXPECT_EQ(Text(Window, QAccessible::Name), "Readable");
  // One child for each of the six rows of Controls, the label and the image included.
  EXPECT_EQ(Window->childCount(), 6);
}

TEST_F(Accessibility, ControlsHaveTheTablesNamesAndDescriptionsAndKeepTheirCaptions) {
  struct Case {
    TControl* Control;
    QAccessible::Role Role;
    std::string Name, Description;
  };
  // The grid's expected name is the caption of Label1, as its own row gives a label and no name.
  const Case Cases[] = {
      {Form->Edit1, QAccessible::EditableText, "Answer", ""},
      {Form->Find<TButton>("Button1"), QAccessible::Button, ">", "one move"},
      {Form->Image1, QAccessible::Graphic, "Picture", ""},
      {Form->Grid, QAccessible::Table, "Cells", ""},
      // Not in the table: nameless, as before.
      {Form->Memo1, QAccessible::EditableText, "", ""},
  };
  for (const Case& C : Cases) {
    QAccessibleInterface* Control = Of(C.Control);
    EXPECT_EQ(Control->role(), C.Role) << C.Name;
    EXPECT_EQ(Text(Control, QAccessible::Name), C.Name);
    EXPECT_EQ(Text(Control, QAccessible::Description), C.Description) << C.Name;
  }
}

TEST_F(Accessibility, TheLabelNamesItsGridBothWays) {
  QAccessibleInterface* Grid = Of(Form->Grid);
  QAccessibleInterface* Label = Of(Form->Find<TLabel>("Label1"));
  // The flag says what the other object is to the one asked: Label asks the grid for what labels
  // it, Labelled asks the label for what it labels. The first half of each pair is that other
  // object.
  const auto LabelledBy = Grid->relations(QAccessible::Label);
  ASSERT_EQ(LabelledBy.size(), 1);
  EXPECT_EQ(LabelledBy[0].first, Label);
  const auto LabelFor = Label->relations(QAccessible::Labelled);
  ASSERT_EQ(LabelFor.size(), 1);
  EXPECT_EQ(LabelFor[0].first, Grid);
}

TEST_F(Accessibility, AGridIsATableOfItsCellsTextsWithTheHintsAsDescriptions) {
  Form->Grid->HintedCellMark = "at fault";
  // SetCells takes the column first and cellAt the row first: the text set at (2, 1) is read back
  // from cellAt(1, 2).
  Form->Grid->SetCells(0, 0, "  7");
  Form->Grid->SetCells(2, 1, "  12 ");
  QAccessibleInterface* Grid = Of(Form->Grid);
  QAccessibleTableInterface* Table = Grid->tableInterface();
  ASSERT_NE(Table, nullptr);
  EXPECT_EQ(Table->rowCount(), 2);
  EXPECT_EQ(Table->columnCount(), 3);
  EXPECT_EQ(Grid->childCount(), 6);

  struct Case {
    int Row, Column;
    std::string Name, Description;
  };
  // Names come without the spaces around the cell's text, and a hinted cell has HintedCellMark
  // added after a comma: "  12 " becomes "12, at fault".
  const Case Cases[] = {
      {0, 0, "7", ""},
      {0, 1, "", ""},
      {2 - 1, 2, "12, at fault", "row 2, column 3: wrong here"},
  };
  for (const Case& C : Cases) {
    QAccessibleInterface* Cell = Table->cellAt(C.Row, C.Column);
    ASSERT_NE(Cell, nullptr);
    EXPECT_EQ(Cell->role(), QAccessible::Cell);
    EXPECT_EQ(Text(Cell, QAccessible::Name), C.Name) << C.Row << "," << C.Column;
    EXPECT_EQ(Text(Cell, QAccessible::Description), C.Description);
    EXPECT_EQ(Cell->tableCellInterface()->rowIndex(), C.Row);
    EXPECT_EQ(Cell->tableCellInterface()->columnIndex(), C.Column);
    EXPECT_EQ(Cell->parent(), Grid);
    // Children are numbered row by row, three to a row: the cell at row 1, column 2 is child 1 * 3
    // + 2 = 5.
    EXPECT_EQ(Grid->indexOfChild(Cell), C.Row * 3 + C.Column);
    EXPECT_EQ(Grid->child(C.Row * 3 + C.Column), Cell);
    // The cell lies where the grid draws it: the point in its middle finds it.
    EXPECT_EQ(Grid->childAt(Cell->rect().center().x(), Cell->rect().center().y()), Cell);
  }
  // The rows are 0 and 1, so row 2 is the first past the end and gives null.
  EXPECT_EQ(Table->cellAt(2, 0), nullptr);

  // The cells read the grid afresh: an empty hint drops the mark and the description.
  Form->Hint.clear();
  EXPECT_EQ(Text(Table->cellAt(1, 2), QAccessible::Name), "12");
  EXPECT_EQ(Text(Table->cellAt(1, 2), QAccessible::Description), "");
}

// Shift+F10 opens the same menu as the Menu key, in a box with added entries.
TEST_F(Accessibility, ShiftF10OpensTheContextMenuOfTheFocusedBox) {
  Form->Edit1->AddMenuItem("Extra", {}, [] {});
  Form->Memo1->AddMenuItem("More", {}, [] {});
  struct Case {
    TControl* Box;
    std::string LastEntry;
  };
  // The last entry differs between the two boxes, so it also tells whose menu has opened.
  for (const Case& C : {Case{Form->Edit1, "Extra"}, Case{Form->Memo1, "More"}}) {
    C.Box->SetFocus();
    QTest::keyClick(C.Box->Handle(), Qt::Key_F10, Qt::ShiftModifier);
    // The menu has to open without waiting for a choice: the lines below run, and close it, while
    // it is still up.
    QApplication::processEvents();
    auto* Menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(Menu, nullptr) << C.LastEntry;
    EXPECT_EQ(Menu->actions().back()->text().toStdString(), C.LastEntry);
    // A menu left open would still be the active popup for the next box and for the check after
    // the loop.
    Menu->close();
    QApplication::processEvents();
  }
  // F10 alone is no menu key.
  QTest::keyClick(Form->Edit1->Handle(), Qt::Key_F10);
  QApplication::processEvents();
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(Accessibility, AWrongRowOfTheTableStopsTheProgramNamingTheControl) {
  // In this style the child process runs the test program afresh up to the statement under test,
  // instead of going on from a fork, which is unreliable once a program has several threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  constexpr TFormDescription Misspelt{"Misspelt", 0, 0,  400,      200,
                                      {},         0, "", Controls, MisspeltControl};
  constexpr TFormDescription NotALabel{"Not a label",      0, 0, 400, 200, {}, 0, "", Controls,
                                       LabelOfAnotherClass};
  // The statement runs in the child process alone, and the text is a pattern looked for in what
  // that process writes to standard error.
  EXPECT_DEATH(TForm{Misspelt}, "no control of that name: Edit9");
  EXPECT_DEATH(TForm{NotALabel}, "control created with another class: Edit1");
}

}  // namespace
