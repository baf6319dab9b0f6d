// The jump path check: reads the path numbers of lines 7..12 of the puzzle text, follows
// them from 1 by knight's moves and scores the path. Faults are marked in PathFault, each
// with its record in Faults, and clear PathOk; nothing else reports them.
// Every routine works on the board state it is given.
#pragma once

#include "classlib/rtl/Classes.h"
#include "korvel/board/BoardState.h"

// Reads puzzle lines 7..12 (line n is Lines.Get(n - 1); a missing line reads as empty)
// into rows 1..6 of OrderGrid: up to seven numbers of one or two digits per line,
// separated by runs of commas. A token with no digit (a comma first) or with three digits
// or more marks the cell it would have filled in PathFault, makes PathOk false and ends
// the reading of its line; the following lines are still read. Reads nothing at all while
// LayoutOk is false. Expects ClearBoard and CheckDominoLayout to have run.
void ReadOrderRows(CalcState& State, const TStrings& Lines);

// Starts at the cell numbered 1 (the last one in reading order if several are) and seeks
// the numbers 2, 3, ... up to 42 in reading order, while PathOk holds and the previous
// number was found. A cell a knight's move from the current cell is accepted: it becomes
// current, adds its number times its pip to PathScore and puts its pip in the next place
// of ValueOrder. Any other cell with the number is marked in PathFault and makes PathOk
// false. PathScore starts from 0, so a board without a start scores 0.
// Expects ReadOrderRows to have run; reads PipGrid.
void WalkJumpPath(CalcState& State);

// ReadOrderRows, then WalkJumpPath.
void CheckJumpPath(CalcState& State, const TStrings& Lines);
