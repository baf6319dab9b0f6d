// The recursion of the path search: the path built from its end, children best first, each
// cut when its bound does not beat the best path found, and what each finished subtree proved
// remembered in a table. DESIGN.md beside this file explains why the answer is a proof.
#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <chrono>
#include <cstdint>
#include <vector>

#include "korvel/solve/KnightPath.h"
#include "korvel/solve/PathBoundTable.h"
#include "korvel/solve/PathSearch.h"

#include "korvel/solve/PathSearchBuild.h"

#include "korvel/solve/PathBounds.h"
#include "korvel/solve/PathCellBits.h"
#include "korvel/solve/PathQuickPath.h"

namespace PATH_SEARCH_BUILD {

namespace {

using Clock = std::chrono::steady_clock;

// The path is built from its end: the last cell first, then the one before it, so that the
// heaviest numbers are decided first and the bound only has to guess the light ones.
class BackwardPathSearch {
 public:
  BackwardPathSearch(const CellPips& Pips, const PathSearchLimits& Limits)
      : Pips(Pips), Limits(Limits), Start(Clock::now()), Bounds(Pips, Limits.Region) {
    Moves = KnightMoves();
  }

  BestPath Run();

 private:
  // The share searched skips the cells Skip of the limits' region.
  void UseRegion(CellSet Skip) {
    Skipped = Skip;
    Region = Limits.Region & ~Skip;
    Bounds.UseRegion(Region);
  }

  struct Child {
    int32_t Value;  // score so far plus the child's bound
    int32_t Cell;
    int32_t Onward;
  };

  // What Descend returns for a state with no completion: below any score.
  static constexpr int32_t NoPath = PathBoundTable::Nothing;

  static bool Before(const Child& A, const Child& B) {
    return A.Value != B.Value ? A.Value > B.Value : A.Onward < B.Onward;
  }

  // Children of the state, each with the best it can reach, best first.
  int32_t Children(CellSet Used, int32_t Current, int32_t J, int32_t Score, Child* Out) const {
    int32_t Count = 0;
    // The table's slots of the children are far apart in memory: ask for all of them before
    // reading any.
    if (J > 1) {
      for (CellSet Rest = Moves[Current] & Region & ~Used; Rest; Rest &= Rest - 1) {
        const int32_t Cell = std::countr_zero(Rest);
        Table.Prefetch(Key(Used | CellBit(Cell), Cell, J - 1));
      }
    }
    ChildBounds Siblings(Bounds, Used, J);
    for (CellSet Rest = Moves[Current] & Region & ~Used; Rest; Rest &= Rest - 1) {
      const int32_t Cell = std::countr_zero(Rest);
      const int32_t Gained = Score + J * Pips[Cell];
      // What an earlier search of the child's state proved is nearly always tighter than
      // the bound: a child in the table is not bounded again (the smaller of the two cut
      // no node more).
      int32_t StoredBound = 0;
      const bool Stored = J > 1 && Table.Find(Key(Used | CellBit(Cell), Cell, J - 1), StoredBound);
      int32_t RestBound = StoredBound;
      if (!Stored) {
        RestBound = Siblings.Of(Cell, Best - Gained);
        if (RestBound < 0) continue;
      }
      const CellSet Onward = Moves[Cell] & Region & ~Used & ~CellBit(Cell);
      Out[Count++] = {Gained + RestBound, Cell, Bits(Onward)};
      // A child that is not cut will be searched, and its search starts by looking up its
      // own children: ask for their slots now, while the siblings' bounds are computed.
      if (Gained + RestBound > Best && J > 2) {
        for (CellSet Next = Onward; Next; Next &= Next - 1) {
          const int32_t After = std::countr_zero(Next);
          Table.Prefetch(Key(Used | CellBit(Cell) | CellBit(After), After, J - 2));
        }
      }
    }
    // At most eight children: an insertion sort.
    for (int32_t I = 1; I < Count; ++I) {
      for (int32_t K = I; K > 0 && Before(Out[K], Out[K - 1]); --K) std::swap(Out[K], Out[K - 1]);
    }
    return Count;
  }

