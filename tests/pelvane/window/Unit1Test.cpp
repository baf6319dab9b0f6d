// The triangle window driven as a user would, on the offscreen platform: its layout and its
// commands, read back from the screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>

#include "pelvane/board/DropEngine.h"
#include "pelvane/board/cells/Constants.h"
#include "pelvane/picture/BoardPicture.h"
#include "tests/pelvane/testkit/BoardText.h"
#include "tests/pelvane/testkit/WindowScreen.h"

namespace {

const std::vector<int32_t> StartDots = {3, 6, 8, 20, 22};

using Window = PelvaneWindow;

TEST_F(Window, OpensAsTabledWithTheStartSequenceAndFocusInTheSequenceBox) {
  EXPECT_EQ(Form1->Caption(), "9. Quindle");
  EXPECT_EQ(Form1->ClientWidth(), 562 - 8);
  EXPECT_EQ(Form1->ClientHeight(), 747 - 31);
  struct Place {
    TControl* Control;
    int32_t Left, Top, Width, Height;
  };
  const Place Places[] = {
      {Form1->Edit1, 40, 16, 473, 28},    {Form1->Button3, 40, 120, 75, 57},
      {Form1->Button2, 208, 120, 75, 57}, {Form1->Button1, 400, 120, 75, 57},
      {Form1->Image1, 40, 224, 473, 473}, {Form1->Edit2, 392, 240, 97, 32},
  };
  for (const Place& P : Places) {
    EXPECT_EQ(P.Control->Left(), P.Left);
    EXPECT_EQ(P.Control->Top(), P.Top);
    EXPECT_EQ(P.Control->Width(), P.Width);
    EXPECT_EQ(P.Control->Height(), P.Height);
  }
  EXPECT_EQ(Form1->Button2->Caption(), ">");
  EXPECT_EQ(Form1->Button1->Caption(), ">>");
  EXPECT_EQ(Form1->Button3->Caption(), "Clear");
  EXPECT_EQ(Form1->Edit1->Text(), StartSequence);
  EXPECT_EQ(Form1->Edit2->Text(), "0");
  EXPECT_EQ(Form1->ActiveControl(), Form1->Edit1);

  std::vector<TControl*> Visited;
  for (int I = 0; I < 5; ++I) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    Visited.push_back(Form1->ActiveControl());
  }
  EXPECT_EQ(Visited, (std::vector<TControl*>{Form1->Button2, Form1->Edit2, Form1->Button1,
                                             Form1->Button3, Form1->Edit1}));
}

TEST_F(Window, TypingAtStartUpReplacesTheStartSequence) {
  QTest::keyClicks(QApplication::focusWidget(), "rgby");
  EXPECT_EQ(Form1->Edit1->Text(), "rgby");
  // R, G and B settle in 30, 32 and 31, Y above them in 21: cell 31's group holds all four.
  Click(Form1->Button1);
  EXPECT_EQ(Form1->Edit2->Text(), "1");
}

TEST_F(Window, ScoreBoxLiesOverThePictureAndShowsAboveIt) {
  const QImage Shot = Form1->Handle()->grab().toImage();
  EXPECT_EQ(FromQRgb(Shot.pixel(392 + 90, 240 + 28)), 0x000080FFu);
}

TEST_F(Window, AfterStartUpEveryCellIsWhiteWithoutDots) {
  const QImage Shot = ShownPicture();
  EXPECT_EQ(ShownColours(Shot), EmptyBoard);
  EXPECT_TRUE(ShownDots(Shot).empty());
  // The picture at its own size: its background shows at the top-left corner.
  EXPECT_EQ(FromQRgb(Shot.pixel(0, 0)), BoardBackground);
}

TEST_F(Window, PlayAllShowsTheWorkedBoardScoreAndDots) {
  Click(Form1->Button1);
  EXPECT_EQ(Form1->Edit2->Text(), "5");
  const QImage Shot = ShownPicture();
  EXPECT_EQ(ShownColours(Shot), StartBoard);
  EXPECT_EQ(ShownDots(Shot), StartDots);
}

TEST_F(Window, PlayAllTwiceWithoutResetKeepsColoursAndScore) {
  Click(Form1->Button1);
  Click(Form1->Button1);
  EXPECT_EQ(Form1->Edit2->Text(), "5");
  const QImage Shot = ShownPicture();
  EXPECT_EQ(ShownColours(Shot), StartBoard);
  EXPECT_EQ(ShownDots(Shot), StartDots);
}

TEST_F(Window, TwoHundredFortyFiveStepsGiveTheSameBoardAndShowTheScoreAtTheLast) {
  for (int Click = 1; Click <= 244; ++Click) Window::Click(Form1->Button2);
  EXPECT_EQ(Form1->Edit2->Text(), "0");
  Click(Form1->Button2);
  EXPECT_EQ(Form1->Edit2->Text(), "5");
  const QImage Shot = ShownPicture();
  EXPECT_EQ(ShownColours(Shot), StartBoard);
  EXPECT_EQ(ShownDots(Shot), StartDots);
  EXPECT_EQ(Form1->Engine.SeqPos, 40);
  // After the end a step makes no move and only shows the score again.
  Click(Form1->Button2);
  EXPECT_EQ(ShownColours(ShownPicture()), StartBoard);
  EXPECT_EQ(Form1->Edit2->Text(), "5");
}

