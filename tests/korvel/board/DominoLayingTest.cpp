#include "korvel/board/DominoLaying.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "korvel/board/BoardState.h"
#include "korvel/board/PuzzleCheck.h"
#include "korvel/board/PuzzleText.h"

namespace {

TStringList Text(const std::vector<std::string>& Lines) {
  TStringList List;
  for (const std::string& Line : Lines) List.Add(Line);
  return List;
}

std::vector<std::string> ExampleLines() {
  return {ExamplePuzzle.begin(), ExamplePuzzle.end()};
}

TEST(DominoLaying, ReadsTheExamplesDominoesAndWritesThemBackUnchanged) {
  const LaidBoard Board = ReadLaidBoard(Text(ExampleLines()));
  ASSERT_EQ(Board.Dominoes.size(), 21u);
  const LaidDomino& First = Board.Dominoes.front();
  EXPECT_EQ(First.First, (PathCell{1, 1}));
  EXPECT_EQ(First.Second, (PathCell{2, 1}));
  EXPECT_EQ(First.FirstPip, 1);
  EXPECT_EQ(First.SecondPip, 1);
  const PairTable Pairs = PairsOnBoard(Board);
  for (int32_t Low = 1; Low <= MaxPip; ++Low)
    for (int32_t High = Low; High <= MaxPip; ++High) EXPECT_EQ(Pairs[Low][High], 1);
  EXPECT_EQ(WithLaidBoard(Text(ExampleLines()), Board), ExampleLines());
}

TEST(DominoLaying, PairsHalvesAsCalcDoesAndLeavesTheRestOpen) {
  // Row 1: an across pair, a stray H whose neighbour pairs down, a token of nothing Calc keeps,
  // a short line. Row 2 without blanks, a pip without its letter, a letter alone.
  const LaidBoard Board = ReadLaidBoard(Text({"3h 4H 1h 2u x 5u", "6u6u 3 2u 1u u 5u"}));
  ASSERT_EQ(Board.Dominoes.size(), 3u);
  EXPECT_EQ(Board.Dominoes[0].Second, (PathCell{1, 2}));
  EXPECT_EQ(Board.Dominoes[1].First, (PathCell{1, 4}));
  EXPECT_EQ(Board.Dominoes[1].Second, (PathCell{2, 4}));
  EXPECT_EQ(Board.Dominoes[2].First, (PathCell{1, 5}));
  EXPECT_EQ(Board.Dominoes[2].SecondPip, 1);
  EXPECT_EQ(Board.DominoAt({1, 3}), nullptr);  // a half that pairs with nothing
  EXPECT_EQ(Board.Pip[1][3], 1);
  EXPECT_EQ(Board.Pip[1][6], 0);  // past the line's end: open
  EXPECT_EQ(Board.Pip[2][3], 0);  // the pip without its letter
  EXPECT_EQ(Board.Pip[2][6], 0);  // the letter alone
  EXPECT_EQ(Board.Pip[2][7], 5);
  EXPECT_EQ(Board.Pip[3][1], 0);  // no line
  const std::vector<std::string> Lines =
      WithLaidBoard(Text({"3h 4H 1h 2u x 5u", "6u6u 3 2u 1u u 5u", "", "", "", "", "1"}), Board);
  EXPECT_EQ(Lines[0], "3h 4h 1h 2u 5u -u -u");
  EXPECT_EQ(Lines[1], "6u 6u -u 2u 1u -u 5u");
  EXPECT_EQ(Lines[5], "-u -u -u -u -u -u -u");
  EXPECT_EQ(Lines[6], "1");                                   // the path's lines stay
  EXPECT_EQ(ReadLaidBoard(Text(Lines)).Dominoes.size(), 3u);  // reads back
  EXPECT_EQ(WithLaidBoard(Text(Lines), ReadLaidBoard(Text(Lines))), Lines);
}

TEST(DominoLaying, LaysTurnsAndRemovesDominoes) {
  struct Case {
    const char* What;
    PathCell A, B;
    int32_t PipA, PipB;
    bool Changed;
    const char* Row1;
    const char* Row2;
  };
  // The example's rows 1 and 2: "1u 1u 1u 1u 1u 1u 2u" over "1u 2u 3u 4u 5u 6u 2u".
  const Case Cases[] = {
      {"the same domino again", {1, 1}, {2, 1}, 1, 1, false, "1u 1u 1u 1u 1u 1u 2u", nullptr},
      {"new pips on a domino",
       {1, 1},
       {2, 1},
       1,
       2,
       true,
       "1u 1u 1u 1u 1u 1u 2u",
       "2u 2u 3u 4u 5u 6u 2u"},
      {"given right to left, across two dominoes",
       {1, 2},
       {1, 1},
       3,
       4,
       true,
       "4h 3h 1u 1u 1u 1u 2u",
       "-u -u 3u 4u 5u 6u 2u"},
      {"no neighbours", {1, 1}, {2, 2}, 1, 2, false, "1u 1u 1u 1u 1u 1u 2u", nullptr},
      {"off the board", {6, 7}, {6, 8}, 1, 2, false, "1u 1u 1u 1u 1u 1u 2u", nullptr},
      {"no such pip", {1, 1}, {2, 1}, 0, 7, false, "1u 1u 1u 1u 1u 1u 2u", nullptr},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    LaidBoard Board = ReadLaidBoard(Text(ExampleLines()));
    EXPECT_EQ(LayDomino(Board, C.A, C.B, C.PipA, C.PipB), C.Changed);
    const std::vector<std::string> Lines = WithLaidBoard(Text(ExampleLines()), Board);
    EXPECT_EQ(Lines[0], C.Row1);
    EXPECT_EQ(Lines[1], C.Row2 != nullptr ? C.Row2 : ExamplePuzzle[1]);
    EXPECT_EQ(Lines[6], ExamplePuzzle[6]);  // the path stays
  }

  LaidBoard Board = ReadLaidBoard(Text(ExampleLines()));
  EXPECT_FALSE(TurnDomino(Board, {1, 1}));  // 1-1 reads the same both ways
  EXPECT_TRUE(TurnDomino(Board, {2, 2}));   // the 1-2 of column 2
  EXPECT_EQ(WithLaidBoard(Text(ExampleLines()), Board)[0], "1u 2u 1u 1u 1u 1u 2u");
  EXPECT_TRUE(RemoveDomino(Board, {2, 3}));
  EXPECT_FALSE(RemoveDomino(Board, {2, 3}));  // open now
  EXPECT_FALSE(TurnDomino(Board, {1, 3}));
  const std::vector<std::string> Lines = WithLaidBoard(Text(ExampleLines()), Board);
  EXPECT_EQ(Lines[0], "1u 2u -u 1u 1u 1u 2u");
  EXPECT_EQ(PairsOnBoard(Board)[1][3], 0);
  // Calc stops at the open cell and marks it, in its own column.
  CalcState State;
  EXPECT_EQ(CheckPuzzle(State, Text(Lines)), 0);
  EXPECT_EQ(State.LayoutFault[1][3], 1);
  EXPECT_EQ(State.PipGrid[1][2], 2);
}

TEST(DominoLaying, ClicksChooseADominoOrTwoNeighbours) {
  const LaidBoard Example = ReadLaidBoard(Text(ExampleLines()));
  LaidBoard Open = Example;
  RemoveDomino(Open, {1, 1});
  struct Case {
    const char* What;
    const LaidBoard* Board;
    std::vector<PathCell> Before;
    PathCell Click;
    std::vector<PathCell> After;
  };
  const Case Cases[] = {
      {"a domino's cell", &Example, {}, {2, 1}, {{1, 1}, {2, 1}}},
      {"an open cell", &Open, {}, {2, 1}, {{2, 1}}},
      {"a neighbour joins, in reading order", &Open, {{2, 1}}, {1, 1}, {{1, 1}, {2, 1}}},
      {"a chosen domino's half alone", &Example, {{1, 1}, {2, 1}}, {2, 1}, {{2, 1}}},
      {"the half's neighbour of another domino", &Example, {{2, 1}}, {2, 2}, {{2, 1}, {2, 2}}},
      {"the lone cell again lets go", &Open, {{2, 1}}, {2, 1}, {}},
      {"a far cell starts anew", &Example, {{2, 1}}, {4, 4}, {{3, 4}, {4, 4}}},
      {"off the board", &Example, {{2, 1}}, {0, 1}, {{2, 1}}},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    DominoChoice Choice{C.Before};
    ChooseDominoCell(Choice, *C.Board, C.Click);
    EXPECT_EQ(Choice.Cells, C.After);
  }
}

}  // namespace
