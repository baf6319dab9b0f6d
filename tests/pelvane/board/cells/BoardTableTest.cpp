// The built cell table against the board's drawing of it: fill points, kinds and links, and
// the link guarantees that the engine follows without testing.
#include <gtest/gtest.h>

#include <vector>

#include "pelvane/board/cells/BoardTable.h"
#include "pelvane/board/cells/ColourCodes.h"

namespace {

// A row of the drawing, in the reading order of the picture, so X comes before Y. The -1 in a link
// column has to be the value the built table stores for a missing neighbour, because whole cells
// are compared.
struct CellRow {
  int32_t Cell, Kind, X, Y, Below, Left, Right, Above;
};

// The board as drawn: kind 1 points up, 2 down; -1 where there is no neighbour.
// clang-format off
constexpr CellRow ExpectedCells[] = {
//  cell kind   x    y   below left right above
    { 1,   1, 235,  60,   3,  -1,  -1,  -1},
    { 2,   1, 195, 120,   6,  -1,   3,  -1},
    { 3,   2, 235, 120,   7,   2,   4,   1},
    { 4,   1, 275, 120,   8,   3,  -1,  -1},
    { 5,   1, 155, 200,  11,  -1,   6,  -1},
    { 6,   2, 195, 200,  12,   5,   7,   2},
    { 7,   1, 235, 200,  13,   6,   8,  -1},
    { 8,   2, 275, 200,  14,   7,   9,   4},
    { 9,   1, 310, 200,  15,   8,  -1,  -1},
    {10,   1, 115, 270,  18,  -1,  11,  -1},
    {11,   2, 155, 270,  19,  10,  12,   5},
    {12,   1, 195, 270,  20,  11,  13,  -1},
    {13,   2, 235, 270,  21,  12,  14,   7},
    {14,   1, 275, 270,  22,  13,  15,  -1},
    {15,   2, 305, 270,  23,  14,  16,   9},
    {16,   1, 345, 270,  24,  15,  -1,  -1},
    {17,   1,  75, 345,  27,  -1,  18,  -1},
    {18,   2, 115, 345,  28,  17,  19,  10},
    {19,   1, 155, 345,  29,  18,  20,  -1},
    {20,   2, 195, 345,  30,  19,  21,  12},
    {21,   1, 235, 345,  31,  20,  22,  -1},
    {22,   2, 270, 345,  32,  21,  23,  14},
    {23,   1, 310, 345,  33,  22,  24,  -1},
    {24,   2, 350, 345,  34,  23,  25,  16},
    {25,   1, 390, 345,  35,  24,  -1,  -1},
    {26,   1,  35, 420,  -1,  -1,  27,  -1},
    {27,   2,  75, 420,  -1,  26,  28,  17},
    {28,   1, 115, 420,  -1,  27,  29,  -1},
    {29,   2, 155, 420,  -1,  28,  30,  19},
    {30,   1, 195, 420,  -1,  29,  31,  -1},
    {31,   2, 235, 420,  -1,  30,  32,  21},
    {32,   1, 275, 420,  -1,  31,  33,  -1},
    {33,   2, 305, 420,  -1,  32,  34,  23},
    {34,   1, 345, 420,  -1,  33,  35,  -1},
    {35,   2, 380, 420,  -1,  34,  36,  25},
    {36,   1, 415, 420,  -1,  35,  -1,  -1},
};
// clang-format on

class BoardTableTest : public testing::Test {
 protected:
  // GoogleTest makes a new fixture object for each test, so a test may colour this table without
  // the next one seeing it.
  TriTable BoardTable = BuildBoard();
};

TEST_F(BoardTableTest, BuiltTableMatchesTheBoardCellForCell) {
  for (const CellRow& Row : ExpectedCells) {
    // TriCell is filled by position and takes Y before X, the reverse of CellRow; the final 0 is
    // the colour of an empty cell. Row 2 becomes {120, 195, 1, 6, -1, 3, -1, 0}.
    const TriCell Expected{Row.Y, Row.X, Row.Kind, Row.Below, Row.Left, Row.Right, Row.Above, 0};
    EXPECT_EQ(BoardTable[Row.Cell], Expected) << "cell " << Row.Cell;
  }
}

TEST_F(BoardTableTest, PristineBoardIsTheBuiltTableWithEveryCellEmpty) {
  EXPECT_EQ(PristineBoard, BoardTable);
  // Two tables with the same colours in them would also compare equal, so emptiness is checked
  // separately.
  for (int32_t Cell = 1; Cell <= CellCount; ++Cell) EXPECT_EQ(PristineBoard[Cell].colour, 0);
}

TEST_F(BoardTableTest, ColourStringWritesTheColoursRowByRow) {
  EXPECT_EQ(ColourString(BoardTable), "./.../...../......./........./...........");
  BoardTable[1].colour = 2;
  // Rows hold 1, 3, 5, 7, 9 and 11 cells. Cell 3 is therefore the middle of row 2 (cells 2 to 4)
  // and cell 36 the end of row 6.
  BoardTable[3].colour = 4;
  BoardTable[36].colour = 1;
  EXPECT_EQ(ColourString(BoardTable), "Y/.B./...../......./........./..........R");
}

TEST_F(BoardTableTest, LinksGiveWhatTheEngineFollowsWithoutTesting) {
  int32_t DownCells = 0;
  for (int32_t Cell = 1; Cell <= CellCount; ++Cell) {
    SCOPED_TRACE(testing::Message() << "cell " << Cell);
    const TriCell& C = BoardTable[Cell];
    if (IsCell(C.right)) {
      EXPECT_EQ(BoardTable[C.right].left, Cell);
    }
    if (IsCell(C.left)) {
      EXPECT_EQ(BoardTable[C.left].right, Cell);
    }
    if (C.kind == PointsUp) {
      // The edge of an up cell that is not left or right faces downwards, so it has no cell above
      // and the checks for down cells are skipped.
      EXPECT_EQ(C.above, NoCell);
      continue;
    }
    ++DownCells;
    // Must be fatal: the next line uses C.above as an index, and a missing link is no valid index.
    ASSERT_TRUE(IsCell(C.left) && IsCell(C.right) && IsCell(C.above));
    EXPECT_EQ(BoardTable[C.above].below, Cell);
    if (IsCell(C.below)) {
      // A piece that drops out of a down cell can turn either way without a test. From cell 3 the
      // cell below is 7, which has 6 and 8 beside it.
      EXPECT_TRUE(IsCell(BoardTable[C.below].left) && IsCell(BoardTable[C.below].right));
    }
  }
  // One down cell in row 2, then 2, 3, 4 and 5 in the rows after it. The total also proves that
  // the checks above ran at all.
  EXPECT_EQ(DownCells, 15);
}

TEST_F(BoardTableTest, FollowingBelowFromTheApexRunsDownTheMiddle) {
  std::vector<int32_t> Path;
  // The walk ends at 31, whose link below is missing.
  for (int32_t Cell = 1; IsCell(Cell); Cell = BoardTable[Cell].below) {
    Path.push_back(Cell);
    EXPECT_EQ(BoardTable[Cell].x, 235) << "cell " << Cell;
  }
  EXPECT_EQ(Path, (std::vector<int32_t>{1, 3, 7, 13, 21, 31}));
}

TEST(ColourCodesTest, OnlyTheFourCapitalsHaveAColour) {
  const struct {
    char Letter;
    int32_t Code;
  } Cases[] = {{'R', 1}, {'Y', 2}, {'G', 3}, {'B', 4},  {'r', 0},
               {'b', 0}, {'X', 0}, {' ', 0}, {'\0', 0}, {'\xC3', 0}};
  for (const auto& Case : Cases) {
    EXPECT_EQ(ColourOfLetter(Case.Letter), Case.Code) << "letter code " << int(Case.Letter);
    // Code 0 stands for many characters, so only the four colours can be turned back into their
    // letter.
    if (Case.Code != 0) {
      EXPECT_EQ(LetterOfColour(Case.Code), Case.Letter);
    }
  }
  EXPECT_EQ(LetterOfColour(0), '.');
}

TEST(BoardTableDeathTest, ACellNumberOffTheBoardIsAProgrammingError) {
#ifdef NDEBUG
  GTEST_SKIP() << "cell numbers are checked only in debug builds";
#else
  TriTable BoardTable = BuildBoard();
  // The three indexes are -1, 0 and 37, the values next to the valid range 1 to 36. The empty
  // pattern accepts whatever the dying process prints.
  EXPECT_DEATH(BoardTable[NoCell], "");
  EXPECT_DEATH(BoardTable[0], "");
  EXPECT_DEATH(BoardTable[CellCount + 1], "");
#endif
}

}  // namespace
