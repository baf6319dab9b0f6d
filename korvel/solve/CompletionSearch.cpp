// The exact completion search: a path built from its end, the open cells' pips in falling
// order as the path reaches them for the bounds, and once every open cell has its number the
// best tiling and pairs for those numbers, so that every leaf is a real completion.
#include "korvel/solve/CompletionSearch.h"

#include <algorithm>
#include <bit>
#include <chrono>

#include "korvel/solve/CompletionLayout.h"
#include "korvel/solve/CompletionProblem.h"

#include "korvel/solve/PathSearchBuild.h"

#include "korvel/solve/PathBounds.h"
#include "korvel/solve/PathCellBits.h"

namespace {

using Clock = std::chrono::steady_clock;

// The pips of each colour's cells left, by pip, laid ones and open ones (whose pips come from
// the pool).
struct Sides {
  std::array<std::array<int32_t, MaxPip + 1>, 2> Laid{};
  std::array<int32_t, 2> Open{};
};

// The cells left of each colour, colour 0 that of number J, by pip (PipCells) and open
// (Open). False when the colours do not match the numbers of each parity: no path then.
bool SidesOf(const std::array<CellSet, MaxPip + 1>& PipCells, CellSet Open, CellSet Used,
             int32_t Current, int32_t J, Sides& Out) {
  const CellSet Rest = AllCells & ~Used;
  const CellSet Near = Colours[1 - ColourOf(Current)];
  if (PathSearchPlain::Bits(Rest & Near) != (J + 1) / 2) return false;
  for (int32_t Side = 0; Side < 2; ++Side) {
    const CellSet Cells = Rest & (Side == 0 ? Near : ~Near);
    Out.Open[Side] = PathSearchPlain::Bits(Cells & Open);
    for (int32_t Pip = 1; Pip <= MaxPip; ++Pip) {
      Out.Laid[Side][Pip] = PathSearchPlain::Bits(Cells & PipCells[Pip]);
    }
  }
  return true;
}

// The numbers of colour 0 are J, J - 2, ..., those of colour 1 J - 1, J - 3, ...; on each
// colour the largest pips take the largest numbers (the rearrangement inequality), and the
// open pips Free are split between the colours in the best way: a dynamic programme over the
// pips from 6 down, its state the count of colour-0 numbers handed out so far.
int32_t SplitBound(const Sides& S, const PipCounts& Free, int32_t J) {
  constexpr int32_t Unset = NoCompletion;
  std::array<int32_t, CellCount + 1> Best, Next;
  Best.fill(Unset);
  Best[0] = 0;
  int32_t Handed = 0, Laid0 = 0, Laid1 = 0;
  for (int32_t Pip = MaxPip; Pip >= 1; --Pip) {
    Next.fill(Unset);
    const int32_t Given0 = S.Laid[0][Pip], Given1 = S.Laid[1][Pip], Count = Free[Pip];
    for (int32_t A = 0; A <= Handed; ++A) {
      if (Best[A] == Unset) continue;
      const int32_t B = Handed - A;
      const int32_t Open0 = A - Laid0, Open1 = B - Laid1;
      for (int32_t X = 0; X <= Count; ++X) {
        if (Open0 + X > S.Open[0] || Open1 + Count - X > S.Open[1]) continue;
        const int32_t K0 = Given0 + X, K1 = Given1 + Count - X;
        // Numbers J - 2A, J - 2A - 2, ... (K0 of them) and J - 1 - 2B, ... (K1 of them).
        const int32_t Value = Best[A] + Pip * (K0 * (J - 2 * A - K0 + 1) + K1 * (J - 2 * B - K1));
        Next[A + K0] = std::max(Next[A + K0], Value);
      }
    }
    Best = Next;
    Handed += Given0 + Given1 + Count;
    Laid0 += Given0;
    Laid1 += Given1;
  }
  return Best[(J + 1) / 2];
}

// Proven bounds of the completion search's states, each under the state's whole key (the
// cells used, the cell holding J + 1, the pool of open pips), so that no bound is ever read
// for another state.
class StateBoundTable {
 public:
  StateBoundTable() : Entries(std::size_t{1} << Bits) {}

