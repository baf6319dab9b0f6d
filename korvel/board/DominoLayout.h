// The domino layout check: reads the pips and link letters of lines 1..6 of the puzzle
// text, pairs the cells into numbered dominoes and looks for pip pairs that repeat.
// Faults are marked in LayoutFault, each with its record in Faults, and clear LayoutOk;
// nothing else reports them. Each routine works on the board state it is given.
#pragma once

#include "classlib/rtl/Classes.h"
#include "korvel/board/BoardState.h"

// Reads puzzle lines 1..6 (line n is Lines.Get(n - 1)) into rows 1..6 of PipGrid and
// LinkGrid, one token of a pip 1..6 and a letter H or U per column. A row whose line the
// list does not have is skipped. Reading stops at the first bad token of the whole text,
// whose cell alone is marked in LayoutFault, and LayoutOk becomes false; what was read
// before it stays, the pip of a token without its letter included.
// Expects ClearBoard to have run and LayoutOk to be true.
void ReadDominoRows(CalcState& State, const TStrings& Lines);

// Pairs every cell of LinkGrid with its partner in reading order: H with the right-hand
// neighbour, U with the cell below. Each domino formed gets the next number in DominoNo
// and its links go back to 0. A cell whose partner does not say the same letter is marked,
// and so are both cells of a domino whose pip pair an earlier domino already has.
// Expects a clean ReadDominoRows (LayoutOk still true).
void PairDominoes(CalcState& State);

// ReadDominoRows, then PairDominoes if the reading was clean.
void CheckDominoLayout(CalcState& State, const TStrings& Lines);
