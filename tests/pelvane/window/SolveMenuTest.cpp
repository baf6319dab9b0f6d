// The sequence box's menu entries for the proven best sequence, chosen through the real menu,
// and what the window shows when the new sequence is played.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "pelvane/board/cells/Constants.h"
#include "tests/pelvane/testkit/BoardText.h"
#include "tests/pelvane/testkit/WindowScreen.h"
#include "tests/support/ContextMenu.h"

namespace {

using SolveMenu = PelvaneWindow;

TEST_F(SolveMenu, BestSequenceResetsTheBoardAndPlaysToTheTopScore) {
  Click(Form1->Button1);
  ASSERT_EQ(Form1->Edit2->Text(), "5");
  const std::vector<MenuEntrySeen> Seen = UseContextMenu(Form1->Edit1->Handle(), "Best sequence");
  ASSERT_GE(Seen.size(), 2u);
  EXPECT_EQ(Seen[Seen.size() - 2], (MenuEntrySeen{"Best sequence", true}));
  EXPECT_EQ(Seen.back(), (MenuEntrySeen{"Best completion", false}))
      << "the start sequence fills every position";
  const std::string Best = Form1->Edit1->Text();
  EXPECT_EQ(Best.size(), 36u);
  EXPECT_NE(Best, StartSequence);
  // The change of text emptied the board, as typing does.
  EXPECT_EQ(Form1->Edit2->Text(), "0");
  EXPECT_EQ(ShownColours(ShownPicture()), EmptyBoard);
  Click(Form1->Button1);
  EXPECT_EQ(Form1->Edit2->Text(), "21");
  EXPECT_EQ(ShownDots(ShownPicture()).size(), 21u);
}

TEST_F(SolveMenu, BestCompletionKeepsWhatWasTyped) {
  Form1->Edit1->SetText("");
  Form1->Edit1->SetFocus();
  QTest::keyClicks(Form1->Edit1->Handle(), "rr");
  UseContextMenu(Form1->Edit1->Handle(), "Best completion");
  const std::string Completed = Form1->Edit1->Text();
  EXPECT_EQ(Completed.substr(0, 2), "rr") << Completed;
  EXPECT_EQ(Completed.size(), 36u);
  Click(Form1->Button1);
  // Two reds at the start cost one group: they come to rest on both sides of cell 31.
  EXPECT_EQ(Form1->Edit2->Text(), "20");
  // Stepping it plays the same board.
  const QImage PlayedAll = ShownPicture();
  Click(Form1->Button3);
  for (int32_t Click = 0; Click < 400 && Form1->Edit2->Text() == "0"; ++Click) {
    PelvaneWindow::Click(Form1->Button2);
  }
  EXPECT_EQ(ShownColours(ShownPicture()), ShownColours(PlayedAll));
  EXPECT_EQ(Form1->Edit2->Text(), "20");
}

}  // namespace