  bool Find(uint64_t Key, int32_t& Bound) const {
    const size_t At = Index(Key);
    for (size_t Way = 0; Way < 2; ++Way) {
      if (Entries[At ^ Way].Key == Key) {
        Bound = Entries[At ^ Way].Bound;
        return true;
      }
    }
    return false;
  }
  void Prefetch(uint64_t Key) const { __builtin_prefetch(&Entries[Index(Key)]); }
  // Two entries a slot; a new key takes an empty one, else the one of the smaller subproblem
  // (more cells used), since the larger cost more to search.
  void Store(uint64_t Key, int32_t Bound) {
    const size_t At = Index(Key);
    for (size_t Way = 0; Way < 2; ++Way) {
      Entry& E = Entries[At ^ Way];
      if (E.Key == Key) {
        E.Bound = std::min(E.Bound, Bound);
        return;
      }
    }
    Entry& First = Entries[At];
    Entry& Second = Entries[At ^ 1];
    Entry& Into = First.Key == 0                        ? First
                  : Second.Key == 0                     ? Second
                  : Used(First.Key) >= Used(Second.Key) ? First
                                                        : Second;
    Into = {Key, Bound};
  }

 private:
  struct Entry {
    uint64_t Key = 0;  // 0: empty
    int32_t Bound = 0;
  };
  static constexpr int32_t Bits = 21;
  static int32_t Used(uint64_t Key) { return std::popcount(Key & AllCells); }
  static size_t Index(uint64_t Key) {
    return static_cast<size_t>((Key * 0x9E3779B97F4A7C15ULL) >> (64 - Bits));
  }
  std::vector<Entry> Entries;
};

// The bounds of a state whose open cells left take the pips of a pool, in any arrangement:
// the path search's bounds (colour and distance, dead ends, pairs, forced start) on a board
// whose open cells all carry the pool's largest pip, which no real pip there exceeds, and the
// colour bound with the pool split between the colours in the best way.
class OpenPipBounds {
 public:
  explicit OpenPipBounds(const CompletionProblem& P) : P(P) {
    for (int32_t Pip = 1; Pip <= MaxPip; ++Pip) {
      for (int32_t Cell = 0; Cell < CellCount; ++Cell) {
        Boards[Pip][Cell] = (P.Open & CellBit(Cell)) ? Pip : P.Pips[Cell];
      }
    }
    Bounds.reserve(MaxPip);
    for (int32_t Pip = 1; Pip <= MaxPip; ++Pip) {
      Bounds.emplace_back(Boards[Pip], AllCells);
      Bounds.back().UseRegion(AllCells);
    }
  }

  // What the numbers 1..J can add at most on the cells outside Used, Current holding J + 1,
  // the open ones among them taking the pips of Pool; NoCompletion when no path follows.
  // Enough: at or below it the caller cuts anyway, so the dearer bounds may be skipped.
  int32_t Bound(CellSet Used, int32_t Current, int32_t J, const PipCounts& Pool,
                int32_t Enough = NoCompletion) const {
    if (J == 0) return Used == AllCells ? 0 : NoCompletion;
    int32_t Largest = MaxPip;
    while (Largest > 1 && Pool[Largest] == 0) --Largest;
    const int32_t Path = Bounds[Largest - 1].Bound(Used, Current, J, Enough);
    if (Path < 0) return NoCompletion;
    if ((P.Open & ~Used) == 0 || Path <= Enough) return Path;
    // The path search's bound has tested reach and dead ends already.
    Sides S;
    if (!SidesOf(P.PipCells, P.Open, Used, Current, J, S)) return NoCompletion;
    return std::min(Path, SplitBound(S, Pool, J));
  }

