// Reading the path numbers and walking the path by knight's moves.
#include "korvel/board/JumpPath.h"

#include <algorithm>
#include <cassert>
#include <string>
#include <string_view>

#include "classlib/rtl/SysUtils.h"
#include "korvel/board/BoardState.h"
#include "korvel/board/FaultExplanation.h"
#include "korvel/board/PathLaying.h"
#include "korvel/board/PuzzleText.h"

namespace {

// The last number the walk seeks: one for every cell of the board.
constexpr int32_t LastPathNumber = BoardRows * BoardColumns;

// Numbers have at most two digits, so a longer run is a fault and is never converted.
constexpr size_t MaxNumberDigits = 2;

// What is wrong with a token of more than two digits, the count in words where a reader
// expects them.
TMessage TooManyDigits(const TMessage& Place, std::string_view Token) {
  const std::string Typed = TypedToken(Token);
  if (Token.size() == 3) return Say("%1$s: %2$s has three digits", {Place, Typed});
  if (Token.size() == 4) return Say("%1$s: %2$s has four digits", {Place, Typed});
  return Say("%1$s: %2$s has %3$d digits", {Place, Typed, static_cast<int64_t>(Token.size())});
}

// Reads one row's numbers from its working text. A bad token ends the row: its cell is
// marked and nothing after it is read.
void ReadOrderRow(CalcState& State, int32_t Row, std::string_view Text) {
  size_t Pos = 0;
  for (int32_t Column = 1; State.LayoutOk && Column <= BoardColumns && Pos < Text.size();
       ++Column) {
    const size_t End = std::min(Text.find(',', Pos), Text.size());
    const std::string_view Token = Text.substr(Pos, End - Pos);
    if (Token.empty()) {
      // Commas after a number are taken with it, so only a line's first token can be empty.
      MarkFault(
          State, Row, Column, FaultKind::NumberMalformed,
          Say("%s: the line begins with a comma, where a number is due", {CellPlace(Row, Column)}));
      return;
    }
    if (Token.size() > MaxNumberDigits) {
      MarkFault(State, Row, Column, FaultKind::NumberMalformed,
                TooManyDigits(CellPlace(Row, Column), Token));
      return;
    }
    int32_t Value = 0;
    for (char Digit : Token) Value = Value * 10 + (Digit - '0');
    State.OrderGrid[Row][Column] = Value;
    // A run of commas is one separator, and commas at the end of the line are ignored.
    Pos = Text.find_first_not_of(',', End);
    if (Pos == std::string_view::npos) Pos = Text.size();
  }
}

// A board cell; IsKnightsMove (PathLaying.h) is the move the path takes, by hand or typed.
using Cell = PathCell;

}  // namespace

void ReadOrderRows(CalcState& State, const TStrings& Lines) {
  for (int32_t Row = 1; Row <= BoardRows; ++Row) {
    const int32_t LineNumber = FirstOrderLine + Row - 1;
    ReadOrderRow(State, Row, WorkingText(Lines.Get(LineNumber - 1), OrderCharacters));
  }
}

void WalkJumpPath(CalcState& State) {
  State.PathScore = 0;
  Cell Current;
  int32_t CurrentNumber = 0;  // the number on Current, for the explanation of a bad step
  bool HasStart = false;
  for (int32_t Row = 1; Row <= BoardRows; ++Row) {
    for (int32_t Column = 1; Column <= BoardColumns; ++Column) {
      if (State.OrderGrid[Row][Column] != 1) continue;
      // A later cell holding 1 replaces an earlier one as the start.
      Current = {Row, Column};
      CurrentNumber = 1;
      HasStart = true;
      State.PathScore = State.PipGrid[Row][Column];
      State.ValueOrder[1][1] = State.PipGrid[Row][Column];
    }
  }
  if (!HasStart) return;

  Cell NextValueSlot{1, 2};
  bool PreviousFound = true;
  for (int32_t Number = 2; Number <= LastPathNumber && State.PathOk && PreviousFound; ++Number) {
    PreviousFound = false;
    for (int32_t Row = 1; Row <= BoardRows; ++Row) {
      for (int32_t Column = 1; Column <= BoardColumns; ++Column) {
        if (State.OrderGrid[Row][Column] != Number) continue;
        PreviousFound = true;
        if (!IsKnightsMove(Current, {Row, Column})) {
          MarkFault(State, Row, Column, FaultKind::NotKnightsMove,
                    Say("%1$s: %2$d is not a knight's move from %3$d at %4$s",
                        {CellPlace(Row, Column), Number, CurrentNumber,
                         CellPlace(Current.Row, Current.Column)}));
          continue;
        }
        Current = {Row, Column};
        CurrentNumber = Number;
        State.PathScore += Number * State.PipGrid[Row][Column];
        // Each cell is accepted at most once and the start is never accepted again, so
        // the 42 places of State.ValueOrder always suffice.
        assert(NextValueSlot.Row <= BoardRows);
        State.ValueOrder[NextValueSlot.Row][NextValueSlot.Column] = State.PipGrid[Row][Column];
        if (++NextValueSlot.Column > BoardColumns) NextValueSlot = {NextValueSlot.Row + 1, 1};
      }
    }
  }
}

void CheckJumpPath(CalcState& State, const TStrings& Lines) {
  ReadOrderRows(State, Lines);
  WalkJumpPath(State);
}
