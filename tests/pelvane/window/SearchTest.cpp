// The sequence search, replayed against an independent model of its rules with a fixed
// generator, and run alongside the window's commands.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>
#include <algorithm>
#include <string>
#include <vector>

#include "BoardTable.h"
#include "DropEngine.h"
#include "ScoreCount.h"
#include "SysUtils.h"
#include "WindowScreen.h"

namespace {

// Counts what a search run does, passing every call on to the real routine.
class Search : public PelvaneWindow {
 protected:
  void SetUp() override {
    PelvaneWindow::SetUp();
    SearchProcessMessages = [this] {
      ++MessageCalls;
      Events.push_back(-1);
      if (AtMessages) AtMessages(MessageCalls);
      SavedMessages();
    };
    SearchPlay = [this](std::string_view Candidate) {
      Candidates.emplace_back(Candidate);
      SavedPlay(Candidate);
    };
    SearchCount = [this] {
      const int32_t Score = SavedCount();
      Scores.push_back(Score);
      Events.push_back(Score);
      return Score;
    };
  }
  void TearDown() override {
    SetRandomSource(nullptr);
    PelvaneWindow::TearDown();
  }

  // Replays the keep rule over the recorded scores with a generator that always gives
  // Draw, and checks every candidate against the exchange the run should have tried.
  void ExpectRunFollowsTheRules(std::string Start, int32_t Draw) {
    ASSERT_EQ(Candidates.size(), 63000u);
    ASSERT_EQ(Scores.size(), 63000u);
    std::string Model = std::move(Start);
    int32_t Best = 0;
    size_t K = 0;
    for (int Pass = 1; Pass <= 100; ++Pass) {
      for (size_t I = 0; I < 35; ++I) {
        for (size_t J = I + 1; J < 36; ++J, ++K) {
          std::string Expected = Model;
          std::swap(Expected[I], Expected[J]);
          ASSERT_EQ(Candidates[K], Expected)
              << "pass " << Pass << " pair (" << I + 1 << ", " << J + 1 << ")";
          if (Scores[K] > Best) {
            Best = Scores[K];
            Model = Expected;
          }
          if (Scores[K] == Best && Draw > 55) Model = Expected;
        }
      }
    }
    FinalModel = Model;
  }

  std::function<void(int)> AtMessages;
  int MessageCalls = 0;
  std::vector<std::string> Candidates;
  std::vector<int32_t> Scores;
  std::vector<int32_t> Events;  // -1 for message processing, else a count's score
  std::string FinalModel;
};

int32_t CountOf(const std::string& Text, char Letter) {
  return static_cast<int32_t>(std::count(Text.begin(), Text.end(), Letter));
}

TEST_F(Search, ARunProcessesMessages100TimesAndPlaysAndCountsEveryExchange) {
  SetRandomSource([](int32_t) { return 0; });
  const std::string Start = SearchSeq;
  EXPECT_EQ(Start, "rrrrrrrrrgggggggggbbbbbbbbbyyyyyyyyy");
  Form1->Button4Click(Form1);
  EXPECT_EQ(MessageCalls, 100);
  // Messages first in each pass, then its 630 candidates.
  for (size_t Pass = 0; Pass < 100; ++Pass) ASSERT_EQ(Events[Pass * 631], -1);
  ExpectRunFollowsTheRules(Start, 0);
  // A generator that always gives 0 keeps the shuffle's text as it was.
  EXPECT_EQ(SearchSeq, FinalModel);
  EXPECT_EQ(BestScore, 0);
  for (int32_t Cell = 1; Cell <= CellCount; ++Cell) EXPECT_EQ(BoardTable[Cell].colour, 0);
}

TEST_F(Search, AGeneratorAtItsTopTakesEveryCandidateThatIsNotWorseAndTheShuffleReverses) {
  SetRandomSource([](int32_t Range) { return Range - 1; });
  const std::string Start = SearchSeq;
  Form1->Button4Click(Form1);
  ExpectRunFollowsTheRules(Start, 99);
  std::string Reversed(FinalModel.rbegin(), FinalModel.rend());
  EXPECT_EQ(SearchSeq, Reversed);
}

TEST_F(Search, SequenceKeepsNineOfEachLetterOverRuns) {
  for (int Run = 0; Run < 2; ++Run) {
    Form1->Button4Click(Form1);
    ASSERT_EQ(SearchSeq.size(), 36u);
    for (char Letter : {'r', 'g', 'b', 'y'}) EXPECT_EQ(CountOf(SearchSeq, Letter), 9);
    EXPECT_EQ(BestScore, 0);
  }
}

TEST_F(Search, TheWindowsCommandsRunAtItsMessagePointsAndTheRunGoesOn) {
  AtMessages = [](int Call) {
    if (Call == 10) Click(Form1->Button1);
    if (Call == 20) Click(Form1->Button3);
    if (Call == 30) Click(Form1->Button2);
  };
  Form1->Button4Click(Form1);
  EXPECT_EQ(MessageCalls, 100);
  EXPECT_EQ(Scores.size(), 63000u);
  for (int32_t Cell = 1; Cell <= CellCount; ++Cell) EXPECT_EQ(BoardTable[Cell].colour, 0);
}

TEST_F(Search, ClosingTheWindowDuringARunEndsIt) {
  AtMessages = [](int Call) {
    if (Call == 3) Form1->Close();
  };
  Form1->Button4Click(Form1);
  EXPECT_EQ(MessageCalls, 3);
  EXPECT_EQ(Scores.size(), 2u * 630u);
  EXPECT_TRUE(Application->Terminated());
}

// The user's click of ">" waits in the queue while the search starts; the first message
// point handles it and paints its move before the search goes on.
TEST_F(Search, AStepQueuedForTheFirstMessagePointIsOnTheScreenThere) {
  ASSERT_EQ(ShownColours(PaintedPicture()), "./.../...../......./........./...........");
  QWidget* Button = Form1->Button2->Handle();
  const QPointF Centre = QRectF(Button->rect()).center();
  for (const QEvent::Type Type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QCoreApplication::postEvent(
        Button, new QMouseEvent(Type, Centre, Button->mapToGlobal(Centre), Qt::LeftButton,
                                Type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                Qt::NoModifier));
  }
  std::string AtFirstPoint;
  SearchProcessMessages = [&] {
    SavedMessages();
    AtFirstPoint = ShownColours(PaintedPicture());
    Form1->Close();  // the run ends here
  };
  Form1->Button4Click(Form1);
  EXPECT_EQ(FallingCell, 1);
  EXPECT_EQ(AtFirstPoint, "R/.../...../......./........./...........");
}

TEST(ShuffleSequence, KeepsOrReversesTheTextWithAGeneratorAtEitherEnd) {
  const std::string Text = "rgbyrrggbbyyrgbyrgbyrrrggbbyybgyrbgy";
  std::string Kept = Text;
  SetRandomSource([](int32_t) { return 0; });
  ShuffleSequence(Kept);
  EXPECT_EQ(Kept, Text);

  std::vector<int32_t> Ranges;
  SetRandomSource([&](int32_t Range) {
    Ranges.push_back(Range);
    return Range - 1;
  });
  std::string Reversed = Text;
  ShuffleSequence(Reversed);
  EXPECT_EQ(Reversed, std::string(Text.rbegin(), Text.rend()));
  ASSERT_EQ(Ranges.size(), 36u);
  EXPECT_EQ(Ranges.front(), 36);
  EXPECT_EQ(Ranges.back(), 1);
  SetRandomSource(nullptr);
}

}  // namespace
