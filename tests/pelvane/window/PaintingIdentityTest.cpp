// The window painted the program's way (drawing held back until the picture is looked at)
// shows exactly the pixels of painting every call at once, through a search run and
// through a long random session of commands.
#include <gtest/gtest.h>

#include <QImage>
#include <random>
#include <string>
#include <vector>

#include "pelvane/picture/BoardPainting.h"
#include "tests/pelvane/testkit/WindowScreen.h"

namespace {

class PaintingIdentity : public PelvaneWindow {
 protected:
  // Starts a fresh window whose painter draws in Mode, with the generator on Seed.
  void Restart(PaintTiming Mode, uint32_t Seed) {
    Application->ReleaseForms();
    Generator.seed(Seed);
    PelvaneWindow::SetUp();
    Form1->Random = [this](int32_t Range) {
      return std::uniform_int_distribution<int32_t>(0, Range - 1)(Generator);
    };
    Form1->Painter.SetTiming(Mode);
  }

  // The first passes of a search run, with what the window shows at each of its message
  // points and at the end; closing the window ends the run after Passes passes. With
  // Switching, the painting changes mode at random message points, starting from Mode.
  std::vector<QImage> SearchPictures(PaintTiming Mode, int Passes, bool Switching = false) {
    Restart(Mode, 7);
    std::vector<QImage> Pictures;
    auto Saved = Form1->SearchProcessMessages;
    int Calls = 0;
    std::mt19937 Switches(8);
    Form1->SearchProcessMessages = [&] {
      Saved();
      Pictures.push_back(ShownPicture());
      if (++Calls > Passes) Form1->Close();
      if (Switching && Switches() % 2 == 0) {
        Mode = Mode == PaintTiming::Deferred ? PaintTiming::CallByCall : PaintTiming::Deferred;
        Form1->Painter.SetTiming(Mode);
      }
    };
    Form1->Button4Click(Form1);
    Form1->SearchProcessMessages = Saved;
    Pictures.push_back(ShownPicture());
    return Pictures;
  }

  // A random session of the window's commands, with the picture after each. With Switching,
  // the painting changes mode at random moments between commands, starting from Mode; the
  // commands are the same whatever the painting.
  std::vector<QImage> SessionPictures(PaintTiming Mode, uint32_t Seed, bool Switching = false) {
    Restart(Mode, Seed);
    std::mt19937 Choice(Seed);
    std::mt19937 Switches(Seed + 1);
    auto Pick = [&](int32_t High) {
      return std::uniform_int_distribution<int32_t>(0, High)(Choice);
    };
    const std::string Letters = "RYGBrygb x";
    std::vector<QImage> Pictures;
    for (int Command = 0; Command < 400; ++Command) {
      if (Switching && Switches() % 4 == 0) {
        Mode = Mode == PaintTiming::Deferred ? PaintTiming::CallByCall : PaintTiming::Deferred;
        Form1->Painter.SetTiming(Mode);
      }
      switch (Pick(9)) {
        case 0:
          Click(Form1->Button1);
          break;
        case 1:
          Click(Form1->Button3);
          break;
        case 2: {
          std::string Text;
          for (int I = Pick(40); I > 0; --I) Text += Letters[static_cast<size_t>(Pick(9))];
          Form1->Edit1->SetText(Text);
          break;
        }
        default:
          Click(Form1->Button2);
          break;
      }
      Pictures.push_back(ShownPicture());
    }
    return Pictures;
  }

  std::mt19937 Generator;
};

TEST_F(PaintingIdentity, SearchRunShowsTheReferencePixelsAtEveryMessagePointAndAtItsEnd) {
  const auto Straight = SearchPictures(PaintTiming::CallByCall, 4);
  // Starting call by call, a pass draws dots before anything is held back.
  for (const bool Switching : {false, true}) {
    const auto Held =
        SearchPictures(Switching ? PaintTiming::CallByCall : PaintTiming::Deferred, 4, Switching);
    ASSERT_EQ(Held.size(), Straight.size());
    ASSERT_EQ(Held.size(), 6u);
    for (size_t I = 0; I < Held.size(); ++I) {
      EXPECT_TRUE(Held[I] == Straight[I])
          << "picture " << I << " (seed 7)" << (Switching ? ", switching modes" : "");
    }
  }
}

TEST_F(PaintingIdentity, RandomSessionShowsTheReferencePixelsAfterEveryCommand) {
  for (uint32_t Seed : {11u, 20261215u}) {
    const auto Straight = SessionPictures(PaintTiming::CallByCall, Seed);
    const auto Held = SessionPictures(PaintTiming::Deferred, Seed);
    const auto Switched = SessionPictures(PaintTiming::CallByCall, Seed, true);
    ASSERT_EQ(Held.size(), Straight.size());
    ASSERT_EQ(Switched.size(), Straight.size());
    for (size_t I = 0; I < Held.size(); ++I) {
      ASSERT_TRUE(Held[I] == Straight[I]) << "after command " << I << ", seed " << Seed;
      ASSERT_TRUE(Switched[I] == Straight[I])
          << "after command " << I << ", seed " << Seed << ", switching modes";
    }
  }
}

}  // namespace
