// The rules of play checked from outside the engine: the table's own consistency, and what
// each command may and may not do to the pieces on the board.
#include "tests/pelvane/testkit/PlayInvariants.h"

#include <algorithm>
#include <initializer_list>

#include "classlib/rtl/SysUtils.h"
#include "pelvane/board/DropEngine.h"
#include "pelvane/board/cells/ColourCodes.h"

namespace {

// A letter enters, then makes at most five slides and five falls or pushes before its rest.
constexpr int32_t MaxMovesOfLetter = 11;
// SeqPos once the step command has reported the end of the sequence.
constexpr int32_t LastSeqPos = 40;

std::string CellText(int32_t Cell) {
  return "cell " + std::to_string(Cell);
}

// Every cell that held a resting piece before still holds one.
std::string LostPieceFault(const EngineState& Before, const EngineState& After) {
  for (int32_t Cell = 1; Cell <= CellCount; ++Cell) {
    if (Cell != Before.FallingCell && Before.BoardTable[Cell].colour != NoColour &&
        After.BoardTable[Cell].colour == NoColour) {
      return "the resting piece of " + CellText(Cell) + " is gone";
    }
  }
  return {};
}

std::string CountFault(const EngineState& After, int32_t Expected) {
  const int32_t Count = PieceCount(After);
  if (Count == Expected) return {};
  return "the board holds " + std::to_string(Count) + " pieces, not " + std::to_string(Expected);
}

// The first of Checks that found something, or an empty string.
std::string First(std::initializer_list<std::string> Checks) {
  for (const std::string& Fault : Checks) {
    if (!Fault.empty()) return Fault;
  }
  return {};
}

}  // namespace

int32_t PieceCount(const EngineState& State) {
  return static_cast<int32_t>(std::count_if(State.BoardTable.Cells.begin(),
                                            State.BoardTable.Cells.end(),
                                            [](const TriCell& C) { return C.colour != NoColour; }));
}

std::string BoardFault(const EngineState& State) {
  const TriTable& BoardTable = State.BoardTable;
  const int32_t SeqPos = State.SeqPos;
  const int32_t FallingCell = State.FallingCell;
  const int32_t FallingColour = State.FallingColour;
  for (int32_t Cell = 1; Cell <= CellCount; ++Cell) {
    TriCell Built = PristineBoard[Cell];
    if (Built.colour != NoColour) return "the saved copy of " + CellText(Cell) + " holds a piece";
    Built.colour = BoardTable[Cell].colour;
    if (!(BoardTable[Cell] == Built)) return CellText(Cell) + " lost its geometry";
    if (Built.colour < NoColour || Built.colour > ColourCount) {
      return CellText(Cell) + " holds colour " + std::to_string(Built.colour);
    }
  }
  if (SeqPos < 1 || SeqPos > LastSeqPos) return "SeqPos is " + std::to_string(SeqPos);
  if (FallingCell < 0 || FallingCell > CellCount) {
    return "FallingCell is " + std::to_string(FallingCell);
  }
  if (FallingColour < NoColour || FallingColour > ColourCount) {
    return "FallingColour is " + std::to_string(FallingColour);
  }
  if (FallingCell > 0 && BoardTable[FallingCell].colour == NoColour) {
    return "the falling piece's " + CellText(FallingCell) + " is empty";
  }
  if (FallingCell == 0 && FallingColour != NoColour) return "FallingColour set with no piece";
  return {};
}

std::string DescribePlay(const EngineState& State) {
  return ColourString(State.BoardTable) + " SeqPos " + std::to_string(State.SeqPos) +
         " FallingCell " + std::to_string(State.FallingCell) + " FallingColour " +
         std::to_string(State.FallingColour);
}

void PlayWatch::Before() {
  Prior = *Watched;
}

std::string PlayWatch::AfterStep() {
  const EngineState& After = *Watched;
  const bool Moved = After.FallingCell != 0 && After.FallingCell != Prior.FallingCell;
  // Nothing moves into cell 1 but a piece entering, and a piece leaves cell 1 at its next move.
  const bool Entered = After.FallingCell == 1;
  const int32_t Before = PieceCount(Prior);
  std::string Fault =
      First({BoardFault(After), LostPieceFault(Prior, After),
             CountFault(After, Entered && Before < CellCount ? Before + 1 : Before)});
  if (Moved && Prior.FallingCell != 0 && After.BoardTable[Prior.FallingCell].colour != NoColour &&
      Fault.empty()) {
    Fault = "the piece moved but " + CellText(Prior.FallingCell) + " still holds a colour";
  }
  if (Moved) ++MovesOfLetter;
  if (After.FallingCell == 0) MovesOfLetter = 0;
  if (MovesOfLetter > MaxMovesOfLetter && Fault.empty()) {
    Fault = "a letter made " + std::to_string(MovesOfLetter) + " moves";
  }
  if (EntriesSinceEmpty >= 0 && Entered) ++EntriesSinceEmpty;
  if (EntriesSinceEmpty == CellCount && After.FallingCell == 0 && PieceCount(After) != CellCount &&
      Fault.empty()) {
    Fault = "36 letters stepped into an empty board left it not full";
  }
  return Fault;
}

std::string PlayWatch::AfterPlayAll(std::string_view Text) {
  const EngineState& After = *Watched;
  const std::array<int32_t, CellCount> Colours = SequenceColours(Trim(Text));
  const auto Lettered = static_cast<int32_t>(
      std::count_if(Colours.begin(), Colours.end(), [](int32_t C) { return C != NoColour; }));
  // A piece still falling is finished by the first position: any position when it was pushed
  // out (it keeps its own colour), otherwise the first that has a colour.
  int32_t Added = Lettered;
  bool StillFalling = false;
  if (Prior.FallingCell != 0 && Prior.FallingColour != NoColour) {
    Added -= Colours[0] != NoColour ? 1 : 0;
  } else if (Prior.FallingCell != 0) {
    StillFalling = Lettered == 0;
    Added -= StillFalling ? 0 : 1;
  }
  const int32_t Before = PieceCount(Prior);
  std::string Fault = First({BoardFault(After), LostPieceFault(Prior, After),
                             CountFault(After, std::min(CellCount, Before + Added))});
  if (Fault.empty() && After.SeqPos != CellCount + 1) Fault = "SeqPos is not 37 after >>";
  if (Fault.empty() && (After.FallingCell != 0) != StillFalling) {
    Fault = "a piece is left falling after >>";
  }
  if (Fault.empty() && Before == 0 && Prior.FallingCell == 0 && Lettered == CellCount &&
      PieceCount(After) != CellCount) {
    Fault = "36 letters played into an empty board left it not full";
  }
  MovesOfLetter = 0;
  EntriesSinceEmpty = -1;
  return Fault;
}

std::string PlayWatch::AfterReset() {
  const EngineState& After = *Watched;
  MovesOfLetter = 0;
  EntriesSinceEmpty = 0;
  if (PieceCount(After) != 0) return "a reset left pieces on the board";
  if (After.SeqPos != 1 || After.FallingCell != 0 || After.FallingColour != NoColour) {
    return "a reset left the engine at " + DescribePlay(After);
  }
  return BoardFault(After);
}

std::string PlayWatch::AfterOther() {
  MovesOfLetter = 0;
  EntriesSinceEmpty = -1;
  return BoardFault(*Watched);
}