  // The cells left are the region's less the used and the skipped ones, so these three
  // decide what numbers 1..J can still add, whatever the length of the path: a state of a
  // path one cell short can meet one of the full length.
  uint64_t Key(CellSet Used, int32_t Current, int32_t J) const {
    return (Used | Skipped) | (uint64_t(Current) << CellCount) |
           (uint64_t(J) << PathBoundTable::JShift);
  }

  // Path[Length - J - 1] holds Current (number J + 1); Score is what numbers J + 1 .. Length
  // have added. Returns what numbers 1..J can add at most here, as the search has proven it:
  // the best of the completions searched and of the bounds of the branches cut (NoPath when
  // there is no completion at all).
  int32_t Descend(CellSet Used, int32_t Current, int32_t J, int32_t Score) {
    if (Stopped || ((++Nodes & 0x3FFF) == 0 && OutOfTime())) return NoPath;
    if (J == 0) {
      if (Score > Best) Record(Score);
      return 0;
    }
    const uint64_t StateKey = Key(Used, Current, J);
    int32_t StoredBound = NoPath;
    const bool Stored = Table.Find(StateKey, StoredBound);
    if (Stored && Score + StoredBound <= Best) return StoredBound;
    Child List[8];
    const int32_t Count = Children(Used, Current, J, Score, List);
    int32_t Proven = NoPath;
    for (int32_t I = 0; I < Count && !Stopped; ++I) {
      // Children come best bound first: the first one cut bounds all the rest.
      if (List[I].Value <= Best) {
        Proven = std::max(Proven, List[I].Value - Score);
        break;
      }
      const int32_t Cell = List[I].Cell;
      Path[Length - J] = Cell;
      const int32_t Below = Descend(Used | CellBit(Cell), Cell, J - 1, Score + J * Pips[Cell]);
      if (Below != NoPath) Proven = std::max(Proven, J * Pips[Cell] + Below);
    }
    if (Stored) Proven = std::min(Proven, StoredBound);
    // The bound is what the finished search proved, often well below Best - Score, so a
    // later arrival at this state with a higher score is still cut.
    if (!Stopped) Table.Store(StateKey, Proven);
    return Proven;
  }

  void Record(int32_t Score) {
    Best = Score;
    if (Limits.Watch.BestScore != nullptr) Limits.Watch.BestScore->store(Score);
    BestCells.assign(Path.rbegin() + (CellCount - Length), Path.rend());
  }

  bool OutOfTime() {
    const std::chrono::duration<double> Spent = Clock::now() - Start;
    if (Spent.count() > Limits.TimeLimitSeconds || StopAsked(Limits.Watch)) Stopped = true;
    return Stopped;
  }

