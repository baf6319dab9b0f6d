// The sequence box's menu entries for the proven best sequence, chosen through the real menu,
// and what the window shows when the new sequence is played; the solve on its worker thread:
// the window paints meanwhile, and every way of cancelling it leaves the text alone.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QTest>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "pelvane/board/cells/Constants.h"
#include "tests/pelvane/testkit/BoardText.h"
#include "tests/pelvane/testkit/WindowScreen.h"
#include "tests/support/ContextMenu.h"

namespace {

using namespace std::chrono_literals;

// Handles messages until Done holds or ten seconds pass; returns Done().
bool PumpUntil(const std::function<bool()>& Done) {
  const auto Give = std::chrono::steady_clock::now() + 10s;
  while (!Done() && std::chrono::steady_clock::now() < Give) {
    Application->ProcessMessages();
    std::this_thread::sleep_for(1ms);
  }
  return Done();
}

// Handles messages long enough for a result queued as a job ended to arrive.
void PumpAWhile() {
  const auto Until = std::chrono::steady_clock::now() + 150ms;
  while (std::chrono::steady_clock::now() < Until) {
    Application->ProcessMessages();
    std::this_thread::sleep_for(1ms);
  }
}

bool BusyCursorShown() {
  return QApplication::overrideCursor() != nullptr &&
         QApplication::overrideCursor()->shape() == Qt::BusyCursor;
}

class SolveMenu : public PelvaneWindow {
 protected:
  // Chooses Entry and waits for the solve to end.
  void Solve(const std::string& Entry) {
    UseContextMenu(Form1->Edit1->Handle(), Entry);
    ASSERT_TRUE(PumpUntil([] { return !Form1->Solving(); })) << Entry << " did not end";
  }
};

// A solver held until the test releases it or the run is cancelled; it then answers a proven
// sequence of 36 reds.
struct HeldSolver {
  std::shared_ptr<std::atomic<bool>> Release = std::make_shared<std::atomic<bool>>(false);
  std::shared_ptr<std::atomic<bool>> Started = std::make_shared<std::atomic<bool>>(false);
  std::shared_ptr<std::atomic<bool>> SawCancel = std::make_shared<std::atomic<bool>>(false);
  std::function<SolveAnswer(const SolveQuestion&)> Solver() const {
    return [Release = Release, Started = Started, SawCancel = SawCancel](const SolveQuestion& Q) {
      *Started = true;
      while (!*Release && !Q.Cancel->load()) std::this_thread::sleep_for(1ms);
      *SawCancel = Q.Cancel->load();
      SolveAnswer Answer;
      Answer.Outcome = SolveOutcome::ProvenOptimal;
      Answer.Sequence = std::string(36, 'R');
      return Answer;
    };
  }
};

TEST_F(SolveMenu, BestSequenceResetsTheBoardAndPlaysToTheTopScore) {
  Click(Form1->Button1);
  ASSERT_EQ(Form1->Edit2->Text(), "5");
  const std::vector<MenuEntrySeen> Seen = UseContextMenu(Form1->Edit1->Handle(), "Best sequence");
  ASSERT_TRUE(PumpUntil([] { return !Form1->Solving(); }));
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
  Solve("Best completion");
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

// While the solver thinks, the window answers and paints: ">>" shows its board and score at
// once, with the busy cursor up; the answer then replaces the text, which resets the board.
TEST_F(SolveMenu, WindowRepaintsWhileItSolves) {
  HeldSolver Held;
  Form1->Solver = Held.Solver();
  UseContextMenu(Form1->Edit1->Handle(), "Best sequence");
  ASSERT_TRUE(PumpUntil([&] { return Held.Started->load(); }));
  EXPECT_TRUE(Form1->Solving());
  EXPECT_TRUE(BusyCursorShown());
  Click(Form1->Button1);
  EXPECT_EQ(Form1->Edit2->Text(), "5");
  EXPECT_EQ(ShownColours(PaintedPicture()), StartBoard);
  EXPECT_EQ(ShownDots(ShownPicture()).size(), 5u);
  EXPECT_EQ(Form1->Edit1->Text(), StartSequence);
  *Held.Release = true;
  ASSERT_TRUE(PumpUntil([] { return !Form1->Solving(); }));
  EXPECT_FALSE(BusyCursorShown());
  EXPECT_EQ(Form1->Edit1->Text(), std::string(36, 'R'));
  EXPECT_EQ(Form1->Edit2->Text(), "0");
  EXPECT_FALSE(*Held.SawCancel);
}

// Choosing the entry again, Escape, or a change of the text cancels the run: the solver sees
// its stop, the cursor goes back, and the text stays as it is then.
TEST_F(SolveMenu, CancelledSolveLeavesTheTextUntouched) {
  const struct {
    const char* Name;
    std::function<void()> Cancel;
    std::string TextAfter;
  } Cases[] = {
      {"the same entry again", [] { UseContextMenu(Form1->Edit1->Handle(), "Best sequence"); },
       std::string(StartSequence)},
      {"Escape", [] { QTest::keyClick(Form1->Edit1->Handle(), Qt::Key_Escape); },
       std::string(StartSequence)},
      {"typing", [] { QTest::keyClicks(Form1->Edit1->Handle(), "g"); },
       std::string(StartSequence) + "g"},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Form1->Edit1->SetText(StartSequence);
    Form1->Edit1->SetFocus();
    QTest::keyClick(Form1->Edit1->Handle(), Qt::Key_End);
    HeldSolver Held;
    Form1->Solver = Held.Solver();
    UseContextMenu(Form1->Edit1->Handle(), "Best sequence");
    ASSERT_TRUE(PumpUntil([&] { return Held.Started->load(); }));
    Case.Cancel();
    EXPECT_FALSE(Form1->Solving());
    EXPECT_FALSE(BusyCursorShown());
    ASSERT_TRUE(PumpUntil([&] { return Held.SawCancel->load(); }));
    PumpAWhile();
    EXPECT_EQ(Form1->Edit1->Text(), Case.TextAfter);
  }
}

// Closing the window while it solves stops the solver and waits for it: the form goes
// cleanly, no answer arrives for it, and a new window starts idle.
TEST_F(SolveMenu, ClosingTheWindowDuringARunEndsIt) {
  HeldSolver Held;
  Form1->Solver = Held.Solver();
  UseContextMenu(Form1->Edit1->Handle(), "Best sequence");
  ASSERT_TRUE(PumpUntil([&] { return Held.Started->load(); }));
  Form1->Close();
  Application->ReleaseForms();
  EXPECT_TRUE(*Held.SawCancel);
  EXPECT_FALSE(BusyCursorShown());
  PumpAWhile();
  PelvaneWindow::SetUp();
  EXPECT_FALSE(Form1->Solving());
  EXPECT_EQ(Form1->Edit1->Text(), StartSequence);
}

}  // namespace
