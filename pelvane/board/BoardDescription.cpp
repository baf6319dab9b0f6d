// The board in words: one sentence a row, then the counted cells and the falling piece.
#include "pelvane/board/BoardDescription.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "pelvane/board/cells/CellNumbering.h"

namespace {

std::string_view ColourWord(int32_t Code) {
  static constexpr std::array<std::string_view, 5> Words = {"empty", "red", "yellow", "green",
                                                            "blue"};
  return Code >= 0 && Code < static_cast<int32_t>(Words.size()) ? Words[static_cast<size_t>(Code)]
                                                                : "unknown";
}

std::string CellPlace(int32_t Cell) {
  return "row " + std::to_string(RowOfCell(Cell)) + " cell " + std::to_string(PlaceInRow(Cell));
}

}  // namespace

std::string DescribeBoard(std::span<const int32_t, 36> Colours,
                          std::span<const int32_t> CountedCells, int32_t FallingCell) {
  std::string Text;
  const bool Empty = std::all_of(Colours.begin(), Colours.end(), [](int32_t C) { return C == 0; });
  if (Empty && FallingCell == 0) {
    Text = "Empty board.";
  } else {
    for (int32_t Row = 1; Row <= RowCount; ++Row) {
      if (Row > 1) Text += ' ';
      Text += "Row " + std::to_string(Row) + ": ";
      for (int32_t Cell = FirstCellOfRow(Row); Cell <= LastCellOfRow(Row); ++Cell) {
        if (Cell > FirstCellOfRow(Row)) Text += ", ";
        Text += ColourWord(Colours[static_cast<size_t>(Cell - 1)]);
      }
      Text += '.';
    }
  }
  if (!CountedCells.empty()) {
    std::vector<int32_t> Counted(CountedCells.begin(), CountedCells.end());
    std::sort(Counted.begin(), Counted.end());
    Text += Counted.size() == 1 ? " 1 cell counts: "
                                : " " + std::to_string(Counted.size()) + " cells count: ";
    for (size_t I = 0; I < Counted.size(); ++I) {
      if (I > 0) Text += ", ";
      Text += CellPlace(Counted[I]);
    }
    Text += '.';
  }
  if (FallingCell >= 1 && FallingCell <= static_cast<int32_t>(Colours.size())) {
    Text += " Falling: ";
    Text += ColourWord(Colours[static_cast<size_t>(FallingCell - 1)]);
    Text += " piece at " + CellPlace(FallingCell) + '.';
  }
  return Text;
}
