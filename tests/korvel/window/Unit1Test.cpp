// The domino window driven as a user would, on the offscreen platform: its layout, Calc,
// and what the grids show, read back from the screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QImage>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTest>
#include <QToolTip>
#include <QWidget>
#include <string>
#include <vector>

#include "classlib/rtl/SysUtils.h"
#include "korvel/FormLooks.h"
#include "korvel/Unit1.h"
#include "korvel/board/PuzzleText.h"
#include "tests/korvel/testkit/CalcRun.h"
#include "tests/korvel/testkit/GridScreen.h"
#include "tests/korvel/testkit/OpenWindow.h"
#include "tests/support/ShownControl.h"

namespace {

// Puzzles go in as keystrokes, Calc runs by a mouse click, and results are read from the controls
// or from grabbed pixels. OpenWindow opens a new window for each test, so each starts with the
// example in the memo, empty grids and a score of 0, whatever the test before it typed.
class Window : public OpenWindow {
 protected:
  // Without a point, QTest clicks the button's centre. The events are delivered before mouseClick
  // returns, so callers read the score and grids at once.
  void Calc() { QTest::mouseClick(Form1->Button1->Handle(), Qt::LeftButton); }

  // Replaces the memo's text key by key. Each line, the last one too, is followed by Return, so
  // the text ends with a line break. The cast is unchecked: it holds only while the memo's widget
  // is a QPlainTextEdit.
  void TypePuzzle(const std::vector<std::string>& Lines) {
    auto* Editor = static_cast<QPlainTextEdit*>(Form1->Memo1->Handle());
    // With everything selected, the first key typed replaces the old text. An empty list of lines
    // types nothing and so leaves the old text in place.
    Editor->selectAll();
    for (const std::string& Line : Lines) {
      QTest::keyClicks(Editor, QString::fromStdString(Line));
      QTest::keyClick(Editor, Qt::Key_Return);
    }
  }

  // The example with the dominoes of rows 1 and 2, columns 1 and 2, lying across: the same
  // pips and path, so it still scores 800.
  static std::vector<std::string> ExampleWithDominoesAcross() {
    // The first two columns held 1 over 1 and 1 over 2, the pairs 1-1 and 1-2. Marked h, row 1
    // holds 1-1 and row 2 holds 1-2: the same two dominoes, turned.
    std::vector<std::string> Lines = ExampleLines();
    Lines[0] = "1h 1h 1u 1u 1u 1u 2u";
    Lines[1] = "1h 2h 3u 4u 5u 6u 2u";
    return Lines;
  }

