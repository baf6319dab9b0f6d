// The checks of one Calc on a puzzle text, for every caller that wants the result without the
// window's grids: the command line and the tests.
#pragma once

#include <cstdint>

#include "classlib/rtl/Classes.h"

// The opening of every Calc: sets both verdicts true and runs ClearBoard, so that the checks
// that follow start from a board without a mark.
void StartCalc();

// StartCalc, then the domino layout check and the jump path check on Lines, in the order of
// the window's Calc; returns ShownScore. The board state is then what a Calc on the same
// text leaves.
int32_t CheckPuzzle(const TStrings& Lines);

// The score the window shows: PathScore when both verdicts hold, otherwise 0.
int32_t ShownScore();
