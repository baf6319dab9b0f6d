// The board in words: one sentence a row, then the counted cells and the falling piece.
#include "pelvane/board/BoardDescription.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "classlib/rtl/Translation.h"
#include "pelvane/board/cells/CellNumbering.h"

namespace {

// The range test comes before the index, so a negative code or one above 4 reads as "unknown"
// instead of reaching past the table.
std::string ColourWord(int32_t Code) {
  // The table keeps the untranslated words; Tr looks up the chosen one at each call.
  static constexpr std::array<const char*, 5> Words = {
      TrNoop("empty"), TrNoop("red"), TrNoop("yellow"), TrNoop("green"), TrNoop("blue")};
  return Tr(Code >= 0 && Code < static_cast<int32_t>(Words.size())
                ? Words[static_cast<size_t>(Code)]
                : TrNoop("unknown"));
}

// Cell 6, for example, follows rows of 1 and 3 cells, so it reads "row 3 cell 2".
std::string CellPlace(int32_t Cell) {
  return Translated(Say("row %1$d cell %2$d", {RowOfCell(Cell), PlaceInRow(Cell)}));
}

}  // namespace

std::string DescribeBoard(std::span<const int32_t, 36> Colours,
                          std::span<const int32_t> CountedCells, int32_t FallingCell) {
  std::string Text;
  const bool Empty = std::all_of(Colours.begin(), Colours.end(), [](int32_t C) { return C == 0; });
  // With a piece falling, even a board without colours is told row by row.
  if (Empty && FallingCell == 0) {
    Text = Tr("Empty board.");
  } else {
    for (int32_t Row = 1; Row <= RowCount; ++Row) {
      if (Row > 1) Text += ' ';
      std::string Cells;
      for (int32_t Cell = FirstCellOfRow(Row); Cell <= LastCellOfRow(Row); ++Cell) {
        if (Cell > FirstCellOfRow(Row)) Cells += ", ";
        // Cells count from 1 but Colours from 0, hence the shift by one.
        Cells += ColourWord(Colours[static_cast<size_t>(Cell - 1)]);
      }
      Text += Translated(Say("Row %1$d: %2$s.", {Row, Cells}));
    }
  }
  if (!CountedCells.empty()) {
    // The span is read-only and in any order, so a copy is sorted to name the places in board
    // order.
    std::vector<int32_t> Counted(CountedCells.begin(), CountedCells.end());
    std::sort(Counted.begin(), Counted.end());
    std::string Places;
    for (size_t I = 0; I < Counted.size(); ++I) {
      if (I > 0) Places += ", ";
      Places += CellPlace(Counted[I]);
    }
    const auto Count = static_cast<int64_t>(Counted.size());
    // Count is passed twice: once to choose singular or plural, once to fill %1$d.
    Text += ' ' + Translated(SayN("%1$d cell counts: %2$s.", "%1$d cells count: %2$s.", Count,
                                  {Count, Places}));
  }
  // Guards the index below; 0 or a cell past 36 adds no sentence.
  if (FallingCell >= 1 && FallingCell <= static_cast<int32_t>(Colours.size())) {
    Text += ' ' + Translated(Say("Falling: %1$s piece at %2$s.",
                                 {ColourWord(Colours[static_cast<size_t>(FallingCell - 1)]),
                                  CellPlace(FallingCell)}));
  }
  return Text;
}
