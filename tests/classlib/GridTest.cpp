// The string grid: layout, Refresh painting at once, and the order of its own drawing
// around the owner-draw handler.
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <QWidget>
#include <vector>

#include "classlib/controls/Forms.h"

namespace {

// Tests a string grid on a shown form, through the handler calls it makes and the pixels it
// leaves. TGridForm connects a draw handler that records each call and, when a flag is set, paints
// the cell red or strokes a line, so the screen tells what was drawn before and after the handler.
// The fixture makes a new form for each test and drops the calls from showing it; a test then sets
// its flags, calls Refresh and reads Calls or ScreenPixel.
constexpr TColor GridColour = 0x00A2CAD5;
constexpr int32_t GridLeft = 20, GridTop = 30;

// clang-format off
constexpr TControlDescription GridControls[] = {
  {TControlClass::Button,     "Button1",     300,      10,      60,  30, "Go", {},                    clDefault,  0, true,  ""},
  {TControlClass::StringGrid, "StringGrid1", GridLeft, GridTop, 265, 225, "",  {"MS Sans Serif", -19}, GridColour, 1, false, "StringGrid1DrawCell", {7, 6, 36, 36}},
};
// clang-format on

constexpr TFormDescription GridForm{"Grid", 0, 0, 420, 320, {}, 0x00A38474, "", GridControls};

struct DrawCall {
  int32_t Col, Row;
  // Held by value, as the handler gets only a reference and the tests read it after Refresh has
  // returned.
  TRect Rect;
  TGridDrawState State;
};

class TGridForm : public TForm {
 public:
  TGridForm() : TForm(GridForm) {
    Grid = Find<TStringGrid>("StringGrid1");
    // The name must match the handler name in GridControls, just as Find needs the control's name
    // from there.
    Connect("StringGrid1DrawCell", [this](TObject* Sender, int32_t ACol, int32_t ARow,
                                          const TRect& Rect, TGridDrawState State) {
      EXPECT_EQ(Sender, Grid);
      Calls.push_back({ACol, ARow, Rect, State});
      if (PaintRed) {
        Grid->Canvas.Brush.Color = clRed;
        Grid->Canvas.FillRect(Rect);
      }
      if (StrokeFromTheLeftEdge) {
        // A 2-pixel stroke from the cell's left edge covers the grid line before it too.
        Grid->Canvas.Pen.Width = 2;
        Grid->Canvas.Pen.Color = clBlack;
        Grid->Canvas.MoveTo(Rect.Left, Rect.Top + 10);
        Grid->Canvas.LineTo(Rect.Left + 20, Rect.Top + 10);
      }
    });
  }
  TStringGrid* Grid;
  std::vector<DrawCall> Calls;
  bool PaintRed = false;
  bool StrokeFromTheLeftEdge = false;
};

TGridForm* Form = nullptr;

class Grid : public testing::Test {
 protected:
  void SetUp() override {
    Application->CreateForm(Form);
    Form->Show();
    Application->ProcessMessages();
    // Showing the form may already have drawn cells; without this the count of 42 and the indexes
    // into Calls could be off.
    Form->Calls.clear();
  }
  void TearDown() override { Application->ReleaseForms(); }

