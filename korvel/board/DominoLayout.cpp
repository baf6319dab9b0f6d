// Reading the domino rows and pairing their cells into dominoes.
#include "korvel/board/DominoLayout.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <string>
#include <string_view>
#include <vector>

#include "classlib/rtl/SysUtils.h"
#include "korvel/board/BoardState.h"
#include "korvel/board/FaultExplanation.h"
#include "korvel/board/PuzzleText.h"

namespace {

bool IsOneOf(std::string_view Text, size_t Pos, std::string_view Set) {
  return Pos < Text.size() && Set.find(Text[Pos]) != std::string_view::npos;
}

// What the user typed for the token that starts at Begin of Line and runs up to End, without
// the blanks around it.
std::string Typed(std::string_view Line, size_t Begin, size_t End) {
  return Trim(Line.substr(Begin, End - Begin));
}

// Reads one row's tokens from its line, stopping at the first bad token.
void ReadDominoRow(CalcState& State, int32_t Row, std::string_view Line) {
  std::vector<size_t> Origins;
  const std::string Text = WorkingText(Line, DominoCharacters, &Origins);
  // Where in Line the token being read begins: just after the previous token's letter.
  size_t TokenBegin = 0;
  size_t Pos = 0;
  for (int32_t Column = 1; State.LayoutOk && Column <= BoardColumns; ++Column) {
    // The end of the text stands where a digit or letter is due, so a short row is
    // marked at its first column without a token.
    if (!IsOneOf(Text, Pos, PipDigits)) {
      const size_t TokenEnd = Pos < Text.size() ? Origins[Pos] + 1 : Line.size();
      const std::string What = Typed(Line, TokenBegin, TokenEnd);
      const TMessage Place = CellPlace(Row, Column);
      TMessage Explanation = !What.empty() ? Say("%1$s: %2$s is not a pip 1 to 6 with H or U",
                                                 {Place, TypedToken(What)})
                             : Column == 1 ? Say("%s: the line is empty", {Place})
                                           : Say("%1$s: the line ends after %2$d of its %3$d cells",
                                                 {Place, Column - 1, BoardColumns});
      MarkFault(State, Row, Column, FaultKind::PipMissing, std::move(Explanation));
      return;
    }
    State.PipGrid[Row][Column] = Text[Pos] - '0';
    ++Pos;
    if (!IsOneOf(Text, Pos, LinkLetters)) {
      MarkFault(State, Row, Column, FaultKind::LetterMissing,
                Say("%1$s: pip %2$d has no H or U after it",
                    {CellPlace(Row, Column), State.PipGrid[Row][Column]}));
      return;
    }
    State.LinkGrid[Row][Column] = Text[Pos] == 'H' ? LinkAcross : LinkDown;
    TokenBegin = Origins[Pos] + 1;
    ++Pos;
  }
}

// The two cells of a formed domino.
struct Domino {
  int32_t Row = 0, Column = 0, PartnerRow = 0, PartnerColumn = 0;
};

// Gives a cell and its partner the next domino number and takes their links back, so the
// scan passes the partner over; then checks the pip pair against the dominoes formed before.
// FirstWithPair holds, for each pair already used, the domino that had it first.
void FormDomino(CalcState& State, int32_t& DominoCount, const Domino& New,
                std::array<std::array<Domino, MaxPip + 1>, MaxPip + 1>& FirstWithPair) {
  const auto [Row, Column, PartnerRow, PartnerColumn] = New;
  ++DominoCount;
  State.DominoNo[Row][Column] = DominoCount;
  State.DominoNo[PartnerRow][PartnerColumn] = DominoCount;
  State.LinkGrid[Row][Column] = 0;
  State.LinkGrid[PartnerRow][PartnerColumn] = 0;

  const int32_t Low =
      std::min(State.PipGrid[Row][Column], State.PipGrid[PartnerRow][PartnerColumn]);
  const int32_t High =
      std::max(State.PipGrid[Row][Column], State.PipGrid[PartnerRow][PartnerColumn]);
  assert(Low >= 1 && High <= MaxPip);  // a cell with a link always has its pip
  if (State.UsedPairs[Low][High] != 0) {
    // Only the later domino is marked; the first one with the pair is the rightful one.
    const Domino& First = FirstWithPair[Low][High];
    const TMessage Explanation =
        Say("%1$s: pips %2$d and %3$d again, as the domino at %4$s",
            {DominoPlace(Row, Column, PartnerRow, PartnerColumn), Low, High,
             DominoPlace(First.Row, First.Column, First.PartnerRow, First.PartnerColumn)});
    MarkFault(State, Row, Column, FaultKind::PairRepeated, Explanation);
    MarkFault(State, PartnerRow, PartnerColumn, FaultKind::PairRepeated, Explanation);
  } else {
    State.UsedPairs[Low][High] = 1;
    FirstWithPair[Low][High] = New;
  }
}

// What a cell's partner says, for the explanation of a cell left without one: the notation, the
// same in every language.
std::string PartnerSays(int32_t PartnerLink) {
  return PartnerLink == LinkAcross ? "H" : "U";
}

}  // namespace

