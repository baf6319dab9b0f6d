// Border-mode flood fill on small pictures drawn in text: '#' black (the border colour),
// '.' white, 'r' red, 'g' the fill colour green, 'S' the start (white before the fill).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classlib/graphics/Graphics.h"

namespace {

// Paints small text pictures into a TBitmap, runs a border-mode flood fill on them and compares
// the bitmap, turned back into text, with the expected rows. Load sets the pixels and records the
// start, the canvas brush supplies the fill colour, and Dump and Join give both sides the same
// form, so a mismatch prints as a picture. The remaining tests cover refused starts, a long
// corridor built straight in pixels, and repeated fills of one bitmap.
constexpr TColor Green = 0x00008000;

TColor ColourOf(char Ch) {
  switch (Ch) {
    case '#':
      return clBlack;
    case 'r':
      return clRed;
    case 'g':
      return Green;
    default:
      return clWhite;
  }
}

// Not an exact inverse of ColourOf: 'S' comes back as '.', and so does a colour outside the three
// tested here, so a fill in a wrong colour looks like no fill.
char LetterOf(TColor Colour) {
  if (Colour == clBlack) return '#';
  if (Colour == clRed) return 'r';
  if (Colour == Green) return 'g';
  return '.';
}

struct Picture {
  TBitmap Bitmap;
  // Set only for a picture with an 'S'; the other tests pass their own coordinates.
  TPoint Start;
};

void Load(Picture& P, const std::vector<std::string>& Rows) {
  // The width comes from the first row, so Rows must not be empty and the rows should be equally
  // long.
  P.Bitmap.SetSize(static_cast<int32_t>(Rows[0].size()), static_cast<int32_t>(Rows.size()));
  for (int32_t Y = 0; Y < static_cast<int32_t>(Rows.size()); ++Y) {
    for (int32_t X = 0; X < static_cast<int32_t>(Rows[Y].size()); ++X) {
      if (Rows[Y][X] == 'S') P.Start = {X, Y};
      P.Bitmap.Canvas.SetPixel(X, Y, ColourOf(Rows[Y][X]));
    }
  }
}

std::string Dump(const TBitmap& Bitmap) {
  // The leading newline puts the first row on a line of its own in a failure message. Join has to
  // add it too, or no comparison would match.
  std::string Text = "\n";
  for (int32_t Y = 0; Y < Bitmap.Height(); ++Y) {
    for (int32_t X = 0; X < Bitmap.Width(); ++X) Text += LetterOf(Bitmap.Canvas.Pixel(X, Y));
    Text += '\n';
  }
  return Text;
}

std::string Join(const std::vector<std::string>& Rows) {
  std::string Text = "\n";
  for (const std::string& Row : Rows) Text += Row + '\n';
  return Text;
}

struct FillCase {
  const char* Name;
  std::vector<std::string> Before;
  std::vector<std::string> After;
};

void PrintTo(const FillCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

class FloodFillCases : public testing::TestWithParam<FillCase> {};

TEST_P(FloodFillCases, FillsWhatIsReachableWithoutCrossingBlack) {
  Picture P;
  Load(P, GetParam().Before);
  P.Bitmap.Canvas.Brush.Color = Green;
  EXPECT_TRUE(P.Bitmap.Canvas.FloodFill(P.Start.X, P.Start.Y, clBlack, fsBorder));
  EXPECT_EQ(Dump(P.Bitmap), Join(GetParam().After));
}

// In the diagonal case white (1,1) and white (2,2) touch only at a corner, between black (2,1) and
// (1,2). The fill must stop there, so it may step only sideways, up and down.
const FillCase Cases[] = {
    {"stays_inside_a_closed_outline",
     {"........", ".#####..", ".#.S.#..", ".#...#..", ".#####..", "........"},
     {"........", ".#####..", ".#ggg#..", ".#ggg#..", ".#####..", "........"}},
    {"flows_around_black_pixels_inside_and_keeps_them",
     {"#######", "#.....#", "#.#.#S#", "#.....#", "#######"},
     {"#######", "#ggggg#", "#g#g#g#", "#ggggg#", "#######"}},
    {"does_not_cross_a_diagonal_gap",
     {"S.#....", "..#....", "##.....", "......."},
     {"gg#....", "gg#....", "##.....", "......."}},
    {"covers_any_colour_and_passes_through_the_fill_colour",
     {"########", "#Srrggr#", "#g####.#", "#rgg.r.#", "########"},
     {"########", "#gggggg#", "#g####g#", "#gggggg#", "########"}},
    {"reaches_pockets_above_and_below_a_run",
     {"#########", "#.#.#.#.#", "#.......#", "#.#.#S#.#", "#########"},
     {"#########", "#g#g#g#g#", "#ggggggg#", "#g#g#g#g#", "#########"}},
    {"runs_to_the_picture_edges", {"S...", "...."}, {"gggg", "gggg"}},
};

// Names become part of the test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Pictures, FloodFillCases, testing::ValuesIn(Cases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST(FloodFill, StartOnTheBorderColourOrOutsideFillsNothing) {
  Picture P;
  Load(P, {"#..", "..."});
  P.Bitmap.Canvas.Brush.Color = Green;
  EXPECT_FALSE(P.Bitmap.Canvas.FloodFill(0, 0, clBlack, fsBorder));
  // The picture is 3 pixels wide, so column 3 is the first one outside.
  EXPECT_FALSE(P.Bitmap.Canvas.FloodFill(3, 0, clBlack, fsBorder));
  EXPECT_FALSE(P.Bitmap.Canvas.FloodFill(-1, 1, clBlack, fsBorder));
  EXPECT_EQ(Dump(P.Bitmap), Join({"#..", "..."}));
}

TEST(FloodFill, FillsALongWindingCorridorWithoutRunningOutOfStack) {
  // A serpentine of 1,000 rows: a fill that recursed once per pixel would overflow.
  constexpr int32_t Size = 1000;
  TBitmap Bitmap(Size, Size);
  for (int32_t Y = 1; Y < Size; Y += 2) {
    // Black rows lie on odd Y and their gaps alternate: Y = 1 opens at column 999, Y = 3 at column
    // 0. The fill must cross each white row from side to side to get further.
    const int32_t Gap = (Y / 2) % 2 == 0 ? Size - 1 : 0;
    for (int32_t X = 0; X < Size; ++X) {
      if (X != Gap) Bitmap.Canvas.SetPixel(X, Y, clBlack);
    }
  }
  Bitmap.Canvas.Brush.Color = clRed;
  ASSERT_TRUE(Bitmap.Canvas.FloodFill(0, 0, clBlack, fsBorder));
  for (int32_t Y = 0; Y < Size; Y += 2) {
    ASSERT_EQ(Bitmap.Canvas.Pixel(Size / 2, Y), clRed) << "row " << Y;
  }
}

TEST(FloodFill, SecondFillOfTheSameAreaStartsClean) {
  Picture P;
  Load(P, {"S.#.", "..#."});
  P.Bitmap.Canvas.Brush.Color = Green;
  P.Bitmap.Canvas.FloodFill(0, 0, clBlack, fsBorder);
  P.Bitmap.Canvas.Brush.Color = clRed;
  // Starts on a pixel the first fill made green. Marks left over from that fill would make this
  // one skip pixels, which would then stay green.
  P.Bitmap.Canvas.FloodFill(1, 1, clBlack, fsBorder);
  EXPECT_EQ(Dump(P.Bitmap), Join({"rr#.", "rr#."}));
}

TEST(FloodFill, ManyFillsInARowStayExact) {
  // The marks that tell taken pixels apart are reused after a few hundred fills.
  Picture P;
  Load(P, {"S.#.", "..#.", "###."});
  for (int Fill = 0; Fill < 1000; ++Fill) {
    // The colour changes with each fill, so a pixel wrongly taken as done keeps the other colour
    // and shows in the dump.
    P.Bitmap.Canvas.Brush.Color = Fill % 2 == 0 ? Green : clRed;
    ASSERT_TRUE(P.Bitmap.Canvas.FloodFill(0, 0, clBlack, fsBorder));
    ASSERT_EQ(Dump(P.Bitmap),
              Join(Fill % 2 == 0 ? std::vector<std::string>{"gg#.", "gg#.", "###."}
                                 : std::vector<std::string>{"rr#.", "rr#.", "###."}))
        << "fill " << Fill;
  }
}

}  // namespace
