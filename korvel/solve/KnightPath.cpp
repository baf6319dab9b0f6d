// The knight's moves, paths and their scores, and the choice of the path search's build for
// the processor; the search itself starts in PathSearch.cpp. DESIGN.md beside this file
// explains why the bound is sound and what makes it tight.
#include "korvel/solve/KnightPath.h"

#include <algorithm>

#include "korvel/solve/PathSearch.h"

namespace {

std::array<CellSet, CellCount> BuildKnightMoves() {
  std::array<CellSet, CellCount> Moves{};
  constexpr int32_t Steps[8][2] = {{-2, -1}, {-2, 1}, {-1, -2}, {-1, 2},
                                   {1, -2},  {1, 2},  {2, -1},  {2, 1}};
  for (int32_t Cell = 0; Cell < CellCount; ++Cell) {
    for (const auto& Step : Steps) {
      const int32_t Row = CellRow(Cell) + Step[0];
      const int32_t Column = CellColumn(Cell) + Step[1];
      // Rows and columns count from 1. Testing them before the index is formed keeps a step past
      // the side edge from landing in a neighbouring row: corner cell 0 keeps only cells 9 and 15.
      if (Row >= 1 && Row <= BoardRows && Column >= 1 && Column <= BoardColumns) {
        Moves[Cell] |= CellBit(CellIndex(Row, Column));
      }
    }
  }
  return Moves;
}

}  // namespace

const std::array<CellSet, CellCount>& KnightMoves() {
  // Built once, on the first call; later calls return the same table.
  static const std::array<CellSet, CellCount> Moves = BuildKnightMoves();
  return Moves;
}

BestPath FindBestPath(const CellPips& Pips, const PathSearchLimits& Limits) {
#if defined(__x86_64__) || defined(__i386__)
  // Asked at run time, because a processor without the instruction would fault in that build.
  if (__builtin_cpu_supports("popcnt")) return FindBestPathWithPopcount(Pips, Limits);
#endif
  return FindBestPathPlain(Pips, Limits);
}

BestPath MergeShards(const std::vector<BestPath>& Shards) {
  BestPath Merged;
  bool First = true;
  for (const BestPath& Shard : Shards) {
    // First admits a leading shard that scores 0; on a tie the earlier shard's path stays.
    if (First || Shard.Score > Merged.Score) {
      First = false;
      Merged.Cells = Shard.Cells;
      Merged.Score = Shard.Score;
    }
    Merged.UpperBound = std::max(Merged.UpperBound, Shard.UpperBound);
    Merged.Nodes += Shard.Nodes;
  }
  Merged.UpperBound = std::max(Merged.UpperBound, Merged.Score);
  // A shard cut short need not spoil the proof: scores 500 and 480 with bounds 500 and 490 merge
  // to 500 and 500, proven. No shards at all give an empty, proven result.
  Merged.Proven = Merged.UpperBound == Merged.Score;
  return Merged;
}

int32_t ScoreOfPath(const CellPips& Pips, const std::vector<int32_t>& Cells) {
  int32_t Score = 0;
  for (size_t Position = 0; Position < Cells.size(); ++Position) {
    // Pips 3 then 5 score 1 * 3 + 2 * 5 = 13.
    Score += static_cast<int32_t>(Position + 1) * Pips[Cells[Position]];
  }
  return Score;
}

bool IsKnightPath(const std::vector<int32_t>& Cells) {
  CellSet Seen = 0;
  for (size_t Position = 0; Position < Cells.size(); ++Position) {
    const int32_t Cell = Cells[Position];
    // The range test comes first since the bit and the next pass's table lookup depend on it. An
    // empty path passes.
    if (Cell < 0 || Cell >= CellCount || (Seen & CellBit(Cell))) return false;
    if (Position > 0 && !(KnightMoves()[Cells[Position - 1]] & CellBit(Cell))) return false;
    Seen |= CellBit(Cell);
  }
  return true;
}
