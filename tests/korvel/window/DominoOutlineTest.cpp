// The strokes of a cell's domino outline, read as the pixels they cover: three sides of a box
// for each matching neighbour, open toward it, inside the 36-pixel cell.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "korvel/Unit1.h"
#include "korvel/board/DominoSides.h"

namespace {

using Pixels = std::set<std::pair<int32_t, int32_t>>;

// The pixels a stroke's lines run over; every line of an outline is level or upright.
Pixels StrokePixels(const TOutlineStroke& Stroke) {
  Pixels Covered;
  TPoint From = Stroke.Start;
  for (const TPoint& To : Stroke.To) {
    EXPECT_TRUE(From.X == To.X || From.Y == To.Y) << "a slanting line";
    const int32_t Steps = std::max(std::abs(To.X - From.X), std::abs(To.Y - From.Y));
    for (int32_t Step = 0; Step <= Steps; ++Step) {
      Covered.emplace(From.X + (To.X - From.X) * Step / std::max(Steps, 1),
                      From.Y + (To.Y - From.Y) * Step / std::max(Steps, 1));
    }
    From = To;
  }
  return Covered;
}

// The box's sides, where they lie in the cell: 2 pixels in from the left and top edges, on the
// last pixel column and row (35) at the right and bottom.
constexpr int32_t Near = 2, Far = 35;

// The sides of the box that Covered draws from corner to corner, corners included, as letters
// R, L, B, A; a side drawn only in part shows as '?'. A side counts as open when nothing is
// drawn between its corners, which belong to the sides beside it.
std::string SidesDrawn(const Pixels& Covered) {
  const auto Drawn = [&](bool Upright, int32_t At) {
    const auto Has = [&](int32_t Along) {
      return Covered.count(Upright ? std::pair(At, Along) : std::pair(Along, At)) > 0;
    };
    int32_t Between = 0;
    for (int32_t Along = Near + 1; Along < Far; ++Along) Between += Has(Along) ? 1 : 0;
    if (Between == 0) return 0;
    return Between == Far - Near - 1 && Has(Near) && Has(Far) ? 1 : -1;
  };
  std::string Sides;
  const std::pair<char, int> Lines[] = {{'R', Drawn(true, Far)},
                                        {'L', Drawn(true, Near)},
                                        {'B', Drawn(false, Far)},
                                        {'A', Drawn(false, Near)}};
  for (auto [Letter, State] : Lines) {
    if (State != 0) Sides += State > 0 ? Letter : '?';
  }
  return Sides;
}

CalcState OneDomino(int32_t Row, int32_t Column, int32_t PartnerRow, int32_t PartnerColumn) {
  CalcState State;
  for (int32_t R = 1; R <= BoardRows; ++R) {
    for (int32_t C = 1; C <= BoardColumns; ++C) State.DominoNo[R][C] = R * 10 + C;
  }
  State.DominoNo[Row][Column] = State.DominoNo[PartnerRow][PartnerColumn] = 5;
  return State;
}

TEST(DominoOutline, OneHalfOfADominoClosesTheThreeSidesAwayFromItsPartner) {
  struct Case {
    int32_t PartnerRow, PartnerColumn;
    const char* Closed;
  };
  for (const Case& C :
       {Case{3, 5, "LBA"}, Case{3, 3, "RBA"}, Case{4, 4, "RLA"}, Case{2, 4, "RLB"}}) {
    const std::vector<TOutlineStroke> Strokes =
        DominoOutline(OneDomino(3, 4, C.PartnerRow, C.PartnerColumn), 3, 4);
    ASSERT_EQ(Strokes.size(), 1u) << C.Closed;
    const Pixels Covered = StrokePixels(Strokes.front());
    EXPECT_EQ(SidesDrawn(Covered), C.Closed);
    for (auto [X, Y] : Covered) {
      EXPECT_TRUE(X >= 0 && X <= Far && Y >= 0 && Y <= Far) << C.Closed << ": " << X << ", " << Y;
    }
  }
}

TEST(DominoOutline, ACellWithoutAMatchHasNoStrokesAndOneWithFourClosesEverySide) {
  EXPECT_TRUE(DominoOutline(OneDomino(3, 4, 3, 4), 1, 1).empty());
  const CalcState Empty;  // every DominoNo is 0, so all four neighbours of (3, 3) match
  const std::vector<TOutlineStroke> Strokes = DominoOutline(Empty, 3, 3);
  ASSERT_EQ(Strokes.size(), 4u);
  std::string Closed;
  for (const TOutlineStroke& Stroke : Strokes) Closed += SidesDrawn(StrokePixels(Stroke)) + " ";
  // Each in the order the neighbours are tested: right, left, below, above.
  EXPECT_EQ(Closed, "LBA RBA RLA RLB ");
}

}  // namespace