void ReadDominoRows(CalcState& State, const TStrings& Lines) {
  for (int32_t Row = 1; Row <= BoardRows; ++Row) {
    if (Lines.Count() < Row) continue;
    ReadDominoRow(State, Row, Lines.Get(Row - 1));
  }
}

void PairDominoes(CalcState& State) {
  int32_t DominoCount = 0;
  std::array<std::array<Domino, MaxPip + 1>, MaxPip + 1> FirstWithPair{};
  for (int32_t Row = 1; Row <= BoardRows; ++Row) {
    for (int32_t Column = 1; Column <= BoardColumns; ++Column) {
      const int32_t Link = State.LinkGrid[Row][Column];
      if (Link == LinkAcross) {
        // Column 8 is the zero border, so column 7 never finds a partner.
        const int32_t Partner = State.LinkGrid[Row][Column + 1];
        if (Partner == LinkAcross) {
          FormDomino(State, DominoCount, {Row, Column, Row, Column + 1}, FirstWithPair);
        } else if (Column == BoardColumns) {
          MarkFault(State, Row, Column, FaultKind::AcrossUnpaired,
                    Say("%s: says H, but there is no cell to its right", {CellPlace(Row, Column)}));
        } else if (Partner == 0) {
          // Its row was read whole, so a right-hand neighbour without a link has already
          // been taken by the cell above it.
          MarkFault(
              State, Row, Column, FaultKind::AcrossUnpaired,
              Say("%s: says H, but the cell to its right already pairs with the cell above it",
                  {CellPlace(Row, Column)}));
        } else {
          MarkFault(State, Row, Column, FaultKind::AcrossUnpaired,
                    Say("%1$s: says H, but the cell to its right says %2$s",
                        {CellPlace(Row, Column), PartnerSays(Partner)}));
        }
      } else if (Link == LinkDown) {
        // There is no row below row 6, so its U cells never find a partner.
        const int32_t Partner = Row < BoardRows ? State.LinkGrid[Row + 1][Column] : 0;
        if (Partner == LinkDown) {
          FormDomino(State, DominoCount, {Row, Column, Row + 1, Column}, FirstWithPair);
        } else if (Row == BoardRows) {
          MarkFault(State, Row, Column, FaultKind::DownUnpaired,
                    Say("%s: says U, but there is no cell below it", {CellPlace(Row, Column)}));
        } else if (Partner == 0) {
          // Cells below are paired later in reading order, so a lower neighbour without a
          // link is one whose line the text does not have.
          MarkFault(State, Row, Column, FaultKind::DownUnpaired,
                    Say("%1$s: says U, but the text has no line for row %2$d",
                        {CellPlace(Row, Column), Row + 1}));
        } else {
          MarkFault(State, Row, Column, FaultKind::DownUnpaired,
                    Say("%1$s: says U, but the cell below it says %2$s",
                        {CellPlace(Row, Column), PartnerSays(Partner)}));
        }
      }
    }
  }
}

void CheckDominoLayout(CalcState& State, const TStrings& Lines) {
  ReadDominoRows(State, Lines);
  if (State.LayoutOk) PairDominoes(State);
}
