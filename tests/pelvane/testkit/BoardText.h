// Boards written as colour strings, row by row from the apex with '/' between rows and '.' for
// an empty cell ("Y/RBG/...", the program's own ColourString), so a failing test prints two
// boards side by side; and a sequence played into an empty board as ">>" plays it
// (PlayFromEmpty, the program's own).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "pelvane/board/DropEngine.h"
#include "pelvane/board/PlayedBoard.h"
#include "pelvane/board/ScoreCount.h"
#include "pelvane/board/cells/BoardTable.h"
#include "pelvane/board/cells/ColourCodes.h"

// Sets the colours of Board from a colour string; cells past its end are empty.
inline void SetBoardColours(TriTable& Board, std::string_view Rows) {
  int32_t Cell = 1;
  for (const char Letter : Rows) {
    if (Letter != '/' && Cell <= CellCount) Board[Cell++].colour = ColourOfLetter(Letter);
  }
  while (Cell <= CellCount) Board[Cell++].colour = NoColour;
}

// A board without a piece.
inline constexpr std::string_view EmptyBoard = "./.../...../......./........./...........";

// The board that the start sequence plays into an empty board.
inline constexpr std::string_view StartBoard = "Y/RBG/YGBYR/YGRBGBR/YGYGBYRBR/YGYGRBGBRBR";