// The letter a colour string shows for a cell.
char CellOf(const std::string& Colours, int32_t Cell) {
  std::string Letters;
  for (char C : Colours) {
    if (C != '/') Letters += C;
  }
  return Letters[static_cast<size_t>(Cell - 1)];
}

TEST_F(Window, FirstPushRepaintsTheWholeBoardWhileThePushedPieceFalls) {
  for (int Click = 1; Click <= 33; ++Click) Window::Click(Form1->Button2);
  std::string Shown = ShownColours(ShownPicture());
  EXPECT_EQ(CellOf(Shown, 13), 'R');
  EXPECT_EQ(CellOf(Shown, 21), 'Y');

  Click(Form1->Button2);  // 34: R pushes the Y out of 21 and takes its place
  Shown = ShownColours(ShownPicture());
  EXPECT_EQ(CellOf(Shown, 13), '.');
  EXPECT_EQ(CellOf(Shown, 21), 'R') << "only a repaint of the whole board shows this";
  EXPECT_EQ(CellOf(Shown, 20), 'Y');
  EXPECT_EQ(Shown, ColourString(Form1->Engine.BoardTable));

  for (int32_t Cell : {19, 29, 28}) {  // 35 to 37: the pushed-out Y goes on falling
    Click(Form1->Button2);
    Shown = ShownColours(ShownPicture());
    EXPECT_EQ(CellOf(Shown, Cell), 'Y');
    EXPECT_EQ(Shown, ColourString(Form1->Engine.BoardTable));
    EXPECT_EQ(Form1->Engine.FallingCell, Cell);
  }
  const QImage BeforeRest = ShownPicture();
  Click(Form1->Button2);  // 38: the Y rests; nothing is painted
  EXPECT_TRUE(BeforeRest == ShownPicture());
  EXPECT_EQ(Form1->Engine.SeqPos, 6);
}

TEST_F(Window, TypingACharacterEmptiesTheBoardTheDotsAndTheScore) {
  Click(Form1->Button1);
  Form1->Edit1->SetFocus();
  QTest::keyClick(Form1->Edit1->Handle(), Qt::Key_End);
  QTest::keyClicks(Form1->Edit1->Handle(), "r");
  EXPECT_EQ(Form1->Edit2->Text(), "0");
  const QImage Shot = ShownPicture();
  EXPECT_EQ(ShownColours(Shot), EmptyBoard);
  EXPECT_TRUE(ShownDots(Shot).empty());
  Click(Form1->Button2);
  EXPECT_EQ(ShownColours(ShownPicture()), "R/.../...../......./........./...........");
}

TEST_F(Window, ClearWhileAPieceFallsRemovesItAndTheNextStepStartsAgainAtCellOne) {
  for (int Click = 1; Click <= 3; ++Click) Window::Click(Form1->Button2);
  EXPECT_EQ(ShownColours(ShownPicture()), "./.../..R../......./........./...........");
  Click(Form1->Button3);
  EXPECT_EQ(ShownColours(ShownPicture()), EmptyBoard);
  EXPECT_EQ(Form1->Engine.FallingCell, 0);
  Click(Form1->Button2);
  EXPECT_EQ(ShownColours(ShownPicture()), "R/.../...../......./........./...........");
}

TEST_F(Window, PlayAllAfterSomeStepsPlaysTheSequenceAgainOnTopOfThePiecesPlaced) {
  for (int Click = 1; Click <= 3; ++Click) Window::Click(Form1->Button2);
  Click(Form1->Button1);
  EXPECT_EQ(Form1->Engine.SeqPos, 37);
  EXPECT_EQ(Form1->Engine.FallingCell, 0);
  // The first piece went on falling as the piece of position 1, so the board is the same
  // as a play from empty.
  EXPECT_EQ(ShownColours(ShownPicture()), StartBoard);
}

TEST_F(Window, ATextWithBlanksStepsToItsEndAndShowsItsScore) {
  Form1->Edit1->SetText("R Y x");
  int Clicks = 0;
  while (Form1->Engine.SeqPos != 40 && Clicks < 100) {
    Click(Form1->Button2);
    ++Clicks;
  }
  EXPECT_EQ(ShownColours(ShownPicture()), "./.../...../......./........./....R.Y....");
  EXPECT_EQ(Form1->Edit2->Text(), "0");
  EXPECT_EQ(Form1->Engine.SeqPos, 40);
  EXPECT_LT(Clicks, 100);
}

TEST_F(Window, TheScoreShowsInTheClickWhereTheLastLetterRests) {
  // The 29th click is Y's rest, and only blanks follow it; the board scores 1, as above.
  Form1->Edit1->SetText("RGBY      ");
  for (int Click = 1; Click <= 28; ++Click) Window::Click(Form1->Button2);
  EXPECT_EQ(Form1->Edit2->Text(), "0");
  EXPECT_TRUE(ShownDots(ShownPicture()).empty());
  Click(Form1->Button2);
  EXPECT_EQ(Form1->Edit2->Text(), "1");
  EXPECT_EQ(ShownDots(ShownPicture()), std::vector<int32_t>{31});
  EXPECT_EQ(Form1->Engine.SeqPos, 40);
}

}  // namespace
