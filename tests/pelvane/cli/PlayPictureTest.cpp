// "pelvane play --png" against the window: the picture the command writes, with no display,
// is the one the window shows after ">>" on the same sequence, pixel for pixel.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "pelvane/board/cells/Constants.h"
#include "pelvane/picture/BoardPainting.h"
#include "pelvane/picture/BoardPicture.h"
#include "tests/pelvane/cli/ProgramRun.h"
#include "tests/pelvane/testkit/BoardText.h"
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
    const QImage& Picture = Form1->Image1->Picture().Image();
    EXPECT_EQ(FirstDifference(Written, Picture, BoardPictureWidth, BoardPictureHeight), "");
    // And as the picture control shows it, as far as the control reaches.
    const QImage Shown = ShownPicture();
    EXPECT_EQ(FirstDifference(Written, Shown, std::min(Shown.width(), BoardPictureWidth),
                              std::min(Shown.height(), BoardPictureHeight)),
              "");
  }
  std::filesystem::remove(File);
}

// At --scale 2 the command draws the picture of a screen at 200 %: twice the size each way,
// the very pixels the window's painter draws at that ratio. A scale outside 1 to 4, or one
// without --png, is a usage error.
TEST(PlayPictureFile, AtScaleTwoThePngIsThePictureDrawnForTheScreensPixels) {
  const std::string File = (std::filesystem::temp_directory_path() /
                            ("pelvane_png2_" + std::to_string(::getpid()) + ".png"))
                               .string();
  const ProgramRun Run =
      RunPelvane({"play", "--png", File, "--scale", "2", std::string(StartSequence)});
  ASSERT_EQ(Run.Status, 0) << Run.Err;
  const QImage Written(QString::fromStdString(File));
  std::filesystem::remove(File);
  ASSERT_EQ(Written.width(), 950);
  ASSERT_EQ(Written.height(), 938);
  TBitmap Expected;
  TriTable Board = PristineBoard;
  SetBoardColours(Board, StartBoard);
  BoardPainter Painter(Expected, PaintTiming::CallByCall, 2);
  Painter.PaintBoard(Board);
  for (const int32_t Cell : {3, 6, 8, 20, 22}) Painter.DrawDot(Cell);
  EXPECT_EQ(FirstDifference(Written, Expected.Image(), 950, 938), "");

  for (const char* Scale : {"0.5", "4.5", "two", "2x", ""}) {
    const ProgramRun Bad = RunPelvane({"play", "--png", File, "--scale", Scale, "RGBY"});
    EXPECT_EQ(Bad.Status, 2) << Scale;
    EXPECT_NE(Bad.Err.find("--scale takes a number from 1 to 4"), std::string::npos) << Bad.Err;
  }
  const ProgramRun Alone = RunPelvane({"play", "--scale", "2", "RGBY"});
  EXPECT_EQ(Alone.Status, 2);
  EXPECT_NE(Alone.Err.find("--scale goes with --png"), std::string::npos) << Alone.Err;
  EXPECT_FALSE(std::filesystem::exists(File));
}

TEST(PlayPictureFile, AnUnwritablePngIsAnErrorWithTheUsageStatus) {
  const ProgramRun Run = RunPelvane({"play", "--png", "/nonexistent/folder/board.png", "RGBY"});
  EXPECT_EQ(Run.Status, 2);
  EXPECT_TRUE(Run.Err.starts_with("pelvane: cannot write /nonexistent/folder/board.png"))
      << Run.Err;
  EXPECT_TRUE(Run.Out.empty());
}

// The picture file is replaced whole: what fails leaves nothing behind and says why, writers
// at the same time leave one whole picture, and "-" is standard output.
TEST(PlayPictureFile, ThePngIsReplacedWholeOrNotAtAll) {
  const std::filesystem::path Folder =
      std::filesystem::temp_directory_path() / ("pelvane_png_" + std::to_string(::getpid()));
  std::filesystem::create_directories(Folder / "adir");
  const std::string In = "cd '" + Folder.string() + "' || exit 9; ";
  const struct {
    const char* Name;
    std::string Script;
    std::string Err;
    std::string Out;  // the folder's files afterwards, as ls -A lists them
  } Failures[] = {
      {"a_folder", In + "\"$P\" play --png adir RGBY; s=$?; ls -A; exit $s",
       "pelvane: cannot write adir: Is a directory\n", "adir\n"},
      {"a_full_disk",
       In + "ulimit -f 1; trap '' XFSZ; \"$P\" play --png big.png RGBY; s=$?; ls -A; exit $s",
       "pelvane: cannot write big.png: File too large\n", "adir\n"},
  };
  for (const auto& Case : Failures) {
    SCOPED_TRACE(Case.Name);
    const ProgramRun Run = RunShell(Case.Script);
    EXPECT_EQ(Run.Status, 2);
    EXPECT_EQ(Run.Err, Case.Err);
    EXPECT_EQ(Run.Out, Case.Out);
  }

  // Twelve writers of one file at once, three times over: each time the file is one of their
  // pictures, whole.
  std::mt19937 Generator(12);
  std::vector<std::string> Sequences, Pictures;
  for (int I = 0; I < 12; ++I) {
    std::string Text;
    for (int J = 0; J < 36; ++J) Text += "RYGB"[Generator() % 4];
    Sequences.push_back(Text);
    const ProgramRun Alone = RunPelvane({"play", "--png", "-", Text});
    ASSERT_EQ(Alone.Status, 0) << Alone.Err;
    ASSERT_TRUE(Alone.Out.starts_with("\x89PNG\r\n\x1a\n"));
    Pictures.push_back(Alone.Out);
  }
  for (int Round = 0; Round < 3; ++Round) {
    std::string Script = In;
    for (const std::string& Text : Sequences)
      Script += "\"$P\" play --png same.png " + Text + " >/dev/null & ";
    Script += "wait; cat same.png; rm same.png; ls -A >&2";
    const ProgramRun Run = RunShell(Script);
    EXPECT_EQ(Run.Err, "adir\n") << "round " << Round;
    EXPECT_NE(std::find(Pictures.begin(), Pictures.end(), Run.Out), Pictures.end())
        << "round " << Round << ": " << Run.Out.size() << " bytes, none of the pictures";
  }
  std::filesystem::remove_all(Folder);
}

}  // namespace
