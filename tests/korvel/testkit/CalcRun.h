// Runs the whole check over a puzzle text the way the window's Calc does, minus the showing,
// and draws board arrays as small pictures so that a failing test prints two boards.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "classlib/rtl/Classes.h"
#include "korvel/board/BoardState.h"
#include "tests/korvel/testkit/CalcInvariants.h"

// Everything one Calc leaves behind, PathScore being the score the window would show
// (CalcWithoutWindow): the state that the fuzz target and the monkey test check.
CalcState RunCalc(const TStrings& Lines);
CalcState RunCalc(const std::vector<std::string>& Lines);

// The twelve lines of ExamplePuzzle, to be edited by a test.
std::vector<std::string> ExampleLines();
// Its first six lines: the dominoes without a path.
std::vector<std::string> ExampleDominoLines();
// Lines as a file or standard input holds them: each followed by a line feed.
std::string TextOf(const std::vector<std::string>& Lines);

// Lines with puzzle line LineNumber (counted from 1) replaced by Text.
std::vector<std::string> WithLine(std::vector<std::string> Lines, int32_t LineNumber,
                                  std::string Text);

// Board cells as six rows of seven, e.g. ". . X . . . .\n": '.' for 0, 'X' for 1, '?' else.
std::string MarkPicture(const BoardArray& Array);

// Board cells as six rows of seven numbers separated by one blank, e.g. "1 2 10 0 0 0 0\n".
std::string NumberPicture(const BoardArray& Array);

// The mark picture of a board without a fault.
inline const std::string NoMarks = MarkPicture(BoardArray{});
