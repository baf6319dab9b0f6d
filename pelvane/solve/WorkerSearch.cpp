// One worker's search: building the nodes, the moves from them, and the two questions.
#include "pelvane/solve/WorkerSearch.h"

#include <algorithm>
#include <bit>

#include "pelvane/board/ScoreCount.h"

namespace SolveSearch {

namespace {

// A final cell whose colour no longer matters, in a key.
constexpr uint64_t SettledCode = 7;

uint64_t SaturatingMultiply(uint64_t A, uint64_t B) {
  return B != 0 && A > CountCeiling / B ? CountCeiling : A * B;
}

// Every completion of N: four letters a position, or the arrangements of the letters left.
uint64_t AllCompletions(const Node& N, bool Budget) {
  const int32_t Positions = CellCount + 1 - N.State.SeqPos;
  uint64_t Count = 1;
  if (!Budget) {
    for (int32_t I = 0; I < Positions; ++I) Count = SaturatingMultiply(Count, ColourCount);
    return Count;
  }
  // The multinomial coefficient, built as a product of binomials, each exact at every step.
  int32_t Placed = 0;
  for (const int8_t Left : N.Left) {
    for (int32_t K = 1; K <= Left; ++K) {
      ++Placed;
      Count = SaturatingMultiply(Count, static_cast<uint64_t>(Placed));
      if (Count != CountCeiling) Count /= static_cast<uint64_t>(K);
    }
  }
  return Count;
}

// R with Y and G with B, and a settled cell's code as it is.
constexpr std::array<uint64_t, 8> MirrorCodes = {0, 2, 1, 4, 3, 5, 6, 7};

void PutCode(StateKey& Key, int32_t Cell, uint64_t Code) {
  if (Cell <= 21) {
    Key.Low |= Code << (3 * (Cell - 1));
  } else {
    Key.High |= Code << (3 * (Cell - 22));
  }
}

// Cell's code in N's key: its colour, or SettledCode for a final cell outside OpenCells, whose
// colour no group that can still count looks at.
uint64_t KeyCode(const Node& N, int32_t Cell, CellSet OpenCells) {
  const auto Code = static_cast<uint64_t>(N.State.Colour[static_cast<size_t>(Cell - 1)]);
  const CellSet Bit = CellBit(Cell);
  return Code != NoColour && (N.Final & Bit) != 0 && (OpenCells & Bit) == 0 ? SettledCode : Code;
}

// The letters R, Y and G left, six bits each above the cells in High.
void PutLetters(StateKey& Key, const std::array<int8_t, 3>& Letters) {
  for (size_t I = 0; I < 3; ++I) Key.High |= static_cast<uint64_t>(Letters[I]) << (45 + 6 * I);
}

bool Before(const StateKey& A, const StateKey& B) {
  return A.High != B.High ? A.High < B.High : A.Low < B.Low;
}

}  // namespace

// A state and its mirror image with R and Y, G and B exchanged (the letters left too) have the
// same future, mirrored: one key stands for both, the smaller of the two.
StateKey WorkerSearch::KeyOf(const Node& N, bool Budget) const {
  StateKey Key;
  StateKey Mirrored;
  const CellSet OpenCells = Budget ? N.BudgetOpenCells : N.Outlook.OpenCells;
  for (int32_t Cell = 1; Cell <= CellCount; ++Cell) {
    const uint64_t Code = KeyCode(N, Cell, OpenCells);
    PutCode(Key, Cell, Code);
    PutCode(Mirrored, MirrorCell(Cell), MirrorCodes[Code]);
  }
  if (Budget) {
    const LetterCounts& L = N.Left;
    PutLetters(Key, {L[0], L[1], L[2]});
    PutLetters(Mirrored, {L[1], L[0], L[3]});
  }
  return Before(Mirrored, Key) ? Mirrored : Key;
}

StateKey WorkerSearch::KeyWithin(const Node& N, CellSet OpenCells) const {
  StateKey Key;
  for (int32_t Cell = 1; Cell <= CellCount; ++Cell) PutCode(Key, Cell, KeyCode(N, Cell, OpenCells));
  PutLetters(Key, {N.Left[0], N.Left[1], N.Left[2]});
  return Key;
}

WorkerSearch::WorkerSearch(int32_t EmptyAtEnd, Memory& Shared, const std::atomic<bool>* Cancel)
    : Memory_(Shared), Cancel_(Cancel) {
  const uint32_t Every = GroupsClearOf(0);
  for (int32_t Cell = 1; Cell <= CellCount; ++Cell)
    GroupsAround_[static_cast<size_t>(Cell)] = Every & ~GroupsClearOf(CellBit(Cell));
  if (EmptyAtEnd == 0) return;
  // Beyond a few thousand sets the cut costs more than it saves; the search is sound without.
  for (const CellSet Empty : EmptyCellSets(EmptyAtEnd, 4096)) {
    EmptyAtEnd_.push_back({Empty, GroupsClearOf(Empty)});
  }
}

Node WorkerSearch::MakeNode(const RestState& State, const LetterCounts& Left, bool Budget) const {
  Node N;
  N.State = State;
  N.Left = Left;
  const CellSet Filled = FilledCells(State);
  N.Filled = Filled;
  N.Final = FinalCells(Filled, State.SeqPos <= CellCount);
  N.Outlook = Outlook(State, N.Final);
  N.Bound = N.Outlook.Open;
  if (!EmptyAtEnd_.empty()) {
    // A group counts only if none of its cells is among those left empty at the end.
    int32_t Most = 0;
    for (const auto& [Empty, Clear] : EmptyAtEnd_) {
      if ((Empty & Filled) == 0) Most = std::max(Most, std::popcount(N.Outlook.Alive & Clear));
    }
    N.Bound = std::min(N.Bound, Most - N.Outlook.Counting);
  }
  N.BudgetBound = N.Bound;
  if (Budget) {
    // Pieces never leave the board and final cells keep theirs, so the cells that are not final
    // end with exactly the colours of the letters left and of the pieces that can still move.
    std::array<int32_t, ColourCount> ToPlace{};
    for (size_t L = 0; L < Left.size(); ++L) ToPlace[L] = Left[L];
    for (CellSet Movable = Filled & ~N.Final; Movable != 0; Movable &= Movable - 1) {
      const int32_t Cell = std::countr_zero(Movable) + 1;
      ++ToPlace[static_cast<size_t>(State.Colour[static_cast<size_t>(Cell - 1)] - 1)];
    }
    for (size_t C = 0; C < ToPlace.size(); ++C) N.ToPlace[C] = static_cast<int8_t>(ToPlace[C]);
    const uint32_t Open = GroupsWithinColours(State, N.Final, N.Outlook.Alive, ToPlace);
    N.BudgetBound = std::min(N.Bound, std::popcount(Open));
    N.BudgetOpenCells = CellsOfGroups(Open);
    N.BudgetOpen = Open;
  }
  return N;
}

int32_t WorkerSearch::PlacedBound(const Node& N, int32_t Enough) {
  std::array<int32_t, ColourCount> ToPlace{};
  for (size_t C = 0; C < ToPlace.size(); ++C) ToPlace[C] = N.ToPlace[C];
  return std::min(N.BudgetBound, OpenGroupsWithinColours(N.State, N.Final, N.Outlook.Alive, ToPlace,
                                                         Placements_, Enough));
}

int32_t WorkerSearch::Moves(const Node& N, bool Budget, std::array<Move, ColourCount>& Out) {
  // A cancelled search has nowhere to go: every question above it ends at once.
  if (Cancel_ != nullptr && Cancel_->load(std::memory_order_relaxed)) {
    Cancelled_ = true;
    return 0;
  }
  int32_t Count = 0;
  for (int32_t Letter = 1; Letter <= ColourCount; ++Letter) {
    const size_t L = static_cast<size_t>(Letter - 1);
    if (Budget && N.Left[L] == 0) continue;
    Move& M = Out[static_cast<size_t>(Count++)];
    M.Letter = Letter;
    LetterCounts Left = N.Left;
    if (Budget) --Left[L];
    const RestState After = PlayLetter(Engine_, N.State, Letter);
    // The cut and the memory rest on final cells keeping their colours: every move is checked.
    for (int32_t Cell = 1; Cell <= CellCount; ++Cell) {
      const size_t I = static_cast<size_t>(Cell - 1);
      if ((N.Final & CellBit(Cell)) != 0 && After.Colour[I] != N.State.Colour[I]) Sound_ = false;
    }
    M.Next = MakeNode(After, Left, Budget);
    M.Last = After.SeqPos > CellCount;
    if (M.Last) {
      // The engine's own count of the board that the engine has just played.
      M.Score = CountScore(Engine_.BoardTable).Score;
      if (M.Score != M.Next.Outlook.Counting) Sound_ = false;
    }
    M.Gain = M.Next.Outlook.Counting - N.Outlook.Counting;
    if (M.Gain < 0 || M.Bound() > N.Bound || (Budget && M.Bound(true) > N.BudgetBound) ||
        !RestsOnSupports(M.Next.Filled)) {
      Sound_ = false;
    }
  }
  std::stable_sort(Out.begin(), Out.begin() + Count,
                   [&](const Move& A, const Move& B) { return A.Bound(Budget) > B.Bound(Budget); });
  return Count;
}

template <class Value>
void WorkerSearch::KeyMoves(std::array<Move, ColourCount>& Options, int32_t Count, int32_t Need,
                            bool Budget, const SharedTable<Value>& Table) const {
  for (int32_t I = 0; I < Count; ++I) {
    Move& M = Options[static_cast<size_t>(I)];
    const int32_t Rest = Need - M.Gain;
    if (M.Last || Rest <= 0 || Rest > M.Next.BoundIn(Budget)) continue;
    M.Next.Key = KeyOf(M.Next, Budget);
    M.Next.KeyedFor = static_cast<int8_t>(Budget);
    Table.Prefetch(M.Next.Key);
  }
}

bool WorkerSearch::Reaches(const Node& N, int32_t Need, bool Budget) {
  if (Need <= 0) return true;
  if (Need > N.BoundIn(Budget)) return false;
  return ReachesFrom(N, KeyFor(N, Budget), Need, Budget);
}

bool WorkerSearch::ReachesFrom(const Node& N, const StateKey& Key, int32_t Need, bool Budget) {
  SharedTable<GainFacts>& Table = Budget ? Memory_.KnownInBudget : Memory_.KnownFree;
  const GainFacts Unknown{0, static_cast<int8_t>(N.BoundIn(Budget))};
  GainFacts Facts = Unknown;
  Table.Find(Key, Facts);
  if (Need <= Facts.Lower) return true;
  if (Need > Facts.Upper) return false;
  // The placements of the colours cost more than the rest of the state: they are worked out
  // only for the states that nothing cheaper has answered, and what they say is remembered with
  // what the search finds (at or above Need, the bound is the least of the four, not cut short).
  int32_t Placed = Facts.Upper;
  if (Budget) {
    Placed = PlacedBound(N, Need);
    if (Need > Placed) {
      Table.Update(Key, Unknown, [&](GainFacts& Now) {
        Now.Upper = static_cast<int8_t>(std::min<int32_t>(Now.Upper, Placed));
      });
      return false;
    }
  }
  ++States_;
  std::array<Move, ColourCount> Options;
  const int32_t Count = Moves(N, Budget, Options);
  KeyMoves(Options, Count, Need, Budget, Table);
  int32_t Upper = 0;
  bool Found = false;
  for (int32_t I = 0; I < Count && !Found; ++I) {
    const Move& M = Options[static_cast<size_t>(I)];
    Upper = std::max(Upper, M.Bound(Budget));
    Found = M.Last ? M.Gain >= Need : Reaches(M.Next, Need - M.Gain, Budget);
  }
  // Another worker may have learnt more of the state meanwhile: what both know holds.
  Table.Update(Key, Unknown, [&](GainFacts& Now) {
    if (Found) {
      Now.Lower = static_cast<int8_t>(std::max<int32_t>(Now.Lower, Need));
      Now.Upper = static_cast<int8_t>(std::min<int32_t>(Now.Upper, Placed));
    } else {
      Now.Upper = static_cast<int8_t>(std::min<int32_t>({Now.Upper, Need - 1, Upper, Placed}));
    }
  });
  return Found;
}

uint64_t WorkerSearch::CountReaching(const Node& N, int32_t Need, bool Budget) {
  if (Need <= 0) return AllCompletions(N, Budget);
  if (Need > N.BoundIn(Budget)) return 0;
  StateKey Key = KeyFor(N, Budget);
  if (!ReachesFrom(N, Key, Need, Budget)) return 0;
  Key.Need = static_cast<int8_t>(Need);
  if (uint64_t Stored = 0; Memory_.Counts.Find(Key, Stored)) return Stored;
  if (const int32_t Single = Budget ? SinglePiece(N) : 0; Single != 0) {
    // Only the groups around the cells where those pieces end can count. Counted cell by cell,
    // each count can leave out the final cells of every other group, and sees its few groups
    // spoilt far sooner than the whole board's.
    uint64_t Total = 0;
    const bool Two = N.ToPlace[static_cast<size_t>(Single - 1)] == 2;
    const CellSet Every = (CellSet{1} << CellCount) - 1;
    for (CellSet Free = ~N.Final & Every; Free != 0; Free &= Free - 1) {
      const CellSet First = Free & ~(Free - 1);
      if (!Two) {
        Total = SaturatingAdd(Total, CountEndingAt(N, Need, Single, First));
        continue;
      }
      for (CellSet Rest = Free & (Free - 1); Rest != 0; Rest &= Rest - 1)
        Total = SaturatingAdd(Total, CountEndingAt(N, Need, Single, First | (Rest & ~(Rest - 1))));
    }
    Memory_.Counts.Update(Key, Total, [](uint64_t&) {});
    return Total;
  }
  std::array<Move, ColourCount> Options;
  const int32_t Count = Moves(N, Budget, Options);
  KeyMoves(Options, Count, Need, Budget, Budget ? Memory_.KnownInBudget : Memory_.KnownFree);
  uint64_t Total = 0;
  for (int32_t I = 0; I < Count; ++I) {
    const Move& M = Options[static_cast<size_t>(I)];
    if (M.Last) {
      Total = SaturatingAdd(Total, M.Gain >= Need ? 1 : 0);
    } else {
      Total = SaturatingAdd(Total, CountReaching(M.Next, Need - M.Gain, Budget));
    }
  }
  // A number of completions is the same whoever counts it.
  Memory_.Counts.Update(Key, Total, [](uint64_t&) {});
  return Total;
}

int32_t WorkerSearch::SinglePiece(const Node& N) {
  for (const int32_t Pieces : {1, 2}) {
    for (int32_t Colour = 1; Colour <= ColourCount; ++Colour) {
      if (N.ToPlace[static_cast<size_t>(Colour - 1)] != Pieces) continue;
      bool Alone = true;
      for (CellSet Final = N.Final; Final != 0 && Alone; Final &= Final - 1) {
        Alone = N.State.Colour[static_cast<size_t>(std::countr_zero(Final))] != Colour;
      }
      if (Alone) return Colour;
    }
  }
  return 0;
}

uint64_t WorkerSearch::CountEndingAt(const Node& N, int32_t Need, int32_t Single, CellSet Ends) {
  // The cells that hold the colour, final or not.
  CellSet Holding = 0;
  for (CellSet Filled = N.Filled; Filled != 0; Filled &= Filled - 1) {
    const int32_t Cell = std::countr_zero(Filled);
    if (N.State.Colour[static_cast<size_t>(Cell)] == Single) Holding |= CellBit(Cell + 1);
  }
  const CellSet Final = Holding & N.Final;
  // A piece final elsewhere, or a cell of Ends final with another colour: never.
  if ((Final & ~Ends) != 0 || (N.Final & Ends & ~Holding) != 0) return 0;
  // Once the pieces are final, they are in Ends, and the count is the plain one.
  if (N.ToPlace[static_cast<size_t>(Single - 1)] == 0) return CountReaching(N, Need, true);
  // Every group that holds four colours holds one of the pieces, so lies around one cell of
  // Ends and not around two.
  uint32_t Around = 0;
  uint32_t Twice = 0;
  for (CellSet E = Ends; E != 0; E &= E - 1) {
    const uint32_t G = GroupsAround_[static_cast<size_t>(std::countr_zero(E) + 1)];
    Twice |= Around & G;
    Around |= G;
  }
  Around &= N.BudgetOpen & ~Twice;
  if (Need > std::popcount(Around) || (Need > 0 && !Reaches(N, Need, true))) return 0;
  StateKey Key = KeyWithin(N, Need > 0 ? CellsOfGroups(Around) : 0);
  Key.Need = static_cast<int8_t>(std::max(Need, 0));
  const int32_t A = std::countr_zero(Ends) + 1;
  const CellSet Second = Ends & (Ends - 1);
  const int32_t B = Second == 0 ? 0 : std::countr_zero(Second) + 1;
  Key.Split = static_cast<uint16_t>(Single + 4 * (A + 64 * B));
  if (uint64_t Stored = 0; Memory_.Counts.Find(Key, Stored)) return Stored;
  std::array<Move, ColourCount> Options;
  const int32_t Count = Moves(N, true, Options);
  uint64_t Total = 0;
  for (int32_t I = 0; I < Count; ++I) {
    const Move& M = Options[static_cast<size_t>(I)];
    if (M.Last) {
      bool There = true;
      for (int32_t Cell = 1; Cell <= CellCount; ++Cell) {
        const bool Holds = M.Next.State.Colour[static_cast<size_t>(Cell - 1)] == Single;
        if (Holds != ((Ends & CellBit(Cell)) != 0)) There = false;
      }
      Total = SaturatingAdd(Total, There && M.Gain >= Need ? 1 : 0);
    } else {
      Total = SaturatingAdd(Total, CountEndingAt(M.Next, Need - M.Gain, Single, Ends));
    }
  }
  Memory_.Counts.Update(Key, Total, [](uint64_t&) {});
  return Total;
}

}  // namespace SolveSearch
