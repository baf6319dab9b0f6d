// One Calc's checks without the window.
#include "korvel/board/PuzzleCheck.h"

#include "korvel/board/DominoLayout.h"
#include "korvel/board/JumpPath.h"

void StartCalc(CalcState& State) {
  State.LayoutOk = true;
  State.PathOk = true;
  ClearBoard(State);
}

int32_t CheckPuzzle(CalcState& State, const TStrings& Lines) {
  StartCalc(State);
  // The layout goes first: the path reader takes in nothing while LayoutOk is false, and the walk
  // scores with these pips.
  CheckDominoLayout(State, Lines);
  CheckJumpPath(State, Lines);
  return ShownScore(State);
}

int32_t ShownScore(const CalcState& State) {
  // After a bad step PathScore still holds a partial sum.
  return State.LayoutOk && State.PathOk ? State.PathScore : 0;
}
