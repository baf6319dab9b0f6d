// The rules every Calc result keeps, checked against the state alone: the path and the
// dominoes are worked out again from the numbers and compared with what Calc stored.
#include "tests/korvel/testkit/CalcInvariants.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <initializer_list>
#include <utility>
#include <vector>

#include "classlib/rtl/SysUtils.h"
#include "korvel/board/PuzzleCheck.h"
#include "tests/korvel/testkit/CalcRun.h"

namespace {

// A position counted from 1 on the board. Row 0, column 0 and column BoardColumns + 1 are border
// places, which BorderFault names through the same type.
struct Cell {
  int32_t Row = 0;
  int32_t Column = 0;
};

// The longest chain visits each cell once, so no number past 6 * 7 = 42 can belong to it.
constexpr int32_t LastPathNumber = BoardRows * BoardColumns;
// OrderGrid may hold numbers larger than a path can reach, so its range check uses this wider
// limit while the path walk stops at LastPathNumber.
constexpr int32_t MaxOrderNumber = 99;

std::string At(Cell C) {
  std::string Text = "(";
  Text += std::to_string(C.Row);
  Text += ',';
  Text += std::to_string(C.Column);
  return Text + ')';
}

// Every board cell in reading order.
template <class Visit>
void ForEachCell(Visit&& V) {
  // Callers rely on this order: it decides which half of a domino comes first, which 1 is the
  // last, and where ValueOrder ends. The walk can't be cut short; a return in the visitor only
  // skips to the next cell.
  for (int32_t Row = 1; Row <= BoardRows; ++Row) {
    for (int32_t Column = 1; Column <= BoardColumns; ++Column) V(Cell{Row, Column});
  }
}

std::string BorderFault(const char* Name, const BoardArray& Array) {
  for (int32_t Row = 0; Row <= BoardRows; ++Row) {
    for (int32_t Column = 0; Column <= BoardColumns + 1; ++Column) {
      const bool Border = Row == 0 || Column == 0 || Column == BoardColumns + 1;
      if (Border && Array[Row][Column] != 0) {
        return std::string(Name) + " border " + At({Row, Column}) + " is not 0";
      }
    }
  }
  return {};
}

// Both limits are inclusive, so Low = High = 0 demands an empty board. The first offending cell is
// the one reported, since later ones find Fault already filled.
std::string RangeFault(const char* Name, const BoardArray& Array, int32_t Low, int32_t High) {
  std::string Fault;
  ForEachCell([&](Cell C) {
    const int32_t Value = Array[C.Row][C.Column];
    if (Fault.empty() && (Value < Low || Value > High)) {
      Fault = std::string(Name) + " " + At(C) + " holds " + std::to_string(Value);
    }
  });
  return Fault;
}

bool AnyMarked(const BoardArray& Fault) {
  bool Any = false;
  ForEachCell([&](Cell C) { Any |= Fault[C.Row][C.Column] != 0; });
  return Any;
}

// The seven arrays with their names, in the order of their declaration.
std::array<std::pair<const char*, const BoardArray*>, 7> NamedArrays(const CalcState& S) {
  // The pointers lead into S, so the table must not outlive the state it was built from.
  return {{{"PipGrid", &S.PipGrid},
           {"LinkGrid", &S.LinkGrid},
           {"DominoNo", &S.DominoNo},
           {"LayoutFault", &S.LayoutFault},
           {"OrderGrid", &S.OrderGrid},
           {"PathFault", &S.PathFault},
           {"ValueOrder", &S.ValueOrder}}};
}

std::string ArrayFaults(const CalcState& S) {
  for (const auto& [Name, Array] : NamedArrays(S)) {
    if (std::string Fault = BorderFault(Name, *Array); !Fault.empty()) return Fault;
  }
  // Every range is worked out before the loop starts; the order of the list only decides which
  // fault is reported first.
  for (std::string Fault :
       {RangeFault("LayoutFault", S.LayoutFault, 0, 1), RangeFault("PathFault", S.PathFault, 0, 1),
        RangeFault("PipGrid", S.PipGrid, 0, MaxPip),
        RangeFault("LinkGrid", S.LinkGrid, 0, LinkDown),
        RangeFault("OrderGrid", S.OrderGrid, 0, MaxOrderNumber),
        RangeFault("ValueOrder", S.ValueOrder, 0, MaxPip),
        RangeFault("DominoNo", S.DominoNo, 0, 21)}) {
    if (!Fault.empty()) return Fault;
  }
  // Verdict and marks must be opposites, so equality is the fault: true with a marked cell, or
  // false with none.
  if (S.LayoutOk == AnyMarked(S.LayoutFault)) return "LayoutOk disagrees with LayoutFault";
  if (S.PathOk == AnyMarked(S.PathFault)) return "PathOk disagrees with PathFault";
  if (S.LayoutOk) {
    if (std::string Fault = RangeFault("LinkGrid after a clean layout", S.LinkGrid, 0, 0);
        !Fault.empty()) {
      return Fault;
    }
  } else if (std::string Fault = RangeFault("OrderGrid after a layout fault", S.OrderGrid, 0, 0);
             !Fault.empty()) {
    return Fault;
  }
  return {};
}

// Needs ArrayFaults to have passed: DominoNo up to 21 and pips up to MaxPip are used as indexes
// here without another check.
std::string DominoFaults(const CalcState& S) {
  // 42 cells make at most 21 dominoes; slot 0 stays empty so that a domino's number is its index.
  std::vector<std::vector<Cell>> Cells(22);
  ForEachCell([&](Cell C) {
    if (const int32_t Number = S.DominoNo[C.Row][C.Column]; Number > 0) {
      Cells[static_cast<size_t>(Number)].push_back(C);
    }
  });
  PairTable Pairs{};
  bool Ended = false;
  int32_t LastFirst = 0;  // reading-order index of the previous domino's first cell
  for (size_t Number = 1; Number < Cells.size(); ++Number) {
    const std::vector<Cell>& Halves = Cells[Number];
    const std::string Name = "domino " + std::to_string(Number);
    if (Halves.empty()) {
      // Unused numbers are allowed only at the tail. With 1, 2 and 4 in use, 3 sets Ended and 4 is
      // then reported.
      Ended = true;
      continue;
    }
    if (Ended) return Name + " follows a gap in the numbers";
    if (Halves.size() != 2) return Name + " covers " + std::to_string(Halves.size()) + " cells";
    const Cell A = Halves[0];  // first in reading order
    const Cell B = Halves[1];
    // A comes before B in reading order, so only the right and lower neighbours need testing.
    // Cells (2,7) and (3,1) follow each other in reading order but pass neither test.
    const bool Across = B.Row == A.Row && B.Column == A.Column + 1;
    const bool Down = B.Column == A.Column && B.Row == A.Row + 1;
    if (!Across && !Down) return Name + " joins " + At(A) + " and " + At(B);
    // Counts from 1, so the initial LastFirst of 0 lets any first domino through. Cell (2,3) gives
    // 1 * 7 + 3 = 10.
    const int32_t First = (A.Row - 1) * BoardColumns + A.Column;
    if (First <= LastFirst) return Name + " is out of reading order";
    LastFirst = First;
    const int32_t PipA = S.PipGrid[A.Row][A.Column];
    const int32_t PipB = S.PipGrid[B.Row][B.Column];
    if (PipA < 1 || PipB < 1) return Name + " has a half without a pip";
    // The smaller pip comes first, so 5-2 and 2-5 set the same flag. A repeated pair sets it again
    // and is not noticed here.
    Pairs[std::min(PipA, PipB)][std::max(PipA, PipB)] = 1;
  }
  if (Pairs != S.UsedPairs) return "UsedPairs differs from the pairs of the dominoes";
  return {};
}

// ValueOrder's filled places come first in reading order.
std::string ValueOrderGapFault(const BoardArray& Values) {
  bool Ended = false;
  std::string Fault;
  ForEachCell([&](Cell C) {
    // Ended is updated after the test, so the first empty place is no fault in itself; a filled
    // place after it is.
    const bool Empty = Values[C.Row][C.Column] == 0;
    if (Fault.empty() && Ended && !Empty) Fault = "ValueOrder has a gap before " + At(C);
    Ended |= Empty;
  });
  return Fault;
}

bool IsKnightsMove(Cell From, Cell To) {
  const int32_t Rows = std::abs(To.Row - From.Row);
  const int32_t Columns = std::abs(To.Column - From.Column);
  return (Rows == 2 && Columns == 1) || (Rows == 1 && Columns == 2);
}

// Follows the numbers from the last 1 in reading order through 2, 3, ... up to the first
// number that no cell holds, the way a board without a fault mark must read.
std::string CleanPathFaults(const CalcState& S) {
  std::vector<Cell> Path;
  ForEachCell([&](Cell C) {
    // Each 1 replaces the one before. With no 1 the path stays empty, and both the score and
    // ValueOrder must then be all zero.
    if (S.OrderGrid[C.Row][C.Column] == 1) Path.assign(1, C);
  });
  int32_t Score = Path.empty() ? 0 : S.PipGrid[Path[0].Row][Path[0].Column];
  for (int32_t Number = 2; Number <= LastPathNumber && !Path.empty(); ++Number) {
    bool Found = false;
    std::string Fault;
    ForEachCell([&](Cell C) {
      if (S.OrderGrid[C.Row][C.Column] != Number) return;
      Found = true;
      // Path.back() moves on within one number too: if two cells hold the same number, the second
      // is measured from the first.
      if (Fault.empty() && !IsKnightsMove(Path.back(), C)) {
        Fault = "unmarked step " + std::to_string(Number) + " to " + At(C);
      }
      Path.push_back(C);
      // Pips 4, 6, 5 along the path add up to 1 * 4 + 2 * 6 + 3 * 5 = 31.
      Score += Number * S.PipGrid[C.Row][C.Column];
    });
    if (!Fault.empty()) return Fault;
    // Numbers beyond a gap don't count: with 1, 2, 3 and 5 on the board, the 5 adds neither score
    // nor pip.
    if (!Found) break;
  }
  BoardArray Values{};
  for (size_t Index = 0; Index < Path.size(); ++Index) {
    const auto Place = static_cast<int32_t>(Index);
    // A cell holds one number and so enters Path at most once, which keeps Place below 42 and
    // inside the board. Place 9 lands at row 1 + 9 / 7 = 2, column 1 + 9 % 7 = 3.
    Values[1 + Place / BoardColumns][1 + Place % BoardColumns] =
        S.PipGrid[Path[Index].Row][Path[Index].Column];
  }
  if (Values != S.ValueOrder) return "ValueOrder is not the pips of the path in order";
  if (Score != S.PathScore) {
    return "shown score " + std::to_string(S.PathScore) + ", path sums to " + std::to_string(Score);
  }
  return {};
}

// One record for each marked cell, in the family of the array that marks it, and none
// elsewhere; each explanation names its cell first and quotes nothing unprintable.
std::string FaultRecordFaults(const CalcState& S) {
  BoardArray Records{};
  for (const Fault& F : S.Faults) {
    // Must come first, because the record's row and column index the arrays below.
    if (F.Row < 1 || F.Row > BoardRows || F.Column < 1 || F.Column > BoardColumns) {
      return "a fault record stands off the board at " + At({F.Row, F.Column});
    }
    const BoardArray& Marks = IsLayoutFault(F.Kind) ? S.LayoutFault : S.PathFault;
    if (Marks[F.Row][F.Column] != 1) {
      return "fault record " + std::string(FaultKindName(F.Kind)) + " at " + At({F.Row, F.Column}) +
             " stands on an unmarked cell";
    }
    if (++Records[F.Row][F.Column] > 1) return "two fault records at " + At({F.Row, F.Column});
    const std::string Place = InEnglish(CellPlace(F.Row, F.Column));
    // A PairRepeated explanation may begin differently; for it, the row number occurring anywhere
    // in the text is enough.
    const bool NamesCell = F.Explanation.starts_with(Place + ":") ||
                           (F.Kind == FaultKind::PairRepeated &&
                            F.Explanation.find(std::to_string(F.Row)) != std::string::npos);
    if (!NamesCell || PrintableText(F.Explanation) != F.Explanation) {
      return "the explanation at " + At({F.Row, F.Column}) +
             " is not as shown: " + PrintableText(F.Explanation);
    }
  }
  std::string Fault;
  ForEachCell([&](Cell C) {
    // The loop above showed that every record has a mark; this shows the converse. A cell marked
    // in both arrays sums to 2 and fails, as Records holds at most 1 here.
    const int32_t Marked = S.LayoutFault[C.Row][C.Column] + S.PathFault[C.Row][C.Column];
    if (Fault.empty() && Marked != Records[C.Row][C.Column]) {
      Fault = "marked cell " + At(C) + " has no fault record";
    }
  });
  return Fault;
}

}  // namespace

