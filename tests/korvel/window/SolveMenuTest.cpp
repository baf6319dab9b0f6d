// The memo's solver entries, chosen from its context menu as a user would: the answer lands
// in the memo, and Calc then scores it. The solvers run beside the window, which goes on
// painting and answering, and every way of cancelling one leaves the text alone.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QEvent>
#include <QMenu>
#include <QObject>
#include <QPlainTextEdit>
#include <QTest>
#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "korvel/Unit1.h"
#include "korvel/solve/SolveText.h"
#include "tests/korvel/testkit/CalcRun.h"
#include "tests/korvel/testkit/GridScreen.h"
#include "tests/korvel/testkit/OpenWindow.h"

namespace {

using namespace std::chrono_literals;

class SolveMenu : public OpenWindow {
 public:  // the table of ways to cancel a solve uses them too
  static QPlainTextEdit* Editor() { return static_cast<QPlainTextEdit*>(Form1->Memo1->Handle()); }

  // Opens the memo's context menu with a right click's event and returns it.
  static QMenu* OpenMenu() {
    QWidget* Viewport = Editor()->viewport();
    const QPoint Where(20, 20);
    QContextMenuEvent Event(QContextMenuEvent::Mouse, Where, Viewport->mapToGlobal(Where));
    QApplication::sendEvent(Viewport, &Event);
    Application->ProcessMessages();
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
  }

  static QAction* Entry(QMenu* Menu, const char* Caption) {
    for (QAction* Action : Menu->actions()) {
      if (Action->text() == QString::fromUtf8(Caption)) return Action;
    }
    return nullptr;
  }

  // Chooses an entry of a freshly opened menu; false if it is missing or greyed out. The
  // solver it starts is still running when this returns.
  static bool Choose(const char* Caption) {
    QMenu* Menu = OpenMenu();
    if (!Menu) return false;
    QAction* Action = Entry(Menu, Caption);
    const bool Enabled = Action && Action->isEnabled();
    if (Enabled) Action->trigger();
    Menu->close();
    Application->ProcessMessages();
    return Enabled;
  }

  // Handles messages until the chosen solver has answered, or a while longer than it may think.
  static bool AwaitAnswer() {
    const auto Give =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(MenuSolveSeconds) + 5s;
    while (Form1->MenuSolveRunning() && std::chrono::steady_clock::now() < Give) {
      Application->ProcessMessages();
      std::this_thread::sleep_for(5ms);
    }
    return !Form1->MenuSolveRunning();
  }

  // Handles messages for longer than a solver may think: an answer that was still coming
  // has arrived by then.
  static void OutwaitAnySolver() {
    const auto Until =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(MenuSolveSeconds) + 500ms;
    while (std::chrono::steady_clock::now() < Until) {
      Application->ProcessMessages();
      std::this_thread::sleep_for(5ms);
    }
  }

  static int32_t CalcScore() {
    QTest::mouseClick(Form1->Button1->Handle(), Qt::LeftButton);
    return std::stoi(Form1->Edit1->Text());
  }
};

TEST_F(SolveMenu, TheStandardEntriesStayAndOursFollowThem) {
  QMenu* Menu = OpenMenu();
  ASSERT_NE(Menu, nullptr);
  const QList<QAction*> Actions = Menu->actions();
  ASSERT_GE(Actions.size(), 4);
  EXPECT_EQ(Actions[Actions.size() - 2]->text().toStdString(), BestPathCaption);
  EXPECT_EQ(Actions.back()->text().toStdString(), BestSolutionCaption);
  EXPECT_TRUE(Actions[Actions.size() - 3]->isSeparator());
  EXPECT_FALSE(Actions.front()->text().isEmpty());  // the standard entries come first
  Menu->close();
}

TEST_F(SolveMenu, BestPathReplacesLines7To12AndBeatsTheExample) {
  ASSERT_TRUE(Choose(BestPathCaption));
  ASSERT_TRUE(AwaitAnswer());
  const std::vector<std::string> Lines = MemoLines();
  ASSERT_EQ(Lines.size(), 12u);
  EXPECT_EQ(std::vector(Lines.begin(), Lines.begin() + 6), ExampleDominoLines());
  const int32_t Score = CalcScore();
  EXPECT_GT(Score, 800);
  EXPECT_EQ(Score, CheckedScore(Lines));
  EXPECT_EQ(Form1->Edit1->Text(), std::to_string(Score));
}

TEST_F(SolveMenu, BestPathIsGreyedOutWhileTheDominoesHaveAFault) {
  // Column 2 repeats column 1's pair.
  const std::vector<std::string> Lines = WithLine(ExampleLines(), 2, "1u 1u 3u 4u 5u 6u 2u");
  SetMemoLines(Lines);
  EXPECT_FALSE(Choose(BestPathCaption));
  EXPECT_FALSE(Form1->MenuSolveRunning());
  EXPECT_EQ(MemoLines(), Lines);
}

TEST_F(SolveMenu, BestCompleteSolutionReplacesTheTextAndCalcShows4018) {
  ASSERT_TRUE(Choose(BestSolutionCaption));
  ASSERT_TRUE(AwaitAnswer());
  EXPECT_EQ(MemoLines().size(), 12u);
  EXPECT_EQ(CalcScore(), 4018);
}

TEST_F(SolveMenu, ARedCellKeepsItsTooltipWhenTheMenuOpensAndClosesWithEscape) {
  SetMemoLines(WithLine(ExampleLines(), 7, "0,6,0,0,13,16,159"));
  QTest::mouseClick(Form1->Button1->Handle(), Qt::LeftButton);
  const std::string Explanation = "row 1, column 7: `159` has three digits";
  ASSERT_EQ(HoverTooltip(Form1->StringGrid2, 6, 0), Explanation);
  QMenu* Menu = OpenMenu();
  ASSERT_NE(Menu, nullptr);
  QTest::keyClick(Menu, Qt::Key_Escape);
  Application->ProcessMessages();
  ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
  EXPECT_EQ(HoverTooltip(Form1->StringGrid2, 6, 0), Explanation);
}

// Counts the paint events a widget receives.
struct PaintCounter : QObject {
  explicit PaintCounter(QWidget* Widget) { Widget->installEventFilter(this); }
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    if (Event->type() == QEvent::Paint) ++Paints;
    return QObject::eventFilter(Watched, Event);
  }
  int Paints = 0;
};

