// Which neighbours of a cell belong to its domino, and which sides of the cell its outline
// draws: the rule that the window's grids and the text grids share.
#include "korvel/board/DominoSides.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// A cell and the neighbours that share its domino number; every other cell has a number of its
// own. Sides as letters: R(ight), L(eft), B(elow), A(bove).
struct SidesCase {
  const char* Name;
  int32_t Row, Column;
  std::vector<std::pair<int32_t, int32_t>> SameNumber;
  std::string Matches;  // MatchingNeighbours, in its order
  std::string Drawn;    // DrawnSides
};

void PrintTo(const SidesCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

std::string Letters(const std::vector<Side>& Sides) {
  std::string Text;
  for (Side S : Sides) Text += "RLBA"[static_cast<size_t>(S)];
  return Text;
}

std::string Letters(const std::array<bool, 4>& Drawn) {
  std::string Text;
  for (size_t S = 0; S < Drawn.size(); ++S) {
    if (Drawn[S]) Text += "RLBA"[S];
  }
  return Text;
}

class DominoSides : public testing::TestWithParam<SidesCase> {};

TEST_P(DominoSides, MatchTheNeighboursOnTheBoardWithTheSameNumber) {
  const SidesCase& Case = GetParam();
  CalcState State;
  for (int32_t Row = 1; Row <= BoardRows; ++Row) {
    for (int32_t Column = 1; Column <= BoardColumns; ++Column) {
      State.DominoNo[Row][Column] = Row * 10 + Column;
    }
  }
  State.DominoNo[Case.Row][Case.Column] = 5;
  for (auto [Row, Column] : Case.SameNumber) State.DominoNo[Row][Column] = 5;
  EXPECT_EQ(Letters(MatchingNeighbours(State, Case.Row, Case.Column)), Case.Matches);
  EXPECT_EQ(Letters(DrawnSides(State, Case.Row, Case.Column)), Case.Drawn);
}

INSTANTIATE_TEST_SUITE_P(
    Cells, DominoSides,
    testing::Values(SidesCase{"LoneCellDrawsNothing", 3, 3, {}, "", ""},
                    SidesCase{
                        "RightHalfOfADominoAcrossIsOpenToTheLeft", 2, 4, {{2, 3}}, "L", "RBA"},
                    SidesCase{"UpperHalfOfADominoDownIsOpenBelow", 2, 4, {{3, 4}}, "B", "RLA"},
                    SidesCase{"TwoMatchesCloseEverySide", 3, 3, {{3, 4}, {4, 3}}, "RB", "RLBA"},
                    SidesCase{"MatchesAllRoundComeRightLeftBelowAbove",
                              3,
                              3,
                              {{2, 3}, {4, 3}, {3, 2}, {3, 4}},
                              "RLBA",
                              "RLBA"},
                    // Past column 7 and row 6 lies the border of zeros, never a neighbour.
                    SidesCase{"Column7NeverComparesRight", 1, 7, {{1, 6}}, "L", "RBA"},
                    SidesCase{"Row6NeverComparesBelow", 6, 1, {{5, 1}}, "A", "RLB"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(DominoSidesOfAnEmptyBoard, MatchEveryNeighbourBecauseZeroIsANumberToo) {
  const CalcState State;
  EXPECT_EQ(Letters(MatchingNeighbours(State, 3, 3)), "RLBA");
  EXPECT_EQ(Letters(MatchingNeighbours(State, 1, 1)), "RB");
  EXPECT_EQ(Letters(DrawnSides(State, 6, 7)), "RLBA");
}

}  // namespace
