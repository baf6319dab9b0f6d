// The move rule and its two drivers, the step command and the play-all, on a state value.
#include "pelvane/board/DropEngine.h"

#include <cassert>

#include "classlib/rtl/SysUtils.h"
#include "pelvane/board/cells/ColourCodes.h"

namespace {

// SeqPos once the step command has reported the end of the sequence.
constexpr int32_t SeqPosAfterEnd = 40;

// How a blocked piece in a down cell goes on, by colour code 1 to 4 (R, Y, G, B): whether the
// piece it pushes out leaves from the left of the cell below, and whether it slides left
// first.
struct ColourRule {
  bool PushOutLeft;
  bool SlideLeftFirst;
};
constexpr std::array<ColourRule, ColourCount> ColourRules = {{
    {true, true},    // R
    {false, false},  // Y
    {false, true},   // G
    {true, false},   // B
}};

}  // namespace

void RestartSequence(EngineState& State) {
  State.SeqPos = 1;
  State.FallingCell = 0;
  State.FallingColour = NoColour;
}

void StartEmptyPlay(EngineState& State) {
  State = EngineState{};
}

namespace {

// The falling piece stays where it lies, and the next letter is up.
PieceMove RestPiece(EngineState& State) {
  ++State.SeqPos;
  State.FallingCell = 0;
  State.FallingColour = NoColour;
  return {.Rested = true};
}

bool IsEmpty(const TriTable& Board, int32_t Cell) {
  return Board[Cell].colour == NoColour;
}

// The colour of the next move: a pushed-out piece keeps its own colour, any other falling or
// entering piece has the colour of the letter being played.
int32_t MoveColour(const EngineState& State, int32_t LetterColour) {
  return State.FallingColour != NoColour ? State.FallingColour : LetterColour;
}

}  // namespace

std::array<int32_t, CellCount> SequenceColours(std::string_view Text) {
  std::array<int32_t, CellCount> Colours{};
  size_t At = 0;
  for (size_t Position = 0; Position < Colours.size() && At < Text.size(); ++Position) {
    const size_t Length = Utf8CharacterLength(Text, At);
    // Every character with a colour is a single byte; longer ones keep code 0.
    if (Length == 1) Colours[Position] = ColourOfLetter(UpCase(Text[At]));
    At += Length;
  }
  return Colours;
}

PieceMove MovePiece(EngineState& State, int32_t Colour) {
  assert(Colour >= 1 && Colour <= ColourCount);
  int32_t Target = 1;  // a piece enters at the apex, whatever cell 1 holds
  int32_t PushedCell = 0;
  TriTable& Board = State.BoardTable;
  int32_t& FallingColour = State.FallingColour;
  if (State.FallingCell != 0) {
    const TriCell& Here = Board[State.FallingCell];
    // A down cell always has both sides, so its links need no test.
    if (IsCell(Here.below) && IsEmpty(Board, Here.below)) {
      Target = Here.below;
    } else if (Here.kind == PointsUp ||
               (!IsEmpty(Board, Here.left) && !IsEmpty(Board, Here.right))) {
      return RestPiece(State);
    } else {
      const ColourRule Rule = ColourRules[static_cast<size_t>(Colour - 1)];
      // The cell below a down cell above the bottom row always has both sides.
      if (IsCell(Here.below) && IsEmpty(Board, Board[Here.below].left) &&
          IsEmpty(Board, Board[Here.below].right)) {
        // The falling piece takes the place of the one below, which falls on in its stead.
        TriCell& Below = Board[Here.below];
        FallingColour = Below.colour;
        Below.colour = Colour;
        Target = Rule.PushOutLeft ? Below.left : Below.right;
        PushedCell = Here.below;
      } else {
        // Both sides full would have been a rest, so the other side is empty when the first
        // is not.
        const int32_t First = Rule.SlideLeftFirst ? Here.left : Here.right;
        const int32_t Second = Rule.SlideLeftFirst ? Here.right : Here.left;
        Target = IsEmpty(Board, First) ? First : Second;
      }
    }
  }
  const int32_t From = State.FallingCell;
  if (From > 0) Board[From].colour = NoColour;
  State.FallingCell = Target;
  Board[Target].colour = PushedCell != 0 ? FallingColour : Colour;
  return {.FromCell = From,
          .ToCell = Target,
          .PushedCell = PushedCell,
          .PushedOutFalling = FallingColour != NoColour};
}

DropStep StepDrop(EngineState& State, std::string_view Text) {
  int32_t& SeqPos = State.SeqPos;
  assert(SeqPos >= 1);
  DropStep Step;
  if (SeqPos <= CellCount) {
    const std::array<int32_t, CellCount> Colours = SequenceColours(Text);
    const auto ColourAtSeqPos = [&] {
      return MoveColour(State, Colours[static_cast<size_t>(SeqPos - 1)]);
    };
    // Passing over positions without a colour, as the play-all does, means a text with blanks
    // or with fewer than 36 letters still plays to its end. Passing over them after a rest as
    // well ends such a text in the click where its last letter rests, not in a later click
    // that changes nothing.
    const auto PassOverColourless = [&] {
      while (SeqPos <= CellCount && ColourAtSeqPos() == NoColour) ++SeqPos;
    };
    PassOverColourless();
    if (SeqPos <= CellCount) {
      Step.Move = MovePiece(State, ColourAtSeqPos());
      if (Step.Move.Rested) PassOverColourless();
    }
  }
  if (SeqPos > CellCount) {
    Step.Finished = true;
    SeqPos = SeqPosAfterEnd;
  }
  return Step;
}

// Flattened: the play-all and the solver make millions of moves, and with the move rule
// inlined here its result never goes through memory.
[[gnu::flatten]] void PlayPosition(EngineState& State, int32_t Colour) {
  const int32_t Position = State.SeqPos;
  while (State.SeqPos == Position) {
    const int32_t MovingColour = MoveColour(State, Colour);
    if (MovingColour == NoColour) {
      ++State.SeqPos;
    } else {
      MovePiece(State, MovingColour);
    }
  }
}

void PlaySequence(EngineState& State, std::string_view Text) {
  const std::array<int32_t, CellCount> Colours = SequenceColours(Trim(Text));
  for (int32_t Position = 1; Position <= CellCount; ++Position) {
    State.SeqPos = Position;
    PlayPosition(State, Colours[static_cast<size_t>(Position - 1)]);
  }
}
