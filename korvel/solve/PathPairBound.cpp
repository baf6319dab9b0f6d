// The pair bound of the path search: numbers J and J - 1, J - 2 and J - 3, ... on pairs of
// neighbouring cells.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "korvel/solve/PathSearchBuild.h"

#include "korvel/solve/PathBounds.h"
#include "korvel/solve/PathCellBits.h"

namespace PATH_SEARCH_BUILD {

namespace {

// Sixteen small counts side by side, one per lane, added and compared all at once.
using Lanes = uint8_t __attribute__((vector_size(16)));

inline Lanes Min(Lanes A, Lanes B) {
  return A < B ? A : B;
}

// min(t, Count) for t = 1..32, by Count.
struct alignas(16) Ranks {
  uint8_t Lane[32];
};
constexpr std::array<Ranks, CellCount + 1> RanksUpTo() {
  std::array<Ranks, CellCount + 1> Table{};
  for (int32_t Count = 0; Count <= CellCount; ++Count) {
    for (int32_t Lane = 0; Lane < 32; ++Lane) {
      Table[Count].Lane[Lane] = static_cast<uint8_t>(std::min(Lane + 1, Count));
    }
  }
  return Table;
}
constexpr std::array<Ranks, CellCount + 1> RanksOf = RanksUpTo();

// The sums of the t largest of a set of values 1..12, for t = 1..32 (lane t - 1 of Low, then of
// High). A value v counts once at each level 1..v, and the t largest hold min(t, n) of the n
// values at or above a level, so the sums are built level by level from those counts alone.
// High is left at zero unless Wide: t = 17..32 are needed only for more than 16 pairs.
struct LargestSums {
  explicit LargestSums(bool Wide) : Wide(Wide) {}
  bool Wide;
  Lanes Low{}, High{};
  // Count values lie at or above the next level. On a board of 42 cells no sum passes 255.
  void AddLevel(int32_t Count) {
    Lanes Rank[2];
    std::memcpy(Rank, RanksOf[Count].Lane, sizeof Rank);
    Low += Rank[0];
    if (Wide) High += Rank[1];
  }
};

// Lanes 1..31 of Low and High taken one lane up, a zero into lane 0.
inline void OneLaneUp(Lanes& Low, Lanes& High) {
  constexpr Lanes Zero{};
  High = __builtin_shufflevector(Zero, High, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28,
                                 29, 30) |
         __builtin_shufflevector(Low, Zero, 15, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16,
                                 16, 16);
  Low = __builtin_shufflevector(Zero, Low, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28,
                                29, 30);
}

// The sum of the first Count lanes of Low and High (Count at most 32; the sum fits 16 bits).
inline int32_t SumOfLanes(Lanes Low, Lanes High, int32_t Count) {
  uint64_t Words[4];
  std::memcpy(&Words[0], &Low, sizeof Low);
  std::memcpy(&Words[2], &High, sizeof High);
  int32_t Sum = 0;
  for (int32_t Word = 0; Word < 4; ++Word) {
    const int32_t Taken = std::clamp(Count - 8 * Word, 0, 8);
    uint64_t Bytes = Taken == 8 ? Words[Word] : Words[Word] & ((uint64_t{1} << (8 * Taken)) - 1);
    Bytes = (Bytes & 0x00FF00FF00FF00FFULL) + ((Bytes >> 8) & 0x00FF00FF00FF00FFULL);
    Sum += static_cast<int32_t>((Bytes * 0x0001000100010001ULL) >> 48);
  }
  return Sum;
}

}  // namespace

// When every free cell is used, numbers J and J - 1, J - 2 and J - 3, ... stand on pairs of
// neighbouring cells, J on the colour opposite Current's. Writing the pair of n and n - 1 as
// n * (both pips) - (the lower number's pip), the score is at most the pair sums in falling
// order matched with J, J - 2, ..., less the pips of Current's colour (all of them used).
// The t largest pair sums of disjoint pairs are bounded several ways: by the t largest pips
// of each colour, by the t largest "pip plus best neighbour's pip" of either colour, by those
// split between the colours at a pip, and from the light end by "pip plus worst neighbour's
// pip". A cell whose neighbours all carry small pips thus cannot lend its large pip to a large
// pair, nor one among large pips keep its pair light.
int32_t PathBounds::PairBound(CellSet Free, int32_t Current, int32_t J) const {
  const int32_t Colour = ColourOf(Current);
  const CellSet Opposite = Free & ColourCells[1 - Colour];
  const CellSet Same = Free & ColourCells[Colour];
  // AtLeast[p]: the free cells of pip p or more; Near[q]: those with a free neighbour of pip q
  // or more.
  std::array<CellSet, MaxPip + 2> AtLeast{};
  std::array<CellSet, MaxPip + 1> Near{};
  for (int32_t Pip = MaxPip; Pip >= 1; --Pip) {
    AtLeast[Pip] = AtLeast[Pip + 1] | (Free & PipCells[Pip]);
    Near[Pip] = Spread(AtLeast[Pip]) & Free;
  }
  // The t largest pips of each colour, summed, and the t largest "pip plus best neighbour" of
  // either colour, for every t at once.
  const int32_t Pairs = J / 2;
  const bool Wide = Pairs > 16;
  LargestSums Pips{Wide}, PairsA{Wide}, PairsB{Wide};
  int32_t SumSame = 0, Total = 0;
  int32_t MaxOpposite = 0, MinOpposite = 0;
  for (int32_t Pip = 1; Pip <= MaxPip; ++Pip) {
    const int32_t CountA = Bits(Opposite & AtLeast[Pip]);
    const int32_t CountB = Bits(Same & AtLeast[Pip]);
    Pips.AddLevel(CountA);
    Pips.AddLevel(CountB);
    SumSame += CountB;
    Total += CountA + CountB;
    if (CountA) MaxOpposite = Pip;
    if (CountA == Bits(Opposite)) MinOpposite = Pip;
  }
  // Pair[v]: the free cells whose pip plus best neighbour's pip is v or more.
  std::array<CellSet, 2 * MaxPip + 1> Pair{};
  for (int32_t Pip = 1; Pip <= MaxPip; ++Pip) {
    for (int32_t Best = 1; Best <= MaxPip; ++Best) Pair[Pip + Best] |= AtLeast[Pip] & Near[Best];
  }
  // The t largest pair sums split at a pip s (4 cut the most): a pair of a and b weighs at
  // most a's pip plus min(s, a's best neighbour's pip), plus b's pip less s if it is more. The
  // t pairs hold t cells of each colour, so the t largest first values plus the t largest
  // second ones bound them: one strong neighbour counts its excess over s once, not once for
  // every cell around it.
  constexpr int32_t Split = 4;
  LargestSums CappedA{Wide}, CappedB{Wide}, OverA{Wide}, OverB{Wide};
  for (int32_t Value = 2; Value <= 2 * MaxPip; ++Value) {
    const int32_t CountA = Bits(Opposite & Pair[Value]);
    const int32_t CountB = Bits(Same & Pair[Value]);
    PairsA.AddLevel(CountA);
    PairsB.AddLevel(CountB);
    if (Value == 2) {  // every pair sum is 2 or more: level 1 holds as many as level 2
      PairsA.AddLevel(CountA);
      PairsB.AddLevel(CountB);
    }
    // With the neighbour capped at Split, a value v needs a pip of v - Split or more.
    if (Value <= Split + 1) {
      CappedA.AddLevel(CountA);
      CappedB.AddLevel(CountB);
      if (Value == 2) {
        CappedA.AddLevel(CountA);
        CappedB.AddLevel(CountB);
      }
    } else if (Value <= Split + MaxPip) {
      CappedA.AddLevel(Bits(Opposite & Pair[Value] & AtLeast[Value - Split]));
      CappedB.AddLevel(Bits(Same & Pair[Value] & AtLeast[Value - Split]));
    }
  }
  for (int32_t Pip = Split + 1; Pip <= MaxPip; ++Pip) {
    OverA.AddLevel(Bits(Opposite & AtLeast[Pip]));
    OverB.AddLevel(Bits(Same & AtLeast[Pip]));
  }
  // From the low end: a pair weighs at least the pip of either of its cells plus that cell's
  // worst neighbour's pip. The pairs after the first t weigh at least those values of their
  // cells of one colour, so the first t weigh at most all the pairs (every free pip, less
  // number 1's when J is odd) less the sum of those values plus the t largest of them. That
  // sees a 1 among large pips, which no pair can keep light. Many[w]: the free cells with a
  // free neighbour, all of pip w or more; Light[v]: those whose pip plus worst neighbour's pip
  // is v or more.
  std::array<CellSet, MaxPip + 1> Many{};
  Many[1] = Near[1];
  for (int32_t Pip = 2; Pip <= MaxPip; ++Pip) {
    Many[Pip] = Near[1] & ~Spread(Free & ~AtLeast[Pip]);
  }
  std::array<CellSet, 2 * MaxPip + 1> Light{};
  for (int32_t Pip = 1; Pip <= MaxPip; ++Pip) {
    for (int32_t Worst = 1; Worst <= MaxPip; ++Worst) {
      Light[Pip + Worst] |= AtLeast[Pip] & Many[Worst];
    }
  }
  LargestSums LightA{Wide}, LightB{Wide};
  int32_t SumA = 0, SumB = 0;
  for (int32_t Value = 2; Value <= 2 * MaxPip; ++Value) {
    const int32_t CountA = Bits(Opposite & Light[Value]);
    const int32_t CountB = Bits(Same & Light[Value]);
    LightA.AddLevel(CountA);
    LightB.AddLevel(CountB);
    SumA += CountA;
    SumB += CountB;
    if (Value == 2) {
      LightA.AddLevel(CountA);
      LightB.AddLevel(CountB);
      SumA += CountA;
      SumB += CountB;
    }
  }
  // Number J stands next to Current, so the first pair is at most the best "pip plus best
  // neighbour" among Current's free neighbours.
  const CellSet NextToCurrent = Moves[Current] & Opposite;
  int32_t First = 2 * MaxPip;
  while (First >= 2 && !(NextToCurrent & Pair[First])) --First;
  if (First < 2) First = 0;  // no free neighbour with a pair
  // The score is the sum over t of the weights times the first t pairs' sums (in path order);
  // those are at most the t largest of any pairs, and at most the first pair's cap plus the
  // t - 1 largest: min(L(t), First + L(t - 1)) = L(t - 1) + min(L(t) - L(t - 1), First).
  Lanes Low = Min(Pips.Low, Min(PairsA.Low, PairsB.Low));
  Lanes High = Min(Pips.High, Min(PairsA.High, PairsB.High));
  Low = Min(Low, Min(CappedA.Low + OverB.Low, CappedB.Low + OverA.Low));
  High = Min(High, Min(CappedA.High + OverB.High, CappedB.High + OverA.High));
  // A negative excess means no path at all, where any bound holds. When J is odd, number 1
  // stands alone on the opposite colour: its cells are not all paired, those of Current's are.
  if (J % 2 == 0) {
    const Lanes AboveA = Lanes{} + static_cast<uint8_t>(std::max(0, Total - SumA));
    const Lanes AboveB = Lanes{} + static_cast<uint8_t>(std::max(0, Total - SumB));
    Low = Min(Low, Min(LightA.Low + AboveA, LightB.Low + AboveB));
    High = Min(High, Min(LightA.High + AboveA, LightB.High + AboveB));
  } else {
    const Lanes AboveB = Lanes{} + static_cast<uint8_t>(std::max(0, Total - MinOpposite - SumB));
    Low = Min(Low, LightB.Low + AboveB);
    High = Min(High, LightB.High + AboveB);
  }
  Lanes LowBefore = Low, HighBefore = High;
  OneLaneUp(LowBefore, HighBefore);
  const Lanes Cap = Lanes{} + static_cast<uint8_t>(First);
  Low = LowBefore + Min(Low - LowBefore, Cap);
  High = HighBefore + Min(High - HighBefore, Cap);
  // Each pair sum weighs the gap to the next number of its colour: 2, and 3 for the last pair
  // when J is odd.
  int32_t Bound = 2 * SumOfLanes(Low, High, Pairs);
  if (J % 2 && Pairs > 0) Bound += Pairs <= 16 ? Low[Pairs - 1] : High[Pairs - 17];
  return Bound - SumSame + (J % 2 ? MaxOpposite : 0);
}

}  // namespace PATH_SEARCH_BUILD

#include "korvel/solve/PathSearchBuildEnd.h"
