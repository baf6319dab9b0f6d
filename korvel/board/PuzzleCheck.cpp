// One Calc's checks without the window.
#include "korvel/board/PuzzleCheck.h"

#include "korvel/board/BoardState.h"
#include "korvel/board/DominoLayout.h"
#include "korvel/board/JumpPath.h"

void StartCalc() {
  LayoutOk = true;
  PathOk = true;
  ClearBoard();
}

int32_t CheckPuzzle(const TStrings& Lines) {
  StartCalc();
  CheckDominoLayout(Lines);
  CheckJumpPath(Lines);
  return ShownScore();
}

int32_t ShownScore() {
  return LayoutOk && PathOk ? PathScore : 0;
}
