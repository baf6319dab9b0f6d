// The one part of the search's rules that is not a template: emptying the board.
#include "pelvane/board/SequenceSearch.h"

#include "pelvane/board/cells/BoardTable.h"
#include "pelvane/board/cells/ColourCodes.h"

void ClearColours(TriTable& Board) {
  for (int32_t Cell = 1; Cell <= CellCount; ++Cell) Board[Cell].colour = NoColour;
}
