// The sequence search, replayed against an independent model of its rules with a fixed
// generator, and run alongside the window's commands.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>
#include <algorithm>
#include <string>
#include <vector>

#include "pelvane/board/DropEngine.h"
#include "pelvane/board/ScoreCount.h"
#include "pelvane/board/SequenceSearch.h"
#include "pelvane/board/cells/BoardTable.h"
#include "tests/pelvane/testkit/BoardText.h"
#include "tests/pelvane/testkit/WindowScreen.h"

namespace {

// Counts what a search run of the window does, passing every call on to the window's own.
class WindowSearch : public PelvaneWindow {
 protected:
  void SetUp() override {
    PelvaneWindow::SetUp();
    SavedMessages = Form1->SearchProcessMessages;
    SavedPlay = Form1->SearchPlay;
    SavedCount = Form1->SearchCount;
    Form1->SearchProcessMessages = [this] {
      ++MessageCalls;
      Events.push_back(-1);
      if (AtMessages) AtMessages(MessageCalls);
      SavedMessages();
    };
    Form1->SearchPlay = [this](std::string_view Candidate) {
      Candidates.emplace_back(Candidate);
      SavedPlay(Candidate);
    };
    Form1->SearchCount = [this] {
      const int32_t Score = SavedCount();
      Scores.push_back(Score);
      Events.push_back(Score);
      return Score;
    };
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
          if (Scores[K] == Best && Draw > SidewaysDrawAbove) Model = Expected;
        }
      }
    }
    FinalModel = Model;
  }

  std::function<void()> SavedMessages;
  std::function<void(std::string_view)> SavedPlay;
  std::function<int32_t()> SavedCount;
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

TEST_F(WindowSearch, ARunProcessesMessagesAtEveryPassAndPlaysAndCountsEveryExchange) {
  Form1->Random = [](int32_t) { return 0; };
  const std::string Start = Form1->SearchSeq;
  EXPECT_EQ(Start, "rrrrrrrrrgggggggggbbbbbbbbbyyyyyyyyy");
  Form1->Button4Click(Form1);
  EXPECT_EQ(MessageCalls, 100);
  // Messages first in each pass, then its 630 candidates.
  for (size_t Pass = 0; Pass < 100; ++Pass) ASSERT_EQ(Events[Pass * 631], -1);
  ExpectRunFollowsTheRules(Start, 0);
  // A generator that always gives 0 keeps the shuffle's text as it was.
  EXPECT_EQ(Form1->SearchSeq, FinalModel);
  EXPECT_EQ(Form1->BestScore, 0);
  for (int32_t Cell = 1; Cell <= CellCount; ++Cell)
    EXPECT_EQ(Form1->Engine.BoardTable[Cell].colour, 0);
}

TEST_F(WindowSearch, AGeneratorAtItsTopTakesEveryCandidateThatIsNotWorseAndTheShuffleReverses) {
  Form1->Random = [](int32_t Range) { return Range - 1; };
  const std::string Start = Form1->SearchSeq;
  Form1->Button4Click(Form1);
  ExpectRunFollowsTheRules(Start, 99);
  std::string Reversed(FinalModel.rbegin(), FinalModel.rend());
  EXPECT_EQ(Form1->SearchSeq, Reversed);
}

TEST_F(WindowSearch, SequenceKeepsNineOfEachLetterOverRuns) {
  for (int Run = 0; Run < 2; ++Run) {
    Form1->Button4Click(Form1);
    ASSERT_EQ(Form1->SearchSeq.size(), 36u);
    for (char Letter : {'r', 'g', 'b', 'y'}) EXPECT_EQ(CountOf(Form1->SearchSeq, Letter), 9);
    EXPECT_EQ(Form1->BestScore, 0);
  }
}

TEST_F(WindowSearch, TheWindowsCommandsRunAtItsMessagePointsAndTheRunGoesOn) {
  AtMessages = [](int Call) {
    if (Call == 10) Click(Form1->Button1);
    if (Call == 20) Click(Form1->Button3);
    if (Call == 30) Click(Form1->Button2);
  };
  Form1->Button4Click(Form1);
  EXPECT_EQ(MessageCalls, 100);
  EXPECT_EQ(Scores.size(), 63000u);
  for (int32_t Cell = 1; Cell <= CellCount; ++Cell)
    EXPECT_EQ(Form1->Engine.BoardTable[Cell].colour, 0);
}