 private:
  const CompletionProblem& P;
  std::array<CellPips, MaxPip + 1> Boards{};        // Boards[p]: the open cells at pip p
  std::vector<PathSearchPlain::PathBounds> Bounds;  // Bounds[p - 1] over Boards[p]
};

// The path is built from its end, number 42 first. Ignoring dominoes and pairs, the best
// placing of the open cells' pips on a path gives them in falling order as the path reaches
// them (the rearrangement inequality), so the bound of a state depends on the cells used and
// the cell holding J + 1 alone. Once the path has reached its last open cell, every open
// cell's number is known, and the best tiling and handing out of the missing pairs for those
// numbers is exact (CompletionLayout): from there on the score is a real completion's, and
// every leaf is one. A path one cell short skips a cell, which a share names first; an open
// one takes the smallest pip of the pool, since the others then go to the path.
class SortedCompletionSearch {
 public:
  SortedCompletionSearch(const CompletionProblem& P, const DominoPlacement& Given,
                         const std::vector<OpenTiling>& Tilings, int32_t Floor, double Seconds,
                         const SearchWatch& Watch)
      : P(P),
        Given(Given),
        Tilings(Tilings),
        Bounds(P),
        Best(Floor),
        Watch(Watch),
        Levels(CellCount + 1) {
    Deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                  std::chrono::duration<double>(std::min(Seconds, 1e7)));
  }

  CompletionSearchResult Run() {
    // Paths of all 42 cells first: they hold the best completion nearly always.
    Share(-1);
    for (int32_t Skip = 0; Skip < CellCount && !Stopped; ++Skip) Share(Skip);
    Result.Finished = !Stopped;
    // The values the search returns bound the open pips in falling order, at or above the
    // real completions': every real completion above Best lies in a branch left unsearched.
    Result.UpperBound = std::max(Best, Unsearched);
    Result.Nodes = Nodes;
    return Result;
  }

 private:
  struct Child {
    int32_t Cell, Pip, Bound, Onward;
  };

  // The paths that skip Skip (none when -1) and use every other cell.
  void Share(int32_t Skip) {
    Falling.clear();
    for (int32_t Pip = MaxPip; Pip >= 1; --Pip) Falling.insert(Falling.end(), P.Free[Pip], Pip);
    const bool SkipsOpen = Skip >= 0 && (P.Open & CellBit(Skip));
    if (SkipsOpen) Falling.pop_back();
    Open = static_cast<int32_t>(Falling.size());
    Pools.assign(Open + 1, PipCounts{});
    for (int32_t U = Open - 1; U >= 0; --U) {
      Pools[U] = Pools[U + 1];
      ++Pools[U][Falling[U]];
    }
    // A share that skips an open cell has another pool: its states are kept apart.
    KeyBits = SkipsOpen ? uint64_t{1} << (CellCount + 6) : 0;
    const CellSet Used = Skip >= 0 ? CellBit(Skip) : 0;
    const int32_t J = CellCount - std::popcount(Used);
    Visit(Used, -1, J, 0, 0, 0, AllCells & ~Used);
  }

  uint64_t KeyOf(CellSet Used, int32_t Current) const {
    return Used | (static_cast<uint64_t>(Current) << CellCount) | KeyBits | (uint64_t{1} << 63);
  }

  // The weights of the open cells: the numbers the path gave them (Path[i] holds PathTop - i); a
  // skipped open cell weighs nothing.
  CellWeights OpenNumbers() const {
    CellWeights Weight{};
    for (size_t I = 0; I < Path.size(); ++I) Weight[Path[I]] = PathTop - static_cast<int32_t>(I);
    return Weight;
  }

