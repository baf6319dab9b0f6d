// What every Calc of the domino checker must leave behind, whatever text the memo holds:
// checked by the fuzz target on arbitrary bytes and by the monkey test of the window.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "classlib/rtl/Classes.h"
#include "korvel/board/BoardState.h"

// The checks of one Calc on Lines, without the window, on a state of their own: the verdicts
// set, the board cleared, the layout and the path checked. Returns the state they leave as the
// window's Calc leaves it: PathScore holds the score the window shows (0 when anything is at
// fault).
CalcState CalcWithoutWindow(const TStrings& Lines);

// The first rule that the state breaks, in words, or an empty string when all hold:
// - borders are 0; fault arrays hold only 0 and 1, and a verdict is false exactly when its
//   array marks a cell;
// - pips are 0..6 and, after a clean layout, no link letter is left; OrderGrid holds 0..99,
//   and nothing while the layout is at fault;
// - DominoNo runs 1..n without a gap in reading order of the dominoes' first cells, and each
//   number covers exactly two cells side by side or one above the other; UsedPairs flags
//   exactly the pip pairs of those dominoes;
// - every marked cell has exactly one fault record, of a kind of its array, and every record
//   stands on a marked cell; its explanation begins with the cell's place and is printable;
// - ValueOrder holds 0..6 with no gap, and PathScore (the shown score) is 0 whenever a fault
//   is marked; otherwise the path, followed afresh from the numbers, is a chain of knight's
//   moves, its pips are ValueOrder and its sum of number times pip is PathScore.
std::string CalcFault(const CalcState& State);

// The snapshot as text: each array as its NumberPicture, then verdicts and score.
std::string DescribeCalc(const CalcState& State);
