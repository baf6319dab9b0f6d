// The checks of one Calc on a puzzle text, for every caller that wants the result without the
// window's grids: the command line and the tests.
#pragma once

#include <cstdint>

#include "classlib/rtl/Classes.h"
#include "korvel/board/BoardState.h"

// The opening of every Calc: sets both verdicts true and runs ClearBoard, so that the checks
// that follow start from a board without a mark.
void StartCalc(CalcState& State);

// StartCalc, then the domino layout check and the jump path check on Lines, in the order of
// the window's Calc; returns ShownScore. State is then what a Calc on the same text leaves,
// but for PathScore, which the window's Calc replaces by ShownScore.
int32_t CheckPuzzle(CalcState& State, const TStrings& Lines);

// The score the window shows: PathScore when both verdicts hold, otherwise 0.
int32_t ShownScore(const CalcState& State);
