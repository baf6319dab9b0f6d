// What the triangle puzzle's commands must keep, whatever the sequence text and whatever the
// order of the commands: checked by the fuzz target and by the monkey test of the window.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "pelvane/board/DropEngine.h"

// The number of cells that hold a piece, the falling one included.
int32_t PieceCount(const EngineState& State);

// The first rule the state breaks, in words, or an empty string: every cell keeps the
// geometry it was built with, colours are 0..4, SeqPos is 1..40, and a falling piece lies in
// a cell 1..36 that holds its colour (FallingColour only ever set while a piece falls).
std::string BoardFault(const EngineState& State);

// The board as a colour string with the engine's variables, for failure messages.
std::string DescribePlay(const EngineState& State);

// Follows the commands on one engine state (the window's, or a fuzz target's) and checks after
// each what it must have done to the board, from the state before it. Call Before() just
// ahead of each command, then the After call for the command that ran; each returns the first
// broken rule, or an empty string. The watched state must outlive the watch.
class PlayWatch {
 public:
  PlayWatch() = default;
  explicit PlayWatch(const EngineState& Watched) : Watched(&Watched) {}
  // Watches State from now on (a window opened afresh). Before() needs a watched state.
  void Watch(const EngineState& State) { Watched = &State; }
  void Before();

  // ">": at most one move; a piece entering adds one to a board that is not full; no resting
  // piece leaves its cell; no letter makes more than 11 moves; after 36 entries from an
  // empty board, the board is full.
  std::string AfterStep();
  // ">>" on Text: no resting piece leaves its cell, and the board gains one piece for every
  // position of Text's first 36 with a colour (one less when a falling piece is finished by
  // it) up to full; from an empty board, 36 letters fill it.
  std::string AfterPlayAll(std::string_view Text);
  // "Clear" or a change of the text: the board is empty and the engine waits for the first
  // letter.
  std::string AfterReset();
  // A pass of the search, or anything else that sets the colours wholesale: the general
  // rules only.
  std::string AfterOther();

 private:
  const EngineState* Watched = nullptr;
  EngineState Prior;
  int32_t MovesOfLetter = 0;
  // Pieces entered by steps since the board was last emptied; -1 once anything else ran.
  int32_t EntriesSinceEmpty = 0;
};
