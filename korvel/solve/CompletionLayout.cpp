// The best completion for a path already chosen.
#include "korvel/solve/CompletionLayout.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <utility>

namespace {

// Depth-first walk over the cells still uncovered, with Laid as one shared stack: each branch
// pushes its domino and pops it on return, so Out receives copies. A cell left with no partner
// ends its branch without adding a tiling.
void ListTilings(const CompletionProblem& P, CellSet Uncovered, size_t Cap, OpenTiling& Laid,
                 std::vector<OpenTiling>& Out, bool& Complete) {
  if (!Complete) return;
  if (Uncovered == 0) {
    // Complete turns false only when a tiling beyond Cap turns up, so exactly Cap tilings still
    // count as a full list. Once false, the check at the top unwinds every pending branch.
    if (Out.size() >= Cap) {
      Complete = false;
      return;
    }
    Out.push_back(Laid);
    return;
  }
  // The first uncovered cell in reading order pairs to the right or downward.
  const int32_t Cell = std::countr_zero(Uncovered);
  // The upper half of this domino is already laid, so the partner is forced: the cell one row up,
  // which is not in Uncovered.
  if (P.Lower & CellBit(Cell)) {
    Laid.push_back({Cell - BoardColumns, Cell, true});
    ListTilings(P, Uncovered & ~CellBit(Cell), Cap, Laid, Out, Complete);
    Laid.pop_back();
    return;
  }
  int32_t Partners[2];
  // Cells of P.Lower are masked out because each belongs to the laid cell above it.
  const int32_t Count = DominoPartners(Cell, Uncovered & ~P.Lower, Partners);
  for (int32_t K = 0; K < Count; ++K) {
    const int32_t Partner = Partners[K];
    Laid.push_back({Cell, Partner, false});
    ListTilings(P, Uncovered & ~CellBit(Cell) & ~CellBit(Partner), Cap, Laid, Out, Complete);
    Laid.pop_back();
  }
}

constexpr int32_t MaxDominoes = 21;
// A quarter of the minimum leaves room to add ordinary values; whole sums are still kept in 64
// bits, since 21 of these would overflow 32.
constexpr int32_t Forbidden = std::numeric_limits<int32_t>::min() / 4;

// The largest total of a perfect matching of rows to columns, Value[r][c] Forbidden where
// row r cannot take column c: the Hungarian method on the costs -Value, O(N^3). Column[r]
// receives each row's column.
int32_t BestAssignment(int32_t N,
                       const std::array<std::array<int32_t, MaxDominoes>, MaxDominoes>& Value,
                       std::array<int32_t, MaxDominoes>& Column) {
  constexpr int64_t Infinite = std::numeric_limits<int64_t>::max() / 4;
  // 1-based potentials; Match[c] is the row matched to column c, 0 for none.
  std::array<int64_t, MaxDominoes + 1> U{}, V{}, Slack;
  std::array<int32_t, MaxDominoes + 1> Match{}, Way{};
  for (int32_t Row = 1; Row <= N; ++Row) {
    Match[0] = Row;
    int32_t Column0 = 0;
    Slack.fill(Infinite);
    std::array<bool, MaxDominoes + 1> Used{};
    do {
      Used[Column0] = true;
      const int32_t Row0 = Match[Column0];
      int64_t Delta = Infinite;
      int32_t Next = 0;
      for (int32_t C = 1; C <= N; ++C) {
        if (Used[C]) continue;
        const int64_t Cost = -static_cast<int64_t>(Value[Row0 - 1][C - 1]) - U[Row0] - V[C];
        if (Cost < Slack[C]) {
          Slack[C] = Cost;
          Way[C] = Column0;
        }
        if (Slack[C] < Delta) {
          Delta = Slack[C];
          Next = C;
        }
      }
      // Shifting the potentials by Delta keeps matched pairs at reduced cost zero and the others
      // at zero or more, and makes column Next reachable at no cost.
      for (int32_t C = 0; C <= N; ++C) {
        if (Used[C]) {
          U[Match[C]] += Delta;
          V[C] -= Delta;
        } else {
          Slack[C] -= Delta;
        }
      }
      Column0 = Next;
    } while (Match[Column0] != 0);
    // Walks back along Way, moving each row one column on, until the new row leaves column 0 and
    // has a place.
    do {
      const int32_t Previous = Way[Column0];
      Match[Column0] = Match[Previous];
      Column0 = Previous;
    } while (Column0 != 0);
  }
  int64_t Total = 0;
  for (int32_t C = 1; C <= N; ++C) {
    Column[Match[C] - 1] = C - 1;
    Total += Value[Match[C] - 1][C - 1];
  }
  // A single Forbidden entry pulls the sum below half of Forbidden, which tells that no permitted
  // matching exists.
  return Total < Forbidden / 2 ? NoLayout : static_cast<int32_t>(Total);
}

}  // namespace

