// One Calc's checks without the window.
#include "PuzzleCheck.h"

#include "BoardState.h"
#include "DominoLayout.h"
#include "JumpPath.h"

int32_t CheckPuzzle(const TStrings& Lines) {
  LayoutOk = true;
  PathOk = true;
  ClearBoard();
  CheckDominoLayout(Lines);
  CheckJumpPath(Lines);
  return ShownScore();
}

int32_t ShownScore() {
  return LayoutOk && PathOk ? PathScore : 0;
}
