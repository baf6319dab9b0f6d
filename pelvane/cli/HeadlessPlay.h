// The window's ">>" and ">" without a window: a sequence played into an empty board by the
// drop engine and counted by the score count, its board picture drawn by the window's own
// painting, and every click of ">" told as a move.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "classlib/graphics/Graphics.h"
#include "pelvane/board/PlayedBoard.h"
#include "pelvane/board/cells/BoardTable.h"

// The board that ">>" leaves in a window that has just opened (PlayFromEmpty), drawn into
// Picture as the window draws it, from the empty board on, and brought up to date as the window
// shows it, at Scale: 1, or the device pixel ratio of a screen with more pixels.
void PaintPlayedBoard(const PlayedBoard& Board, TBitmap& Picture, double Scale = 1);

// What one click of ">" did, told from what StepDrop reports.
enum class ClickKind {
  Enter,  // the letter's piece came in at cell 1
  Fall,   // to the cell straight beneath
  Slide,  // to a side of a down cell
  Push,   // into the cell beneath, whose piece was pushed out to one of that cell's sides
  Rest,   // stayed where it lies; the next letter is up
  None,   // nothing moved
};

struct Click {
  int32_t Number = 0;  // 1 for the first click
  int32_t Letter = 0;  // position in the text of the letter being played
  ClickKind Kind = ClickKind::None;
  int32_t Colour = 0;     // of the piece that moved or came to rest
  int32_t From = 0;       // the cell left (0 on entering); for a rest the cell it rests in
  int32_t To = 0;         // the cell entered; for a push the side the pushed-out piece went to
  int32_t Pushed = 0;     // for a push: the cell the falling piece took
  int32_t PushedOut = 0;  // for a push: the colour of the piece pushed out
  bool Finished = false;  // the click in which the score shows
  int32_t Score = 0;      // shown in that click
};

// Clicks ">" with Text, from an empty board, until the click in which the score shows, as in a
// window that has just opened, on an engine state of its own. Nothing is painted.
std::vector<Click> StepAll(std::string_view Text);

// The click kind's word: "enter", "fall", "slide", "push", "rest" or "none".
std::string_view ClickWord(ClickKind Kind);