  // The colour on screen at a point of the grid's client area.
  TColor ScreenPixel(int32_t X, int32_t Y) {
    const QImage Shot = Form->Grid->Handle()->grab().toImage();
    // The grabbed image includes the control's 2-pixel frame, so client point (0, 0) is image
    // point (2, 2).
    return FromQRgb(Shot.pixel(X + 2, Y + 2));
  }
};

TEST_F(Grid, RefreshCallsTheHandlerForEveryCellBeforeItReturnsInReadingOrder) {
  Form->Grid->Refresh();
  // 7 columns by 6 rows. No messages are handled after Refresh, so a paint that was merely queued
  // would leave the list empty.
  ASSERT_EQ(Form->Calls.size(), 42u);
  for (int32_t I = 0; I < 42; ++I) {
    const DrawCall& Call = Form->Calls[static_cast<size_t>(I)];
    // Call 9, for example, is column 2, row 1, with its top left corner at (74, 37).
    EXPECT_EQ(Call.Col, I % 7);
    EXPECT_EQ(Call.Row, I / 7);
    // Cells of 36 pixels with 1-pixel grid lines between them.
    EXPECT_EQ(Call.Rect.Left, Call.Col * 37);
    EXPECT_EQ(Call.Rect.Top, Call.Row * 37);
    EXPECT_EQ(Call.Rect.Width(), 36);
    EXPECT_EQ(Call.Rect.Height(), 36);
  }
}

TEST_F(Grid, AllCellsAreVisibleWithoutScrolling) {
  const TRect Last = Form->Grid->CellRect(6, 5);
  // Cell (6, 5) ends at 6 * 37 + 36 = 258 across and 5 * 37 + 36 = 221 down. With the frame's 2
  // pixels that is 260 of 263 and 223 of 225.
  EXPECT_LE(Last.Right + 2, 265 - 2);
  EXPECT_LE(Last.Bottom + 2, 225);
}

TEST_F(Grid, DefaultDrawingFillsTheCellAndWritesItsTextUntrimmedBeforeTheHandler) {
  Form->Grid->SetCells(1, 1, "  13");
  Form->Grid->Refresh();
  const TRect Rect = Form->Grid->CellRect(1, 1);
  int Dark = 0;
  bool TextInBlankColumns = false;
  for (int32_t Y = Rect.Top; Y < Rect.Bottom; ++Y) {
    for (int32_t X = Rect.Left; X < Rect.Right; ++X) {
      const TColor C = ScreenPixel(X, Y);
      // Counts whatever differs from the background, so the soft edges of the digits count too.
      if (C != GridColour) ++Dark;
      // The two leading blanks keep the digits off the first columns of the cell.
      if (C != GridColour && X < Rect.Left + 2 + 6) TextInBlankColumns = true;
    }
  }
  EXPECT_GT(Dark, 10);
  EXPECT_FALSE(TextInBlankColumns);
  EXPECT_EQ(ScreenPixel(Rect.Left + 1, Rect.Top + 1), GridColour);

  Form->PaintRed = true;
  Form->Grid->Refresh();
  for (int32_t Y = Rect.Top; Y < Rect.Bottom; ++Y) {
    for (int32_t X = Rect.Left; X < Rect.Right; ++X) {
      ASSERT_EQ(ScreenPixel(X, Y), clRed) << "the handler paints over the grid's drawing";
    }
  }
}

TEST_F(Grid, GridLinesAreOnePixelBetweenTheCells) {
  Form->PaintRed = true;
  Form->Grid->Refresh();
  // Cell 0 covers columns 0 to 35, the line is column 36 and cell 1 starts at 37.
  EXPECT_EQ(ScreenPixel(35, 10), clRed);
  EXPECT_NE(ScreenPixel(36, 10), clRed);
  EXPECT_EQ(ScreenPixel(37, 10), clRed);
  EXPECT_NE(ScreenPixel(10, 36), clRed);
}

TEST_F(Grid, GridLinesComeFirstSoTheHandlersStrokesCrossThem) {
  Form->StrokeFromTheLeftEdge = true;
  Form->Grid->Refresh();
  EXPECT_EQ(ScreenPixel(36, 10), clBlack) << "the stroke of cell (1, 0) on the line before it";
  // The line before cell (2, 1) is column 73. That cell starts at row 37, its stroke is drawn at
  // row 47, and being 2 pixels wide it covers row 46 too.
  EXPECT_EQ(ScreenPixel(36 + 37, 37 + 9), clBlack);
  EXPECT_NE(ScreenPixel(36, 20), clBlack) << "the grid line itself, away from the stroke";
}

TEST_F(Grid, FocusRectangleOfTheCurrentCellComesAfterTheHandler) {
  Form->PaintRed = true;
  // Past the frame and one column of 37, then 10 pixels into cell (1, 0). The click both gives the
  // grid the focus and makes that cell current.
  QTest::mouseClick(Form->Grid->Handle(), Qt::LeftButton, {}, QPoint(2 + 37 + 10, 2 + 10));
  ASSERT_TRUE(Form->Grid->Focused());
  EXPECT_EQ(Form->Grid->Col(), 1);
  EXPECT_EQ(Form->Grid->Row(), 0);
  Form->Calls.clear();
  Form->Grid->Refresh();
  // Reading order puts cell (1, 0) second.
  const DrawCall& Current = Form->Calls[1];
  EXPECT_EQ(Current.State, static_cast<int32_t>(TGridDrawStateFlag::Selected) |
                               static_cast<int32_t>(TGridDrawStateFlag::Focused));
  EXPECT_EQ(Form->Calls[0].State, 0);
  int NotRed = 0;
  // Looks along the top row of the cell, where the rectangle's dots lie; each pixel that is not
  // red adds 1.
  for (int32_t X = 37; X < 37 + 36; ++X) NotRed += ScreenPixel(X, 0) != clRed;
  EXPECT_GT(NotRed, 5) << "the dotted focus rectangle shows on the handler's red";
  // The middle of the cell stays red, so the focus mark is an outline and not a filled box.
  EXPECT_EQ(ScreenPixel(37 + 18, 18), clRed);
}

}  // namespace
