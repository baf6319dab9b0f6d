// The lister of every completion of a partial layout, for when there are few.
#include "korvel/solve/CompletionLister.h"

#include <bit>

#include "korvel/solve/CompletionProblem.h"

namespace {

// Every tiling of the open cells by the missing pairs, in every turn; stops after Cap.
class Lister {
 public:
  Lister(const CompletionProblem& P, const DominoPlacement& Given, size_t Cap,
         std::vector<DominoPlacement>& Out)
      : P(P), Layout(Given), Avail(P.Missing), Cap(Cap), Out(Out) {}

  bool List(CellSet Uncovered) {
    // Pairs that fit nowhere are found late on a large board: the list gives up then too.
    if (--Budget < 0) return false;
    if (Uncovered == 0) {
      if (Out.size() >= Cap) return false;
      Out.push_back(Layout);
      return true;
    }
    const int32_t Cell = std::countr_zero(Uncovered);
    if (P.Lower & CellBit(Cell)) {
      const int32_t Top = P.Pips[Cell - BoardColumns];
      for (int32_t Pip = 1; Pip <= MaxPip; ++Pip) {
        if (!Place(Cell, Cell - BoardColumns, Pip, Top, Uncovered & ~CellBit(Cell))) return false;
      }
      return true;
    }
    int32_t Partners[2];
    const int32_t Count = DominoPartners(Cell, Uncovered & ~P.Lower, Partners);
    for (int32_t K = 0; K < Count; ++K) {
      const int32_t Partner = Partners[K];
      for (int32_t A = 1; A <= MaxPip; ++A) {
        for (int32_t B = 1; B <= MaxPip; ++B) {
          if (!Place(Cell, Partner, A, B, Uncovered & ~CellBit(Cell) & ~CellBit(Partner))) {
            return false;
          }
        }
      }
    }
    return true;
  }

 private:
  // Lays A on Cell and B on Partner when their pair is still to lay, and lists on.
  bool Place(int32_t Cell, int32_t Partner, int32_t A, int32_t B, CellSet Rest) {
    if (!Avail[Low(A, B)][High(A, B)]) return true;
    Avail[Low(A, B)][High(A, B)] = 0;
    const int32_t Link = Partner == Cell + 1 ? LinkAcross : LinkDown;
    Layout.Pips[Cell] = A;
    Layout.Pips[Partner] = B;
    Layout.Link[Cell] = Link;
    Layout.Link[Partner] = Link;
    const bool Going = List(Rest);
    Avail[Low(A, B)][High(A, B)] = 1;
    return Going;
  }

  const CompletionProblem& P;
  DominoPlacement Layout;
  PairTable Avail;
  size_t Cap;
  std::vector<DominoPlacement>& Out;
  int64_t Budget = 1'000'000;
};

}  // namespace

bool ListCompletions(const DominoPlacement& Given, CellSet Laid, size_t Cap,
                     std::vector<DominoPlacement>& Out) {
  const CompletionProblem P(Given, Laid);
  Lister All(P, LaidPart(Given, Laid), Cap, Out);
  return All.List(P.Open);
}