TEST_F(SolveMenu, TheWindowPaintsAndCalcsWithTheBusyCursorWhileASolverRuns) {
  // Proving the example's best path takes the solver far longer than the steps below.
  ASSERT_TRUE(Choose(BestPathCaption));
  ASSERT_TRUE(Form1->MenuSolveRunning());
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::BusyCursor);

  PaintCounter Grid(Form1->StringGrid1->Handle());
  Form1->StringGrid1->Invalidate();
  Application->ProcessMessages();
  EXPECT_GT(Grid.Paints, 0) << "a repaint asked for during the solve was carried out";
  EXPECT_EQ(CalcScore(), 800) << "Calc answers during the solve";
  EXPECT_TRUE(Form1->MenuSolveRunning()) << "all of it happened while the solver ran";

  ASSERT_TRUE(AwaitAnswer());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_GT(CalcScore(), 800);
}

// A way of cancelling a running solver, and the text it must leave in the memo.
struct CancelCase {
  std::string Name;
  std::function<void()> Cancel;
  std::vector<std::string> TextAfter;
};

void PrintTo(const CancelCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

class CancelledSolve : public SolveMenu, public testing::WithParamInterface<CancelCase> {};

TEST_P(CancelledSolve, LeavesTheTextAsTheUserLeftIt) {
  ASSERT_TRUE(Choose(BestPathCaption));
  ASSERT_TRUE(Form1->MenuSolveRunning());
  GetParam().Cancel();
  EXPECT_FALSE(Form1->MenuSolveRunning());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  OutwaitAnySolver();
  EXPECT_EQ(MemoLines(), GetParam().TextAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, CancelledSolve,
    testing::Values(CancelCase{"ChoosingTheSameEntryAgain",
                               [] { SolveMenu::Choose(BestPathCaption); }, ExampleLines()},
                    CancelCase{"Escape",
                               [] { QTest::keyClick(Form1->Memo1->Handle(), Qt::Key_Escape); },
                               ExampleLines()},
                    CancelCase{"TypingInTheMemo",
                               [] {
                                 QTest::keyClick(SolveMenu::Editor(), Qt::Key_End,
                                                 Qt::ControlModifier);
                                 QTest::keyClicks(SolveMenu::Editor(), "x");
                               },
                               [] {
                                 std::vector<std::string> Lines = ExampleLines();
                                 Lines.push_back("x");
                                 return Lines;
                               }()}),
    [](const testing::TestParamInfo<CancelCase>& Info) { return Info.param.Name; });

TEST_F(SolveMenu, ClosingTheWindowDuringASolveEndsItCleanly) {
  ASSERT_TRUE(Choose(BestSolutionCaption));
  ASSERT_TRUE(Form1->MenuSolveRunning());
  Form1->Close();
  Application->ProcessMessages();
  // The window and its solver go; the worker is waited for, and its answer is dropped.
  Application->ReleaseForms();
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  OutwaitAnySolver();
  // The next window starts as the program does.
  Application->CreateForm(Form1);
  Form1->Show();
  EXPECT_EQ(MemoLines(), ExampleLines());
}

}  // namespace
