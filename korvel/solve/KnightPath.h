// The best knight's path for a board of pips: the path (start 1, then 2, 3, ... each a
// knight's move from the one before, no cell twice) with the highest sum of number times pip,
// and an upper bound that no path exceeds, proven by an exhaustive branch and bound.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "korvel/solve/SolverTypes.h"

struct BestPath {
  std::vector<int32_t> Cells;  // cell indices in path order: Cells[0] holds number 1
  int32_t Score = 0;           // sum over the path of number times pip
  int32_t UpperBound = 0;      // no path of the searched share scores more than this
  bool Proven = false;         // UpperBound == Score: the search ran to its end
  uint64_t Nodes = 0;          // search nodes visited, for the benchmark and the design note
};

// The best path over Pips (every cell of Limits.Region must hold a pip 1..6). The result's
// Cells always form a valid path of the region, possibly empty when the region is.
BestPath FindBestPath(const CellPips& Pips, const PathSearchLimits& Limits = {});

// The shards of one problem merged into the whole run's result: the best path of any shard,
// the largest bound, proven when every shard is.
BestPath MergeShards(const std::vector<BestPath>& Shards);

// Sum over Cells of (position + 1) times the cell's pip; no check of the moves.
int32_t ScoreOfPath(const CellPips& Pips, const std::vector<int32_t>& Cells);

// Whether Cells is a path of knight's moves that visits no cell twice.
bool IsKnightPath(const std::vector<int32_t>& Cells);

// The knight's moves from every cell, as sets.
const std::array<CellSet, CellCount>& KnightMoves();
