// The program-wide board state and its reset.
#include "korvel/board/BoardState.h"

BoardArray PipGrid{};
BoardArray LinkGrid{};
BoardArray DominoNo{};
BoardArray LayoutFault{};
BoardArray OrderGrid{};
BoardArray PathFault{};
BoardArray ValueOrder{};
PairTable UsedPairs{};
std::vector<Fault> Faults;

bool LayoutOk = false;
bool PathOk = false;
int32_t PathScore = 0;

void ClearBoard() {
  for (BoardArray* Array :
       {&PipGrid, &LinkGrid, &DominoNo, &LayoutFault, &OrderGrid, &PathFault, &ValueOrder}) {
    *Array = BoardArray{};
  }
  UsedPairs = PairTable{};
  Faults.clear();
}
