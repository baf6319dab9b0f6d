// Holds the shown window against the board state, cell by cell.
#include "tests/korvel/testkit/CalcOnScreen.h"

#include <utility>

#include "classlib/rtl/SysUtils.h"
#include "korvel/Unit1.h"

// Compares the open window with Form1->State and returns the first difference in words, taking the
// score box first and then the grids for pips, orders and path values.
std::string CalcOnScreenFault() {
  const CalcState& State = Form1->State;
  if (Form1->Edit1->Text() != IntToStr(State.PathScore)) {
    return "the score box shows \"" + Form1->Edit1->Text() + "\", not " + IntToStr(State.PathScore);
  }
  const std::pair<TStringGrid*, const BoardArray*> Grids[] = {
      {Form1->StringGrid1, &State.PipGrid},
      {Form1->StringGrid2, &State.OrderGrid},
      {Form1->StringGrid3, &State.ValueOrder}};
  for (const auto& [Grid, Values] : Grids) {
    for (int32_t Row = 1; Row <= BoardRows; ++Row) {
      for (int32_t Column = 1; Column <= BoardColumns; ++Column) {
        // Grid cells are addressed column first from 0, arrays row first from 1: row 2, column 3
        // is Cells(2, 1).
        if (Grid->Cells(Column - 1, Row - 1) != GridCellText((*Values)[Row][Column])) {
          return "grid cell (" + IntToStr(Column - 1) + "," + IntToStr(Row - 1) +
                 ") does not show its array's value";
        }
      }
    }
  }
  return {};
}
