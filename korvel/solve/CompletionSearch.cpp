// The completion search: a path built from its end, the pips of the cells not laid chosen as
// the path reaches them, and every choice held to a tiling with distinct pairs.
#include "korvel/solve/CompletionSearch.h"

#include <algorithm>
#include <bit>
#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int32_t ColourOf(int32_t Cell) {
  return (CellRow(Cell) + CellColumn(Cell)) & 1;
}

constexpr CellSet ColourCells(int32_t Colour) {
  CellSet Cells = 0;
  for (int32_t Cell = 0; Cell < CellCount; ++Cell) {
    if (ColourOf(Cell) == Colour) Cells |= CellBit(Cell);
  }
  return Cells;
}
constexpr CellSet Colours[2] = {ColourCells(0), ColourCells(1)};

constexpr PairTable NoPairs{};

int32_t Low(int32_t A, int32_t B) {
  return std::min(A, B);
}
int32_t High(int32_t A, int32_t B) {
  return std::max(A, B);
}

// What a completion of Given is made of.
struct Problem {
  CellPips Pips{};    // the laid pips, 0 on the open cells
  CellSet Open = 0;   // the cells not laid
  CellSet Lower = 0;  // open cells below a domino begun in the last given row
  std::array<CellSet, MaxPip + 1> PipCells{};  // laid cells by pip
  PairTable Missing{};                         // the pairs the completion lays
  PipCounts Free{};

  Problem(const DominoPlacement& Given, CellSet Laid) : Open(AllCells & ~Laid) {
    for (int32_t Cell = 0; Cell < CellCount; ++Cell) {
      if (!(Laid & CellBit(Cell))) continue;
      Pips[Cell] = Given.Pips[Cell];
      PipCells[Given.Pips[Cell]] |= CellBit(Cell);
    }
    for (CellSet Rest = OpenCells(Given, Laid); Rest; Rest &= Rest - 1) {
      Lower |= CellBit(std::countr_zero(Rest) + BoardColumns);
    }
    const PairTable Used = PairsOf(Given);
    for (int32_t A = 1; A <= MaxPip; ++A) {
      for (int32_t B = A; B <= MaxPip; ++B) Missing[A][B] = Used[A][B] ? 0 : 1;
    }
    Free = FreePips(Given, Laid);
  }
};

// Per colour (0: the colour of the cell holding J, 1: the other), the laid pips and the count
// of open cells among the cells still to number.
struct Sides {
  std::array<std::array<int32_t, MaxPip + 1>, 2> Laid{};
  std::array<int32_t, 2> Open{};
};

