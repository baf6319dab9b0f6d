// Reading the domino rows and pairing their cells into dominoes.
#include "DominoLayout.h"

#include <algorithm>
#include <cassert>
#include <string>
#include <string_view>

#include "BoardState.h"
#include "PuzzleText.h"

namespace {

bool IsOneOf(std::string_view Text, size_t Pos, std::string_view Set) {
  return Pos < Text.size() && Set.find(Text[Pos]) != std::string_view::npos;
}

void MarkLayoutFault(int32_t Row, int32_t Column) {
  LayoutFault[Row][Column] = 1;
  LayoutOk = false;
}

// Reads one row's tokens from its working text, stopping at the first bad token.
void ReadDominoRow(int32_t Row, std::string_view Text) {
  size_t Pos = 0;
  for (int32_t Column = 1; LayoutOk && Column <= BoardColumns; ++Column) {
    // The end of the text stands where a digit or letter is due, so a short row is
    // marked at its first column without a token.
    if (!IsOneOf(Text, Pos, PipDigits)) {
      MarkLayoutFault(Row, Column);
      return;
    }
    PipGrid[Row][Column] = Text[Pos] - '0';
    ++Pos;
    if (!IsOneOf(Text, Pos, LinkLetters)) {
      MarkLayoutFault(Row, Column);
      return;
    }
    LinkGrid[Row][Column] = Text[Pos] == 'H' ? LinkAcross : LinkDown;
    ++Pos;
  }
}

// Gives a cell and its partner the next domino number and takes their links back, so the
// scan passes the partner over; then checks the pip pair against the dominoes formed before.
void FormDomino(int32_t& DominoCount, int32_t Row, int32_t Column, int32_t PartnerRow,
                int32_t PartnerColumn) {
  ++DominoCount;
  DominoNo[Row][Column] = DominoCount;
  DominoNo[PartnerRow][PartnerColumn] = DominoCount;
  LinkGrid[Row][Column] = 0;
  LinkGrid[PartnerRow][PartnerColumn] = 0;

  const int32_t Low = std::min(PipGrid[Row][Column], PipGrid[PartnerRow][PartnerColumn]);
  const int32_t High = std::max(PipGrid[Row][Column], PipGrid[PartnerRow][PartnerColumn]);
  assert(Low >= 1 && High <= MaxPip);  // a cell with a link always has its pip
  if (UsedPairs[Low][High] != 0) {
    // Only the later domino is marked; the first one with the pair is the rightful one.
    MarkLayoutFault(Row, Column);
    MarkLayoutFault(PartnerRow, PartnerColumn);
  } else {
    UsedPairs[Low][High] = 1;
  }
}

}  // namespace

void ReadDominoRows(const TStrings& Lines) {
  for (int32_t Row = 1; Row <= BoardRows; ++Row) {
    if (Lines.Count() < Row) continue;
    ReadDominoRow(Row, WorkingText(Lines.Get(Row - 1), DominoCharacters));
  }
}

void PairDominoes() {
  int32_t DominoCount = 0;
  for (int32_t Row = 1; Row <= BoardRows; ++Row) {
    for (int32_t Column = 1; Column <= BoardColumns; ++Column) {
      const int32_t Link = LinkGrid[Row][Column];
      if (Link == LinkAcross) {
        // Column 8 is the zero border, so column 7 never finds a partner.
        if (LinkGrid[Row][Column + 1] == LinkAcross) {
          FormDomino(DominoCount, Row, Column, Row, Column + 1);
        } else {
          MarkLayoutFault(Row, Column);
        }
      } else if (Link == LinkDown) {
        // There is no row below row 6, so its U cells never find a partner.
        if (Row < BoardRows && LinkGrid[Row + 1][Column] == LinkDown) {
          FormDomino(DominoCount, Row, Column, Row + 1, Column);
        } else {
          MarkLayoutFault(Row, Column);
        }
      }
    }
  }
}

void CheckDominoLayout(const TStrings& Lines) {
  ReadDominoRows(Lines);
  if (LayoutOk) PairDominoes();
}
