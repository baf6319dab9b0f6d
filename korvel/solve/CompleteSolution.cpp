// Completing a layout at the bound: a path first, the dominoes to fit it after.
#include "korvel/solve/CompleteSolution.h"

#include "korvel/solve/CompletionLister.h"
#include "korvel/solve/CompletionSearch.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point Start) {
  return std::chrono::duration<double>(Clock::now() - Start).count();
}

Clock::time_point After(Clock::time_point Start, double Seconds) {
  return Start +
         std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(Seconds));
}

bool StopAsked(const std::atomic<bool>* Stop) {
  return Stop != nullptr && Stop->load(std::memory_order_relaxed);
}

// Whether a phase that must end by Deadline may go on.
bool TimeLeft(Clock::time_point Deadline, const std::atomic<bool>* Stop) {
  return Clock::now() < Deadline && !StopAsked(Stop);
}

// The 42 pips of every completion of Given, in rising order: Given's own and those the set
// has left for the cells not laid (seven of each pip in all).
std::vector<int32_t> SortedPips(const DominoPlacement& Given, CellSet Laid) {
  std::vector<int32_t> Pips;
  for (int32_t Cell = 0; Cell < CellCount; ++Cell) {
    if (Laid & CellBit(Cell)) Pips.push_back(Given.Pips[Cell]);
  }
  const PipCounts Free = FreePips(Given, Laid);
  for (int32_t Pip = 1; Pip <= MaxPip; ++Pip) Pips.insert(Pips.end(), std::max(0, Free[Pip]), Pip);
  std::sort(Pips.begin(), Pips.end());
  return Pips;
}

// The score of pips along numbers 1, 2, ...: for the pips in rising order, the most any
// path of all of them scores.
int32_t RisingScore(const std::vector<int32_t>& Pips) {
  int32_t Score = 0;
  for (size_t Position = 0; Position < Pips.size(); ++Position) {
    Score += static_cast<int32_t>(Position + 1) * Pips[Position];
  }
  return Score;
}

