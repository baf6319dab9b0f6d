// The board as a colour string.
#include "pelvane/board/cells/BoardTable.h"

#include "pelvane/board/cells/ColourCodes.h"

std::string ColourString(const TriTable& Board) {
  std::string Text;
  // Room for 36 letters and the 5 slashes between the six rows, 41 characters.
  Text.reserve(CellCount + RowCount - 1);
  int32_t Cell = 1;
  for (int32_t Row = 1; Row <= RowCount; ++Row) {
    if (Row > 1) Text += '/';
    // Cell runs on from row to row while Place starts again at 1; row 2 covers cells 2 to 4.
    for (int32_t Place = 1; Place <= RowWidth(Row); ++Place, ++Cell) {
      Text += LetterOfColour(Board[Cell].colour);
    }
  }
  return Text;
}
