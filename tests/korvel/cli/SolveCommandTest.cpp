// "korvel solve": its answers are puzzle texts the check scores as claimed, a faulty layout
// is explained, and the shards of a run merge to the whole run's answer.
#include "korvel/cli/SolveCommand.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "classlib/rtl/Classes.h"
#include "korvel/board/PuzzleCheck.h"
#include "korvel/board/PuzzleText.h"

namespace {

std::vector<std::string> OutputLines(const std::string& Text) {
  std::vector<std::string> Lines;
  std::istringstream Stream(Text);
  for (std::string Line; std::getline(Stream, Line);) Lines.push_back(Line);
  return Lines;
}

std::string WriteFile(const std::string& Name, const std::string& Text) {
  const std::string Path = (std::filesystem::temp_directory_path() / Name).string();
  std::ofstream(Path) << Text;
  return Path;
}

std::string ExampleDominoes() {
  std::string Text;
  for (int32_t Line = 0; Line < 6; ++Line) Text += std::string(ExamplePuzzle[Line]) + "\n";
  return Text;
}

TEST(SolveCommand, the_complete_solution_checks_at_4018_and_is_proven) {
  std::ostringstream Out, Err;
  ASSERT_EQ(SolveFile("", SolveOptions{}, Out, Err), 0);
  const std::vector<std::string> Lines = OutputLines(Out.str());
  ASSERT_EQ(Lines.size(), 13u);
  EXPECT_EQ(Lines[12], "score 4018, upper bound 4018, proven optimal");
  EXPECT_EQ(CheckPuzzle(TStringList(Lines)), 4018);  // the status line is never read
  EXPECT_EQ(Err.str(), "");
}

TEST(SolveCommand, a_layout_fault_is_explained_and_exits_1) {
  const std::string File =
      WriteFile("korvel_solve_fault.txt", "1u 1u 1u 1u 1u 1u 2u\n1u 1u 3u 4u 5u 6u 2u\n");
  std::ostringstream Out, Err;
  EXPECT_EQ(SolveFile(File, SolveOptions{}, Out, Err), 1);
  EXPECT_EQ(Out.str(), "");
  EXPECT_NE(Err.str().find("pips 1 and 1 again"), std::string::npos) << Err.str();
  SolveOptions PathOnly;
  PathOnly.PathOnly = true;
  const std::string Partial = WriteFile("korvel_solve_partial.txt",
                                        "1h 1h 2h 2h 3h 3h 4u\n"
                                        "5h 5h 6h 6h 1h 2h 4u\n");
  EXPECT_EQ(SolveFile(Partial, PathOnly, Out, Err), 1);  // --path wants all six rows
}

TEST(SolveCommand, shards_merged_give_the_whole_run_and_the_example_path_is_proven) {
  const std::string File = WriteFile("korvel_solve_example.txt", ExampleDominoes());
  std::ostringstream Whole, Err;
  ASSERT_EQ(SolveFile(File, SolveOptions{}, Whole, Err), 0);
  const std::vector<std::string> WholeLines = OutputLines(Whole.str());
  ASSERT_EQ(WholeLines.size(), 13u);
  EXPECT_NE(WholeLines[12].find("proven optimal"), std::string::npos);
  for (int32_t Line = 0; Line < 6; ++Line) EXPECT_EQ(WholeLines[Line], ExamplePuzzle[Line]);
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
  std::vector<char*> Argv;
  for (std::string& Argument : Arguments) Argv.push_back(Argument.data());
  std::ostringstream Merged;
  std::streambuf* Saved = std::cout.rdbuf(Merged.rdbuf());
  const int Status = RunSolve(Argv);
  std::cout.rdbuf(Saved);
  ASSERT_EQ(Status, 0);
  const std::vector<std::string> MergedLines = OutputLines(Merged.str());
  ASSERT_EQ(MergedLines.size(), 13u);
  EXPECT_EQ(MergedLines[12], WholeLines[12]);
  EXPECT_EQ(CheckPuzzle(TStringList(MergedLines)), CheckPuzzle(TStringList(WholeLines)));
}

}  // namespace