// A depth-first search, in random order, for paths through all 42 cells on which every laid
// cell stands at a number whose place in the rising order carries its pip. Each path found
// is offered to Fits; the search ends when Fits accepts one, after Budget steps, or when the
// time is up or the stop flag set.
class RisingPathSearch {
 public:
  // Slack lets a laid cell stand that much above or below its place's pip.
  RisingPathSearch(const DominoPlacement& Given, CellSet Laid, const std::vector<int32_t>& Rising,
                   std::mt19937& Random, const std::atomic<bool>* Stop, int32_t Slack = 0)
      : Given(Given), Laid(Laid), Rising(Rising), Random(Random), Stop(Stop), Slack(Slack) {}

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
    if (--Budget < 0 || ((Budget & 0xFFF) == 0 && !TimeLeft(Deadline, Stop))) {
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
  const std::atomic<bool>* Stop;
  const int32_t Slack;
  int64_t Budget = 0;
  Clock::time_point Deadline;
};

// What every phase of CompleteBest reads.
struct CompletionProblem {
  const DominoPlacement& Given;
  CellSet Laid;
  std::vector<int32_t> Rising;  // SortedPips
  PairTable GivenPairs;
  CellSet Open;  // the cells the completion lays
  std::mt19937& Random;
  const std::atomic<bool>* Stop;
  std::atomic<int32_t>* BestScore;  // raised to each better completion's score, when given
};

// At the bound: a path meeting the pips in rising order, each open cell taking its place's
// pip, and a tiling of the open cells that fits. Fills Best and returns true when one is found
// before Deadline.
bool CompleteAtBound(const CompletionProblem& P, Clock::time_point Deadline,
                     CompleteSolution& Best) {
  while (TimeLeft(Deadline, P.Stop)) {
    RisingPathSearch Paths(P.Given, P.Laid, P.Rising, P.Random, P.Stop);
    const bool Found = Paths.Run(20'000, Deadline, [&](const std::vector<int32_t>& Path) {
      DominoPlacement Trial = P.Given;
      for (size_t Position = 0; Position < Path.size(); ++Position) {
        Trial.Pips[Path[Position]] = P.Rising[Position];
      }
      if (!TileWithDistinctPairs(Trial, P.Open, P.GivenPairs, 20'000)) return false;
      Best.Layout = Trial;
      return true;
    });
    if (Found) {
      Best.Path.Cells = Paths.Path;
      Best.Path.Score = ScoreOfPath(Best.Layout.Pips, Paths.Path);
      return true;
    }
  }
  return false;
}

// Below the bound: paths on which the laid cells stand near their places, the open cells
// taking the missing pips in rising order along the path; the best that tiles before Deadline
// goes into Best. Returns whether any did.
bool CompleteBelowBound(const CompletionProblem& P, Clock::time_point Deadline,
                        CompleteSolution& Best) {
  std::vector<int32_t> Missing(P.Rising.begin(), P.Rising.end());
  for (int32_t Cell = 0; Cell < CellCount; ++Cell) {
    if (P.Laid & CellBit(Cell))
      Missing.erase(std::find(Missing.begin(), Missing.end(), P.Given.Pips[Cell]));
  }
  // All pips in rising order bound every completion: one that meets it ends the look.
  const int32_t Bound = RisingScore(P.Rising);
  bool Have = false;
  for (int32_t Slack = 1; TimeLeft(Deadline, P.Stop) && !(Have && Best.Path.Score >= Bound);
       Slack = Slack % MaxPip + 1) {
    RisingPathSearch Paths(P.Given, P.Laid, P.Rising, P.Random, P.Stop, Slack);
    Paths.Run(20'000, Deadline, [&](const std::vector<int32_t>& Path) {
      DominoPlacement Trial = P.Given;
      size_t Next = 0;
      for (int32_t Cell : Path) {
        if (!(P.Laid & CellBit(Cell))) Trial.Pips[Cell] = Missing[Next++];
      }
      if (!TileWithDistinctPairs(Trial, P.Open, P.GivenPairs, 20'000)) return false;
      const int32_t Score = ScoreOfPath(Trial.Pips, Path);
      if (!Have || Score > Best.Path.Score) {
        Best.Layout = Trial;
        Best.Path.Cells = Path;
        Best.Path.Score = Score;
        Have = true;
        if (P.BestScore != nullptr) P.BestScore->store(Score);
      }
      return Score >= Bound;  // else go on for a better one
    });
  }
  return Have;
}

// The layout kept may have a better path than the one it was built on (or none, when Have is
// false): the exact search gets the time that is left.
void SearchPathOfKept(CompleteSolution& Best, bool Have, double SecondsLeft,
                      const std::atomic<bool>* Stop) {
  PathSearchLimits Limits;
  Limits.TimeLimitSeconds = std::max(0.05, SecondsLeft);
  Limits.Watch.Stop = Stop;
  const BestPath Path = FindBestPath(Best.Layout.Pips, Limits);
  if (!Have || Path.Score > Best.Path.Score) {
    Best.Path.Cells = Path.Cells;
    Best.Path.Score = Path.Score;
  }
}

// A completion list this long still has its best paths proven within the default limit.
constexpr size_t MaxListedCompletions = 40;

// The best path of every layout of Layouts, each proven or given its share of the time left;
// the best of them is the best completion, proven when every layout's path is.
CompleteSolution BestOfListed(const std::vector<DominoPlacement>& Layouts, Clock::time_point Start,
                              double TimeLimitSeconds, const SearchWatch& Watch, int32_t Bound) {
  CompleteSolution Best;
  Best.Found = !Layouts.empty();
  // No layout: the rows given cannot be completed, and the list proves it.
  Best.Path.Proven = true;
  int32_t Largest = Layouts.empty() ? 0 : -1;
  for (size_t Index = 0; Index < Layouts.size(); ++Index) {
    PathSearchLimits Limits;
    const double Left = TimeLimitSeconds * 0.97 - SecondsSince(Start);
    Limits.TimeLimitSeconds = std::max(0.01, Left / static_cast<double>(Layouts.size() - Index));
    Limits.Watch.Stop = Watch.Stop;
    const BestPath Path = FindBestPath(Layouts[Index].Pips, Limits);
    Largest = std::max(Largest, Path.UpperBound);
    if (!Path.Proven) Best.Path.Proven = false;
    if (Index == 0 || Path.Score > Best.Path.Score) {
      Best.Layout = Layouts[Index];
      Best.Path.Cells = Path.Cells;
      Best.Path.Score = Path.Score;
      if (Watch.BestScore != nullptr) Watch.BestScore->store(Path.Score);
    }
    Best.Nodes += Path.Nodes;
  }
  Best.Path.UpperBound = std::min(Bound, std::max(Largest, Best.Path.Score));
  if (Best.Found) Best.Path.Proven = Best.Path.Score == Best.Path.UpperBound;
  return Best;
}

}  // namespace

int32_t CompletionBound(const DominoPlacement& Given, CellSet Laid) {
  return RisingScore(SortedPips(Given, Laid));
}

CompleteSolution CompleteBest(const DominoPlacement& Given, CellSet Laid, double TimeLimitSeconds,
                              uint32_t Seed, const SearchWatch& Watch) {
  const Clock::time_point Start = Clock::now();
  std::mt19937 Random(Seed);
  const CompletionProblem Problem{
      Given,  Laid,       SortedPips(Given, Laid), PairsOf(Given), AllCells & ~Laid,
      Random, Watch.Stop, Watch.BestScore};
  int32_t Bound = CompletionBound(Given, Laid);
  if (Watch.Bound != nullptr) Watch.Bound->store(Bound);

  CompleteSolution Best;
  // The bound of all pips in rising order is often met when the rows given come from a
  // solution that meets it (always on an empty board): a quick look for such a path first.
  const double AtBoundShare = Laid == 0 ? 0.6 : std::min(0.05, 0.5 / TimeLimitSeconds);
  bool Have = CompleteAtBound(Problem, After(Start, TimeLimitSeconds * AtBoundShare), Best);
  if (Have || Laid == 0) {
    if (!Have) {
      Have = CompleteBelowBound(Problem, After(Start, TimeLimitSeconds * 0.9), Best);
      SearchPathOfKept(Best, Have, TimeLimitSeconds - SecondsSince(Start), Watch.Stop);
    }
    Best.Path.UpperBound = Bound;
    Best.Path.Proven = Best.Path.Score == Bound;
    return Best;
  }
  // Few completions (five rows given, most often): the proven best path of each.
  std::vector<DominoPlacement> Layouts;
  if (ListCompletions(Given, Laid, MaxListedCompletions, Layouts)) {
    return BestOfListed(Layouts, Start, TimeLimitSeconds, Watch, Bound);
  }
  // Rows given: the exact search, with most of the time. Its first completions come within a
  // few hundredths of a second and it proves 2 or 4 given rows in seconds, so the paths near
  // the rising order only stand in when it has none.
  const CompletionSearchResult Exact =
      SearchCompletion(Given, Laid, -1, TimeLimitSeconds * 0.9 - SecondsSince(Start), Watch);
  Best.Nodes = Exact.Nodes;
  if (Exact.Found) {
    Best.FromExactSearch = true;
    Best.Layout = Exact.Layout;
    Best.Path.Cells = Exact.Path;
    Best.Path.Score = Exact.Score;
    Have = true;
  }
  if (!Exact.Finished) {
    // Cut short: the layout kept may have a better path than the one the search was on.
    if (!Have) Have = CompleteBelowBound(Problem, After(Start, TimeLimitSeconds * 0.95), Best);
    if (Have)
      SearchPathOfKept(Best, true, TimeLimitSeconds * 0.97 - SecondsSince(Start), Watch.Stop);
  }
  // The exact search covers the paths of 41 and 42 cells; those of fewer have the pips in
  // rising order for their bound.
  Bound = std::min(Bound, std::max(Exact.UpperBound, ShortPathBound(Given, Laid, CellCount - 2)));
  if (Watch.Bound != nullptr) Watch.Bound->store(Bound);
  Best.Found = Have;
  Best.Path.UpperBound = Have ? std::max(Bound, Best.Path.Score) : Bound;
  // Searched to the end without any completion: every layout has a path of all 42 cells, so
  // the rows given cannot be completed at all.
  Best.Path.Proven = Have ? Best.Path.Score == Best.Path.UpperBound : Exact.Finished;
  return Best;
}
