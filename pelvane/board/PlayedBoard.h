// A board as a play leaves it to be shown: its colours, the cells that count and the score.
// The one way that the window, the commands, the web page and the tests read a board played
// from empty or counted.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "pelvane/board/cells/BoardTable.h"

struct PlayedBoard {
  std::array<int32_t, CellCount> Colours{};  // the colour code of cell n at [n - 1]
  std::vector<int32_t> Counted;              // the cells that count, in cell order
  int32_t Score = 0;

  // The 36 colour letters in cell order, '.' for an empty cell.
  std::string Letters() const;
};

// The colour letter of each code of Colours, in cell order, '.' for an empty cell.
std::string CellLetters(std::span<const int32_t, CellCount> Colours);

// The colour codes of cells 1 to 36 of Board, in cell order.
std::array<int32_t, CellCount> BoardColours(const TriTable& Board);

// The cells of Cells in cell order.
std::vector<int32_t> CellList(CellSet Cells);

// Board's colours with its count (CountScore).
PlayedBoard CountedBoard(const TriTable& Board);

// Plays Text with PlaySequence into an empty board and counts it, as ">>" does in a window that
// has just opened, on an engine state of its own.
PlayedBoard PlayFromEmpty(std::string_view Text);
