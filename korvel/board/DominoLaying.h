// Laying the dominoes by hand, a domino at a time: the dominoes that the text's lines 1..6 lay,
// which cells a click on the Dominoes grid chooses, laying, turning and removing a domino, and
// the board written back as lines 1..6.
//
// A line is read as Calc reads it, a pip 1..6 and its letter H or U a cell, where blanks and
// other characters count for nothing; a letter alone or a pip without its letter leaves its cell
// open, and so do the cells past the line's end. Halves pair as Calc pairs them, in reading
// order: H with the half to its right that says H, U with the half below that says U. A half
// that pairs with nothing stays as it is. Halves are written as the example writes them, "3u",
// "5h", blank-separated. An open cell is written "-u", which reads back as open: Calc stops
// reading there and marks it red in its own column, as a token it dropped whole would not.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "classlib/rtl/Classes.h"
#include "korvel/board/BoardState.h"
#include "korvel/board/PathLaying.h"

// The written form of a cell that no domino covers.
constexpr std::string_view OpenCellToken = "-u";

struct LaidDomino {
  PathCell First;   // the left or upper cell
  PathCell Second;  // the cell to its right or below it
  int32_t FirstPip = 0;
  int32_t SecondPip = 0;
  bool Covers(PathCell Cell) const { return Cell == First || Cell == Second; }
};

struct LaidBoard {
  BoardArray Pip{};                  // the half's pip 1..6; 0 = the cell is open
  BoardArray Link{};                 // LinkAcross or LinkDown for a half, 0 for an open cell
  std::vector<LaidDomino> Dominoes;  // in reading order of their first cells
  // The domino that covers Cell, or null.
  const LaidDomino* DominoAt(PathCell Cell) const;
};

// Whether two cells on the board share a side.
bool AreNeighbours(PathCell A, PathCell B);

// The board of Lines' lines 1..6; missing lines leave their rows open.
LaidBoard ReadLaidBoard(const TStrings& Lines);

// The cells chosen on the Dominoes grid: none, one, or two neighbours (First before Second in
// reading order).
struct DominoChoice {
  std::vector<PathCell> Cells;
};

// What a click on Cell does to Choice: with nothing chosen, a cell of a domino chooses that
// domino and an open cell itself; a chosen cell's neighbour joins a lone chosen cell; a click
// on one cell of a chosen pair keeps that cell alone (to lay a new domino from it), on a lone
// chosen cell lets it go; any other cell starts again from it.
void ChooseDominoCell(DominoChoice& Choice, const LaidBoard& Board, PathCell Cell);

// Lays a domino on two neighbouring cells with the pips given for each; the dominoes that
// covered either cell leave the board and their other cells are open. False, and nothing
// changes, for cells that are no neighbours, pips outside 1..6, or the very domino already
// there.
bool LayDomino(LaidBoard& Board, PathCell A, PathCell B, int32_t PipA, int32_t PipB);

// Takes the domino covering Cell off the board; false when none does.
bool RemoveDomino(LaidBoard& Board, PathCell Cell);

// Swaps the pips of the domino covering Cell; false when none does or its pips are equal.
bool TurnDomino(LaidBoard& Board, PathCell Cell);

// How many dominoes on the board carry each pair, indexed [low][high].
PairTable PairsOnBoard(const LaidBoard& Board);

// Line Row (1..6) of the puzzle text for the halves in Pip and Link, in the example's form: a
// pip and h or u a cell, separated by blanks; a cell of pip 0 is open, written OpenCellToken.
std::string DominoLine(const BoardArray& Pip, const BoardArray& Link, int32_t Row);

// Lines with lines 1..6 holding Board in the example's form (a pip and h or u a cell, separated
// by blanks; open cells as OpenCellToken); the lines after line 6 stay as they are.
std::vector<std::string> WithLaidBoard(const TStrings& Lines, const LaidBoard& Board);
