// Boards written as colour strings, row by row from the apex with '/' between rows and '.' for
// an empty cell ("Y/RBG/..."), so a failing test prints two boards side by side.
#pragma once

#include <string>
#include <string_view>

#include "pelvane/board/DropEngine.h"
#include "pelvane/board/cells/BoardTable.h"
#include "pelvane/board/cells/ColourCodes.h"

// The colours of BoardTable as a colour string.
inline std::string BoardColours() {
  std::string Text;
  int32_t Cell = 1;
  for (int32_t Row = 1; Row <= RowCount; ++Row) {
    if (Row > 1) Text += '/';
    for (int32_t Place = 1; Place <= 2 * Row - 1; ++Place) {
      Text += LetterOfColour(BoardTable[Cell++].colour);
    }
  }
  return Text;
}

// Sets the colours of BoardTable from a colour string; cells past its end are empty.
inline void SetBoardColours(std::string_view Rows) {
  int32_t Cell = 1;
  for (const char Letter : Rows) {
    if (Letter != '/' && Cell <= CellCount) BoardTable[Cell++].colour = ColourOfLetter(Letter);
  }
  while (Cell <= CellCount) BoardTable[Cell++].colour = NoColour;
}

// An empty board with the engine waiting for the first letter.
inline void StartEmptyBoard() {
  BuildBoard();
  RestartSequence();
}

// A board without a piece.
inline constexpr std::string_view EmptyBoard = "./.../...../......./........./...........";

// The board that the start sequence plays into an empty board.
inline constexpr std::string_view StartBoard = "Y/RBG/YGBYR/YGRBGBR/YGYGBYRBR/YGYGRBGBRBR";