  // The state: Used taken, Current holding J + 1 (-1 at the share's root), U open cells
  // used. Score is what the numbers above J add: exactly once U reaches Open, else with the
  // open cells' pips in falling order; Laid is its part on laid cells. Returns what the
  // numbers 1..J add at most with the open pips left in falling order (NoCompletion when
  // nothing follows), whatever Best, so that it may be kept for the state.
  int32_t Visit(CellSet Used, int32_t Current, int32_t J, int32_t Score, int32_t Laid, int32_t U,
                CellSet Candidates) {
    if (J == 0) return Leaf(Score);
    if (Current < 0) PathTop = J;
    ++Nodes;
    LookAtTheClock(1);
    std::vector<Child>& Children = Levels[J];
    Children.clear();
    // The children's slots lie far apart in the table: asked for first, all at once.
    for (CellSet Rest = Candidates; Rest; Rest &= Rest - 1) {
      const int32_t Cell = std::countr_zero(Rest);
      Table.Prefetch(KeyOf(Used | CellBit(Cell), Cell));
    }
    for (CellSet Rest = Candidates; Rest; Rest &= Rest - 1) {
      const int32_t Cell = std::countr_zero(Rest);
      const bool IsOpen = (P.Open & CellBit(Cell)) != 0;
      const int32_t Pip = IsOpen ? Falling[U] : P.Pips[Cell];
      const CellSet After = Used | CellBit(Cell);
      int32_t Bound;
      if (!Table.Find(KeyOf(After, Cell), Bound)) {
        Bound = Bounds.Bound(After, Cell, J - 1, Pools[U + IsOpen], Best - Score - J * Pip);
      }
      if (Bound == NoCompletion) continue;
      Children.push_back(
          {Cell, Pip, J * Pip + Bound, PathSearchPlain::Bits(KnightMoves()[Cell] & ~After)});
    }
    std::sort(Children.begin(), Children.end(), [](const Child& A, const Child& B) {
      return A.Bound != B.Bound ? A.Bound > B.Bound : A.Onward < B.Onward;
    });
    int32_t Value = NoCompletion;
    for (size_t I = 0; I < Children.size(); ++I) {
      const Child C = Levels[J][I];
      if (Stopped || Score + C.Bound <= Best) {
        // Cut, or left when the time ran out: its bound stands for it. The children come in
        // falling order of bound, so the first such is the largest of the rest.
        Value = std::max(Value, C.Bound);
        if (Score + C.Bound > Best) Unsearched = std::max(Unsearched, Score + C.Bound);
        break;
      }
      const bool IsOpen = (P.Open & CellBit(C.Cell)) != 0;
      const int32_t NextLaid = Laid + (IsOpen ? 0 : J * C.Pip);
      int32_t NextScore = Score + J * C.Pip;
      Path.push_back(C.Cell);
      if (IsOpen && U + 1 == Open) {
        // Every open cell has its number: the real score from here on.
        const int32_t Exact = BestOpenLayout(P, Tilings, OpenNumbers());
        LookAtTheClock(static_cast<int64_t>(Tilings.size()));
        NextScore = NextLaid + Exact;
        if (Exact == NoLayout || NextScore + C.Bound - J * C.Pip <= Best) {
          Path.pop_back();
          Value = std::max(Value, C.Bound);
          continue;
        }
      }
      const CellSet After = Used | CellBit(C.Cell);
      const int32_t Rest = Visit(After, C.Cell, J - 1, NextScore, NextLaid, U + IsOpen,
                                 KnightMoves()[C.Cell] & ~After);
      Path.pop_back();
      if (Rest != NoCompletion) {
        Value = std::max(Value, J * C.Pip + std::min(Rest, C.Bound - J * C.Pip));
      }
    }
    if (Current >= 0) Table.Store(KeyOf(Used, Current), Value);
    return Value;
  }

  // The clock is read after every 1,024 steps of work: a node is one, weighing the tilings
  // one per tiling, which with many tilings costs more than a thousand nodes.
  void LookAtTheClock(int64_t Steps) {
    Work += Steps;
    if (Work < NextLook) return;
    NextLook = Work + 1024;
    if (Clock::now() >= Deadline || StopAsked(Watch)) Stopped = true;
  }

  // Every cell of the share numbered: Score is a completion's, laid by the best layout for
  // the path.
  int32_t Leaf(int32_t Score) {
    if (Score > Best) {
      Best = Score;
      Result.Found = true;
      Result.Score = Score;
      Result.Path.assign(Path.rbegin(), Path.rend());
      Result.Layout = Given;
      BestOpenLayout(P, Tilings, OpenNumbers(), &Result.Layout);
      if (Watch.BestScore != nullptr) Watch.BestScore->store(Score);
    }
    return 0;
  }