  // The grid as the screen shows it; (X, Y) are in the grid's client area.
  struct Screen {
    // The grab includes the grid's 2-pixel border, so 2 is added to each coordinate. Points taken
    // from CellRect can then be passed as they are.
    QImage Shot;
    TColor operator()(int32_t X, int32_t Y) const { return FromQRgb(Shot.pixel(X + 2, Y + 2)); }
  };
  static Screen Grab(TStringGrid* Grid) { return {Grid->Handle()->grab().toImage()}; }
};

TEST_F(Window, OpensAsTabledWithTheExampleLoaded) {
  EXPECT_EQ(Form1->Caption(), "7. Stravo  v1.0");
  EXPECT_EQ(Form1->ClientWidth(), 961 - 8);
  EXPECT_EQ(Form1->ClientHeight(), 600 - 31);
  struct Place {
    TControl* Control;
    int32_t Left, Top, Width, Height;
  };
  const Place Places[] = {
      {Form1->Label2, 24, 24, 72, 20},         {Form1->StringGrid1, 24, 48, 265, 225},
      {Form1->Label1, 24, 296, 39, 20},        {Form1->StringGrid2, 24, 320, 265, 225},
      {Form1->Memo1, 344, 48, 273, 497},       {Form1->Label3, 648, 48, 82, 20},
      {Form1->StringGrid3, 648, 72, 265, 225}, {Form1->Button1, 648, 320, 89, 89},
      {Form1->Edit1, 648, 424, 145, 32},
  };
  for (const Place& P : Places) {
    EXPECT_EQ(P.Control->Left(), P.Left);
    EXPECT_EQ(P.Control->Top(), P.Top);
    EXPECT_EQ(P.Control->Width(), P.Width);
    EXPECT_EQ(P.Control->Height(), P.Height);
  }
  EXPECT_EQ(Form1->Button1->Caption(), "Calc");
  EXPECT_EQ(Form1->Label2->Caption(), "Dominoes");
  EXPECT_EQ(Form1->Label1->Caption(), "Jump");
  EXPECT_EQ(Form1->Label3->Caption(), "Value order");
  EXPECT_EQ(Form1->Edit1->Text(), "0");
  const TStrings& Lines = Form1->Memo1->Lines();
  // Stops the test on a wrong count, so that the loop reads neither list past its end.
  ASSERT_EQ(Lines.Count(), 12);
  for (int32_t I = 0; I < 12; ++I) EXPECT_EQ(Lines[I], ExampleLines()[static_cast<size_t>(I)]);
  for (TStringGrid* Grid : {Form1->StringGrid1, Form1->StringGrid2, Form1->StringGrid3}) {
    for (int32_t Row = 0; Row < 6; ++Row) {
      for (int32_t Col = 0; Col < 7; ++Col) EXPECT_EQ(Grid->Cells(Col, Row), "");
    }
  }
}

// The form table's fonts and colours as the shown window has them.
TEST_F(Window, FontsAndColoursAreTheTables) {
  ExpectShownFont(Form1->Label2, "MS Sans Serif", -16, false);
  ExpectShownFont(Form1->StringGrid1, "MS Sans Serif", -19, false);
  ExpectShownFont(Form1->Label1, "MS Sans Serif", -16, false);
  ExpectShownFont(Form1->StringGrid2, "MS Sans Serif", -19, false);
  ExpectShownFont(Form1->Memo1, "Courier New", -16, false);
  ExpectShownFont(Form1->Label3, "MS Sans Serif", -16, false);
  ExpectShownFont(Form1->StringGrid3, "MS Sans Serif", -16, false);
  ExpectShownFont(Form1->Button1, "MS Sans Serif", -16, true);
  ExpectShownFont(Form1->Edit1, "MS Sans Serif", -21, false);
  const QFontInfo FormFont(Form1->Handle()->font());
  EXPECT_EQ(FormFont.family().toStdString(), SubstituteFontName("MS Sans Serif"));
  EXPECT_EQ(FormFont.pixelSize(), 11);

  const QImage Shot = Form1->Handle()->grab().toImage();
  auto At = [&](int32_t X, int32_t Y) { return FromQRgb(Shot.pixel(X, Y)); };
  constexpr TColor FormColour = 10716276;    // $00A38474
  constexpr TColor ScoreBoxColour = 695531;  // $000A9CEB
  EXPECT_EQ(At(5, 5), FormColour);
  EXPECT_EQ(At(940, 560), FormColour);
  // Past the last column of cells, inside each grid's border.
  EXPECT_EQ(At(24 + 2 + 7 * 37, 48 + 100), FormLooks::BoardColour);
  EXPECT_EQ(At(24 + 2 + 7 * 37, 320 + 100), FormLooks::BoardColour);
  EXPECT_EQ(At(648 + 2 + 7 * 37, 72 + 100), FormLooks::BoardColour);
  EXPECT_EQ(At(648 + 145 - 8, 424 + 16), ScoreBoxColour);
  EXPECT_EQ(At(344 + 273 - 20, 48 + 497 - 20), clWindow) << "the memo's system window colour";

  // Every text is drawn in clWindowText on its control's colour (the labels on the form's).
  struct TextRow {
    TControl* Control;
    TColor Background;
  };
  const TextRow Texts[] = {{Form1->Label1, FormColour},
                           {Form1->Label2, FormColour},
                           {Form1->Label3, FormColour},
                           {Form1->Edit1, ScoreBoxColour},
                           {Form1->Memo1, clWindow}};
  for (const TextRow& Row : Texts) {
    const TShownColours Shown = ReadShownColours(Row.Control);
    EXPECT_EQ(Shown.Most, Row.Background)
        << "at " << Row.Control->Left() << ", " << Row.Control->Top();
    EXPECT_EQ(Shown.Darkest, 0) << "at " << Row.Control->Left() << ", " << Row.Control->Top();
  }
  EXPECT_EQ(ReadShownColours(Form1->Button1).Darkest, 0) << "the caption";
}

TEST_F(Window, ReturnAndKeypadEnterOnTheFocusedCalcRunCalc) {
  // The keys below go to whatever widget has the focus, so the test means nothing unless that is
  // the Calc button.
  ASSERT_EQ(Form1->ActiveControl(), Form1->Button1);
  for (const Qt::Key Key : {Qt::Key_Return, Qt::Key_Enter}) {
    // Without this reset the 800 left by Return would let the pass for keypad Enter succeed even
    // if that key did nothing.
    Form1->Edit1->SetText("0");
    // Qt reports the main key as Key_Return and the keypad's as Key_Enter with the keypad
    // modifier, so both are sent as a real keyboard would.
    const Qt::KeyboardModifiers Modifiers =
        Key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
    QTest::keyClick(QApplication::focusWidget(), Key, Modifiers);
    EXPECT_EQ(Form1->Edit1->Text(), "800") << (Key == Qt::Key_Enter ? "keypad Enter" : "Return");
  }
}

// The puzzle is read by the lines the user sees, whatever breaks them.
TEST_F(Window, ExampleWithLinesBrokenByShiftEnterScores800) {
  // Shift+Return puts a line separator into the text instead of starting a new block. The whole
  // puzzle is then one block, and code reading the memo block by block would see a single line.
  auto* Editor = static_cast<QPlainTextEdit*>(Form1->Memo1->Handle());
  Editor->selectAll();
  for (const std::string& Line : ExampleLines()) {
    QTest::keyClicks(Editor, QString::fromStdString(Line));
    QTest::keyClick(Editor, Qt::Key_Return, Qt::ShiftModifier);
  }
  Calc();
  EXPECT_EQ(Form1->Edit1->Text(), "800");
}

TEST_F(Window, ExamplePastedWithEveryKindOfLineBreakScores800) {
  auto* Editor = static_cast<QPlainTextEdit*>(Form1->Memo1->Handle());
  // The last two are Unicode's line and paragraph separators. Twelve lines are pasted with a break
  // after each, and the count must still be 12: the break at the end adds no thirteenth line.
  for (const char* Break : {"\n", "\r\n", "\r", "\u2028", "\u2029"}) {
    std::string Text;
    for (const std::string& Line : ExampleLines()) Text += Line + Break;
    QGuiApplication::clipboard()->setText(QString::fromStdString(Text));
    Editor->setFocus();
    // Makes the paste replace the text left by the pass before, instead of adding to it.
    Editor->selectAll();
    QTest::keyClick(Editor, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(Form1->Memo1->Lines().Count(), 12);
    Calc();
    EXPECT_EQ(Form1->Edit1->Text(), "800") << "lines broken by " << testing::PrintToString(Break);
  }
  // The clipboard belongs to the application and outlives this test's window, so the puzzle would
  // otherwise still be there for later tests.
  QGuiApplication::clipboard()->clear();
}

// A QPlainTextEdit by default takes Tab as a character to insert, so this also shows that the memo
// passes the key on. The third Tab closes the circle; neither grids nor labels are stops.
TEST_F(Window, TabMovesFromCalcToTheMemoToTheScoreBox) {
  EXPECT_EQ(Form1->ActiveControl(), Form1->Button1);
  std::vector<TControl*> Visited;
  for (int I = 0; I < 3; ++I) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    Visited.push_back(Form1->ActiveControl());
  }
  EXPECT_EQ(Visited, (std::vector<TControl*>{Form1->Memo1, Form1->Edit1, Form1->Button1}));
}

TEST_F(Window, BeforeTheFirstCalcEveryCellIsPlainAndClosedOnAllSides) {
  Form1->StringGrid1->Refresh();
  const Screen S = Grab(Form1->StringGrid1);
  for (int32_t Row = 0; Row < 6; ++Row) {
    for (int32_t Col = 0; Col < 7; ++Col) {
      const TRect R = Form1->StringGrid1->CellRect(Col, Row);
      EXPECT_EQ(S(R.Left + 18, R.Top + 18), FormLooks::BoardColour);
      EXPECT_EQ(S(R.Left + 18, R.Top + 2), clBlack) << "top";
      EXPECT_EQ(S(R.Left + 18, R.Top + 35), clBlack) << "bottom";
      EXPECT_EQ(S(R.Left + 2, R.Top + 18), clBlack) << "left";
      EXPECT_EQ(S(R.Left + 35, R.Top + 18), clBlack) << "right";
    }
  }
}

TEST_F(Window, CalcOnTheExampleScores800WithNoRedCellAndDominoesOutlinedDownEachColumn) {
  Calc();
  EXPECT_EQ(Form1->Edit1->Text(), "800");
  EXPECT_EQ(ShownRedCells(Form1->StringGrid1), NoMarks);
  EXPECT_EQ(ShownRedCells(Form1->StringGrid2), NoMarks);
  for (TStringGrid* Grid : {Form1->StringGrid1, Form1->StringGrid2}) {
    const Screen S = Grab(Grid);
    for (int32_t Row = 0; Row < 6; ++Row) {
      for (int32_t Col = 0; Col < 7; ++Col) {
        const TRect R = Grid->CellRect(Col, Row);
        // The example's dominoes all lie down, in rows 1 and 2, 3 and 4, 5 and 6, so an even
        // 0-based row holds upper halves.
        const bool Upper = Row % 2 == 0;
        EXPECT_EQ(S(R.Left + 2, R.Top + 18), clBlack) << "left side closed";
        EXPECT_EQ(S(R.Left + 35, R.Top + 18), clBlack) << "right side closed";
        // Comparing with Upper checks both ways: the stroke is there on an upper half and missing
        // on a lower one. The probe sits at x 28, well to the right of where the text starts,
        // because black ink would pass for a stroke.
        EXPECT_EQ(S(R.Left + 28, R.Top + 2) == clBlack, Upper) << "lower half open at the top";
        EXPECT_EQ(S(R.Left + 28, R.Top + 35) == clBlack, !Upper) << "upper half open at the bottom";
      }
    }
  }
  EXPECT_EQ(Form1->StringGrid1->Cells(0, 0), "  1");
  EXPECT_EQ(Form1->StringGrid2->Cells(4, 0), "  13");
}

TEST_F(Window, ValueOrderGridKeepsItsTextsWithTheirTwoLeadingBlanks) {
  Calc();
  const std::vector<std::string> FirstRow = {"  4", "  6", "  5", "  3", "  4", "  1", "  2"};
  for (int32_t Col = 0; Col < 7; ++Col) EXPECT_EQ(Form1->StringGrid3->Cells(Col, 0), FirstRow[Col]);
  EXPECT_EQ(Form1->StringGrid3->Cells(0, 3), "  ");
  // Drawn by the grid itself: the digit starts after two blanks, not at L + 2.
  const Screen S = Grab(Form1->StringGrid3);
  const TRect R = Form1->StringGrid3->CellRect(1, 1);
  int32_t FirstDark = -1;
  for (int32_t X = R.Left; X < R.Right && FirstDark < 0; ++X) {
    for (int32_t Y = R.Top; Y < R.Bottom; ++Y) {
      if (S(X, Y) != FormLooks::BoardColour) {
        FirstDark = X - R.Left;
        break;
      }
    }
  }
  EXPECT_GE(FirstDark, 2 + 6);
}

// The strokes of a domino lying across cross the grid line between its halves; those of a
// domino lying down leave a 1-pixel gap at the top of the lower half, under the grid line.
TEST_F(Window, StrokesOfADominoAcrossMeetOverTheGridLine) {
  TypePuzzle(ExampleWithDominoesAcross());
  Calc();
  ASSERT_EQ(Form1->Edit1->Text(), "800");
  constexpr TColor GridLine = 0x00C0C0C0;
  for (TStringGrid* Grid : {Form1->StringGrid1, Form1->StringGrid2}) {
    const Screen S = Grab(Grid);
    for (int32_t Row : {0, 1}) {
      const int32_t Line = Grid->CellRect(0, Row).Right;  // between columns 1 and 2
      const int32_t Top = Grid->CellRect(0, Row).Top;
      for (int32_t Y : {Top + 1, Top + 2, Top + 34, Top + 35}) {
        EXPECT_EQ(S(Line, Y), clBlack) << "row " << Row + 1 << ", y " << Y;
      }
      EXPECT_EQ(S(Line, Top + 18), GridLine) << "no side closes the join";
    }
    // Column 3 lies down: rows 1 and 2 are one domino.
    const TRect Lower = Grid->CellRect(2, 1);
    for (int32_t X : {Lower.Left + 2, Lower.Left + 35}) {
      EXPECT_EQ(S(X, Lower.Top - 2), clBlack) << "the upper half's side runs to its last row";
      EXPECT_EQ(S(X, Lower.Top - 1), GridLine);
      EXPECT_EQ(S(X, Lower.Top), FormLooks::BoardColour) << "the gap at the top of the lower half";
      EXPECT_EQ(S(X, Lower.Top + 1), clBlack);
    }
  }
}

// The handler's text as the screen shows it: the cell's text trimmed, in black, at
// (L + 2, T + 2) on the cell's colour, the same whether the cell is the grid's highlighted
// current cell or red. Compared with that text drawn alone, inside the cell's outline.
class HandlerText : public Window {
 protected:
  // Draws the expected text alone on a bitmap of a cell's size and compares it with the screen
  // pixel by pixel, so no glyph shapes are written into the test. FromX is the first column
  // compared: 0 for a cell open to the left, 3 where a closed left side covers columns 1 and 2.
  void ExpectCellText(TStringGrid* Grid, int32_t ACol, int32_t ARow, TColor Background,
                      int32_t FromX) {
    const std::string Text = Trim(Grid->Cells(ACol, ARow));
    SCOPED_TRACE(testing::Message() << "cell (" << ACol << ", " << ARow << ") \"" << Text << "\"");
    ASSERT_FALSE(Text.empty());
    TBitmap Alone(36, 36);
    Alone.Canvas.Brush.Color = Background;
    Alone.Canvas.FillRect({0, 0, 36, 36});
    Alone.Canvas.Font = Grid->Font();
    // Has to follow the line above, since assigning the whole font would bring the grid's own text
    // colour back.
    Alone.Canvas.Font.Color = clBlack;
    Alone.Canvas.TextOut(2, 2, Text);
    const Screen S = Grab(Grid);
    const TRect R = Grid->CellRect(ACol, ARow);
    int32_t Differ = 0, Black = 0, FirstDark = 36;
    // Inside the outline's strokes, which cover two pixels at each closed side.
    for (int32_t Y = 3; Y <= 33; ++Y) {
      for (int32_t X = FromX; X <= 33; ++X) {
        const TColor Shown = S(R.Left + X, R.Top + Y);
        // Differences are counted and checked once after the loops, so a wrong cell gives one
        // message instead of hundreds.
        Differ += Shown != Alone.Canvas.Pixel(X, Y);
        Black += Shown == clBlack;
        if (Shown != Background) FirstDark = std::min(FirstDark, X);
      }
    }
    EXPECT_EQ(Differ, 0);
    // Two blank pictures would also match, so some solid black must have been seen.
    EXPECT_GT(Black, 5);
    // The text starts at L + 2: its first dark column is that of the glyph's own ink, a
    // pixel or two in from its origin, never a blank's width further.
    if (FromX == 0) {
      // Only a cell compared from column 0 can show where the ink begins. If none was found,
      // FirstDark is still 36 and the upper bound fails.
      EXPECT_GE(FirstDark, 2);
      EXPECT_LE(FirstDark, 4);
    }
  }
};

TEST_F(HandlerText, IsTheTrimmedTextInBlackAtL2AlsoOnTheHighlightedCurrentCell) {
  TypePuzzle(ExampleWithDominoesAcross());
  // Cell (1, 0), the right half of a domino across, open to the left, becomes the current
  // cell of both grids; with the focus elsewhere the grid highlights it before the handler.
  for (TStringGrid* Grid : {Form1->StringGrid1, Form1->StringGrid2}) {
    QTest::mouseClick(Grid->Handle(), Qt::LeftButton, {}, QPoint(2 + 37 + 10, 2 + 10));
    ASSERT_EQ(Grid->Col(), 1);
    ASSERT_EQ(Grid->Row(), 0);
  }
  Calc();
  ASSERT_FALSE(Form1->StringGrid1->Focused() || Form1->StringGrid2->Focused());
  ExpectCellText(Form1->StringGrid1, 1, 0, FormLooks::BoardColour, 0);
  ExpectCellText(Form1->StringGrid2, 1, 0, FormLooks::BoardColour, 0);
  ExpectCellText(Form1->StringGrid1, 3, 2, FormLooks::BoardColour, 3);
  ExpectCellText(Form1->StringGrid2, 4, 0, FormLooks::BoardColour, 3);  // "13"
}

TEST_F(HandlerText, IsBlackOnARedCell) {
  std::vector<std::string> Lines = ExampleLines();
  Lines[1] = "1u 1u 3u 4u 5u 6u 2u";  // repeats the pips 1 and 1 of column 1
  TypePuzzle(Lines);
  Calc();
  ExpectCellText(Form1->StringGrid1, 1, 1, clRed, 3);
  // Starts again from the whole example, so that the repeated pair is gone and the path's fault is
  // the only one.
  Lines = ExampleLines();
  // The 1 is at row 4, column 6, and this 2 at row 5, column 5 is a diagonal step away. The
  // example's own 2 at row 6, column 7 is a proper knight's move from the 1 and stays in the text.
  Lines[10] = "0,0,0,0,2,18,0";  // 2 is no knight's move from 1
  TypePuzzle(Lines);
  Calc();
  ExpectCellText(Form1->StringGrid2, 4, 4, clRed, 3);
}

// One line of the example replaced, and the red cells that must follow. In a picture each row is
// seven marks parted by blanks, with X for a red cell.
struct FaultCase {
  const char* Name;
  int32_t Line;  // 1-based line of the example to replace
  const char* Text;
  std::string PipRed;   // the red cells of the dominoes grid, as a mark picture
  std::string JumpRed;  // and of the jump grid
};

// GoogleTest finds this overload by the argument's type and prints the case's name in a failure,
// instead of the struct's bytes.
void PrintTo(const FaultCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

class FaultyText : public Window, public testing::WithParamInterface<FaultCase> {};

TEST_P(FaultyText, PaintsExactlyTheFaultyCellsRedAndShowsZero) {
  std::vector<std::string> Lines = ExampleLines();
  Lines[static_cast<size_t>(GetParam().Line - 1)] = GetParam().Text;
  TypePuzzle(Lines);
  Calc();
  EXPECT_EQ(Form1->Edit1->Text(), "0");
  EXPECT_EQ(ShownRedCells(Form1->StringGrid1), GetParam().PipRed);
  EXPECT_EQ(ShownRedCells(Form1->StringGrid2), GetParam().JumpRed);
}

// A repeated pair reddens both halves of the later domino, while a missing token reddens just the
// cell it was for: row 3, column 7, not its partner in row 4. Case names become parts of test
// names, so they must be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Faults, FaultyText,
    testing::Values(FaultCase{"RepeatedPipPairMarksTheLaterDomino", 2, "1u 1u 3u 4u 5u 6u 2u",
                              ". X . . . . .\n"
                              ". X . . . . .\n"
                              ". . . . . . .\n"
                              ". . . . . . .\n"
                              ". . . . . . .\n"
                              ". . . . . . .\n",
                              NoMarks},
                    FaultCase{"RowWithSixTokensIsMarkedAtColumn7", 3, "2u 2u 2u 2u 3u 3u",
                              ". . . . . . .\n"
                              ". . . . . . .\n"
                              ". . . . . . X\n"
                              ". . . . . . .\n"
                              ". . . . . . .\n"
                              ". . . . . . .\n",
                              NoMarks},
                    FaultCase{"StepThatIsNoKnightsMoveIsMarked", 11, "0,0,0,0,2,18,0", NoMarks,
                              ". . . . . . .\n"
                              ". . . . . . .\n"
                              ". . . . . . .\n"
                              ". . . . . . .\n"
                              ". . . . X . .\n"
                              ". . . . . . .\n"},
                    FaultCase{"ThreeDigitNumberIsMarked", 7, "0,6,0,0,13,16,210", NoMarks,
                              ". . . . . . X\n"
                              ". . . . . . .\n"
                              ". . . . . . .\n"
                              ". . . . . . .\n"
                              ". . . . . . .\n"
                              ". . . . . . .\n"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(Window, ARedCellExplainsItselfInATooltipAndNoOtherCellShowsOne) {
  std::vector<std::string> Lines = ExampleLines();
  Lines[1] = "1u 1u 3u 4u 5u 6u 2u";  // the pair 1-1 again, in column 2 of rows 1 and 2
  TypePuzzle(Lines);
  Calc();
  // A row of the picture takes 14 characters: seven marks, six blanks and a line break. The first
  // 28 are therefore rows 1 and 2.
  ASSERT_EQ(ShownRedCells(Form1->StringGrid1).substr(0, 28), ". X . . . . .\n. X . . . . .\n");
  const std::string Repeat =
      "rows 1 and 2, column 2: pips 1 and 1 again, as the domino at rows 1 and 2, column 1";
  // Both halves of the repeated domino give the same text, which names the earlier domino as well.
  EXPECT_EQ(HoverTooltip(Form1->StringGrid1, 1, 1), Repeat);
  EXPECT_EQ(HoverTooltip(Form1->StringGrid1, 1, 0), Repeat);
  EXPECT_EQ(HoverTooltip(Form1->StringGrid1, 0, 0), "");
  EXPECT_EQ(HoverTooltip(Form1->StringGrid2, 1, 1), "") << "the jump grid has no red cell";

  Lines = ExampleLines();
  Lines[8] = "0,0,7,0,15,4,17";  // 12 moves from (3,4) to (5,3), no knight's move from 11
  Lines[10] = "0,0,12,0,3,18,0";
  TypePuzzle(Lines);
  Calc();
  EXPECT_EQ(HoverTooltip(Form1->StringGrid2, 2, 4),
            "row 5, column 3: 12 is not a knight's move from 11 at row 2, column 6");
  EXPECT_EQ(HoverTooltip(Form1->StringGrid1, 2, 4), "") << "the domino grid has no red cell";
  // This is the cell of the 11 itself: the step's explanation belongs to the later number only.
  EXPECT_EQ(HoverTooltip(Form1->StringGrid2, 5, 1), "");
  EXPECT_EQ(HoverTooltip(Form1->StringGrid3, 2, 4), "") << "the value order grid has no tooltips";
}

TEST_F(Window, ASecondCalcGivesTheSameGridsAndScore) {
  std::vector<std::string> Lines = ExampleLines();
  Lines[11] = "0,0,0,0,0,9,3";
  TypePuzzle(Lines);
  Calc();
  const QImage First = Form1->Handle()->grab().toImage();
  const std::string Score = Form1->Edit1->Text();
  Calc();
  EXPECT_EQ(Form1->Edit1->Text(), Score);
  EXPECT_TRUE(First == Form1->Handle()->grab().toImage());
}

TEST_F(Window, AScoreTypedByHandIsOverwrittenByTheNextCalc) {
  Form1->Edit1->SetFocus();
  QTest::keyClicks(Form1->Edit1->Handle(), "123");
  Calc();
  EXPECT_EQ(Form1->Edit1->Text(), "800");
}

}  // namespace
