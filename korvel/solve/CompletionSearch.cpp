// The exact completion search: a path built from its end, the domino of each cell not laid
// chosen when the path first reaches it, every choice held to a tiling with distinct pairs.
#include "korvel/solve/CompletionSearch.h"

#include <algorithm>
#include <bit>
#include <chrono>

#include "korvel/solve/CompletionProblem.h"

namespace {

using Clock = std::chrono::steady_clock;

// have no pip yet.
struct Sides {
  std::array<std::array<int32_t, MaxPip + 1>, 2> Laid{};
  std::array<int32_t, 2> Open{};
};

// The tests of the path's shape: every cell outside Used reachable from Current through cells
// outside Used, no cell without a neighbour, at most one with a single one (it can only be
// the path's first cell, number 1, so of that number's colour), and as many cells of each
// colour as numbers of each parity. Fills the sides on success from the cells of each pip
// (PipCells) and the cells whose pip is still open (Open).
bool Shape(const std::array<CellSet, MaxPip + 1>& PipCells, CellSet Open, CellSet Used,
           int32_t Current, int32_t J, Sides& Out) {
  const CellSet Rest = AllCells & ~Used;
  if (J == 0) return Rest == 0;
  const auto& Moves = KnightMoves();
  const CellSet Near = Colours[1 - ColourOf(Current)];  // the colour of number J
  if (std::popcount(Rest & Near) != (J + 1) / 2) return false;
  CellSet Reached = Moves[Current] & Rest;
  for (CellSet Frontier = Reached; Frontier;) {
    CellSet Next = 0;
    for (CellSet F = Frontier; F; F &= F - 1) Next |= Moves[std::countr_zero(F)];
    Frontier = Next & Rest & ~Reached;
    Reached |= Frontier;
  }
  if (Reached != Rest) return false;
  const CellSet Around = Rest | CellBit(Current);
  bool End = false;
  for (CellSet R = Rest; R; R &= R - 1) {
    const int32_t Cell = std::countr_zero(R);
    const int32_t Degree = std::popcount(Moves[Cell] & Around);
    if (Degree == 0 && J > 1) return false;
    if (Degree <= 1 && J > 1) {
      // Number 1 stands on the colour of J when J is odd.
      const bool Right = ((Near & CellBit(Cell)) != 0) == ((J & 1) == 1);
      if (End || !Right) return false;
      End = true;
    }
  }
  for (int32_t Side = 0; Side < 2; ++Side) {
    const CellSet Cells = Rest & (Side == 0 ? Near : ~Near);
    Out.Open[Side] = std::popcount(Cells & Open);
    for (int32_t Pip = 1; Pip <= MaxPip; ++Pip) {
      Out.Laid[Side][Pip] = std::popcount(Cells & PipCells[Pip]);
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

// Whether Cells can be covered by dominoes: Yes, No, or Unknown when Budget ran out first.
enum class Tiling { No, Yes, Unknown };

Tiling Tileable(CellSet Cells, int64_t& Budget) {
  if (Cells == 0) return Tiling::Yes;
  if (std::popcount(Cells & Colours[0]) * 2 != std::popcount(Cells)) return Tiling::No;
  if (--Budget < 0) return Tiling::Unknown;
  // The first cell in reading order has its left and upper neighbours outside the set.
  const int32_t Cell = std::countr_zero(Cells);
  bool Unknown = false;
  for (const int32_t Partner : {Cell + 1, Cell + BoardColumns}) {
    if (Partner == Cell + 1 && CellColumn(Cell) == BoardColumns) continue;
    if (Partner >= CellCount || !(Cells & CellBit(Partner))) continue;
    const Tiling Result = Tileable(Cells & ~CellBit(Cell) & ~CellBit(Partner), Budget);
    if (Result == Tiling::Yes) return Result;
    if (Result == Tiling::Unknown) Unknown = true;
  }
  return Unknown ? Tiling::Unknown : Tiling::No;
}

// The path is built from its end, number 42 first, so the heaviest numbers are decided first.
// When it reaches an open cell whose domino is not laid yet, it lays it: the partner and the
// pair, so the partner's pip is known from then on. The open cells left must still be
// tileable, and the lower halves of the dominoes begun above must still find distinct pairs
// with their upper pips; the pairs left then go to the rest in any way, since those cells
// have no pip yet.
class FullPathCompletionSearch {
 public:
  FullPathCompletionSearch(const CompletionProblem& P, const DominoPlacement& Given, int32_t Floor,
                           double Seconds, const SearchWatch& Watch)
      : P(P),
        Layout(Given),
        PipCells(P.PipCells),
        Undecided(P.Open),
        Avail(P.Missing),
        Free(P.Free),
        Best(Floor),
        Watch(Watch),
        Levels(CellCount + 1) {
    Deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                  std::chrono::duration<double>(std::min(Seconds, 1e7)));
  }

  CompletionSearchResult Run() {
    const int32_t Value = Visit(0, CellCount, 0, AllCells);
    Result.Finished = !Stopped;
    // Every branch left was cut at a bound not above Best, or its bound is in Value.
    Result.UpperBound = std::max(Best, Value);
    Result.Nodes = Nodes;
    return Result;
  }

 private:
  // A child: Cell takes number J with Pip; when it lays a domino, Partner (-1 for none, or
  // the upper half for a lower one) gets PartnerPip.
  struct Child {
    int32_t Cell, Pip, Partner, PartnerPip, Bound, Onward;
  };

  int32_t PipOf(int32_t Cell) const { return Layout.Pips[Cell]; }

  void Decide(int32_t Cell, int32_t Pip, int32_t Partner, int32_t PartnerPip, bool On) {
    const int32_t A = Low(Pip, PartnerPip), B = High(Pip, PartnerPip);
    const bool Lower = (P.Lower & CellBit(Cell)) != 0;
    const CellSet Both = CellBit(Cell) | (Lower ? 0 : CellBit(Partner));
    if (On) {
      Avail[A][B] = 0;
      Undecided &= ~Both;
      Layout.Pips[Cell] = Pip;
      PipCells[Pip] |= CellBit(Cell);
      --Free[Pip];
      const int32_t Link = Partner == Cell + 1 || Partner == Cell - 1 ? LinkAcross : LinkDown;
      Layout.Link[Cell] = Link;
      if (!Lower) {
        Layout.Pips[Partner] = PartnerPip;
        Layout.Link[Partner] = Link;
        PipCells[PartnerPip] |= CellBit(Partner);
        --Free[PartnerPip];
      }
    } else {
      Avail[A][B] = 1;
      Undecided |= Both;
      Layout.Pips[Cell] = 0;
      PipCells[Pip] &= ~CellBit(Cell);
      ++Free[Pip];
      if (!Lower) {
        Layout.Pips[Partner] = 0;
        PipCells[PartnerPip] &= ~CellBit(Partner);
        ++Free[PartnerPip];
      }
    }
  }

  // The lower halves still open each get a pair left with their upper pips, all different:
  // a matching, found by augmenting paths.
  bool LowerHalvesMatch() const {
    const CellSet Lower = Undecided & P.Lower;
    if (Lower == 0) return true;
    int32_t Cells[BoardColumns], Count = 0;
    for (CellSet Rest = Lower; Rest; Rest &= Rest - 1) Cells[Count++] = std::countr_zero(Rest);
    std::array<std::array<int32_t, MaxPip + 1>, MaxPip + 1> Owner;
    for (auto& Row : Owner) Row.fill(-1);
    for (int32_t I = 0; I < Count; ++I) {
      std::array<std::array<bool, MaxPip + 1>, MaxPip + 1> Seen{};
      if (!Augment(I, Cells, Owner, Seen)) return false;
    }
    return true;
  }
  bool Augment(int32_t I, const int32_t* Cells,
               std::array<std::array<int32_t, MaxPip + 1>, MaxPip + 1>& Owner,
               std::array<std::array<bool, MaxPip + 1>, MaxPip + 1>& Seen) const {
    const int32_t Top = PipOf(Cells[I] - BoardColumns);
    for (int32_t Pip = 1; Pip <= MaxPip; ++Pip) {
      const int32_t A = Low(Top, Pip), B = High(Top, Pip);
      if (!Avail[A][B] || Seen[A][B]) continue;
      Seen[A][B] = true;
      if (Owner[A][B] < 0 || Augment(Owner[A][B], Cells, Owner, Seen)) {
        Owner[A][B] = I;
        return true;
      }
    }
    return false;
  }

  // Whether the open cells left can still be laid after a decision.
  bool StillLayable() const {
    if (!LowerHalvesMatch()) return false;
    int64_t Budget = TilingBudget;
    return Tileable(Undecided & ~P.Lower, Budget) != Tiling::No;
  }

  // Adds the children of Cell taking number J after Used, each with its bound.
  void AddChildren(CellSet Used, int32_t Cell, int32_t J, std::vector<Child>& Out) {
    const CellSet After = Used | CellBit(Cell);
    const int32_t Onward = std::popcount(KnightMoves()[Cell] & ~After);
    Sides S;
    if (!(Undecided & CellBit(Cell))) {
      if (!Shape(PipCells, Undecided, After, Cell, J - 1, S)) return;
      const int32_t Rest = SplitBound(S, Free, J - 1);
      if (Rest != NoCompletion)
        Out.push_back({Cell, PipOf(Cell), -1, 0, J * PipOf(Cell) + Rest, Onward});
      return;
    }
    int32_t Partners[4], Count = 0;
    if (P.Lower & CellBit(Cell)) {
      Partners[Count++] = Cell - BoardColumns;
    } else {
      const CellSet Others = Undecided & ~P.Lower & ~CellBit(Cell);
      const int32_t Row = CellRow(Cell), Column = CellColumn(Cell);
      if (Column < BoardColumns && (Others & CellBit(Cell + 1))) Partners[Count++] = Cell + 1;
      if (Column > 1 && (Others & CellBit(Cell - 1))) Partners[Count++] = Cell - 1;
      if (Row < BoardRows && (Others & CellBit(Cell + BoardColumns))) {
        Partners[Count++] = Cell + BoardColumns;
      }
      if (Row > 1 && (Others & CellBit(Cell - BoardColumns))) {
        Partners[Count++] = Cell - BoardColumns;
      }
    }
    for (int32_t I = 0; I < Count; ++I) {
      const int32_t Partner = Partners[I];
      const bool Lower = (P.Lower & CellBit(Cell)) != 0;
      for (int32_t Pip = MaxPip; Pip >= 1; --Pip) {
        for (int32_t Other = MaxPip; Other >= 1; --Other) {
          if (Lower && Other != PipOf(Partner)) continue;
          if (!Avail[Low(Pip, Other)][High(Pip, Other)]) continue;
          Decide(Cell, Pip, Partner, Other, true);
          int32_t Rest = NoCompletion;
          if (Free[Pip] >= 0 && Free[Other] >= 0 && StillLayable() &&
              Shape(PipCells, Undecided, After, Cell, J - 1, S)) {
            Rest = SplitBound(S, Free, J - 1);
          }
          Decide(Cell, Pip, Partner, Other, false);
          if (Rest != NoCompletion)
            Out.push_back({Cell, Pip, Partner, Other, J * Pip + Rest, Onward});
        }
      }
    }
  }

  // The cell holding J + 1 (none at the root) is the one the Candidates, the cells that may
  // hold J, are a knight's move from; Score is what the numbers above J add. Returns what the
  // numbers 1..J can add at most, NoCompletion when nothing can follow.
  int32_t Visit(CellSet Used, int32_t J, int32_t Score, CellSet Candidates) {
    if (J == 0) return Leaf(Score);
    if ((++Nodes & 1023) == 0 && (Clock::now() >= Deadline || StopAsked(Watch))) Stopped = true;
    std::vector<Child>& Children = Levels[J];
    Children.clear();
    for (CellSet Rest = Candidates; Rest; Rest &= Rest - 1) {
      AddChildren(Used, std::countr_zero(Rest), J, Children);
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
        break;
      }
      if (C.Partner >= 0) Decide(C.Cell, C.Pip, C.Partner, C.PartnerPip, true);
      Path.push_back(C.Cell);
      const int32_t Rest = Visit(Used | CellBit(C.Cell), J - 1, Score + J * C.Pip,
                                 KnightMoves()[C.Cell] & ~Used & ~CellBit(C.Cell));
      Path.pop_back();
      if (C.Partner >= 0) Decide(C.Cell, C.Pip, C.Partner, C.PartnerPip, false);
      if (Rest != NoCompletion) {
        Value = std::max(Value, J * C.Pip + std::min(Rest, C.Bound - J * C.Pip));
      }
    }
    return Value;
  }

  // Every cell numbered, so every domino laid: a completion.
  int32_t Leaf(int32_t Score) {
    if (Score > Best) {
      Best = Score;
      Result.Found = true;
      Result.Score = Score;
      Result.Path.assign(Path.rbegin(), Path.rend());
      Result.Layout = Layout;
      if (Watch.BestScore != nullptr) Watch.BestScore->store(Score);
    }
    return 0;
  }

  static constexpr int64_t TilingBudget = 2000;
  const CompletionProblem& P;
  DominoPlacement Layout;                    // laid, and the dominoes the path laid
  std::array<CellSet, MaxPip + 1> PipCells;  // cells whose pip is known, by pip
  CellSet Undecided;                         // open cells whose domino is not laid
  PairTable Avail;                           // pairs not laid yet
  PipCounts Free;                            // the pips of the undecided cells
  std::vector<int32_t> Path;                 // from the end: Path[0] holds number 42
  int32_t Best;
  const SearchWatch& Watch;
  std::vector<std::vector<Child>> Levels;  // the children of the node at each J
  Clock::time_point Deadline;
  bool Stopped = false;
  uint64_t Nodes = 0;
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
  Sides S;
  if (!Shape(P.PipCells, P.Open, Used, Current, J, S)) return NoCompletion;
  return SplitBound(S, Free, J);
}

CompletionSearchResult SearchFullPathCompletion(const DominoPlacement& Given, CellSet Laid,
                                                int32_t Floor, double Seconds,
                                                const SearchWatch& Watch) {
  const CompletionProblem P(Given, Laid);
  for (int32_t Pip = 1; Pip <= MaxPip; ++Pip) {
    if (P.Free[Pip] < 0) {  // more of a pip laid than the set has: nothing completes
      CompletionSearchResult None;
      None.UpperBound = Floor;
      None.Finished = true;
      return None;
    }
  }
  FullPathCompletionSearch Search(P, LaidPart(Given, Laid), Floor, Seconds, Watch);
  return Search.Run();
}

int32_t ShortPathBound(const DominoPlacement& Given, CellSet Laid) {
  std::vector<int32_t> Pips;
  const PipCounts Free = FreePips(Given, Laid);
  for (int32_t Pip = 1; Pip <= MaxPip; ++Pip) Pips.insert(Pips.end(), std::max(0, Free[Pip]), Pip);
  for (CellSet Rest = Laid; Rest; Rest &= Rest - 1)
    Pips.push_back(Given.Pips[std::countr_zero(Rest)]);
  std::sort(Pips.begin(), Pips.end());
  int32_t Bound = 0;
  for (size_t Number = 1; Number < Pips.size(); ++Number) {
    Bound += static_cast<int32_t>(Number) * Pips[Number];
  }
  return Bound;
}
