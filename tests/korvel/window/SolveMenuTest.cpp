// The memo's solver entries, chosen from its context menu as a user would: the answer lands
// in the memo, and Calc then scores it.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <string>
#include <vector>

#include "korvel/Unit1.h"
#include "korvel/board/PuzzleText.h"
#include "korvel/solve/SolveText.h"
#include "tests/korvel/testkit/OpenWindow.h"

namespace {

class SolveMenu : public OpenWindow {
 protected:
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

  // Chooses an entry of a freshly opened menu; false if it is missing or greyed out.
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

  static std::vector<std::string> MemoLines() {
    std::vector<std::string> Lines;
    for (int32_t Line = 0; Line < Form1->Memo1->Lines().Count(); ++Line) {
      Lines.push_back(Form1->Memo1->Lines().Get(Line));
    }
    return Lines;
  }

  static int32_t CalcScore() {
    QTest::mouseClick(Form1->Button1->Handle(), Qt::LeftButton);
    return std::stoi(Form1->Edit1->Text());
  }
};

TEST_F(SolveMenu, the_standard_entries_stay_and_ours_follow_them) {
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

TEST_F(SolveMenu, best_path_replaces_lines_7_to_12_and_beats_the_example) {
  ASSERT_TRUE(Choose(BestPathCaption));
  const std::vector<std::string> Lines = MemoLines();
  ASSERT_EQ(Lines.size(), 12u);
  for (size_t Line = 0; Line < 6; ++Line) EXPECT_EQ(Lines[Line], ExamplePuzzle[Line]);
  const int32_t Score = CalcScore();
  EXPECT_GT(Score, 800);
  EXPECT_EQ(Score, CheckedScore(Lines));
  EXPECT_EQ(Form1->Edit1->Text(), std::to_string(Score));
}

TEST_F(SolveMenu, best_path_is_greyed_out_while_the_dominoes_have_a_fault) {
  Form1->Memo1->Clear();
  std::vector<std::string> Lines(ExamplePuzzle.begin(), ExamplePuzzle.end());
  Lines[1] = "1u 1u 3u 4u 5u 6u 2u";  // column 2 repeats column 1's pair
  for (const std::string& Line : Lines) Form1->Memo1->Lines().Add(Line);
  EXPECT_FALSE(Choose(BestPathCaption));
  EXPECT_EQ(MemoLines(), Lines);
}

TEST_F(SolveMenu, best_complete_solution_replaces_the_text_and_calc_shows_4018) {
  ASSERT_TRUE(Choose(BestSolutionCaption));
  EXPECT_EQ(MemoLines().size(), 12u);
  EXPECT_EQ(CalcScore(), 4018);
}

}  // namespace
