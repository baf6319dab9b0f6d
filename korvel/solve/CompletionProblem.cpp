// What a completion of a partial layout is made of.
#include "korvel/solve/CompletionProblem.h"

#include <bit>

// Splits the board into laid and open cells, then derives what a completion must still supply.
CompletionProblem::CompletionProblem(const DominoPlacement& Given, CellSet Laid)
    : Open(AllCells & ~Laid) {
  for (int32_t Cell = 0; Cell < CellCount; ++Cell) {
    if (!(Laid & CellBit(Cell))) continue;
    Pips[Cell] = Given.Pips[Cell];
    PipCells[Given.Pips[Cell]] |= CellBit(Cell);
  }
  for (CellSet Rest = OpenCells(Given, Laid); Rest; Rest &= Rest - 1) {
    Lower |= CellBit(std::countr_zero(Rest) + BoardColumns);
  }
  const PairTable Used = PairsOf(Given);
  for (int32_t A = 1; A <= MaxPip; ++A) {
    // Only the lower-pip-first half is filled, so look up 5 and 2 as Missing[2][5], through Low
    // and High.
    for (int32_t B = A; B <= MaxPip; ++B) Missing[A][B] = Used[A][B] ? 0 : 1;
  }
  // Goes negative when a pip is laid over seven times; SearchCompletion tests for that.
  Free = FreePips(Given, Laid);
}

DominoPlacement LaidPart(const DominoPlacement& Given, CellSet Laid) {
  DominoPlacement Start;
  // Open cells keep their defaults, whatever Given holds there.
  for (CellSet Rest = Laid; Rest; Rest &= Rest - 1) {
    const int32_t Cell = std::countr_zero(Rest);
    Start.Pips[Cell] = Given.Pips[Cell];
    Start.Link[Cell] = Given.Link[Cell];
  }
  return Start;
}
