// What a completion of a partial layout is made of, shared by the exact completion search
// and the lister of every completion.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "korvel/solve/CompletionSearch.h"
#include "korvel/solve/DominoTiling.h"
#include "korvel/solve/SolverTypes.h"

// The cells of each square colour.
constexpr CellSet ColourCellSet(int32_t Colour) {
  CellSet Cells = 0;
  for (int32_t Cell = 0; Cell < CellCount; ++Cell) {
    if (ColourOf(Cell) == Colour) Cells |= CellBit(Cell);
  }
  return Cells;
}
constexpr CellSet Colours[2] = {ColourCellSet(0), ColourCellSet(1)};

// The index of a pair in a PairTable: the lower pip first.
inline int32_t Low(int32_t A, int32_t B) {
  return std::min(A, B);
}
inline int32_t High(int32_t A, int32_t B) {
  return std::max(A, B);
}

// What a completion of Given is made of.
struct CompletionProblem {
  CellPips Pips{};    // the laid pips, 0 on the open cells
  CellSet Open = 0;   // the cells not laid
  CellSet Lower = 0;  // open cells below a domino begun in the last given row
  std::array<CellSet, MaxPip + 1> PipCells{};  // laid cells by pip
  PairTable Missing{};                         // the pairs the completion lays
  PipCounts Free{};

  CompletionProblem(const DominoPlacement& Given, CellSet Laid);
};

// The dominoes of Given on the cells of Laid only, for a completion to start from.
DominoPlacement LaidPart(const DominoPlacement& Given, CellSet Laid);
