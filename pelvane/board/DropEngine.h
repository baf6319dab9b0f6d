// The drop engine: plays a colour sequence into an engine state's BoardTable, one move at a
// time for the step command or a whole sequence at once. Each letter is a piece that enters at
// cell 1, falls, slides or pushes a resting piece out, and comes to rest. The engine only
// decides: it never paints, and it touches no state but the one it is given.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "pelvane/board/cells/BoardTable.h"

// Everything the engine plays on, as one value: the window owns the one it shows, and every
// solver, command, search, test and worker thread plays on a copy of its own, so saving and
// restoring a position is an assignment. A default state is an empty board waiting for the
// first letter, its links those of PristineBoard.
struct EngineState {
  // The cells with their colours; only the colours ever change.
  TriTable BoardTable = PristineBoard;
  // Position (from 1) in the sequence of the letter now being played. Goes up by one at every
  // rest; above 36 the sequence is finished.
  int32_t SeqPos = 1;
  // The cell where the falling piece lies, or 0 when no piece is falling.
  int32_t FallingCell = 0;
  // The colour of the falling piece when it was pushed out of a cell; 0 while the falling
  // piece is the one of the letter at SeqPos.
  int32_t FallingColour = 0;

  bool operator==(const EngineState&) const = default;
};

// Sets the engine to wait for the first letter of a sequence: position 1 next, no piece
// falling. The board's colours are left as they are.
void RestartSequence(EngineState& State);
// An empty board (every cell as BuildBoard leaves it) and the engine at the start of a
// sequence, as "Clear" leaves them.
void StartEmptyPlay(EngineState& State);

// What one move did: the piece went from FromCell (0 when it entered the board) to ToCell,
// or it came to rest where it lies (Rested, both cells 0).
// The fields are laid out to fit two registers, as the move rule returns one for every move
// of a play.
struct PieceMove {
  int32_t FromCell = 0;
  int32_t ToCell = 0;
  // A push: the falling piece took PushedCell, the cell below FromCell, and the piece resting
  // there was pushed out to ToCell. 0 for every other move.
  int32_t PushedCell = 0;
  bool Rested = false;
  // The piece now falling in ToCell is one that a push moved out of its cell, in this move or
  // an earlier one; it keeps its own colour.
  bool PushedOutFalling = false;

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
// State's BoardTable, FallingCell, FallingColour and, on a rest, SeqPos.
PieceMove MovePiece(EngineState& State, int32_t Colour);

// One click of the step command with the sequence text Text (not trimmed). Makes at most one
// move, for the letter at SeqPos; positions without a colour are passed over to the next
// letter up to position 36, as PlaySequence does, before the move and after a rest. Once SeqPos
// is above 36 the sequence is finished: the step reports it and sets SeqPos to 40, and no
// letter past the 36th is played. So the click in which the last letter rests reports the end.
DropStep StepDrop(EngineState& State, std::string_view Text);

// Plays the position SeqPos, whose letter has colour code Colour (0 for a position without a
// colour, which is skipped), until SeqPos moves on: the letter's piece, or a piece still
// falling, and every piece pushed out on the way come to rest.
void PlayPosition(EngineState& State, int32_t Colour);

// Plays positions 1 to 36 of Text, trimmed of codes 0 to 32 at both ends, into State's
// BoardTable as it stands, continuing any piece that is still falling as the piece of position
// 1; positions without a colour are skipped. Leaves SeqPos at 37. What it did to be shown is
// the whole board: the window paints every cell afterwards (TForm1::PaintBoard).
void PlaySequence(EngineState& State, std::string_view Text);
