// Thousands of random actions on the domino window, offscreen: typing and editing in the
// memo and the score box, pastes of whole puzzles, clicks of Calc and of the grids, and
// repaints. After every Calc the rules of any Calc result are checked, the grids must show
// the arrays (red exactly where a fault is marked), and the memo must be as it was.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QTest>
#include <string>
#include <vector>

#include "korvel/Unit1.h"
#include "korvel/board/PuzzleText.h"
#include "tests/korvel/testkit/CalcInvariants.h"
#include "tests/korvel/testkit/CalcOnScreen.h"
#include "tests/korvel/testkit/CalcRun.h"
#include "tests/korvel/testkit/GridScreen.h"
#include "tests/korvel/testkit/OpenWindow.h"
#include "tests/monkey/Monkey.h"

namespace {

constexpr int32_t MonkeyActions = 3000;
// Mostly what a puzzle is written with, and a few characters the reading drops.
constexpr std::string_view MemoLetters = "123456123456hHuUuU,,,0789 xX.\xE9";

class KorvelMonkey : public OpenWindow {
 protected:
  static QPlainTextEdit* Editor() { return static_cast<QPlainTextEdit*>(Form1->Memo1->Handle()); }

  // The example puzzle with a few characters changed, pasted over the memo's text.
  static void PasteDamagedExample(Monkey& M) {
    std::string Text = TextOf(ExampleLines());
    for (int32_t N = M.Pick(0, 3); N > 0; --N) {
      Text[static_cast<size_t>(M.Pick(0, static_cast<int32_t>(Text.size()) - 1))] =
          M.PickFrom("0123456789,uh \n");
    }
    Editor()->setPlainText(QString::fromLatin1(Text.data(), static_cast<qsizetype>(Text.size())));
    M.Log("paste example with damage");
  }

  // Clicks Calc and checks what it left; now and then clicks it again and compares.
  static void CalcAndCheck(Monkey& M) {
    const QString Memo = Editor()->toPlainText();
    QTest::mouseClick(Form1->Button1->Handle(), Qt::LeftButton);
    M.Log("Calc");
    const CalcState State = Form1->State;
    ASSERT_EQ(CalcFault(State), "") << M.Recent() << "\n" << DescribeCalc(State);
    ASSERT_EQ(CalcOnScreenFault(), "") << M.Recent();
    ASSERT_EQ(Editor()->toPlainText(), Memo) << M.Recent() << ": Calc changed the memo";
    if (M.Chance(20)) {
      EXPECT_EQ(ShownRedCells(Form1->StringGrid1), MarkPicture(State.LayoutFault)) << M.Recent();
      EXPECT_EQ(ShownRedCells(Form1->StringGrid2), MarkPicture(State.PathFault)) << M.Recent();
    }
    if (M.Chance(25)) {
      QTest::mouseClick(Form1->Button1->Handle(), Qt::LeftButton);
      M.Log("Calc again");
      ASSERT_EQ(Form1->State, State) << M.Recent();
      ASSERT_EQ(CalcOnScreenFault(), "") << M.Recent();
    }
  }
};

TEST_F(KorvelMonkey, RandomActionsNeverBreakACalcResult) {
  Monkey M(20240611);
  while (M.Actions() < MonkeyActions) {
    const int32_t Roll = M.Pick(1, 100);
    if (Roll <= 50) {
      M.Type(Editor(), MemoLetters);
    } else if (Roll <= 56) {
      PasteDamagedExample(M);
    } else if (Roll <= 80) {
      CalcAndCheck(M);
      if (HasFatalFailure()) return;
    } else if (Roll <= 85) {
      M.Type(Form1->Edit1->Handle(), "0123456789");
    } else if (Roll <= 92) {
      TStringGrid* Grid =
          std::vector{Form1->StringGrid1, Form1->StringGrid2, Form1->StringGrid3}[M.Pick(0, 2)];
      QTest::mouseClick(Grid->Handle(), Qt::LeftButton, {},
                        QPoint(M.Pick(0, Grid->Width() - 1), M.Pick(0, Grid->Height() - 1)));
      M.Log("click a grid");
    } else {
      // A repaint asked for by the window system, and whatever messages are waiting.
      Form1->Handle()->repaint();
      Application->ProcessMessages();
      M.Log("repaint");
    }
  }
  // The example, loaded afresh, still scores 800 after all of it.
  SetMemoLines(ExampleLines());
  QTest::mouseClick(Form1->Button1->Handle(), Qt::LeftButton);
  EXPECT_EQ(Form1->Edit1->Text(), "800");
}

}  // namespace
