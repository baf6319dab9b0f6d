/*
 * Turns the first six text lines into pips and link letters, pairs them into dominoes, and edits
 * and writes that board back as text. Pip and Link are the source, and Dominoes is derived from
 * them: reading, laying and removing end in PairHalves, which rebuilds the list, while turning
 * patches both in place. A pointer from DominoAt therefore holds only until the next rebuild.
 */
#include "korvel/board/DominoLaying.h"

#include <algorithm>
#include <cstdlib>

#include "korvel/board/PuzzleText.h"

namespace {

bool OnBoard(PathCell Cell) {
  return Cell.Row >= 1 && Cell.Row <= BoardRows && Cell.Column >= 1 && Cell.Column <= BoardColumns;
}

// Pairs the halves into dominoes as Calc does: in reading order, each half still free with the
// free neighbour its letter names, when that one says the same letter.
void PairHalves(LaidBoard& Board) {
  Board.Dominoes.clear();
  BoardArray Taken{};
  for (int32_t Row = 1; Row <= BoardRows; ++Row) {
    for (int32_t Column = 1; Column <= BoardColumns; ++Column) {
      const int32_t Link = Board.Link[Row][Column];
      // Taken stops a half from being used twice: with H in columns 1 to 3, columns 1 and 2 pair,
      // and column 3 looks to column 4.
      if (Link == 0 || Taken[Row][Column] != 0) continue;
      const PathCell Partner =
          Link == LinkAcross ? PathCell{Row, Column + 1} : PathCell{Row + 1, Column};
      // OnBoard must be tested first, because a down link in row 6 names row 7, which the arrays
      // do not have.
      if (!OnBoard(Partner) || Taken[Partner.Row][Partner.Column] != 0 ||
          Board.Link[Partner.Row][Partner.Column] != Link)
        continue;
      Taken[Row][Column] = Taken[Partner.Row][Partner.Column] = 1;
      Board.Dominoes.push_back(
          {{Row, Column}, Partner, Board.Pip[Row][Column], Board.Pip[Partner.Row][Partner.Column]});
    }
  }
}

// Leaves Dominoes stale, so the caller must run PairHalves afterwards.
void OpenCell(LaidBoard& Board, PathCell Cell) {
  Board.Pip[Cell.Row][Cell.Column] = 0;
  Board.Link[Cell.Row][Cell.Column] = 0;
}

LaidDomino* MutableDominoAt(LaidBoard& Board, PathCell Cell) {
  for (LaidDomino& Domino : Board.Dominoes)
    if (Domino.Covers(Cell)) return &Domino;
  return nullptr;
}

}  // namespace

const LaidDomino* LaidBoard::DominoAt(PathCell Cell) const {
  for (const LaidDomino& Domino : Dominoes)
    if (Domino.Covers(Cell)) return &Domino;
  return nullptr;
}

// The distances add up to 0 for the same cell and 2 for a diagonal one, so both are refused.
bool AreNeighbours(PathCell A, PathCell B) {
  return OnBoard(A) && OnBoard(B) && std::abs(A.Row - B.Row) + std::abs(A.Column - B.Column) == 1;
}

LaidBoard ReadLaidBoard(const TStrings& Lines) {
  LaidBoard Board;
  for (int32_t Row = 1; Row <= BoardRows && Row <= Lines.Count(); ++Row) {
    // What Calc reads of the line: a pip and its letter a cell. A letter alone, or a pip
    // without its letter, is a cell left open.
    const std::string Text = WorkingText(Lines.Get(Row - 1), DominoCharacters);
    size_t Pos = 0;
    for (int32_t Column = 1; Column <= BoardColumns && Pos < Text.size(); ++Column) {
      const bool Pip = PipDigits.find(Text[Pos]) != std::string_view::npos;
      if (Pip && Pos + 1 < Text.size() &&
          LinkLetters.find(Text[Pos + 1]) != std::string_view::npos) {
        Board.Pip[Row][Column] = Text[Pos] - '0';
        Board.Link[Row][Column] = Text[Pos + 1] == 'H' ? LinkAcross : LinkDown;
        Pos += 2;
      } else {
        // A lone character still uses up a column: in 34H the 3 leaves column 1 open and 4H fills
        // column 2.
        ++Pos;
      }
    }
  }
  PairHalves(Board);
  return Board;
}

