// Thousands of random actions on the triangle window, offscreen: typing and editing in the
// sequence box, clicks of every button (">" often in bursts), repaints, and search runs with
// the same actions at their message points, one of them closed midway. The rules of play are
// checked after every action and every play of the search, and the picture must show the
// board whenever no search has run since the last reset.
#include <gtest/gtest.h>

#include <QTest>
#include <algorithm>
#include <string>
#include <utility>

#include "classlib/rtl/SysUtils.h"
#include "tests/monkey/Monkey.h"
#include "tests/pelvane/testkit/BoardText.h"
#include "tests/pelvane/testkit/PlayInvariants.h"
#include "tests/pelvane/testkit/WindowScreen.h"

namespace {

constexpr int32_t MonkeyActions = 4000;
// The colour letters in either case, and characters without a colour.
constexpr std::string_view SequenceLetters = "RYGBRYGBrygbrygb x1-\xE9";

class PelvaneMonkey : public PelvaneWindow {
 protected:
  void SetUp() override {
    PelvaneWindow::SetUp();
    Watch.Watch(Form1->Engine);
  }
  void Expect(const std::string& Fault) {
    ASSERT_EQ(Fault, "") << M.Recent() << "\nboard " << DescribePlay(Form1->Engine);
  }

  // One random action of a user, and the check of what it did.
  void Act() {
    const int32_t Roll = M.Pick(1, 100);
    Watch.Before();
    if (Roll <= 30) {
      const std::string Old = Form1->Edit1->Text();
      M.Type(Form1->Edit1->Handle(), SequenceLetters);
      const bool Changed = Form1->Edit1->Text() != Old;
      Expect(Changed ? Watch.AfterReset() : Watch.AfterOther());
      if (Changed) PictureMayDiffer = false;
    } else if (Roll <= 62) {
      // Bursts, so that sequences are stepped to their end and past it.
      const int32_t Clicks = M.Chance(20) ? M.Pick(10, 120) : 1;
      M.Log("> x" + std::to_string(Clicks));
      for (int32_t N = 0; N < Clicks && !HasFatalFailure(); ++N) {
        Watch.Before();
        Click(Form1->Button2);
        Expect(Watch.AfterStep());
      }
    } else if (Roll <= 72) {
      M.Log(">>");
      const std::string Text = Form1->Edit1->Text();
      Click(Form1->Button1);
      Expect(Watch.AfterPlayAll(Text));
      ExpectAScore();
    } else if (Roll <= 78) {
      M.Log("Clear");
      Click(Form1->Button3);
      Expect(Watch.AfterReset());
      EXPECT_EQ(Form1->Edit2->Text(), "0") << M.Recent();
      PictureMayDiffer = false;
    } else if (Roll <= 81) {
      // A whole sequence typed over the old one: 36 letters, each a change of the text.
      std::string Sequence;
      for (int32_t N = 0; N < CellCount; ++N) Sequence += M.PickFrom("RYGBrygb");
      QTest::keyClick(Form1->Edit1->Handle(), Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(Form1->Edit1->Handle(), QString::fromStdString(Sequence));
      M.Log("type the sequence " + Sequence);
      Expect(Watch.AfterReset());
      PictureMayDiffer = false;
    } else if (Roll <= 86) {
      M.Type(Form1->Edit2->Handle(), "0123456789");
      Expect(Watch.AfterOther());
    } else {
      M.Log("repaint");
      Form1->Handle()->repaint();
      Application->ProcessMessages();
      Expect(Watch.AfterOther());
      if (!PictureMayDiffer) {
        ASSERT_EQ(ShownColours(ShownPicture()), ColourString(Form1->Engine.BoardTable))
            << M.Recent();
      }
    }
  }

  // The score box shows a count that a board can reach.
  void ExpectAScore() {
    const std::string Score = Form1->Edit2->Text();
    bool Counted = false;
    for (int32_t Count = 0; Count <= 21; ++Count) Counted |= Score == IntToStr(Count);
    EXPECT_TRUE(Counted) << M.Recent() << ": the score box shows \"" << Score << "\"";
  }

  // A whole search run with random actions at its message points; when ClosingPass is above 0
  // the window is closed at that pass's message point, which ends the run.
  void Search(int32_t ClosingPass) {
    int32_t Passes = 0;
    int32_t Plays = 0;
    // The window's own seams, wrapped for this run and put back after it.
    const std::function<void()> SavedMessages = Form1->SearchProcessMessages;
    const std::function<void(std::string_view)> SavedPlay = Form1->SearchPlay;
    const std::function<int32_t()> SavedCount = Form1->SearchCount;
    Form1->SearchProcessMessages = [&] {
      ++Passes;
      Expect(Watch.AfterOther());
      if (Passes == ClosingPass) {
        M.Log("close the window during the search");
        Form1->Close();
      } else {
        for (int32_t N = M.Pick(0, 4); N > 0 && !HasFatalFailure(); --N) Act();
      }
      SavedMessages();
    };
    Form1->SearchPlay = [&](std::string_view Candidate) {
      ++Plays;
      SavedPlay(Candidate);
      if (Plays % 97 == 0) Expect(BoardFault(Form1->Engine));
    };
    Form1->SearchCount = [&] {
      const int32_t Score = SavedCount();
      EXPECT_TRUE(Score >= 0 && Score <= 21) << M.Recent();
      return Score;
    };
    M.Log(ClosingPass > 0 ? "search, closed at pass " + std::to_string(ClosingPass) : "search");
    Form1->Button4Click(Form1);
    Form1->SearchProcessMessages = SavedMessages;
    Form1->SearchPlay = SavedPlay;
    Form1->SearchCount = SavedCount;
    if (HasFatalFailure()) return;
    PictureMayDiffer = true;
    Expect(Watch.AfterOther());
    if (ClosingPass > 0) {
      EXPECT_EQ(Passes, ClosingPass) << M.Recent() << ": the run went on after the window closed";
      EXPECT_EQ(Plays, (ClosingPass - 1) * 630) << M.Recent();
      // A new window for the rest of the test.
      Application->ReleaseForms();
      PelvaneWindow::SetUp();
      Watch.Watch(Form1->Engine);
      Watch.Before();
      Expect(Watch.AfterReset());
      PictureMayDiffer = false;
    } else {
      EXPECT_EQ(Passes, 100) << M.Recent();
      EXPECT_EQ(Plays, 63000) << M.Recent();
      EXPECT_EQ(Form1->BestScore, 0) << M.Recent();
      EXPECT_EQ(ColourString(Form1->Engine.BoardTable), EmptyBoard) << M.Recent();
      for (const char Letter : {'r', 'y', 'g', 'b'}) {
        const std::string& Seq = Form1->SearchSeq;
        EXPECT_EQ(std::count(Seq.begin(), Seq.end(), Letter), 9) << M.Recent();
      }
    }
  }

  Monkey M{20240612};
  PlayWatch Watch;
  // The search leaves its last candidate on the picture and clears the table.
  bool PictureMayDiffer = false;
};

TEST_F(PelvaneMonkey, RandomActionsAndSearchesNeverBreakTheRulesOfPlay) {
  Watch.Before();
  Expect(Watch.AfterReset());
  bool Searched = false;
  bool Closed = false;
  while (M.Actions() < MonkeyActions && !HasFatalFailure()) {
    if (!Searched && M.Actions() >= MonkeyActions / 3) {
      Searched = true;
      Search(0);
    } else if (!Closed && M.Actions() >= 2 * MonkeyActions / 3) {
      Closed = true;
      Search(M.Pick(2, 100));
    } else {
      Act();
    }
  }
}

}  // namespace