  const CompletionProblem& P;
  const DominoPlacement& Given;  // the laid part
  const std::vector<OpenTiling>& Tilings;
  const OpenPipBounds Bounds;
  // The share's open pips, largest first, and Pools[u], the pips Falling[u..] by count.
  std::vector<int32_t> Falling;
  std::vector<PipCounts> Pools;
  int32_t Open = 0;  // the open cells the share's paths use
  uint64_t KeyBits = 0;
  int32_t PathTop = CellCount;  // the number of the share's first cell
  StateBoundTable Table;
  std::vector<int32_t> Path;  // from the end: Path[0] holds number PathTop
  int32_t Best;
  const SearchWatch& Watch;
  std::vector<std::vector<Child>> Levels;
  Clock::time_point Deadline;
  bool Stopped = false;
  int32_t Unsearched = NoCompletion;  // the largest score plus bound of a branch left
  uint64_t Nodes = 0;
  int64_t Work = 0, NextLook = 1024;
  CompletionSearchResult Result;
};

}  // namespace

PipCounts FreePips(const DominoPlacement& Given, CellSet Laid) {
  PipCounts Free;
  Free.fill(MaxPip + 1);  // each pip is on seven halves of the set
  Free[0] = 0;
  for (CellSet Rest = Laid; Rest; Rest &= Rest - 1) --Free[Given.Pips[std::countr_zero(Rest)]];
  return Free;
}

int32_t CompletionStateBound(const DominoPlacement& Given, CellSet Open, const PipCounts& Free,
                             CellSet Used, int32_t Current, int32_t J) {
  const CompletionProblem P(Given, AllCells & ~Open);
  return OpenPipBounds(P).Bound(Used, Current, J, Free);
}

CompletionSearchResult SearchCompletion(const DominoPlacement& Given, CellSet Laid, int32_t Floor,
                                        double Seconds, const SearchWatch& Watch) {
  const CompletionProblem P(Given, Laid);
  CompletionSearchResult None;
  None.UpperBound = Floor;
  None.Finished = true;
  for (int32_t Pip = 1; Pip <= MaxPip; ++Pip) {
    if (P.Free[Pip] < 0) return None;  // more of a pip laid than the set has: nothing completes
  }
  std::vector<OpenTiling> Tilings;
  if (!ListOpenTilings(P, MaxSearchedTilings, Tilings)) {
    // Too many tilings to weigh at every open cell's last number: not searched.
    None.UpperBound = std::max(Floor, ShortPathBound(Given, Laid, CellCount));
    None.Finished = false;
    return None;
  }
  const DominoPlacement Start = LaidPart(Given, Laid);
  SortedCompletionSearch Search(P, Start, Tilings, Floor, Seconds, Watch);
  return Search.Run();
}

int32_t ShortPathBound(const DominoPlacement& Given, CellSet Laid, int32_t Length) {
  std::vector<int32_t> Pips;
  const PipCounts Free = FreePips(Given, Laid);
  for (int32_t Pip = 1; Pip <= MaxPip; ++Pip) Pips.insert(Pips.end(), std::max(0, Free[Pip]), Pip);
  for (CellSet Rest = Laid; Rest; Rest &= Rest - 1)
    Pips.push_back(Given.Pips[std::countr_zero(Rest)]);
  std::sort(Pips.begin(), Pips.end());
  // The largest Length pips along numbers 1..Length.
  const size_t First = Pips.size() - std::min(Pips.size(), static_cast<size_t>(Length));
  int32_t Bound = 0;
  for (size_t Index = First; Index < Pips.size(); ++Index) {
    Bound += static_cast<int32_t>(Index - First + 1) * Pips[Index];
  }
  return Bound;
}

#include "korvel/solve/PathSearchBuildEnd.h"
