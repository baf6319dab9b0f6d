// The search behind FindBestPath. CMake compiles this file twice: plain, and with
// PATH_SEARCH_POPCOUNT for processors with a popcount instruction, which the search uses on
// every bound; FindBestPath (KnightPath.cpp) picks one at run time. DESIGN.md beside this file
// explains why the bound is sound and what makes it tight.
#include "korvel/solve/PathSearch.h"

#include <sys/mman.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "korvel/solve/KnightPath.h"

// Only the search below is compiled for the wider instruction set, not the library code the
// headers above bring in: the linker keeps one copy of that for both builds.
#if defined(PATH_SEARCH_POPCOUNT) && (defined(__x86_64__) || defined(__i386__))
#define PATH_SEARCH_WITH_POPCNT
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("popcnt"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("popcnt")
#endif
#endif

namespace {

using Clock = std::chrono::steady_clock;

// The number of cells in a set. Without a popcount instruction in the target, std::popcount
// is a call into the runtime library, which cost a fifth of the search's time; the bit-slice
// count inline is cheaper.
inline int32_t Bits(CellSet Cells) {
#if defined(__POPCNT__) || defined(PATH_SEARCH_WITH_POPCNT)
  return __builtin_popcountll(Cells);
#else
  Cells -= (Cells >> 1) & 0x5555555555555555ULL;
  Cells = (Cells & 0x3333333333333333ULL) + ((Cells >> 2) & 0x3333333333333333ULL);
  Cells = (Cells + (Cells >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
  return static_cast<int32_t>((Cells * 0x0101010101010101ULL) >> 56);
#endif
}

// The cells of the columns From..To, all rows.
constexpr CellSet ColumnsMask(int32_t From, int32_t To) {
  CellSet Mask = 0;
  for (int32_t Cell = 0; Cell < CellCount; ++Cell) {
    if (CellColumn(Cell) >= From && CellColumn(Cell) <= To) Mask |= CellBit(Cell);
  }
  return Mask;
}

// One knight's move of a whole set of cells at once: each of the eight moves is a shift of
// the bits, from the columns where it stays on the board.
struct KnightStep {
  int32_t Shift;  // row step * 7 + column step
  CellSet From;   // the cells whose column step stays on the board
};
constexpr KnightStep KnightSteps[8] = {
    {2 * BoardColumns + 1, ColumnsMask(1, 6)},  {2 * BoardColumns - 1, ColumnsMask(2, 7)},
    {BoardColumns + 2, ColumnsMask(1, 5)},      {BoardColumns - 2, ColumnsMask(3, 7)},
    {-BoardColumns + 2, ColumnsMask(1, 5)},     {-BoardColumns - 2, ColumnsMask(3, 7)},
    {-2 * BoardColumns + 1, ColumnsMask(1, 6)}, {-2 * BoardColumns - 1, ColumnsMask(2, 7)},
};

CellSet Shifted(CellSet Cells, const KnightStep& Step) {
  Cells &= Step.From;
  return (Step.Shift > 0 ? Cells << Step.Shift : Cells >> -Step.Shift) & AllCells;
}

// Every cell a knight's move from a cell of Cells.
CellSet Spread(CellSet Cells) {
  CellSet Reached = 0;
  for (const KnightStep& Step : KnightSteps) Reached |= Shifted(Cells, Step);
  return Reached;
}

// Upper bounds of what the numbers 1..j can still add, remembered by the state that decides
// them: the cells already used and the cell holding j + 1. Replaced on collision; a lost
// entry only costs time.
class BoundTable {
 public:
  static constexpr int32_t JShift = CellCount + 6;
  // A fresh mapping comes as pages the system zeroes on first touch, so a small search does
  // not pay for clearing the whole table. The probes land anywhere in it: on pages of the
  // large size, where the system has them, they do not also miss the address cache.
  BoundTable() {
    void* Memory = mmap(nullptr, Bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (Memory == MAP_FAILED) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
    madvise(Memory, Bytes, MADV_HUGEPAGE);
#endif
    Words.reset(static_cast<uint64_t*>(Memory));
  }
  // The bound of a state with no completion at all.
  static constexpr int32_t Nothing = -1000000;
  bool Find(uint64_t Key, int32_t& Bound) const {
    const uint64_t Mixed = Key * Mix;
    const uint64_t* Slot = &Words[Index(Mixed)];
    for (int32_t Way = 0; Way < 2; ++Way) {
      if (Slot[Way] >> SlotBits == (Mixed & CheckMask) && Slot[Way] != 0) {
        Bound = Decoded(Slot[Way]);
        return true;
      }
    }
    return false;
  }
  void Prefetch(uint64_t Key) const {
    __builtin_prefetch(&Words[Index(Key * Mix)]);
  }
  // Two entries a slot: the first keeps the largest subproblem seen there (the one that
  // cost most to search), the second the latest other one. A key holds J, the subproblem's
  // size, from bit JShift up.
  void Store(uint64_t Key, int32_t Bound) {
    if (Bound > MaxBound) return;  // never the case on a board of 42 cells
    const uint64_t Mixed = Key * Mix;
    const size_t At = Index(Mixed);
    uint64_t* Slot = &Words[At];
    for (int32_t Way = 0; Way < 2; ++Way) {
      if (Slot[Way] >> SlotBits == (Mixed & CheckMask) && Slot[Way] != 0) {
        Slot[Way] = Encoded(Mixed, std::min(Decoded(Slot[Way]), Bound));
        return;
      }
    }
    if ((Key >> JShift) >= (KeyOf(At, Slot[0]) >> JShift)) {
      Slot[1] = Slot[0];
      Slot[0] = Encoded(Mixed, Bound);
    } else {
      Slot[1] = Encoded(Mixed, Bound);
    }
  }

 private:
  // An entry is one word. The key is mixed by an odd multiplier, which can be undone; the
  // mixed key's top SlotBits bits choose the slot, so the entry needs to keep only the other
  // bits, and the bound takes the SlotBits bits they leave: 0 = empty, 1 = no completion,
  // b + 2 = at most b. 2^20 entries (8 MB) mostly stay in the processor's last cache level;
  // four times as many kept 2 % more of the bounds but their probes went out to memory.
  static constexpr int32_t SlotBits = 19;
  static constexpr size_t Slots = size_t{1} << SlotBits;
  static constexpr size_t Bytes = Slots * 2 * sizeof(uint64_t);
  static constexpr uint64_t Mix = 0x9E3779B97F4A7C15ULL;
  static constexpr uint64_t Unmix = 0xF1DE83E19937733DULL;  // Mix * Unmix = 1 modulo 2^64
  static_assert(Mix * Unmix == 1);
  static constexpr uint64_t CheckMask = (uint64_t{1} << (64 - SlotBits)) - 1;
  static constexpr int32_t MaxBound = (1 << SlotBits) - 3;
  static size_t Index(uint64_t Mixed) {
    return static_cast<size_t>(Mixed >> (64 - SlotBits)) * 2;
  }
  static uint64_t Encoded(uint64_t Mixed, int32_t Bound) {
    return (Mixed & CheckMask) << SlotBits | static_cast<uint64_t>(Bound < 0 ? 1 : Bound + 2);
  }
  static int32_t Decoded(uint64_t Word) {
    const int32_t Code = static_cast<int32_t>(Word & ((uint64_t{1} << SlotBits) - 1));
    return Code == 1 ? Nothing : Code - 2;
  }
  // The key of an entry, from its slot and its word (0 for an empty one).
  static uint64_t KeyOf(size_t At, uint64_t Word) {
    if (Word == 0) return 0;
    return ((static_cast<uint64_t>(At / 2) << (64 - SlotBits)) | (Word >> SlotBits)) * Unmix;
  }
  struct Free {
    void operator()(uint64_t* Table) const { munmap(Table, Bytes); }
  };
  std::unique_ptr<uint64_t[], Free> Words;
};

// The path is built from its end: the last cell first, then the one before it, so that the
// heaviest numbers are decided first and the bound only has to guess the light ones.
class Search {
 public:
  Search(const CellPips& Pips, const PathSearchLimits& Limits)
      : Pips(Pips), Limits(Limits), Start(Clock::now()) {
    const auto& All = KnightMoves();
    for (int32_t Cell = 0; Cell < CellCount; ++Cell) {
      Moves[Cell] = All[Cell];
      if (Limits.Region & CellBit(Cell)) PipCells[Pips[Cell]] |= CellBit(Cell);
      ColourCells[ColourOf(Cell)] |= CellBit(Cell);
    }
  }

  BestPath Run();

 private:
  // What numbers 1..J can add at most when Used is taken and Current holds J + 1; -1 when
  // no J cells can follow. Only cells reachable from Current through free cells count; the
  // numbers J, J - 2, ... stand on the colour opposite Current's and J - 1, J - 3, ... on
  // its own, and each colour's largest pips are matched with its largest numbers.
  // Enough is a value at or below which the caller prunes anyway: once a bound reaches it,
  // the dearer ones are skipped.
  int32_t Bound(CellSet Used, int32_t Current, int32_t J, int32_t Enough = -1) const {
    if (J == 0) return 0;
    const CellSet Free = Region & ~Used;
    // The neighbour counts are cheaper than the layers below and end many branches first.
    const bool AllUsed = Bits(Free) == J;
    CellSet End = 0;
    if (AllUsed && !HamiltonianPossible(Free, Current, J, End)) return -1;
    // Layer[t] holds the free cells t moves from Current through free cells: number J + 1 - t
    // is the highest such a cell can take.
    std::array<CellSet, CellCount + 1> Layer;
    int32_t Layers = 0;
    CellSet Reach = 0;
    CellSet Frontier = Moves[Current] & Free;
    while (Frontier) {
      Reach |= Frontier;
      Layer[Layers++] = Frontier;
      Frontier = Spread(Frontier) & Free & ~Reach;
    }
    if (Bits(Reach) < J) return -1;
    // A cell that must be the path's first holds number 1, whatever its pip: it leaves the
    // matching, and its colour's numbers stop at 3.
    int32_t EndScore = 0;
    int32_t EndOpposite = 0, EndSame = 0;
    if (End) {
      for (int32_t T = 0; T < Layers; ++T) Layer[T] &= ~End;
      EndScore = Pips[std::countr_zero(End)];
      (J % 2 ? EndOpposite : EndSame) = 1;
    }
    // Layers 1, 3, ... (indices 0, 2, ...) hold the colour opposite Current's and take the
    // numbers J, J - 2, ...; layers 2, 4, ... take J - 1, J - 3, ...
    const int32_t Opposite = ClassBound(Layer.data(), Layers, 0, J, (J + 1) / 2 - EndOpposite);
    const int32_t Same = ClassBound(Layer.data(), Layers, 1, J - 1, J / 2 - EndSame);
    if (Opposite < 0 || Same < 0) return -1;
    if (End) {
      const int32_t Forced = Opposite + Same + EndScore;
      if (!AllUsed || Forced <= Enough || J < 3) return Forced;
      // The path's first cells are forced as long as each has a single free neighbour left:
      // with K of them, c1..cK, numbers K + 1..J on the other cells are numbers 1..J - K
      // there, each worth K pips more. The score is then the pair bound of that path, plus K
      // times every free pip, less what the forced cells lack of that: (K - i) p(ci).
      CellSet Rest = Free & ~End;
      int32_t Cell = std::countr_zero(End);
      int32_t K = 1;
      int32_t ChainPips = Pips[Cell];
      int32_t Lacking = 0;
      while (K < J - 2) {
        const CellSet Next = Moves[Cell] & Rest;
        if (Next == 0) return -1;  // cell K + 1 (not Current yet) has nowhere to stand
        if (!std::has_single_bit(Next)) break;
        Lacking += ChainPips;
        Cell = std::countr_zero(Next);
        ChainPips += Pips[Cell];
        Rest &= ~Next;
        ++K;
      }
      int32_t AllPips = 0;
      for (int32_t Pip = 1; Pip <= MaxPip; ++Pip) AllPips += Pip * Bits(Free & PipCells[Pip]);
      return std::min(Forced, PairBound(Rest, Current, J - K) + K * AllPips - Lacking);
    }
    if (AllUsed && J % 2 == 0 && Opposite + Same > Enough) {
      return std::min(Opposite + Same, PairBound(Free, Current, J));
    }
    return Opposite + Same;
  }

  // A quick path through Length cells of the region, for a first incumbent near the optimum:
  // a beam of the BeamWidth partial paths of highest score plus bound, built from the end as
  // the search builds them. Returns its score, or -1 when the beam ran dry; Cells receives
  // the path, number 1 first.
  int32_t BeamPath(std::vector<int32_t>& Cells) const {
    struct Partial {
      CellSet Used;
      int32_t Current, Score, Value, From;  // From: the index of the partial path one shorter
    };
    // Strict and total, so that every shard keeps the same beam.
    const auto Better = [](const Partial& A, const Partial& B) {
      if (A.Value != B.Value) return A.Value > B.Value;
      if (A.Score != B.Score) return A.Score > B.Score;
      return A.Current != B.Current ? A.Current < B.Current : A.Used < B.Used;
    };
    std::vector<std::vector<Partial>> Levels(1);
    for (CellSet Rest = Region; Rest; Rest &= Rest - 1) {
      const int32_t Cell = std::countr_zero(Rest);
      const int32_t Rest1 = Bound(CellBit(Cell), Cell, Length - 1);
      const int32_t Score = Length * Pips[Cell];
      if (Rest1 >= 0) Levels[0].push_back({CellBit(Cell), Cell, Score, Score + Rest1, -1});
    }
    for (int32_t J = Length - 1; J >= 1; --J) {
      std::vector<Partial>& Level = Levels.back();
      if (static_cast<int32_t>(Level.size()) > BeamWidth) {
        std::nth_element(Level.begin(), Level.begin() + BeamWidth, Level.end(), Better);
        Level.resize(BeamWidth);
      }
      std::vector<Partial> Next;
      for (int32_t I = 0; I < static_cast<int32_t>(Level.size()); ++I) {
        const Partial& From = Level[I];
        for (CellSet Rest = Moves[From.Current] & Region & ~From.Used; Rest; Rest &= Rest - 1) {
          const int32_t Cell = std::countr_zero(Rest);
          const int32_t Rest1 = Bound(From.Used | CellBit(Cell), Cell, J - 1);
          if (Rest1 < 0) continue;
          const int32_t Score = From.Score + J * Pips[Cell];
          Next.push_back({From.Used | CellBit(Cell), Cell, Score, Score + Rest1, I});
        }
      }
      if (Next.empty()) return -1;
      Levels.push_back(std::move(Next));
    }
    const std::vector<Partial>& Done = Levels.back();
    if (Done.empty()) return -1;
    int32_t At = 0;
    for (int32_t I = 1; I < static_cast<int32_t>(Done.size()); ++I) {
      if (Done[I].Score > Done[At].Score) At = I;
    }
    const int32_t Score = Done[At].Score;
    Cells.clear();
    for (int32_t L = static_cast<int32_t>(Levels.size()) - 1; L >= 0; --L) {
      Cells.push_back(Levels[L][At].Current);
      At = Levels[L][At].From;
    }
    return Score;
  }

  // When every free cell is used, numbers J and J - 1, J - 2 and J - 3, ... stand on pairs of
  // neighbouring cells, J on the colour opposite Current's. Writing the pair of n and n - 1 as
  // n * (both pips) - (the lower number's pip), the score is at most the pair sums in falling
  // order matched with J, J - 2, ..., less the pips of Current's colour (all of them used).
  // The t largest pair sums of disjoint pairs are bounded three ways: by the t largest pips
  // of each colour, and by the t largest "pip plus best neighbour's pip" of either colour.
  // A cell whose neighbours all carry small pips thus cannot lend its large pip to a large pair.
  int32_t PairBound(CellSet Free, int32_t Current, int32_t J) const {
    const int32_t Colour = ColourOf(Current);
    const CellSet Opposite = Free & ColourCells[1 - Colour];
    const CellSet Same = Free & ColourCells[Colour];
    // BestNeighbour[q]: the free cells with a free neighbour of pip q or more.
    std::array<CellSet, MaxPip + 2> AtLeast{};
    std::array<CellSet, MaxPip + 2> BestNeighbour{};
    for (int32_t Pip = MaxPip; Pip >= 1; --Pip) {
      AtLeast[Pip] = AtLeast[Pip + 1] | (Free & PipCells[Pip]);
      BestNeighbour[Pip] = Spread(AtLeast[Pip]) & Free;
    }
    // Counts by value: pips of each colour (1..6) and pip plus best neighbour (2..12).
    std::array<int32_t, 2 * MaxPip + 1> PipsA{}, PipsB{}, PairsA{}, PairsB{};
    int32_t SumSame = 0;
    int32_t MaxOpposite = 0;
    for (int32_t Pip = 1; Pip <= MaxPip; ++Pip) {
      for (int32_t Near = 1; Near <= MaxPip; ++Near) {
        const CellSet Cells = PipCells[Pip] & BestNeighbour[Near] & ~BestNeighbour[Near + 1];
        PairsA[Pip + Near] += Bits(Cells & Opposite);
        PairsB[Pip + Near] += Bits(Cells & Same);
      }
      PipsA[Pip] = Bits(Opposite & PipCells[Pip]);
      PipsB[Pip] = Bits(Same & PipCells[Pip]);
      SumSame += Pip * PipsB[Pip];
      if (PipsA[Pip]) MaxOpposite = Pip;
    }
    const int32_t Pairs = J / 2;
    Falling TopA{PipsA}, TopB{PipsB}, EdgeA{PairsA}, EdgeB{PairsB};
    int32_t Bound = 0;
    for (int32_t T = 1; T <= Pairs; ++T) {
      TopA.Take();
      TopB.Take();
      EdgeA.Take();
      EdgeB.Take();
      const int32_t Largest = std::min({TopA.Sum + TopB.Sum, EdgeA.Sum, EdgeB.Sum});
      // Weight of the t-th largest pair sum: the gap to the next number of the colour.
      Bound += (T < Pairs ? 2 : J - 2 * (Pairs - 1)) * Largest;
    }
    return Bound - SumSame + (J % 2 ? MaxOpposite : 0);
  }

  // The numbers Top, Top - 2, ... (Count of them) matched greedily with the largest pips
  // of the layers First, First + 2, ..., the k-th number being open only to the layers up
  // to First + 2k: a cell open to a number is open to every smaller one, so taking the
  // largest open pip for each number in turn is the best matching. -1 when the layers have
  // too few cells.
  int32_t ClassBound(const CellSet* Layer, int32_t Layers, int32_t First, int32_t Top,
                     int32_t Count) const {
    std::array<int32_t, MaxPip + 1> Pool{};
    int32_t Sum = 0;
    int32_t Next = First;
    while (Count > 0 && Next < Layers) {
      for (int32_t Pip = 1; Pip <= MaxPip; ++Pip) {
        Pool[Pip] += Bits(Layer[Next] & PipCells[Pip]);
      }
      Next += 2;
      int32_t Pip = MaxPip;
      while (Pip >= 1 && Pool[Pip] == 0) --Pip;
      if (Pip == 0) return -1;
      --Pool[Pip];
      Sum += Pip * Top;
      Top -= 2;
      --Count;
    }
    // Every layer is open now: the rest is the plain rearrangement.
    for (int32_t Pip = MaxPip; Pip >= 1 && Count > 0; --Pip) {
      const int32_t Taken = std::min(Pool[Pip], Count);
      Sum += Pip * Taken * (Top - (Taken - 1));  // Taken numbers from Top down in steps of two
      Top -= 2 * Taken;
      Count -= Taken;
    }
    return Count > 0 ? -1 : Sum;
  }

  // When every free cell must be used, a cell with a single neighbour left must be the
  // path's first cell, so two such cells, or one of the wrong colour, end the branch.
  // End receives that cell, if there is one. A cell with two neighbours left (Current
  // counted) that is not the first cell uses both: a free cell takes at most two steps of
  // the path and Current one, so a cell next to three such cells, or Current next to two,
  // ends the branch too (one more when the first cell is not known and may be one of them),
  // and the neighbours of a cell whose steps are all fixed so lose a step.
  bool HamiltonianPossible(CellSet Free, int32_t Current, int32_t J, CellSet& End) const {
    if (J < 2) return true;
    // Count each free cell's free neighbours up to four, all cells at once: a cell enters
    // Twice when it is reached by a second move, Thrice by a third, Four by a fourth.
    CellSet Once = Moves[Current] & Free;
    CellSet Twice = 0, Thrice = 0, Four = 0;
    for (const KnightStep& Step : KnightSteps) {
      const CellSet Reached = Shifted(Free, Step) & Free;
      Four |= Thrice & Reached;
      Thrice |= Twice & Reached;
      Twice |= Once & Reached;
      Once |= Reached;
    }
    if (Free & ~Once) return false;
    End = Free & ~Twice;
    if (End != 0 && !(std::has_single_bit(End) &&
                      ColourOf(std::countr_zero(End)) == (ColourOf(Current) ^ (J & 1)))) {
      return false;  // number 1 stands J moves away from Current
    }
    const CellSet Two = Twice & ~Thrice;
    // A cell of Two may be the first cell only when no dead end is and it has the colour of
    // number 1; the others surely use both their steps. A cell's neighbours all have the
    // other colour, so the cells of number 1's colour have only sure ones.
    const CellSet FirstColour = ColourCells[ColourOf(Current) ^ (J & 1)];
    const CellSet Sure = End ? Two : Two & ~FirstColour;
    const CellSet SureOnly = End ? Free : Free & FirstColour;
    const CellSet AtCurrent = Moves[Current] & Two;
    if (Bits(AtCurrent) > ((AtCurrent & ~Sure) ? 2 : 1)) return false;
    // N3: the free cells next to three cells whose steps are fixed or more (those of Two, and
    // the first cell when known, whose one step is fixed too); N4 likewise four.
    CellSet N1 = 0, N2 = 0, N3 = 0, N4 = 0;
    const CellSet Fixing = Two | End;
    for (const KnightStep& Step : KnightSteps) {
      const CellSet Reached = Shifted(Fixing, Step) & Free;
      N4 |= N3 & Reached;
      N3 |= N2 & Reached;
      N2 |= N1 & Reached;
      N1 |= Reached;
    }
    if ((N3 & SureOnly) | N4) return false;
    if (!End) return true;
    // With the first cell known, a cell next to two such cells has both its steps fixed,
    // and so has Current its one when it is next to a cell of Two: their other neighbours
    // lose that step. The first cell then has none left, or a cell of three neighbours keeps one
    // and would have to be the first: both end the branch.
    const CellSet Saturated = N2 & ~N3;
    CellSet B1 = AtCurrent ? Moves[Current] & Free & ~Two : 0;
    CellSet B2 = 0;
    for (const KnightStep& Step : KnightSteps) {
      const CellSet Reached = Shifted(Saturated, Step) & Free & ~Fixing;
      B2 |= B1 & Reached;
      B1 |= Reached;
    }
    return ((End & B1) | (Thrice & ~Four & B2)) == 0;
  }

  // A walk down the values of a count table (index = value): Sum is the total of the values
  // taken so far, largest first.
  struct Falling {
    const std::array<int32_t, 2 * MaxPip + 1>& Count;
    int32_t Value = 2 * MaxPip;
    int32_t Left = 0;
    int32_t Sum = 0;
    void Take() {
      while (Left == 0 && Value > 0) Left = Count[Value--];
      if (Left == 0) return;
      --Left;
      Sum += Value + 1;
    }
  };

  struct Child {
    int32_t Value;  // score so far plus the child's bound
    int32_t Cell;
    int32_t Onward;
  };

  // The partial paths the quick first path keeps at each length: 1,024 found the optimum on
  // most layouts measured, at a few hundredths of a second.
  static constexpr int32_t BeamWidth = 1024;

  // What Descend returns for a state with no completion: below any score.
  static constexpr int32_t NoPath = BoundTable::Nothing;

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
    for (CellSet Rest = Moves[Current] & Region & ~Used; Rest; Rest &= Rest - 1) {
      const int32_t Cell = std::countr_zero(Rest);
      const int32_t Gained = Score + J * Pips[Cell];
      // What an earlier search of the child's state proved is often tighter than the
      // bound, and when it cuts, the bound is not needed at all.
      int32_t Known = 0;
      const bool Stored = J > 1 && Table.Find(Key(Used | CellBit(Cell), Cell, J - 1), Known);
      int32_t Rest1 = Known;
      if (!Stored || Gained + Known > Best) {
        Rest1 = Bound(Used | CellBit(Cell), Cell, J - 1, Best - Gained);
        if (Rest1 < 0) continue;
        if (Stored) Rest1 = std::min(Rest1, Known);
      }
      const CellSet Onward = Moves[Cell] & Region & ~Used & ~CellBit(Cell);
      Out[Count++] = {Gained + Rest1, Cell, Bits(Onward)};
      // A child that is not cut will be searched, and its search starts by looking up its
      // own children: ask for their slots now, while the siblings' bounds are computed.
      if (Gained + Rest1 > Best && J > 2) {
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
           (uint64_t(J) << BoundTable::JShift);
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
    int32_t Known = NoPath;
    const bool Stored = Table.Find(StateKey, Known);
    if (Stored && Score + Known <= Best) return Known;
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
    if (Stored) Proven = std::min(Proven, Known);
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
  std::array<CellSet, MaxPip + 1> PipCells{};
  std::array<CellSet, 2> ColourCells{};
  BoundTable Table;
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

BestPath Search::Run() {
  const int32_t Cells = Bits(Limits.Region);
  const int32_t Longest = std::min(Limits.MaxLength, Cells);
  int32_t Unsearched = -1;  // the largest bound of a share that the time limit cut off
  // The proof costs less the better the first incumbent: a quick path through as many cells
  // as allowed first. It is a real path, so every shard may start from it.
  Length = Longest;
  Region = Limits.Region;
  if (const int32_t Quick = BeamPath(BestCells); Quick > Best) {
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
      Skipped = Skips[Variant];
      Region = Limits.Region & ~Skipped;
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
          const int32_t Bound1 = Bound(CellBit(Last) | CellBit(Before), Before, Length - 2);
          if (Bound1 < 0) continue;
          Branches.push_back(
              {LastScore + (Length - 1) * Pips[Before] + Bound1, Last, Before, Skipped});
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
      Skipped = Share.Skip;
      Region = Limits.Region & ~Skipped;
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

#ifdef PATH_SEARCH_POPCOUNT
BestPath FindBestPathWithPopcount(const CellPips& Pips, const PathSearchLimits& Limits) {
#else
BestPath FindBestPathPlain(const CellPips& Pips, const PathSearchLimits& Limits) {
#endif
  Search Solver(Pips, Limits);
  return Solver.Run();
}

#ifdef PATH_SEARCH_WITH_POPCNT
#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif
#endif
