// The best knight's path for a board of pips: the path (start 1, then 2, 3, ... each a
// knight's move from the one before, no cell twice) with the highest sum of number times pip,
// and an upper bound that no path exceeds, proven by an exhaustive branch and bound.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

#include "korvel/board/BoardState.h"

constexpr int32_t CellCount = BoardRows * BoardColumns;

// A cell as one index 0..41 in reading order: board cell (Index / 7 + 1, Index % 7 + 1).
constexpr int32_t CellIndex(int32_t Row, int32_t Column) {
  return (Row - 1) * BoardColumns + (Column - 1);
}
constexpr int32_t CellRow(int32_t Index) {
  return Index / BoardColumns + 1;
}
constexpr int32_t CellColumn(int32_t Index) {
  return Index % BoardColumns + 1;
}

// The colour (0 or 1) of the cell's square. A knight's move always changes it, so the numbers
// of one parity all stand on one colour.
constexpr int32_t ColourOf(int32_t Cell) {
  return (CellRow(Cell) + CellColumn(Cell)) & 1;
}

// Pip 1..6 of every cell, by cell index.
using CellPips = std::array<int32_t, CellCount>;

// A set of cells, bit i for cell index i.
using CellSet = uint64_t;
constexpr CellSet AllCells = (CellSet{1} << CellCount) - 1;

// The set holding cell index Cell alone.
constexpr CellSet CellBit(int32_t Cell) {
  return CellSet{1} << Cell;
}

// What a caller on another thread gives a running search and sees of it. Each member may be
// null.
struct SearchWatch {
  // Once set, the search ends soon, as when its time is up, with what it has found.
  const std::atomic<bool>* Stop = nullptr;
  // Raised to every better score found, and set to the bound being searched under, for a
  // progress display.
  std::atomic<int32_t>* BestScore = nullptr;
  std::atomic<int32_t>* Bound = nullptr;
};

inline bool StopAsked(const SearchWatch& Watch) {
  return Watch.Stop != nullptr && Watch.Stop->load(std::memory_order_relaxed);
}

struct PathSearchLimits {
  // After this many seconds the search stops and reports the best path found so far with
  // the bound proven so far.
  double TimeLimitSeconds = 1e9;
  // The cells the path may use, and its longest allowed length; smaller problems are what
  // the tests compare with an enumeration of every path.
  CellSet Region = AllCells;
  int32_t MaxLength = CellCount;
  // Shard ShardIndex of ShardCount (0-based) searches only its share of the first two
  // moves; the shards together search what one whole run does (see MergeShards).
  int32_t ShardIndex = 0;
  int32_t ShardCount = 1;
  // Stops the search at once, as when its time is up (the window cancelling a run, or a
  // signal), and sees its progress.
  SearchWatch Watch;
};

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
