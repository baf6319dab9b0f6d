// The types every part of the solver shares: cells as indices 0..41 and sets of them, the
// pips of a board, and what a caller gives a running search (its limits, its stop flag) and
// sees of it.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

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
