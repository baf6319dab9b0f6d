// Completing a layout at the bound: a path first, the dominoes to fit it after.
#include "korvel/solve/CompleteSolution.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

CellSet CellBit(int32_t Cell) {
  return CellSet{1} << Cell;
}

double SecondsSince(Clock::time_point Start) {
  return std::chrono::duration<double>(Clock::now() - Start).count();
}

// The 42 pips of every completion of Given, in rising order: Given's own and both halves of
// each pair it lacks.
std::vector<int32_t> SortedPips(const DominoPlacement& Given, CellSet Laid) {
  std::vector<int32_t> Pips;
  for (int32_t Cell = 0; Cell < CellCount; ++Cell) {
    if (Laid & CellBit(Cell)) Pips.push_back(Given.Pips[Cell]);
  }
  const PairTable Used = PairsOf(Given);
  for (int32_t Low = 1; Low <= MaxPip; ++Low) {
    for (int32_t High = Low; High <= MaxPip; ++High) {
      if (Used[Low][High]) continue;
      Pips.push_back(Low);
      Pips.push_back(High);
    }
  }
  std::sort(Pips.begin(), Pips.end());
  return Pips;
}

// A depth-first search, in random order, for paths through all 42 cells on which every laid
// cell stands at a number whose place in the rising order carries its pip. Each path found
// is offered to Fits; the search ends when Fits accepts one, after Budget steps, or when the
// time is up.
class RisingPathSearch {
 public:
  // Slack lets a laid cell stand that much above or below its place's pip.
  RisingPathSearch(const DominoPlacement& Given, CellSet Laid, const std::vector<int32_t>& Rising,
                   std::mt19937& Random, int32_t Slack = 0)
      : Given(Given), Laid(Laid), Rising(Rising), Random(Random), Slack(Slack) {}

  template <class FitsFn>
  bool Run(int64_t Budget, Clock::time_point Deadline, FitsFn&& Fits) {
    this->Budget = Budget;
    this->Deadline = Deadline;
    std::vector<int32_t> Starts;
    for (int32_t Cell = 0; Cell < CellCount; ++Cell) {
      if (Allowed(Cell, 0)) Starts.push_back(Cell);
    }
    std::shuffle(Starts.begin(), Starts.end(), Random);
    for (int32_t Start : Starts) {
      Path.assign(1, Start);
      if (Extend(CellBit(Start), Start, Fits)) return true;
      if (this->Budget < 0) return false;
    }
    return false;
  }

  std::vector<int32_t> Path;

 private:
  bool Allowed(int32_t Cell, int32_t Position) const {
    return !(Laid & CellBit(Cell)) || std::abs(Given.Pips[Cell] - Rising[Position]) <= Slack;
  }

  // A laid cell left behind its pip's last place can no longer be reached in time; a free
  // cell with no free neighbour, or two with one, cannot all lie on one path.
  bool Hopeless(CellSet Used, int32_t Current) const {
    const CellSet Free = AllCells & ~Used;
    const int32_t Position = std::popcount(Used);
    int32_t Ends = 0;
    for (CellSet Rest = Free; Rest; Rest &= Rest - 1) {
      const int32_t Cell = std::countr_zero(Rest);
      if ((Laid & CellBit(Cell)) && Rising[Position] > Given.Pips[Cell] + Slack) return true;
      const int32_t Degree = std::popcount(KnightMoves()[Cell] & Free) +
                             ((KnightMoves()[Current] & CellBit(Cell)) ? 1 : 0);
      if (Degree == 0 || (Degree == 1 && ++Ends > 1)) return true;
    }
    return false;
  }

  template <class FitsFn>
  bool Extend(CellSet Used, int32_t Current, FitsFn& Fits) {
    if (Used == AllCells) return Fits(Path);
    if (--Budget < 0 || ((Budget & 0xFFF) == 0 && Clock::now() > Deadline)) {
      Budget = -1;
      return false;
    }
    if (Hopeless(Used, Current)) return false;
    const int32_t Position = std::popcount(Used);
    // Fewest onward moves first, ties broken at random.
    struct Option {
      int32_t Onward, Tie, Cell;
    };
    Option Options[8];
    int32_t Count = 0;
    for (CellSet Rest = KnightMoves()[Current] & ~Used; Rest; Rest &= Rest - 1) {
      const int32_t Cell = std::countr_zero(Rest);
      if (!Allowed(Cell, Position)) continue;
      Options[Count++] = {std::popcount(KnightMoves()[Cell] & ~Used),
                          static_cast<int32_t>(Random() & 0xFF), Cell};
    }
    auto Before = [](const Option& A, const Option& B) {
      return A.Onward != B.Onward ? A.Onward < B.Onward : A.Tie < B.Tie;
    };
    for (int32_t I = 1; I < Count; ++I) {  // at most eight: an insertion sort
      for (int32_t K = I; K > 0 && Before(Options[K], Options[K - 1]); --K) {
        std::swap(Options[K], Options[K - 1]);
      }
    }
    for (int32_t I = 0; I < Count; ++I) {
      Path.push_back(Options[I].Cell);
      if (Extend(Used | CellBit(Options[I].Cell), Options[I].Cell, Fits)) return true;
      Path.pop_back();
      if (Budget < 0) return false;
    }
    return false;
  }

