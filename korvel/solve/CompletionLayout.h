// The best completion for a path already chosen: every tiling of the open cells, and on each
// the missing pairs handed to its dominoes as an assignment of largest total.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "korvel/solve/CompletionProblem.h"

// One domino of a tiling of the open cells. For the lower half of a domino begun in the last
// given row, First is the laid cell above it and Second the open one.
struct OpenDomino {
  int32_t First = 0, Second = 0;
  bool Lower = false;
};
using OpenTiling = std::vector<OpenDomino>;

// Every tiling of the open cells of P, the lower halves with the cells above them. Stops at
// Cap tilings and then returns false, the list unfinished.
bool ListOpenTilings(const CompletionProblem& P, size_t Cap, std::vector<OpenTiling>& Out);

// The weight of each cell for the open cells' pips (the number a path gives it).
using CellWeights = std::array<int32_t, CellCount>;
constexpr int32_t NoLayout = -1000000;

// The most Σ Weight[c] · pip(c) over the open cells of P reaches over the tilings of Tilings,
// each domino taking a pair P misses in its better turn, each pair once; NoLayout when no
// tiling takes the pairs. Layout (the laid cells' pips and links already in it) receives
// the best when given.
int32_t BestOpenLayout(const CompletionProblem& P, const std::vector<OpenTiling>& Tilings,
                       const CellWeights& Weight, DominoPlacement* Layout = nullptr);