// Appends to Out without clearing it, so tilings already there count towards Cap. True with
// nothing added means the open cells cannot be tiled.
bool ListOpenTilings(const CompletionProblem& P, size_t Cap, std::vector<OpenTiling>& Out) {
  OpenTiling Laid;
  bool Complete = true;
  ListTilings(P, P.Open, Cap, Laid, Out, Complete);
  return Complete;
}

// Gives each missing pair to exactly one domino of a tiling, so no pair repeats. The total counts
// open cells only, not the laid upper halves.
int32_t BestOpenLayout(const CompletionProblem& P, const std::vector<OpenTiling>& Tilings,
                       const CellWeights& Weight, DominoPlacement* Layout) {
  std::array<std::pair<int32_t, int32_t>, MaxDominoes> Pairs;
  int32_t N = 0;
  for (int32_t A = 1; A <= MaxPip; ++A) {
    for (int32_t B = A; B <= MaxPip; ++B) {
      if (P.Missing[A][B]) Pairs[N++] = {A, B};
    }
  }
  int32_t Best = NoLayout;
  const OpenTiling* BestTiling = nullptr;
  std::array<int32_t, MaxDominoes> Column{}, BestColumn{};
  std::array<std::array<int32_t, MaxDominoes>, MaxDominoes> Value;
  for (const OpenTiling& Tiling : Tilings) {
    if (static_cast<int32_t>(Tiling.size()) != N) continue;  // pips of the laid rows too many
    for (int32_t D = 0; D < N; ++D) {
      const OpenDomino& Domino = Tiling[D];
      for (int32_t Q = 0; Q < N; ++Q) {
        const auto [A, B] = Pairs[Q];
        int32_t& V = Value[D][Q];
        if (Domino.Lower) {
          const int32_t Top = P.Pips[Domino.First];
          V = Top == A   ? Weight[Domino.Second] * B
              : Top == B ? Weight[Domino.Second] * A
                         : Forbidden;
        } else {
          // The better way round counts: weights 10 and 3 with pair 2-5 give 35 or 56, so 56.
          V = std::max(Weight[Domino.First] * A + Weight[Domino.Second] * B,
                       Weight[Domino.First] * B + Weight[Domino.Second] * A);
        }
      }
    }
    const int32_t Total = BestAssignment(N, Value, Column);
    // Strictly greater, so the first of equal tilings stays and one without a permitted matching
    // is never taken.
    if (Total > Best) {
      Best = Total;
      BestTiling = &Tiling;
      BestColumn = Column;
    }
  }
  if (Layout != nullptr && BestTiling != nullptr) {
    for (int32_t D = 0; D < N; ++D) {
      const OpenDomino& Domino = (*BestTiling)[D];
      auto [A, B] = Pairs[BestColumn[D]];
      const int32_t Link = Domino.Second == Domino.First + 1 ? LinkAcross : LinkDown;
      if (Domino.Lower) {
        Layout->Pips[Domino.Second] = P.Pips[Domino.First] == A ? B : A;
      } else {
        // Repeats the choice made for the value: in the case of 56 against 35 the pair is swapped,
        // and First gets the 5.
        if (Weight[Domino.First] * B + Weight[Domino.Second] * A >
            Weight[Domino.First] * A + Weight[Domino.Second] * B) {
          std::swap(A, B);
        }
        Layout->Pips[Domino.First] = A;
        Layout->Pips[Domino.Second] = B;
        Layout->Link[Domino.First] = Link;
      }
      Layout->Link[Domino.Second] = Link;
    }
  }
  return Best;
}
