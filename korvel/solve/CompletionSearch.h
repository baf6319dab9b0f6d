// The exact search behind the completion of a partial layout: a path of 41 or 42 cells built
// from its end with the open cells as wildcards, and the best tiling and pairs for the
// numbers the path gives them. DESIGN.md beside this file explains the bound and why it
// stays one.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "korvel/solve/DominoTiling.h"
#include "korvel/solve/KnightPath.h"

// How many of each pip 1..6 the cells not laid will carry: seven of each in the whole set,
// less those of the laid cells. Index 0 is unused.
using PipCounts = std::array<int32_t, MaxPip + 1>;
PipCounts FreePips(const DominoPlacement& Given, CellSet Laid);

// The numbers 1..J on the cells outside Used, the path ending (at number 1) anywhere and its
// cell J a knight's move from Current: what they add at most over the laid pips of Given and
// the pips Free for the cells of Open (the cells not laid, outside Used), placed in any way.
// The path must use every cell outside Used (J of them). Returns NoCompletion when no such
// path exists (a cell out of reach, a dead end too many, the colours not matching the
// numbers).
constexpr int32_t NoCompletion = -1000000;
int32_t CompletionStateBound(const DominoPlacement& Given, CellSet Open, const PipCounts& Free,
                             CellSet Used, int32_t Current, int32_t J);

struct CompletionSearchResult {
  bool Found = false;  // Layout and Path hold a completion scoring Score, above Floor
  DominoPlacement Layout;
  std::vector<int32_t> Path;
  int32_t Score = 0;
  // No completion with a path of 41 or 42 cells scores more than this, nor more than Floor
  // when none was found; the caller adds the shorter paths (ShortPathBound).
  int32_t UpperBound = 0;
  bool Finished = false;  // the search ran to its end
  uint64_t Nodes = 0;
};

// The best completion of Given (dominoes on the cells of Laid, open ones in the last given
// row included) with a path of 41 or 42 cells that scores above Floor, searched until it is
// proven or Seconds have passed or Watch stops it. Not searched (unfinished, at the bound of
// all pips in rising order) when the open cells have too many tilings to weigh.
constexpr size_t MaxSearchedTilings = 16384;
CompletionSearchResult SearchCompletion(const DominoPlacement& Given, CellSet Laid, int32_t Floor,
                                        double Seconds, const SearchWatch& Watch = {});

// The highest score any path of at most Length cells can reach over the 42 pips of every
// completion of Given: the largest Length of them in rising order along numbers 1..Length.
int32_t ShortPathBound(const DominoPlacement& Given, CellSet Laid, int32_t Length);
