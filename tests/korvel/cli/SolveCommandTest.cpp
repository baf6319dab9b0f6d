// "korvel solve": its answers are puzzle texts the check scores as claimed, a faulty layout
// is explained, and the shards of a run merge to the whole run's answer.
#include "korvel/cli/SolveCommand.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "tests/korvel/testkit/CalcRun.h"

namespace {

// getline drops the newline and gives no extra empty line after a final one, so a size of 13
// counts real lines: six layout rows, six path rows and the status line.
std::vector<std::string> OutputLines(const std::string& Text) {
  std::vector<std::string> Lines;
  std::istringstream Stream(Text);
  for (std::string Line; std::getline(Stream, Line);) Lines.push_back(Line);
  return Lines;
}

// The unnamed stream is destroyed at the end of its statement, which flushes and closes the file
// before the path is handed to a reader. A second call with the same name overwrites the first
// text.
std::string WriteFile(const std::string& Name, const std::string& Text) {
  const std::string Path = (std::filesystem::temp_directory_path() / Name).string();
  std::ofstream(Path) << Text;
  return Path;
}

TEST(SolveCommand, TheCompleteSolutionChecksAt4018AndIsProven) {
  std::ostringstream Out, Err;
  ASSERT_EQ(SolveFile("", SolveOptions{}, Out, Err), 0);
  const std::vector<std::string> Lines = OutputLines(Out.str());
  ASSERT_EQ(Lines.size(), 13u);
  // Each pip from 1 to 6 lies on seven of the 42 cells, so no path beats giving the seven highest
  // numbers to the sixes, the next seven to the fives and so on: 6*273 + 5*224 + 4*175 + 3*126 +
  // 2*77 + 1*28 = 4018.
  EXPECT_EQ(Lines[12], "score 4018, upper bound 4018, proven optimal");
  EXPECT_EQ(RunCalc(Lines).PathScore, 4018);  // the status line is never read
  EXPECT_EQ(Err.str(), "");
}

TEST(SolveCommand, ALayoutFaultIsExplainedAndExits1) {
  // Each column is one upright domino. Columns 1 and 2 both pair 1 with 1, and the other five
  // pairs are distinct, so the repeat is the only fault to explain.
  const std::string File =
      WriteFile("korvel_solve_fault.txt", "1u 1u 1u 1u 1u 1u 2u\n1u 1u 3u 4u 5u 6u 2u\n");
  std::ostringstream Out, Err;
  EXPECT_EQ(SolveFile(File, SolveOptions{}, Out, Err), 1);
  EXPECT_EQ(Out.str(), "");
  EXPECT_NE(Err.str().find("pips 1 and 1 again"), std::string::npos) << Err.str();
  SolveOptions PathOnly;
  PathOnly.PathOnly = true;
  // These two rows hold seven whole, distinct dominoes, so the exit status comes from the missing
  // rows and not from a pair fault.
  const std::string Partial = WriteFile("korvel_solve_partial.txt",
                                        "1h 1h 2h 2h 3h 3h 4u\n"
                                        "5h 5h 6h 6h 1h 2h 4u\n");
  EXPECT_EQ(SolveFile(Partial, PathOnly, Out, Err), 1);  // --path wants all six rows
}

TEST(SolveCommand, RowsEndingInDominoesBegunAreCompletedWhileTheCheckStillFaultsThem) {
  // Row 3 begins three dominoes (columns 1, 6 and 7): solve completes them, check does not pass
  // the rows alone, and a U whose given row below disagrees is still a fault.
  const std::string Rows = "1h 1h 2h 2h 3h 3h 4u\n5h 5h 6h 6h 1h 2h 4u\n2u 4h 5h 5h 6h 3u 6u\n";
  std::vector<std::string> Given;
  // The read that ends the loop has already added an element, so three rows leave four strings and
  // the empty last one is popped below.
  for (std::istringstream Stream(Rows); std::getline(Stream, Given.emplace_back());) {
  }
  Given.pop_back();
  const CalcState Alone = RunCalc(Given);
  EXPECT_FALSE(Alone.LayoutOk);
  ASSERT_FALSE(Alone.Faults.empty());
  EXPECT_EQ(Alone.Faults.front().Explanation,
            "row 3, column 1: says U, but the text has no line for row 4");

  SolveOptions Short;
  // The search may stop before it has a proof, so the assertions below ask for a valid completion
  // and not for a score.
  Short.TimeLimitSeconds = 1.0;
  std::ostringstream Out, Err;
  ASSERT_EQ(SolveFile(WriteFile("korvel_solve_begun.txt", Rows), Short, Out, Err), 0) << Err.str();
  const std::vector<std::string> Lines = OutputLines(Out.str());
  ASSERT_EQ(Lines.size(), 13u);
  for (size_t Row = 0; Row < 3; ++Row) EXPECT_EQ(Lines[Row], Given[Row]);
  EXPECT_EQ(Lines[3][1], 'u');  // the lower half of the domino begun at row 3, column 1
  const CalcState Solved = RunCalc(std::vector<std::string>(Lines.begin(), Lines.begin() + 12));
  EXPECT_TRUE(Solved.LayoutOk);
  EXPECT_TRUE(Solved.PathOk);

  std::ostringstream Out2, Err2;
  // The pips of column 7 agree, 4 over 4; only the letter H under the U is at fault.
  const std::string Disagreeing =
      WriteFile("korvel_solve_disagreeing.txt", "1h 1h 2h 2h 3h 3h 4u\n5h 5h 6h 6h 1h 2h 4h\n");
  EXPECT_EQ(SolveFile(Disagreeing, Short, Out2, Err2), 1);
  EXPECT_EQ(Out2.str(), "");
  EXPECT_NE(Err2.str().find("row 1, column 7: says U, but the cell below it says H"),
            std::string::npos)
      << Err2.str();
  // Beside a real fault, a domino begun in the last row is not reported.
  std::ostringstream Out3, Err3;
  // Rows 1 and 2 both open with the pair 1 and 1, while row 3 begins a domino in column 1 that has
  // no row below it.
  const std::string Repeated =
      WriteFile("korvel_solve_repeated.txt",
                "1h 1h 2h 2h 3h 3h 4u\n1h 1h 5h 5h 6h 6h 4u\n2u 3h 4h 5h 6h 4h 5h\n");
  EXPECT_EQ(SolveFile(Repeated, Short, Out3, Err3), 1);
  EXPECT_NE(Err3.str().find("pips 1 and 1 again"), std::string::npos) << Err3.str();
  EXPECT_EQ(Err3.str().find("no line for row"), std::string::npos) << Err3.str();
}

TEST(SolveCommand, ShardsMergedGiveTheWholeRunAndTheExamplePathIsProven) {
  const std::string File = WriteFile("korvel_solve_example.txt", TextOf(ExampleDominoLines()));
  std::ostringstream Whole, Err;
  ASSERT_EQ(SolveFile(File, SolveOptions{}, Whole, Err), 0);
  const std::vector<std::string> WholeLines = OutputLines(Whole.str());
  ASSERT_EQ(WholeLines.size(), 13u);
  EXPECT_NE(WholeLines[12].find("proven optimal"), std::string::npos);
  const std::vector<std::string> Dominoes = ExampleDominoLines();
  // The example layout is already complete, so its six rows come back unchanged and only the path
  // is searched for.
  EXPECT_EQ(std::vector(WholeLines.begin(), WholeLines.begin() + 6), Dominoes);
  std::vector<std::string> Arguments = {"--merge"};
  for (int32_t Index = 0; Index < 3; ++Index) {
    SolveOptions Shard;
    Shard.Sharded = true;
    Shard.ShardIndex = Index;
    Shard.ShardCount = 3;
    std::ostringstream Out;
    ASSERT_EQ(SolveFile(File, Shard, Out, Err), 0);
    Arguments.push_back(WriteFile("korvel_solve_shard" + std::to_string(Index), Out.str()));
  }
  std::ostringstream Merged;
  // RunSolve takes no stream and prints to std::cout, so its buffer is swapped for the call. It is
  // put back before the first assertion, because a failed ASSERT returns at once and would leave
  // std::cout pointing at the destroyed Merged.
  std::streambuf* Saved = std::cout.rdbuf(Merged.rdbuf());
  const int Status = RunSolve(ArgumentList(Arguments.begin(), Arguments.end()));
  std::cout.rdbuf(Saved);
  ASSERT_EQ(Status, 0);
  const std::vector<std::string> MergedLines = OutputLines(Merged.str());
  ASSERT_EQ(MergedLines.size(), 13u);
  // The status line and the score are compared but not the path rows, since different paths can
  // score the same.
  EXPECT_EQ(MergedLines[12], WholeLines[12]);
  EXPECT_EQ(RunCalc(MergedLines).PathScore, RunCalc(WholeLines).PathScore);
}

}  // namespace
