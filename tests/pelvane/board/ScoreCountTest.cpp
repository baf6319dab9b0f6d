// The score count on small boards and on the start sequence's board: the number, the dots it
// draws into the picture, and the table it leaves alone.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "pelvane/board/ScoreCount.h"
#include "pelvane/picture/BoardPainting.h"
#include "pelvane/picture/BoardPicture.h"
#include "tests/pelvane/testkit/BoardText.h"
#include "tests/pelvane/testkit/PictureReadback.h"

namespace {

class ScoreCountTest : public testing::Test {
 protected:
  void SetUp() override {
    StartEmptyBoard();
    DrawBoardPicture();
  }
};

// The cells whose 9 by 12 dot box, at their fill point, holds a changed pixel; -1 for a
// changed pixel in no dot box.
std::vector<int32_t> CellsDotted(const std::vector<TColor>& Before) {
  std::set<int32_t> Cells;
  for (const TPoint& P : ChangedSince(Before)) {
    int32_t Owner = -1;
    for (int32_t Cell = 1; Cell <= CellCount; ++Cell) {
      const TriCell& C = BoardTable[Cell];
      if (P.X >= C.x && P.X < C.x + 9 && P.Y >= C.y && P.Y < C.y + 12) Owner = Cell;
    }
    Cells.insert(Owner);
  }
  return {Cells.begin(), Cells.end()};
}

TEST_F(ScoreCountTest, counts_the_cells_whose_group_holds_all_four_colours) {
  const struct {
    const char* Name;
    std::string_view Board;
    int32_t Score;
    std::vector<int32_t> Dotted;
  } Cases[] = {
      {"empty_board_scores_nothing", "", 0, {}},
      // Cell 3's group is 3, 2, 4 and 1; cell 1's only neighbour is 3.
      {"four_colours_around_cell_3_count_once", "Y/RBG", 1, {3}},
      {"repeated_colour_never_counts", "Y/RBR", 0, {}},
      {"three_colours_and_an_empty_cell_do_not_count", "./RBG", 0, {}},
      // An up cell shares its third edge with the cell below it: 7 with 13, 21 with 31.
      {"inner_up_cell_counts_through_the_cell_below", "./.../.RYG./...B...", 1, {7}},
      {"up_cell_of_row_5_counts_through_row_6",
       "./.../...../......./...RYG.../.....B.....",
       1,
       {21}},
      {"start_sequence_board_scores_5", StartBoard, 5, {3, 6, 8, 20, 22}},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    DrawBoardPicture();
    SetBoardColours(Case.Board);
    const TriTable Table = BoardTable;
    const std::vector<TColor> Before = Snapshot();

    EXPECT_EQ(CountScore(BoardTable), Case.Score);
    EXPECT_EQ(BoardTable, Table);
    EXPECT_EQ(CellsDotted(Before), Case.Dotted);
    BringBoardPictureUpToDate();
    for (const int32_t Cell : Case.Dotted) {
      const TriCell& C = BoardTable[Cell];
      EXPECT_EQ(BoardPicture.Canvas.Pixel(C.x + 4, C.y + 6), clBlack) << "dot of cell " << Cell;
      EXPECT_EQ(BoardPicture.Canvas.Pixel(C.x, C.y), clWhite) << "box of cell " << Cell;
    }
  }
}

TEST_F(ScoreCountTest, counting_again_gives_the_same_score_and_the_same_dots) {
  SetBoardColours(StartBoard);
  ASSERT_EQ(CountScore(BoardTable), 5);
  const std::vector<TColor> Once = Snapshot();
  EXPECT_EQ(CountScore(BoardTable), 5);
  EXPECT_TRUE(CellsDotted(Once).empty());
}

}  // namespace
