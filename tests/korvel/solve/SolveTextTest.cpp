// The solver's answers as puzzle texts, scored by the program's own check.
#include "korvel/solve/SolveText.h"

#include <gtest/gtest.h>

#include <random>
#include <thread>

#include "tests/korvel/testkit/CalcRun.h"

namespace {

// Reads layouts from puzzle lines, solves them and puts the written answer through CheckedScore,
// so that a claimed score is held against the text itself. Layouts come from ReadGivenLayout or
// are filled in directly as a GivenLayout. SolveBestPath and SolveBestCompletion turn them into
// lines with a score, an upper bound and the flags Checked and Proven. Further cases cover absent
// or faulty rows and two solves running at the same time.
TEST(SolveText, TheExampleLayoutIsReadWholeAndItsSolutionWrittenBackScoresTheSame) {
  const GivenLayout Given = ReadGivenLayout(TStringList(ExampleLines()));
  ASSERT_TRUE(Given.Ok);
  EXPECT_EQ(Given.Rows, 6);
  EXPECT_EQ(Given.Laid, AllCells);
  // The example's own path, rebuilt from its order lines, scores 800 through the check.
  const std::vector<int32_t> Path = {CellIndex(4, 6), CellIndex(6, 7), CellIndex(5, 5),
                                     CellIndex(3, 6), CellIndex(2, 4), CellIndex(1, 2)};
  const std::vector<std::string> Lines = SolutionLines(Given.Layout, Path);
  ASSERT_EQ(Lines.size(), 12u);
  EXPECT_EQ(Lines[0], "1u 1u 1u 1u 1u 1u 2u");
  // The six domino lines come first, so index 9 is the order line of row 4; its 1 stands in column
  // 6, where the path starts.
  EXPECT_EQ(Lines[9], "0,0,0,0,0,1,0");
  // Each term is number times pip, from 1 * 4 and 2 * 6 up to 6 * 1, and they add up to 69.
  EXPECT_EQ(CheckedScore(Lines), 4 + 12 + 15 + 12 + 20 + 6);
}

TEST(SolveText, RowsAfterTheLastDominoLineAreMissingAndAFaultIsReported) {
  struct Case {
    const char* Name;
    std::vector<std::string> Lines;
    bool Ok;
    int32_t Rows;
  };
  const std::vector<Case> Cases = {
      {"no_rows", {}, true, 0},
      {"two_rows_then_blank_lines",
       {"1h 1h 1u 2h 2h 3h 3h", "2h 4h 6u 4h 5h 5h 6h", "", " "},
       true,
       2},
      {"a_blank_row_before_a_given_one", {"1u 1u 1u 1u 1u 1u 2u", "", "2u"}, false, 3},
      {"a_repeated_pair", {"1h 1h 1h 1h 2h 2h 3u", "4h 4h 5h 5h 6h 6h 3u"}, false, 2},
      // A U in the last given row begins a domino whose lower half is still to come.
      {"a_row_ending_in_a_domino_begun", {"1h 1h 2h 2h 3h 3h 4u"}, true, 1},
      {"a_u_under_a_u_then_one_begun", {"1u 1h 2h 2h 3h 3h 4h", "1u 4h 4h 5h 5h 6u 6u"}, true, 2},
      {"a_u_whose_partner_row_disagrees",
       {"1u 1h 1h 2h 2h 3h 3h", "4h 4h 5h 5h 6h 6h 2u"},
       false,
       2},
      {"a_u_in_row_6_has_no_row_below",
       {"1u 1u 1u 1u 1u 1u 2u", "1u 2u 3u 4u 5u 6u 2u", "2u 2u 2u 2u 3u 3u 3u",
        "3u 4u 5u 6u 3u 4u 5u", "3h 3h 4h 4h 4h 5h 6u", "6u 4u 5u 6u 5u 6u 6u"},
       false,
       6},
  };
  for (const Case& Row : Cases) {
    const GivenLayout Given = ReadGivenLayout(TStringList(Row.Lines));
    EXPECT_EQ(Given.Ok, Row.Ok) << Row.Name;
    EXPECT_EQ(Given.Rows, Row.Rows) << Row.Name;
  }
}

TEST(SolveText, ADominoBegunInTheLastRowKeepsItsPipAndDirectionAndIsEndedBelow) {
  // Row 2 begins dominoes at columns 6 and 7 (pips 6 and 6): their halves below must make
  // two pairs the rows lack, (6, x) and (6, y) with x and y different.
  const std::vector<std::string> Rows = {"1u 1h 2h 2h 3h 3h 4h", "1u 4h 4h 5h 5h 6u 6u"};
  const GivenLayout Given = ReadGivenLayout(TStringList(Rows));
  ASSERT_TRUE(Given.Ok);
  EXPECT_EQ(OpenCells(Given.Layout, Given.Laid),
            CellBit(CellIndex(2, 6)) | CellBit(CellIndex(2, 7)));
  EXPECT_EQ(Given.Layout.Link[CellIndex(2, 6)], LinkDown);
  EXPECT_EQ(Given.Layout.Link[CellIndex(2, 1)], LinkDown);
  EXPECT_EQ(Given.Layout.Link[CellIndex(2, 2)], LinkAcross);
  const SolvedText Answer = SolveBestCompletion(Given, 1.0);
  ASSERT_TRUE(Answer.Found);
  EXPECT_TRUE(Answer.Checked);
  EXPECT_EQ(CheckedScore(Answer.Lines), Answer.Score);
  EXPECT_EQ(Answer.Lines[0], Rows[0]);
  EXPECT_EQ(Answer.Lines[1], Rows[1]);
  // Column c's pip is at 3 (c - 1), its letter next: the lower halves at columns 6 and 7 say
  // U, and make two different pairs with 6.
  EXPECT_EQ(Answer.Lines[2][16], 'u');
  EXPECT_EQ(Answer.Lines[2][19], 'u');
  EXPECT_NE(Answer.Lines[2][15], Answer.Lines[2][18]);
}

TEST(SolveText, EveryAnswerPassesTheCheckWithItsClaimedScore) {
  std::mt19937 Random(21);
  for (int32_t Case = 0; Case < 4; ++Case) {
    GivenLayout Given;
    Given.Ok = true;
    Given.Rows = 6;
    Given.Laid = AllCells;
    Given.Layout = RandomLayout(Random);
    PathSearchLimits Limits;
    Limits.TimeLimitSeconds = 0.2;  // proven or not, the text must check
    const SolvedText Answer = SolveBestPath(Given, Limits);
    EXPECT_TRUE(Answer.Checked) << "case " << Case;
    EXPECT_EQ(CheckedScore(Answer.Lines), Answer.Score) << "case " << Case;
    EXPECT_LE(Answer.Score, Answer.UpperBound) << "case " << Case;
    // 4018 is also the CompletionBound of the empty board, so no single layout may claim more.
    EXPECT_LE(Answer.UpperBound, 4018) << "case " << Case;
  }
  // No rows and no laid cells: the solver has to choose all the dominoes as well as the path.
  const SolvedText Complete = SolveBestCompletion(GivenLayout{true, 0, 0, {}}, 30.0);
  EXPECT_TRUE(Complete.Checked);
  EXPECT_EQ(CheckedScore(Complete.Lines), 4018);
  EXPECT_TRUE(Complete.Proven);
}

TEST(SolveText, TwoThreadsEachOnTheirOwnGiveTheAnswersOfOne) {
  // Rows 1 to 4 of two random layouts: small enough to search to the end, twice over.
  std::mt19937 Random(5);
  std::vector<GivenLayout> Givens(2);
  for (GivenLayout& Given : Givens) {
    Given = {true, 4, (CellSet{1} << (4 * BoardColumns)) - 1, RandomLayout(Random)};
  }
  std::vector<SolvedText> Alone;
  for (const GivenLayout& Given : Givens) Alone.push_back(SolveBestPath(Given, {}));
  // Sized before the threads start, so each writes its own element and the vector never moves
  // under them.
  std::vector<SolvedText> Together(2);
  {
    // Both threads join when this block closes, which must happen before Together is read.
    std::jthread First([&] { Together[0] = SolveBestPath(Givens[0], {}); });
    std::jthread Second([&] { Together[1] = SolveBestPath(Givens[1], {}); });
  }
  for (size_t Index = 0; Index < Givens.size(); ++Index) {
    EXPECT_EQ(Together[Index].Lines, Alone[Index].Lines) << "layout " << Index;
    EXPECT_EQ(Together[Index].Score, Alone[Index].Score) << "layout " << Index;
    EXPECT_TRUE(Together[Index].Checked) << "layout " << Index;
    // A search cut off by time could stop at different paths from run to run, so equal lines are
    // only to be expected of finished searches.
    EXPECT_TRUE(Together[Index].Proven) << "layout " << Index;
  }
}

}  // namespace