// The order of the tests matters: beside a single chosen cell, a neighbour joins it even when a
// domino already covers that neighbour.
void ChooseDominoCell(DominoChoice& Choice, const LaidBoard& Board, PathCell Cell) {
  if (!OnBoard(Cell)) return;
  std::vector<PathCell>& Cells = Choice.Cells;
  const bool Chosen = std::find(Cells.begin(), Cells.end(), Cell) != Cells.end();
  if (Cells.size() == 1 && Chosen) {
    Cells.clear();
  } else if (Cells.size() == 2 && Chosen) {
    Cells = {Cell};
  } else if (Cells.size() == 1 && AreNeighbours(Cells[0], Cell)) {
    Cells.push_back(Cell);
    // Reading order, so the first chosen is the left or upper half.
    if (Cells[1].Row < Cells[0].Row || Cells[1].Column < Cells[0].Column)
      std::swap(Cells[0], Cells[1]);
  } else if (const LaidDomino* Domino = Board.DominoAt(Cell)) {
    Cells = {Domino->First, Domino->Second};
  } else {
    Cells = {Cell};
  }
}

bool LayDomino(LaidBoard& Board, PathCell A, PathCell B, int32_t PipA, int32_t PipB) {
  if (!AreNeighbours(A, B) || PipA < 1 || PipA > MaxPip || PipB < 1 || PipB > MaxPip) return false;
  // The pips move with their cells: (2,4) with 5 and (2,3) with 1 become (2,3) with 1 and (2,4)
  // with 5. The comparison with First and Second below relies on this order.
  if (B.Row < A.Row || B.Column < A.Column) {
    std::swap(A, B);
    std::swap(PipA, PipB);
  }
  const LaidDomino* There = Board.DominoAt(A);
  if (There != nullptr && There->Covers(B) && There->FirstPip == PipA && There->SecondPip == PipB)
    return false;
  // Clears whole dominoes, so no old partner outside A and B keeps its half. If one domino covers
  // both, the second call finds nothing.
  for (const PathCell Cell : {A, B}) RemoveDomino(Board, Cell);
  const int32_t Link = A.Row == B.Row ? LinkAcross : LinkDown;
  Board.Pip[A.Row][A.Column] = PipA;
  Board.Pip[B.Row][B.Column] = PipB;
  Board.Link[A.Row][A.Column] = Board.Link[B.Row][B.Column] = Link;
  PairHalves(Board);
  return true;
}

bool RemoveDomino(LaidBoard& Board, PathCell Cell) {
  const LaidDomino* Domino = Board.DominoAt(Cell);
  if (Domino == nullptr) return false;
  const LaidDomino Gone = *Domino;
  OpenCell(Board, Gone.First);
  OpenCell(Board, Gone.Second);
  PairHalves(Board);
  return true;
}

// Pairing depends on the letters alone, so swapped pips need no rebuild. A double returns false,
// since turning it changes nothing.
bool TurnDomino(LaidBoard& Board, PathCell Cell) {
  LaidDomino* Domino = MutableDominoAt(Board, Cell);
  if (Domino == nullptr || Domino->FirstPip == Domino->SecondPip) return false;
  std::swap(Domino->FirstPip, Domino->SecondPip);
  Board.Pip[Domino->First.Row][Domino->First.Column] = Domino->FirstPip;
  Board.Pip[Domino->Second.Row][Domino->Second.Column] = Domino->SecondPip;
  return true;
}

PairTable PairsOnBoard(const LaidBoard& Board) {
  PairTable Pairs{};
  for (const LaidDomino& Domino : Board.Dominoes) {
    const int32_t Low = std::min(Domino.FirstPip, Domino.SecondPip);
    const int32_t High = std::max(Domino.FirstPip, Domino.SecondPip);
    // Counts instead of flagging: 5-2 and 2-5 both land in [2][5], which then holds 2.
    ++Pairs[Low][High];
  }
  return Pairs;
}

std::string DominoLine(const BoardArray& Pip, const BoardArray& Link, int32_t Row) {
  std::string Text;
  for (int32_t Column = 1; Column <= BoardColumns; ++Column) {
    if (Column > 1) Text += ' ';
    if (Pip[Row][Column] == 0) {
      Text += OpenCellToken;
    } else {
      Text += static_cast<char>('0' + Pip[Row][Column]);
      Text += Link[Row][Column] == LinkAcross ? 'h' : 'u';
    }
  }
  return Text;
}

std::vector<std::string> WithLaidBoard(const TStrings& Lines, const LaidBoard& Board) {
  std::vector<std::string> Result;
  for (int32_t Row = 1; Row <= BoardRows; ++Row)
    Result.push_back(DominoLine(Board.Pip, Board.Link, Row));
  for (int32_t Line = BoardRows + 1; Line <= Lines.Count(); ++Line)
    Result.push_back(Lines.Get(Line - 1));
  return Result;
}