  const CellPips& Pips;
  const PathSearchLimits& Limits;
  const Clock::time_point Start;
  std::array<CellSet, CellCount> Moves{};
  PathBounds Bounds;
  PathBoundTable Table;
  std::array<int32_t, CellCount> Path{};
  int32_t Length = 0;
  // The cells the current share may use: the limits' region less the cells it skips.
  CellSet Region = 0;
  CellSet Skipped = 0;
  int32_t Best = -1;
  std::vector<int32_t> BestCells;
  uint64_t Nodes = 0;
  bool Stopped = false;
};

BestPath BackwardPathSearch::Run() {
  const int32_t Cells = Bits(Limits.Region);
  const int32_t Longest = std::min(Limits.MaxLength, Cells);
  int32_t Unsearched = -1;  // the largest bound of a share that the time limit cut off
  // The proof costs less the better the first incumbent: a quick path through as many cells
  // as allowed first. It is a real path, so every shard may start from it.
  Length = Longest;
  UseRegion(0);
  if (const int32_t Quick = QuickPath(Bounds, Length, BestCells); Quick > Best) {
    Best = Quick;
    if (Limits.Watch.BestScore != nullptr) Limits.Watch.BestScore->store(Quick);
  }
  for (Length = Longest; Length >= 1; --Length) {
    // A path one cell short of the region skips one cell: naming it first lets the bounds
    // for paths through every cell do the work.
    std::vector<CellSet> Skips{0};
    if (Cells - Length == 1) {
      Skips.clear();
      for (CellSet Rest = Limits.Region; Rest; Rest &= Rest - 1) Skips.push_back(Rest & -Rest);
    }
    // The shares are the skipped cell, the last cell and the one before it, numbered the same
    // way whatever the incumbent, so that shards split one fixed list.
    struct Branch {
      int32_t Value, Last, Before;
      CellSet Skip;
    };
    std::vector<Branch> Branches;
    for (size_t Variant = 0; Variant < Skips.size(); ++Variant) {
      UseRegion(Skips[Variant]);
      for (int32_t Last = 0; Last < CellCount; ++Last) {
        if (!(Region & CellBit(Last))) continue;
        const int32_t LastScore = Length * Pips[Last];
        const int64_t Share = (static_cast<int64_t>(Variant) * CellCount + Last) * 8;
        if (Length == 1) {
          if (Share % Limits.ShardCount == Limits.ShardIndex) {
            Branches.push_back({LastScore, Last, -1, Skipped});
          }
          continue;
        }
        int32_t Move = 0;
        for (CellSet Rest = Moves[Last] & Region; Rest; Rest &= Rest - 1, ++Move) {
          if ((Share + Move) % Limits.ShardCount != Limits.ShardIndex) continue;
          const int32_t Before = std::countr_zero(Rest);
          const int32_t ShareBound =
              Bounds.Bound(CellBit(Last) | CellBit(Before), Before, Length - 2);
          if (ShareBound < 0) continue;
          Branches.push_back(
              {LastScore + (Length - 1) * Pips[Before] + ShareBound, Last, Before, Skipped});
        }
      }
    }
    std::stable_sort(Branches.begin(), Branches.end(),
                     [](const Branch& A, const Branch& B) { return A.Value > B.Value; });
    for (const Branch& Share : Branches) {
      if (Share.Value <= Best) break;
      if (Stopped) {
        Unsearched = std::max(Unsearched, Share.Value);
        continue;
      }
      if (Limits.Watch.Bound != nullptr) Limits.Watch.Bound->store(Share.Value);
      UseRegion(Share.Skip);
      Path[0] = Share.Last;
      if (Share.Before < 0) {
        Descend(CellBit(Share.Last), Share.Last, 0, Share.Value);
        continue;
      }
      Path[1] = Share.Before;
      Descend(CellBit(Share.Last) | CellBit(Share.Before), Share.Before, Length - 2,
              Length * Pips[Share.Last] + (Length - 1) * Pips[Share.Before]);
      if (Stopped) Unsearched = std::max(Unsearched, Share.Value);
    }
  }
  BestPath Result;
  Result.Cells = BestCells;
  Result.Score = std::max(Best, 0);
  Result.UpperBound = std::max(Result.Score, Unsearched);
  Result.Proven = Result.UpperBound == Result.Score;
  Result.Nodes = Nodes;
  return Result;
}

}  // namespace

}  // namespace PATH_SEARCH_BUILD

#ifdef PATH_SEARCH_POPCOUNT
BestPath FindBestPathWithPopcount(const CellPips& Pips, const PathSearchLimits& Limits) {
#else
BestPath FindBestPathPlain(const CellPips& Pips, const PathSearchLimits& Limits) {
#endif
  PATH_SEARCH_BUILD::BackwardPathSearch Solver(Pips, Limits);
  return Solver.Run();
}

#include "korvel/solve/PathSearchBuildEnd.h"
