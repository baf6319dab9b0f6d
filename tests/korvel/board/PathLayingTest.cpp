#include "korvel/board/PathLaying.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "korvel/board/PuzzleText.h"

namespace {

TStringList Text(const std::vector<std::string>& Lines) {
  TStringList List;
  for (const std::string& Line : Lines) List.Add(Line);
  return List;
}

TStringList Example() {
  return Text(std::vector<std::string>(ExamplePuzzle.begin(), ExamplePuzzle.end()));
}

TEST(PathLaying, ReadsTheExamplesPathAndKnowsNoCellComesAfterIt) {
  const LaidPath Path = ReadLaidPath(Example());
  ASSERT_EQ(Path.Cells.size(), 21u);
  EXPECT_EQ(Path.Cells.front(), (PathCell{4, 6}));
  EXPECT_EQ(Path.Cells.back(), (PathCell{1, 7}));
  EXPECT_EQ(Path.Dropped(), 0);
  EXPECT_TRUE(NextCells(Path).empty());  // (2,5) and (3,6), its moves, are on the path
}

TEST(PathLaying, KeepsTheKnightsMovesOfATypedPathAndCountsWhatAClickDrops) {
  std::vector<std::string> Lines(ExamplePuzzle.begin(), ExamplePuzzle.end());
  Lines[6] = "0,6,0,0,16,13,21";  // 13 is no knight's move from 12 at (3,4)
  const LaidPath Path = ReadLaidPath(Text(Lines));
  EXPECT_EQ(Path.Cells.size(), 12u);
  EXPECT_EQ(Path.Dropped(), 9);
}

TEST(PathLaying, ClicksLayTakeBackCutOrChangeNothing) {
  LaidPath Path;
  EXPECT_EQ(NextCells(Path).size(), 42u);
  EXPECT_TRUE(ClickPathCell(Path, {3, 4}));
  EXPECT_EQ(NextCells(Path), (std::vector<PathCell>{
                                 {1, 3}, {1, 5}, {2, 2}, {2, 6}, {4, 2}, {4, 6}, {5, 3}, {5, 5}}));
  EXPECT_FALSE(ClickPathCell(Path, {3, 5}));  // no knight's move
  EXPECT_TRUE(ClickPathCell(Path, {1, 5}));
  EXPECT_TRUE(ClickPathCell(Path, {3, 6}));
  EXPECT_FALSE(ClickPathCell(Path, {3, 3}));
  EXPECT_TRUE(ClickPathCell(Path, {3, 6}));  // the last: taken back
  EXPECT_EQ(Path.Cells, (std::vector<PathCell>{{3, 4}, {1, 5}}));
  EXPECT_TRUE(ClickPathCell(Path, {3, 4}));  // an earlier cell: the path is cut after it
  EXPECT_EQ(Path.Cells, (std::vector<PathCell>{{3, 4}}));
}

TEST(PathLaying, WritesThePathInTheExamplesFormAndKeepsTheOtherLines) {
  LaidPath Path;
  ClickPathCell(Path, {6, 7});
  ClickPathCell(Path, {4, 6});
  const std::vector<std::string> Lines =
      WithLaidPath(Text({"1h 1h", "", "", "", "", "", "9,9", "", "", "", "", "", "a note"}), Path);
  ASSERT_EQ(Lines.size(), 13u);
  EXPECT_EQ(Lines[0], "1h 1h");
  EXPECT_EQ(Lines[6], "0,0,0,0,0,0,0");
  EXPECT_EQ(Lines[9], "0,0,0,0,0,2,0");
  EXPECT_EQ(Lines[11], "0,0,0,0,0,0,1");
  EXPECT_EQ(Lines[12], "a note");
  EXPECT_EQ(WithLaidPath(Text({}), Path).size(), 12u);  // missing lines are empty
}

}  // namespace
