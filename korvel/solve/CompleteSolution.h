// The best complete solution: dominoes for the cells not yet laid and a path, with the
// highest score that the laid dominoes allow.
#pragma once

#include <atomic>
#include <cstdint>

#include "korvel/solve/DominoTiling.h"
#include "korvel/solve/KnightPath.h"

struct CompleteSolution {
  bool Found = true;             // false when no completion was found: none exists when Path.Proven
  DominoPlacement Layout;        // every cell laid
  BestPath Path;                 // Path.UpperBound bounds every completion of the given dominoes
  uint64_t Nodes = 0;            // nodes of the exact completion search, for the benchmark
  bool FromExactSearch = false;  // the answer came from the exact search, not the heuristics
};

// No completion of Given (dominoes laid on the cells of Laid, a tiling of their own with
// distinct pairs) scores more than this: the remaining dominoes are the pairs Given lacks, and
// the 42 pips sorted in rising order along a path of all 42 cells is the best any path does.
int32_t CompletionBound(const DominoPlacement& Given, CellSet Laid);

// Completes Given with the pairs it lacks and finds a path, within TimeLimitSeconds. First it
// looks for a solution at CompletionBound: a path through all 42 cells meeting the pips in
// rising order, with the missing dominoes laid to give its cells those pips; that is proven.
// Failing that, with rows given, the exact completion search (CompletionSearch.h), and paths
// near the rising order with random completions where it has no answer.
// Watch, when given, can stop it early with the best found so far, and sees its progress.
constexpr uint32_t DefaultCompletionSeed = 1;
CompleteSolution CompleteBest(const DominoPlacement& Given, CellSet Laid, double TimeLimitSeconds,
                              uint32_t Seed = DefaultCompletionSeed, const SearchWatch& Watch = {});