// The tests of the path's shape: every cell outside Used reachable from Current through cells
// outside Used, no cell without a neighbour, at most one with a single one (it can only be
// the path's first cell, number 1, so of that number's colour), and as many cells of each
// colour as numbers of each parity. Fills the sides on success.
bool Shape(const Problem& P, CellSet Used, int32_t Current, int32_t J, Sides& Out) {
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
    Out.Open[Side] = std::popcount(Cells & P.Open);
    for (int32_t Pip = 1; Pip <= MaxPip; ++Pip) {
      Out.Laid[Side][Pip] = std::popcount(Cells & P.PipCells[Pip]);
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

// Whether the open cells can still be tiled with the missing pairs, each once, the cells with
// a pip keeping it: Yes, No, or Unknown when the budget ran out first.
enum class Tiling { No, Yes, Unknown };

class Tiler {
 public:
  Tiler(const Problem& P, const CellPips& Pips) : P(P), Pips(Pips) {}

  // Covers Uncovered; writes the links (and the pips chosen for cells without one) into Out.
  Tiling Cover(CellSet Uncovered, PairTable& Avail, int64_t& Budget, DominoPlacement& Out) {
    if (Uncovered == 0) return Tiling::Yes;
    if (--Budget < 0) return Tiling::Unknown;
    const int32_t Cell = std::countr_zero(Uncovered);
    int32_t Partners[2];
    int32_t Count = 0;
    if (P.Lower & CellBit(Cell)) {
      Partners[Count++] = Cell - BoardColumns;  // laid, its pip given
    } else {
      const CellSet Others = Uncovered & ~P.Lower;
      if (CellColumn(Cell) < BoardColumns && (Others & CellBit(Cell + 1))) {
        Partners[Count++] = Cell + 1;
      }
      if (CellRow(Cell) < BoardRows && (Others & CellBit(Cell + BoardColumns))) {
        Partners[Count++] = Cell + BoardColumns;
      }
    }
    bool Unknown = false;
    for (int32_t I = 0; I < Count; ++I) {
      const int32_t Partner = Partners[I];
      const CellSet Rest = Uncovered & ~CellBit(Cell) & ~CellBit(Partner);
      const int32_t First = Pips[Cell], Second = Pips[Partner];
      for (int32_t A = 1; A <= MaxPip; ++A) {
        if (First != 0 && A != First) continue;
        for (int32_t B = 1; B <= MaxPip; ++B) {
          if (Second != 0 && B != Second) continue;
          // Two cells without pips: the pair matters, not its turn.
          if (First == 0 && Second == 0 && B < A) continue;
          if (!Avail[Low(A, B)][High(A, B)]) continue;
          Avail[Low(A, B)][High(A, B)] = 0;
          const Tiling Result = Cover(Rest, Avail, Budget, Out);
          Avail[Low(A, B)][High(A, B)] = 1;
          if (Result == Tiling::Yes) {
            const int32_t Link = Partner == Cell + 1 ? LinkAcross : LinkDown;
            Out.Link[Cell] = Link;
            Out.Link[Partner] = Link;
            Out.Pips[Cell] = A;
            Out.Pips[Partner] = B;
            return Result;
          }
          if (Result == Tiling::Unknown) Unknown = true;
          if (Budget < 0) return Tiling::Unknown;
        }
      }
    }
    return Unknown ? Tiling::Unknown : Tiling::No;
  }

 private:
  const Problem& P;
  const CellPips& Pips;
};

// The path is built from its end, number 42 first, so the heaviest numbers are decided first;
// an open cell gets its pip when the path reaches it, largest first.
class Search {
 public:
  Search(const Problem& P, int32_t Floor, double Seconds, const SearchWatch& Watch)
      : P(P), Pips(P.Pips), Free(P.Free), Best(Floor), Watch(Watch) {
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
  struct Child {
    int32_t Cell, Pip, Bound, Onward;
  };

  // Whether an open cell may carry Pip: below a begun domino, the pair it makes is missing
  // and not yet made by another; elsewhere, some open neighbour can still make a missing
  // pair with it.
  bool LocalOk(int32_t Cell, int32_t Pip) const {
    if (P.Lower & CellBit(Cell)) {
      const int32_t Top = Pips[Cell - BoardColumns];
      return P.Missing[Low(Top, Pip)][High(Top, Pip)] && !Made[Low(Top, Pip)][High(Top, Pip)];
    }
    const int32_t Row = CellRow(Cell), Column = CellColumn(Cell);
    const int32_t Neighbours[4] = {
        Column < BoardColumns ? Cell + 1 : -1, Column > 1 ? Cell - 1 : -1,
        Row < BoardRows ? Cell + BoardColumns : -1, Row > 1 ? Cell - BoardColumns : -1};
    for (int32_t Other : Neighbours) {
      if (Other < 0 || !(P.Open & ~P.Lower & CellBit(Other))) continue;
      for (int32_t With = 1; With <= MaxPip; ++With) {
        if (Pips[Other] != 0 ? With != Pips[Other] : Free[With] - (With == Pip ? 1 : 0) <= 0) {
          continue;
        }
        if (P.Missing[Low(Pip, With)][High(Pip, With)] && !Made[Low(Pip, With)][High(Pip, With)])
          return true;
      }
    }
    return false;
  }

  Tiling TilingLeft(int64_t Budget, DominoPlacement& Out) {
    PairTable Avail = P.Missing;
    Tiler Tiles(P, Pips);
    return Tiles.Cover(P.Open, Avail, Budget, Out);
  }

  // The cell holding J + 1 (none at the root) is the one the Candidates, the cells that may
  // hold J, are a knight's move from; Score is what the numbers above J add. Returns what the
  // numbers 1..J can add at most, NoCompletion when nothing can follow.
  int32_t Visit(CellSet Used, int32_t J, int32_t Score, CellSet Candidates) {
    if (J == 0) return Leaf(Score);
    if ((++Nodes & 1023) == 0 && (Clock::now() >= Deadline || StopAsked(Watch))) Stopped = true;
    Child Children[CellCount * MaxPip];  // the root's: any cell, any pip
    int32_t Count = 0;
    for (CellSet Rest = Candidates; Rest; Rest &= Rest - 1) {
      const int32_t Cell = std::countr_zero(Rest);
      const CellSet After = Used | CellBit(Cell);
      Sides S;
      if (!Shape(P, After, Cell, J - 1, S)) continue;
      const int32_t Onward = std::popcount(KnightMoves()[Cell] & ~After);
      if (!(P.Open & CellBit(Cell))) {
        const int32_t Rest = SplitBound(S, Free, J - 1);
        if (Rest != NoCompletion)
          Children[Count++] = {Cell, Pips[Cell], J * Pips[Cell] + Rest, Onward};
        continue;
      }
      for (int32_t Pip = MaxPip; Pip >= 1; --Pip) {
        if (Free[Pip] == 0 || !LocalOk(Cell, Pip)) continue;
        --Free[Pip];
        const int32_t Rest = SplitBound(S, Free, J - 1);
        ++Free[Pip];
        if (Rest != NoCompletion) Children[Count++] = {Cell, Pip, J * Pip + Rest, Onward};
      }
    }
    std::sort(Children, Children + Count, [](const Child& A, const Child& B) {
      return A.Bound != B.Bound ? A.Bound > B.Bound : A.Onward < B.Onward;
    });
    int32_t Value = NoCompletion;
    for (int32_t I = 0; I < Count; ++I) {
      const Child& C = Children[I];
      if (Stopped || Score + C.Bound <= Best) {
        // Cut, or left when the time ran out: its bound stands for it. The children come in
        // falling order of bound, so the first such is the largest of the rest.
        Value = std::max(Value, C.Bound);
        break;
      }
      const bool Open = (P.Open & CellBit(C.Cell)) != 0;
      bool Possible = true;
      if (Open) {
        Pips[C.Cell] = C.Pip;
        --Free[C.Pip];
        if (P.Lower & CellBit(C.Cell)) {
          const int32_t Top = Pips[C.Cell - BoardColumns];
          Made[Low(Top, C.Pip)][High(Top, C.Pip)] = 1;
        }
        DominoPlacement Scratch;
        Possible = TilingLeft(CheckBudget, Scratch) != Tiling::No;
      }
      if (Possible) {
        Path.push_back(C.Cell);
        const int32_t Rest = Visit(Used | CellBit(C.Cell), J - 1, Score + J * C.Pip,
                                   KnightMoves()[C.Cell] & ~Used & ~CellBit(C.Cell));
        Path.pop_back();
        if (Rest != NoCompletion)
          Value = std::max(Value, J * C.Pip + std::min(Rest, C.Bound - J * C.Pip));
      }
      if (Open) {
        if (P.Lower & CellBit(C.Cell)) {
          const int32_t Top = Pips[C.Cell - BoardColumns];
          Made[Low(Top, C.Pip)][High(Top, C.Pip)] = 0;
        }
        ++Free[C.Pip];
        Pips[C.Cell] = 0;
      }
    }
    return Value;
  }

  // Every cell numbered and every open cell given a pip: a completion if the dominoes tile.
  int32_t Leaf(int32_t Score) {
    DominoPlacement Layout;
    const Tiling Found = TilingLeft(LeafBudget, Layout);
    if (Found == Tiling::No) return NoCompletion;
    // Unknown: the bound keeps its score, since it was not ruled out, and nothing is claimed.
    if (Found == Tiling::Yes && Score > Best) {
      Best = Score;
      Result.Found = true;
      Result.Score = Score;
      Result.Path.assign(Path.rbegin(), Path.rend());
      Result.Layout = Layout;
      if (Watch.BestScore != nullptr) Watch.BestScore->store(Score);
    }
    return 0;
  }

  static constexpr int64_t CheckBudget = 400;
  static constexpr int64_t LeafBudget = 2'000'000;
  const Problem& P;
  CellPips Pips;  // laid, and the open cells' chosen so far
  PipCounts Free;
  PairTable Made = NoPairs;   // pairs of begun dominoes whose lower half has its pip
  std::vector<int32_t> Path;  // from the end: Path[0] holds number 42
  int32_t Best;
  const SearchWatch& Watch;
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
  const Problem P(Given, AllCells & ~Open);
  Sides S;
  if (!Shape(P, Used, Current, J, S)) return NoCompletion;
  return SplitBound(S, Free, J);
}

CompletionSearchResult SearchFullPathCompletion(const DominoPlacement& Given, CellSet Laid,
                                                int32_t Floor, double Seconds,
                                                const SearchWatch& Watch) {
  const Problem P(Given, Laid);
  for (int32_t Pip = 1; Pip <= MaxPip; ++Pip) {
    if (P.Free[Pip] < 0) {  // more of a pip laid than the set has: nothing completes
      CompletionSearchResult None;
      None.UpperBound = Floor;
      None.Finished = true;
      return None;
    }
  }
  Search S(P, Floor, Seconds, Watch);
  CompletionSearchResult Result = S.Run();
  if (Result.Found) {
    for (CellSet Rest = Laid; Rest; Rest &= Rest - 1) {
      const int32_t Cell = std::countr_zero(Rest);
      Result.Layout.Pips[Cell] = Given.Pips[Cell];
      Result.Layout.Link[Cell] = Given.Link[Cell];
    }
  }
  return Result;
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