  const DominoPlacement& Given;
  const CellSet Laid;
  const std::vector<int32_t>& Rising;
  std::mt19937& Random;
  const int32_t Slack;
  int64_t Budget = 0;
  Clock::time_point Deadline;
};

}  // namespace

int32_t CompletionBound(const DominoPlacement& Given, CellSet Laid) {
  const std::vector<int32_t> Rising = SortedPips(Given, Laid);
  int32_t Bound = 0;
  for (size_t Position = 0; Position < Rising.size(); ++Position) {
    Bound += static_cast<int32_t>(Position + 1) * Rising[Position];
  }
  return Bound;
}

CompleteSolution CompleteBest(const DominoPlacement& Given, CellSet Laid, double TimeLimitSeconds,
                              uint32_t Seed, const SearchWatch& Watch) {
  const Clock::time_point Start = Clock::now();
  const Clock::time_point Deadline =
      Start + std::chrono::duration_cast<Clock::duration>(
                  std::chrono::duration<double>(TimeLimitSeconds * 0.6));
  std::mt19937 Random(Seed);
  const std::vector<int32_t> Rising = SortedPips(Given, Laid);
  const int32_t Bound = CompletionBound(Given, Laid);
  const PairTable GivenPairs = PairsOf(Given);
  const CellSet Open = AllCells & ~Laid;

  CompleteSolution Best;
  Best.Path.UpperBound = Bound;
  if (Watch.Bound != nullptr) Watch.Bound->store(Bound);
  // At the bound: the pips along the path rise, so each open cell's pip is its place's.
  while (Clock::now() < Deadline && !StopAsked(Watch)) {
    RisingPathSearch Paths(Given, Laid, Rising, Random);
    const bool Found = Paths.Run(20'000, Deadline, [&](const std::vector<int32_t>& Path) {
      DominoPlacement Trial = Given;
      for (size_t Position = 0; Position < Path.size(); ++Position) {
        Trial.Pips[Path[Position]] = Rising[Position];
      }
      if (!TileWithDistinctPairs(Trial, Open, GivenPairs, 20'000)) return false;
      Best.Layout = Trial;
      return true;
    });
    if (Found) {
      Best.Path.Cells = Paths.Path;
      Best.Path.Score = ScoreOfPath(Best.Layout.Pips, Paths.Path);
      Best.Path.Proven = Best.Path.Score == Bound;
      return Best;
    }
  }
  // Below the bound: paths on which the laid cells stand near their places, the open cells
  // taking the missing pips in rising order along the path; the best that tiles is kept.
  bool Have = false;
  std::vector<int32_t> Missing;
  for (int32_t Position = 0; Position < CellCount; ++Position) Missing.push_back(Rising[Position]);
  for (int32_t Cell = 0; Cell < CellCount; ++Cell) {
    if (Laid & CellBit(Cell))
      Missing.erase(std::find(Missing.begin(), Missing.end(), Given.Pips[Cell]));
  }
  // The last tenth is for the best path over the layout kept, so the whole ends near the limit.
  const Clock::time_point Polish =
      Start + std::chrono::duration_cast<Clock::duration>(
                  std::chrono::duration<double>(TimeLimitSeconds * 0.9));
  for (int32_t Slack = 1; Clock::now() < Polish && !StopAsked(Watch); Slack = Slack % MaxPip + 1) {
    RisingPathSearch Paths(Given, Laid, Rising, Random, Slack);
    Paths.Run(20'000, Polish, [&](const std::vector<int32_t>& Path) {
      DominoPlacement Trial = Given;
      size_t Next = 0;
      for (int32_t Cell : Path) {
        if (!(Laid & CellBit(Cell))) Trial.Pips[Cell] = Missing[Next++];
      }
      if (!TileWithDistinctPairs(Trial, Open, GivenPairs, 20'000)) return false;
      const int32_t Score = ScoreOfPath(Trial.Pips, Path);
      if (!Have || Score > Best.Path.Score) {
        Best.Layout = Trial;
        Best.Path.Cells = Path;
        Best.Path.Score = Score;
        Have = true;
        if (Watch.BestScore != nullptr) Watch.BestScore->store(Score);
      }
      return false;  // go on for a better one
    });
  }
  if (!Have) {  // nothing tiled in time: any completion
    Best.Layout = Given;
    LayRandomPairs(Best.Layout, Open, GivenPairs, Random);
  }
  // The layout kept may have a better path than the one it was built on.
  PathSearchLimits Limits;
  Limits.TimeLimitSeconds = std::max(0.05, TimeLimitSeconds - SecondsSince(Start));
  Limits.Watch.Stop = Watch.Stop;
  const BestPath Path = FindBestPath(Best.Layout.Pips, Limits);
  if (!Have || Path.Score > Best.Path.Score) {
    Best.Path.Cells = Path.Cells;
    Best.Path.Score = Path.Score;
  }
  Best.Path.UpperBound = Bound;
  Best.Path.Proven = Best.Path.Score == Bound;
  return Best;
}