TEST_F(WindowSearch, ClosingTheWindowDuringARunEndsIt) {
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
TEST_F(WindowSearch, AStepQueuedForTheFirstMessagePointIsOnTheScreenThere) {
  ASSERT_EQ(ShownColours(PaintedPicture()), EmptyBoard);
  QWidget* Button = Form1->Button2->Handle();
  const QPointF Centre = QRectF(Button->rect()).center();
  for (const QEvent::Type Type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QCoreApplication::postEvent(
        Button, new QMouseEvent(Type, Centre, Button->mapToGlobal(Centre), Qt::LeftButton,
                                Type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                Qt::NoModifier));
  }
  std::string AtFirstPoint;
  Form1->SearchProcessMessages = [&] {
    SavedMessages();
    AtFirstPoint = ShownColours(PaintedPicture());
    Form1->Close();  // the run ends here
  };
  Form1->Button4Click(Form1);
  EXPECT_EQ(Form1->Engine.FallingCell, 1);
  EXPECT_EQ(AtFirstPoint, "R/.../...../......./........./...........");
}

// The keep rule with scores and draws chosen by the test: one draw from 0..99 for every
// candidate that equals the best after an improvement is taken, none for a worse one; a draw
// of 56 takes the candidate and one of 55 does not.
TEST_F(WindowSearch, AnEqualCandidateIsTakenOnAHighDrawAndAWorseOneDrawsNothing) {
  // Five candidates of the first pass: an improvement, an equal one, a worse one and two
  // more equal ones; every later candidate scores 0.
  const std::vector<int32_t> ScriptedScores = {2, 2, 1, 2, 2};
  const std::vector<int32_t> ScriptedDraws = {55, 56, 55, 56};
  std::vector<int32_t> Bounds;
  Form1->Random = [&](int32_t Range) {
    Bounds.push_back(Range);
    return Bounds.size() <= ScriptedDraws.size() ? ScriptedDraws[Bounds.size() - 1] : 0;
  };
  Form1->SearchPlay = [this](std::string_view Candidate) { Candidates.emplace_back(Candidate); };
  Form1->SearchCount = [&] {
    const size_t K = Candidates.size() - 1;
    return K < ScriptedScores.size() ? ScriptedScores[K] : 0;
  };
  Form1->SearchProcessMessages = [this] {
    if (++MessageCalls == 2) Form1->Close();  // the run ends after its first pass
  };
  const std::string Start = "rgbyrgbyrgbyrgbyrgbyrgbyrgbyrgbyrgby";
  Form1->SearchSeq = Start;
  Form1->Button4Click(Form1);

  EXPECT_EQ(Bounds, std::vector<int32_t>(4, 100)) << "draws for candidates 1, 2, 4 and 5";
  ASSERT_EQ(Candidates.size(), 630u);
  // Pairs (1, 2) to (1, 6). The improvement (1, 2) and the equal (1, 3), drawn 56, are taken
  // in turn; (1, 5), drawn 55, is not, so (1, 6) exchanges letters of (1, 3)'s sequence.
  const auto Exchanged = [](std::string Text, size_t I, size_t J) {
    std::swap(Text[I - 1], Text[J - 1]);
    return Text;
  };
  const std::string First = Exchanged(Start, 1, 2);
  const std::string Second = Exchanged(First, 1, 3);
  EXPECT_EQ(Candidates[0], First);
  EXPECT_EQ(Candidates[1], Second);
  EXPECT_EQ(Candidates[2], Exchanged(Second, 1, 4));
  EXPECT_EQ(Candidates[3], Exchanged(Second, 1, 5));
  EXPECT_EQ(Candidates[4], Exchanged(Second, 1, 6));
  EXPECT_EQ(Candidates[5], Exchanged(Candidates[4], 1, 7));
  EXPECT_EQ(Form1->SearchSeq, Candidates[4]);
  EXPECT_EQ(Form1->BestScore, 2);
}

using WindowShuffle = PelvaneWindow;

TEST_F(WindowShuffle, DrawsOncePerLetterFromTheLettersLeftAndTakesTheDrawnOne) {
  const std::string Text = "rgbyrrggbbyyrgbyrgbyrrrggbbyybgyrbgy";
  std::string Kept = Text;
  Form1->Random = [](int32_t) { return 0; };
  Form1->ShuffleSequence(Kept);
  EXPECT_EQ(Kept, Text);

  std::vector<int32_t> Bounds;
  Form1->Random = [&](int32_t Range) {
    Bounds.push_back(Range);
    return Range - 1;
  };
  std::string Reversed = Text;
  Form1->ShuffleSequence(Reversed);
  EXPECT_EQ(Reversed, std::string(Text.rbegin(), Text.rend()));
  std::vector<int32_t> Expected;
  for (int32_t Bound = 36; Bound >= 1; --Bound) Expected.push_back(Bound);
  EXPECT_EQ(Bounds, Expected);

  // A draw of 1 takes the second of the letters left, while two or more are left.
  std::string Distinct = "0123456789abcdefghijklmnopqrstuvwxyz";
  Form1->Random = [](int32_t Range) { return Range > 1 ? 1 : 0; };
  Form1->ShuffleSequence(Distinct);
  EXPECT_EQ(Distinct, "123456789abcdefghijklmnopqrstuvwxyz0");
}

}  // namespace
