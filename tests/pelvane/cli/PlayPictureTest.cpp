// "pelvane play --png" against the window: the picture the command writes, with no display,
// is the one the window shows after ">>" on the same sequence, pixel for pixel.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <random>
#include <string>

#include "pelvane/board/cells/Constants.h"
#include "pelvane/picture/BoardPainting.h"
#include "pelvane/picture/BoardPicture.h"
#include "tests/pelvane/cli/ProgramRun.h"
#include "tests/pelvane/testkit/WindowScreen.h"

namespace {

using PlayPicture = PelvaneWindow;

// The first pixel where A and B differ, or "" when they are the same.
std::string FirstDifference(const QImage& A, const QImage& B, int Width, int Height) {
  for (int Y = 0; Y < Height; ++Y) {
    for (int X = 0; X < Width; ++X) {
      if ((A.pixel(X, Y) & 0xFFFFFF) != (B.pixel(X, Y) & 0xFFFFFF)) {
        return "pixel (" + std::to_string(X) + ", " + std::to_string(Y) + ")";
      }
    }
  }
  return "";
}

TEST_F(PlayPicture, ThePngIsTheWindowsPictureAfterPlayAll) {
  const std::string File =
      (std::filesystem::temp_directory_path() / ("pelvane_png_" + std::to_string(::getpid())))
          .string() +
      ".png";
  std::mt19937 Generator(6);
  std::string Random;
  for (int I = 0; I < 36; ++I) Random += "RYGB"[Generator() % 4];
  for (const std::string& Text :
       {std::string(StartSequence), Random, std::string(" ryg byyr gbb\t"), std::string("")}) {
    SCOPED_TRACE("sequence '" + Text + "' (random one from seed 6)");
    const ProgramRun Run = RunPelvane({"play", "--png", File, Text});
    ASSERT_EQ(Run.Status, 0) << Run.Err;
    const QImage Written(QString::fromStdString(File));
    ASSERT_EQ(Written.width(), BoardPictureWidth);
    ASSERT_EQ(Written.height(), BoardPictureHeight);

    Form1->Edit1->SetText(Text);
    Click(Form1->Button1);
    Form1->Painter.BringBoardPictureUpToDate();
    const QImage& Picture = BoardPicture.Image();
    EXPECT_EQ(FirstDifference(Written, Picture, BoardPictureWidth, BoardPictureHeight), "");
    // And as the picture control shows it, as far as the control reaches.
    const QImage Shown = ShownPicture();
    EXPECT_EQ(FirstDifference(Written, Shown, std::min(Shown.width(), BoardPictureWidth),
                              std::min(Shown.height(), BoardPictureHeight)),
              "");
  }
  std::filesystem::remove(File);
}

TEST(PlayPictureFile, AnUnwritablePngIsAnErrorWithTheUsageStatus) {
  const ProgramRun Run = RunPelvane({"play", "--png", "/nonexistent/folder/board.png", "RGBY"});
  EXPECT_EQ(Run.Status, 2);
  EXPECT_TRUE(Run.Err.starts_with("pelvane: cannot write /nonexistent/folder/board.png"))
      << Run.Err;
  EXPECT_TRUE(Run.Out.empty());
}

}  // namespace
