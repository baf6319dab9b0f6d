// The reset of a board state.
#include "korvel/board/BoardState.h"

void ClearBoard(CalcState& State) {
  for (BoardArray* Array : {&State.PipGrid, &State.LinkGrid, &State.DominoNo, &State.LayoutFault,
                            &State.OrderGrid, &State.PathFault, &State.ValueOrder}) {
    *Array = BoardArray{};
  }
  // A flag left from an earlier run would make the first domino with that pair count as repeated.
  State.UsedPairs = PairTable{};
  State.Faults.clear();
}
