// The drop engine: plays a colour sequence into BoardTable, one move at a time for the step
// command or a whole sequence at once. Each letter is a piece that enters at cell 1, falls,
// slides or pushes a resting piece out, and comes to rest.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "pelvane/board/cells/BoardTable.h"

// Position (from 1) in the sequence of the letter now being played. Goes up by one at every
// rest; above 36 the sequence is finished.
extern thread_local int32_t SeqPos;
// The cell where the falling piece lies, or 0 when no piece is falling.
extern thread_local int32_t FallingCell;
// The colour of the falling piece when it was pushed out of a cell; 0 while the falling piece
// is the one of the letter at SeqPos.
extern thread_local int32_t FallingColour;

// Sets the engine to wait for the first letter of a sequence: position 1 next, no piece
// falling. The board's colours are left as they are.
void RestartSequence();
// An empty board (every cell as BuildBoard left it) and the engine at the start of a sequence,
// as "Clear" leaves them. BuildBoard must have run.
void StartEmptyPlay();

// What one move did: the piece went from FromCell (0 when it entered the board) to ToCell,
// or it came to rest where it lies (Rested, both cells 0).
struct PieceMove {
  int32_t FromCell = 0;
  int32_t ToCell = 0;
  bool Rested = false;

  bool operator==(const PieceMove&) const = default;
};

// What one click of the step command did: its move (all zero when no move was made) and
// whether the sequence is now finished, in which case the caller counts the score.
struct DropStep {
  PieceMove Move;
  bool Finished = false;
};

// The colour codes of positions 1 to 36 of Text, in characters as the user sees them: one per
// code point of the UTF-8 text. Letters a to z read as capitals; every other character, a
// byte that is not part of a well-formed UTF-8 character, and a position past the end of the
// text have code 0. Reads no further into Text than its 36th character.
std::array<int32_t, CellCount> SequenceColours(std::string_view Text);

// One move of the falling piece, whose colour code Colour is 1 to 4: enters it at cell 1 when
// none is falling, otherwise lets it fall, slide, push or rest. Writes the colours of
// BoardTable, FallingCell, FallingColour and, on a rest, SeqPos.
PieceMove MovePiece(int32_t Colour);

// One click of the step command with the sequence text Text (not trimmed). Makes at most one
// move, for the letter at SeqPos; positions without a colour are passed over to the next
// letter up to position 36, as PlaySequence does, before the move and after a rest. Once SeqPos
// is above 36 the sequence is finished: the step reports it and sets SeqPos to 40, and no
// letter past the 36th is played. So the click in which the last letter rests reports the end.
DropStep StepDrop(std::string_view Text);

// Plays the position SeqPos, whose letter has colour code Colour (0 for a position without a
// colour, which is skipped), until SeqPos moves on: the letter's piece, or a piece still
// falling, and every piece pushed out on the way come to rest. No painting.
void PlayPosition(int32_t Colour);

// Plays positions 1 to 36 of Text, trimmed of codes 0 to 32 at both ends, into BoardTable as
// it stands, continuing any piece that is still falling as the piece of position 1; positions
// without a colour are skipped. Leaves SeqPos at 37 and paints the whole board at the end.
void PlaySequence(std::string_view Text);