CalcState CalcWithoutWindow(const TStrings& Lines) {
  CalcState State;
  // The returned score is stored after the call, so it replaces whatever the check left in
  // PathScore.
  State.PathScore = CheckPuzzle(State, Lines);
  return State;
}

std::string CalcFault(const CalcState& State) {
  // ArrayFaults goes first because the later checks use the grid values it has limited as indexes
  // and counts.
  for (auto* Check : {&ArrayFaults, &DominoFaults, &FaultRecordFaults}) {
    if (std::string Fault = Check(State); !Fault.empty()) return Fault;
  }
  if (std::string Fault = ValueOrderGapFault(State.ValueOrder); !Fault.empty()) return Fault;
  // With a fault marked, the numbers need not form a chain, so only the zero score is required and
  // the path is not followed.
  if (!State.LayoutOk || !State.PathOk) {
    return State.PathScore == 0 ? std::string() : "a fault is marked but the score is not 0";
  }
  return CleanPathFaults(State);
}

std::string DescribeCalc(const CalcState& State) {
  std::string Text;
  for (const auto& [Name, Array] : NamedArrays(State))
    Text += std::string(Name) + ":\n" + NumberPicture(*Array);
  Text += "LayoutOk " + std::to_string(State.LayoutOk) + ", PathOk " +
          std::to_string(State.PathOk) + ", shown score " + std::to_string(State.PathScore) + "\n";
  // The state described may be one that broke the rules, so explanations go through PrintableText
  // before they are shown.
  for (const Fault& F : State.Faults) Text += PrintableText(F.Explanation) + "\n";
  return Text;
}
