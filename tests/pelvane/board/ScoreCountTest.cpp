// The score count on small boards and on the start sequence's board: the number, the cells it
// counts (whose dots the window draws), and the table it leaves alone.
#include <gtest/gtest.h>

#include <vector>

#include "pelvane/board/ScoreCount.h"
#include "tests/pelvane/testkit/BoardText.h"

namespace {

std::vector<int32_t> CellsOf(CellSet Cells) {
  std::vector<int32_t> List;
  for (int32_t Cell = 1; Cell <= CellCount; ++Cell) {
    if ((Cells & CellBit(Cell)) != 0) List.push_back(Cell);
  }
  return List;
}

TEST(ScoreCountTest, CountsTheCellsWhoseGroupHoldsAllFourColours) {
  const struct {
    const char* Name;
    std::string_view Board;
    int32_t Score;
    std::vector<int32_t> Counted;
  } Cases[] = {
      {"empty board scores nothing", "", 0, {}},
      // Cell 3's group is 3, 2, 4 and 1; cell 1's only neighbour is 3.
      {"four colours around cell 3 count once", "Y/RBG", 1, {3}},
      {"repeated colour never counts", "Y/RBR", 0, {}},
      {"three colours and an empty cell do not count", "./RBG", 0, {}},
      // An up cell shares its third edge with the cell below it: 7 with 13, 21 with 31.
      {"inner up cell counts through the cell below", "./.../.RYG./...B...", 1, {7}},
      {"up cell of row 5 counts through row 6",
       "./.../...../......./...RYG.../.....B.....",
       1,
       {21}},
      {"start sequence board scores 5", StartBoard, 5, {3, 6, 8, 20, 22}},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    TriTable Board = PristineBoard;
    SetBoardColours(Board, Case.Board);
    const TriTable Table = Board;

    const BoardCount Count = CountScore(Board);
    EXPECT_EQ(Count.Score, Case.Score);
    EXPECT_EQ(CellsOf(Count.Counted), Case.Counted);
    EXPECT_EQ(Board, Table);
    for (int32_t Cell = 1; Cell <= CellCount; ++Cell) {
      EXPECT_EQ(CellCounts(Board, Cell), (Count.Counted & CellBit(Cell)) != 0) << Cell;
    }
  }
}

}  // namespace
