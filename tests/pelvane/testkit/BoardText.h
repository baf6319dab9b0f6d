// Boards written as colour strings, row by row from the apex with '/' between rows and '.' for
// an empty cell ("Y/RBG/...", the program's own BoardRows), so a failing test prints two boards
// side by side; and a sequence played into an empty board as ">>" plays it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "pelvane/board/DropEngine.h"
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

// What the play-all and the count make of a text from an empty board, on a state of their
// own: the 36 colour letters in cell order, the counted cells and the score.
struct PlayedFromEmpty {
  std::string Letters;
  std::vector<int32_t> Counted;
  int32_t Score = 0;
};

inline PlayedFromEmpty PlayFromEmpty(std::string_view Text) {
  EngineState Engine;
  PlaySequence(Engine, Text);
  const BoardCount Count = CountScore(Engine.BoardTable);
  PlayedFromEmpty Result;
  Result.Score = Count.Score;
  for (int32_t Cell = 1; Cell <= CellCount; ++Cell) {
    Result.Letters += LetterOfColour(Engine.BoardTable[Cell].colour);
    if ((Count.Counted & CellBit(Cell)) != 0) Result.Counted.push_back(Cell);
  }
  return Result;
}
