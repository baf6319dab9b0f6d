// The exhaustive search for the best sequence: a depth-first search over the engine's states
// after a rest, cut by what a state still allows and shortened by remembering states.
#include "pelvane/solve/BestSequence.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <memory>
#include <thread>
#include <unordered_set>

#include "classlib/rtl/SysUtils.h"
#include "pelvane/board/DropEngine.h"
#include "pelvane/board/ScoreCount.h"
#include "pelvane/board/cells/ColourCodes.h"
#include "pelvane/picture/BoardPainting.h"
#include "pelvane/solve/RestState.h"

namespace {

using LetterCounts = std::array<int8_t, ColourCount>;

// What decides everything a state's future can add to the score: which cells are filled, the
// colours of the cells that can still change and of the final cells in groups still open, and
// the letters left. The colour of any other final cell no longer matters: the engine reads a
// resting piece's colour only when it pushes it out, and final cells are never pushed. The
// position follows from the filled cells, since every position after the prefix plays a piece.
struct StateKey {
  uint64_t Low = 0;   // cells 1 to 21, three bits each
  uint64_t High = 0;  // cells 22 to 36, then the letters R, Y and G left
  int32_t Need = 0;   // for the counts: the gain that the completions counted must reach
  bool operator==(const StateKey&) const = default;
};

// A final cell whose colour no longer matters, in a key.
constexpr uint64_t SettledCode = 7;

uint64_t Mix(uint64_t H) {
  H ^= H >> 33;
  H *= 0xFF51AFD7ED558CCDull;
  H ^= H >> 33;
  H *= 0xC4CEB9FE1A85EC53ull;
  return H ^ (H >> 33);
}

// An open-addressing table from keys to Value, for the millions of states of one search.
template <class Value>
class StateTable {
 public:
  StateTable() : Slots_(1u << 10) {}

  // The value of Key, default-constructed on first use (and then Fresh is set).
  Value& At(const StateKey& Key, bool& Fresh) {
    if (2 * (Count_ + 1) > Slots_.size()) Grow();
    Slot& S = Place(Key);
    Fresh = !S.Used;
    if (Fresh) {
      S = {Key, Value{}, true};
      ++Count_;
    }
    return S.Data;
  }
  size_t Size() const { return Count_; }
  // Changes whenever the table grows, which moves every entry.
  uint32_t Generation() const { return Generation_; }

 private:
  struct Slot {
    StateKey Key;
    Value Data{};
    bool Used = false;
  };

  Slot& Place(const StateKey& Key) {
    const size_t Mask = Slots_.size() - 1;
    size_t I = Mix(Key.Low ^ Mix(Key.High + static_cast<uint64_t>(Key.Need))) & Mask;
    while (Slots_[I].Used && !(Slots_[I].Key == Key)) I = (I + 1) & Mask;
    return Slots_[I];
  }

  void Grow() {
    ++Generation_;
    std::vector<Slot> Old(Slots_.size() * 2);
    Old.swap(Slots_);
    for (const Slot& S : Old) {
      if (S.Used) Place(S.Key) = S;
    }
  }

  std::vector<Slot> Slots_;
  size_t Count_ = 0;
  uint32_t Generation_ = 0;
};

// One state of the search: the engine's state after a rest, what it still allows, and the
// letters left under a budget.
struct Node {
  RestState State;
  CellSet Filled = 0;
  CellSet Final = 0;
  GroupOutlook Outlook;
  LetterCounts Left{};
  int32_t Bound = 0;        // the most that the counting groups can still grow by
  int32_t BudgetBound = 0;  // the same within the budget
  int32_t BoundIn(bool Budget) const { return Budget ? BudgetBound : Bound; }
};

// What one letter does to a node: the node after it, how many groups it settles as counting,
// and, for the last letter, the engine's count of the final board.
struct Move {
  int32_t Letter = 0;
  Node Next;
  int32_t Gain = 0;
  bool Last = false;
  int32_t Score = 0;
  int32_t Bound(bool Budget = false) const { return Gain + Next.BoundIn(Budget); }
};

// What is known of the most that a state can add to its counting groups: some completion
// adds Lower, none adds more than Upper.
struct Known {
  int8_t Lower = -1;
  int8_t Upper = -1;
};

// Counts past the largest number a count holds stay at that number.
constexpr uint64_t CountCeiling = UINT64_MAX;

uint64_t SaturatingAdd(uint64_t A, uint64_t B) {
  return A > CountCeiling - B ? CountCeiling : A + B;
}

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

class Search {
 public:
  // EmptyAtEnd: how many cells stay empty after the last position (the prefix's positions
  // without a colour play no piece).
  explicit Search(int32_t EmptyAtEnd);

  // The node of State with the letters Left; its BudgetBound is worked out only for a search
  // within the budget (Budget), the only one that reads it.
  Node MakeNode(const RestState& State, const LetterCounts& Left, bool Budget) const;
  // The letters that can be played from N (all four, or those its budget has left), with
  // their moves, most promising first.
  int32_t Moves(const Node& N, bool Budget, std::array<Move, ColourCount>& Out);
  // Whether some completion of N (within its budget, if Budget) adds at least Need to its
  // counting groups.
  bool Reaches(const Node& N, int32_t Need, bool Budget);
  // How many completions of N (within its budget, if Budget) add at least Need.
  uint64_t CountReaching(const Node& N, int32_t Need, bool Budget);

  uint64_t States() const { return States_; }
  bool Sound() const { return Sound_; }

 private:
  StateKey KeyOf(const Node& N, bool Budget) const;

  // The sets of cells that can be the empty ones at the end, with the groups clear of each.
  std::vector<std::pair<CellSet, uint32_t>> EmptyAtEnd_;
  bool Sound_ = true;
  uint64_t States_ = 0;
  StateTable<Known> Known_;
  StateTable<Known> KnownInBudget_;
  StateTable<uint64_t> Counts_;
};

StateKey Search::KeyOf(const Node& N, bool Budget) const {
  StateKey Key;
  for (int32_t Cell = 1; Cell <= CellCount; ++Cell) {
    uint64_t Code = static_cast<uint64_t>(N.State.Colour[static_cast<size_t>(Cell - 1)]);
    const CellSet Bit = CellBit(Cell);
    if (Code != NoColour && (N.Final & Bit) != 0 && (N.Outlook.OpenCells & Bit) == 0) {
      Code = SettledCode;
    }
    if (Cell <= 21) {
      Key.Low |= Code << (3 * (Cell - 1));
    } else {
      Key.High |= Code << (3 * (Cell - 22));
    }
  }
  if (Budget) {
    for (size_t I = 0; I < 3; ++I) Key.High |= static_cast<uint64_t>(N.Left[I]) << (45 + 6 * I);
  }
  return Key;
}

Search::Search(int32_t EmptyAtEnd) {
  if (EmptyAtEnd == 0) return;
  // Beyond a few thousand sets the cut costs more than it saves; the search is sound without.
  for (const CellSet Empty : EmptyCellSets(EmptyAtEnd, 4096)) {
    EmptyAtEnd_.push_back({Empty, GroupsClearOf(Empty)});
  }
}

Node Search::MakeNode(const RestState& State, const LetterCounts& Left, bool Budget) const {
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
    // A colour reaches a cell from a letter still to come or from a piece that can still be
    // pushed out, and from nowhere else.
    uint32_t Available = 0;
    for (size_t L = 0; L < Left.size(); ++L) {
      if (Left[L] > 0) Available |= 1u << (L + 1);
    }
    const CellSet Movable = Filled & ~N.Final;
    for (int32_t Cell = 1; Cell <= CellCount; ++Cell) {
      if ((Movable & CellBit(Cell)) != 0)
        Available |= 1u << State.Colour[static_cast<size_t>(Cell - 1)];
    }
    N.BudgetBound = N.Bound - OpenGroupsLacking(State, N.Final, N.Outlook.Alive, Available);
  }
  return N;
}

int32_t Search::Moves(const Node& N, bool Budget, std::array<Move, ColourCount>& Out) {
  int32_t Count = 0;
  for (int32_t Letter = 1; Letter <= ColourCount; ++Letter) {
    const size_t L = static_cast<size_t>(Letter - 1);
    if (Budget && N.Left[L] == 0) continue;
    Move& M = Out[static_cast<size_t>(Count++)];
    M.Letter = Letter;
    LetterCounts Left = N.Left;
    if (Budget) --Left[L];
    const RestState After = PlayLetter(N.State, Letter);
    // The cut and the memory rest on final cells keeping their colours: every move is checked.
    for (int32_t Cell = 1; Cell <= CellCount; ++Cell) {
      const size_t I = static_cast<size_t>(Cell - 1);
      if ((N.Final & CellBit(Cell)) != 0 && After.Colour[I] != N.State.Colour[I]) Sound_ = false;
    }
    M.Next = MakeNode(After, Left, Budget);
    M.Last = After.SeqPos > CellCount;
    if (M.Last) {
      // The engine's own count of the board that the engine has just played.
      M.Score = CountScore(BoardTable);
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

bool Search::Reaches(const Node& N, int32_t Need, bool Budget) {
  if (Need <= 0) return true;
  if (Need > N.BoundIn(Budget)) return false;
  // Every sequence within the budget is a sequence: what none reaches, none within it does.
  // The search without the budget is the smaller one, since it remembers more.
  if (Budget && !Reaches(N, Need, false)) return false;
  StateTable<Known>& Table = Budget ? KnownInBudget_ : Known_;
  bool Fresh = false;
  Known* K = &Table.At(KeyOf(N, Budget), Fresh);
  if (Fresh) *K = {0, static_cast<int8_t>(N.BoundIn(Budget))};
  if (Need <= K->Lower) return true;
  if (Need > K->Upper) return false;
  const uint32_t Generation = Table.Generation();
  ++States_;
  std::array<Move, ColourCount> Options;
  const int32_t Count = Moves(N, Budget, Options);
  int32_t Upper = 0;
  bool Found = false;
  for (int32_t I = 0; I < Count && !Found; ++I) {
    const Move& M = Options[static_cast<size_t>(I)];
    Upper = std::max(Upper, M.Bound(Budget));
    Found = M.Last ? M.Gain >= Need : Reaches(M.Next, Need - M.Gain, Budget);
  }
  // The table may have grown during the recursion, and moved its entries.
  if (Table.Generation() != Generation) K = &Table.At(KeyOf(N, Budget), Fresh);
  if (Found) {
    K->Lower = static_cast<int8_t>(std::max<int32_t>(K->Lower, Need));
  } else {
    K->Upper = static_cast<int8_t>(std::min<int32_t>({K->Upper, Need - 1, Upper}));
  }
  return Found;
}

uint64_t Search::CountReaching(const Node& N, int32_t Need, bool Budget) {
  if (Need <= 0) return AllCompletions(N, Budget);
  if (!Reaches(N, Need, Budget)) return 0;
  StateKey Key = KeyOf(N, Budget);
  Key.Need = std::max(Need, 0);
  bool Fresh = false;
  if (const uint64_t Known = Counts_.At(Key, Fresh); !Fresh) return Known;
  std::array<Move, ColourCount> Options;
  const int32_t Count = Moves(N, Budget, Options);
  uint64_t Total = 0;
  for (int32_t I = 0; I < Count; ++I) {
    const Move& M = Options[static_cast<size_t>(I)];
    if (M.Last) {
      Total = SaturatingAdd(Total, M.Gain >= Need ? 1 : 0);
    } else {
      Total = SaturatingAdd(Total, CountReaching(M.Next, Need - M.Gain, Budget));
    }
  }
  Counts_.At(Key, Fresh) = Total;
  return Total;
}

// The prefix as the engine reads it: its number of positions (36 at most) and their colours.
struct PrefixReading {
  int32_t Positions = 0;
  std::array<int32_t, CellCount> Colours{};
};

// Where the completion starts is where the engine's reading of the prefix followed by one
// letter differs from its reading followed by another: the engine's own rules decide what a
// position is (trimming, characters of several bytes, characters without a colour).
PrefixReading ReadPrefix(const std::string& Prefix) {
  PrefixReading Reading;
  const auto WithTail = [&](char Letter) {
    return SequenceColours(Trim(Prefix + std::string(CellCount, Letter)));
  };
  const std::array<int32_t, CellCount> A = WithTail(ColourLetters[0]);
  const std::array<int32_t, CellCount> B = WithTail(ColourLetters[1]);
  Reading.Positions = CellCount;
  for (int32_t I = 0; I < CellCount; ++I) {
    if (A[static_cast<size_t>(I)] != B[static_cast<size_t>(I)]) {
      Reading.Positions = I;
      break;
    }
  }
  Reading.Colours = A;
  for (int32_t I = Reading.Positions; I < CellCount; ++I)
    Reading.Colours[static_cast<size_t>(I)] = 0;
  return Reading;
}

// Plays Text into the empty board with the play-all and returns the engine's count.
int32_t Replay(const std::string& Text) {
  StartEmptyPlay();
  PlaySequence(Text);
  return CountScore(BoardTable);
}

std::string CurrentBoardRows() {
  std::array<int8_t, CellCount> Colour{};
  for (int32_t Cell = 1; Cell <= CellCount; ++Cell) {
    Colour[static_cast<size_t>(Cell - 1)] = static_cast<int8_t>(BoardTable[Cell].colour);
  }
  return BoardRows(Colour);
}

// The engine state, the table's colours and the painting as the caller had them.
class EngineGuard {
 public:
  EngineGuard()
      : Board_(BoardTable),
        SeqPos_(SeqPos),
        FallingCell_(FallingCell),
        FallingColour_(FallingColour),
        Mode_(CurrentPaintingMode()) {
    SetPaintingMode(PaintingMode::Off);
  }
  ~EngineGuard() {
    BoardTable = Board_;
    SeqPos = SeqPos_;
    FallingCell = FallingCell_;
    FallingColour = FallingColour_;
    SetPaintingMode(Mode_);
  }
  EngineGuard(const EngineGuard&) = delete;
  EngineGuard& operator=(const EngineGuard&) = delete;

 private:
  TriTable Board_;
  int32_t SeqPos_;
  int32_t FallingCell_;
  int32_t FallingColour_;
  PaintingMode Mode_;
};

SolveAnswer NoSequence() {
  SolveAnswer Answer;
  Answer.Outcome = SolveOutcome::NoSequence;
  return Answer;
}

// A part of the search for one worker: the state after a fixed run of letters from the start
// of the search, with what that run added to the counting groups.
struct Branch {
  Node Start;
  int32_t Gain = 0;
  std::string Letters;
};

// The states a few letters on from Root, in the order in which the search itself would meet
// them, enough of them to share among Jobs workers. One worker takes Root itself.
std::vector<Branch> Branches(Search& S, const Node& Root, bool Budget, int32_t Jobs) {
  std::vector<Branch> Level = {{Root, 0, ""}};
  const size_t Wanted = Jobs > 1 ? 8 * static_cast<size_t>(Jobs) : 1;
  // The last two letters stay with the workers, so a branch always has letters to play.
  while (Level.size() < Wanted && Level.front().Start.State.SeqPos + 2 <= CellCount) {
    std::vector<Branch> Next;
    for (const Branch& B : Level) {
      std::array<Move, ColourCount> Options;
      const int32_t Count = S.Moves(B.Start, Budget, Options);
      for (int32_t I = 0; I < Count; ++I) {
        const Move& M = Options[static_cast<size_t>(I)];
        Next.push_back({M.Next, B.Gain + M.Gain,
                        B.Letters + ColourLetters[static_cast<size_t>(M.Letter - 1)]});
      }
    }
    Level = std::move(Next);
  }
  return Level;
}

// Runs Work(w) for w = 0 to Jobs - 1, each on a thread of its own with its own engine state;
// worker 0 is the calling thread.
template <class WorkFunction>
void RunWorkers(int32_t Jobs, WorkFunction&& Work) {
  std::vector<std::thread> Threads;
  for (int32_t W = 1; W < Jobs; ++W) {
    Threads.emplace_back([&, W] {
      // The links of the table are read from the copy that was built before any worker began.
      BoardTable = PristineBoard;
      Work(W);
    });
  }
  Work(0);
  for (std::thread& T : Threads) T.join();
}

// The workers' searches, each with the branches I for which I % Jobs is its number.
class SharedSearch {
 public:
  SharedSearch(const Node& Root, bool Budget, int32_t Jobs, int32_t EmptyAtEnd)
      : Budget_(Budget), Jobs_(Jobs) {
    for (int32_t W = 0; W < Jobs; ++W) Searches_.push_back(std::make_unique<Search>(EmptyAtEnd));
    Branches_ = Branches(*Searches_.front(), Root, Budget, Jobs);
  }

  // The first branch (in the search's own order) with a completion that adds at least Need
  // to the counting groups of the start, or -1.
  int32_t FirstReaching(int32_t Need, bool Budget) {
    std::atomic<int32_t> First = static_cast<int32_t>(Branches_.size());
    RunWorkers(Jobs_, [&](int32_t W) {
      for (size_t I = 0; I < Branches_.size(); ++I) {
        if (WorkerOf(I) != W) continue;
        if (static_cast<int32_t>(I) > First.load()) break;
        const Branch& B = Branches_[I];
        if (Searches_[static_cast<size_t>(W)]->Reaches(B.Start, Need - B.Gain, Budget)) {
          int32_t Seen = First.load();
          while (static_cast<int32_t>(I) < Seen &&
                 !First.compare_exchange_weak(Seen, static_cast<int32_t>(I))) {
          }
        }
      }
    });
    return First.load() < static_cast<int32_t>(Branches_.size()) ? First.load() : -1;
  }

  // The letters of the first completion that adds at least Need, found in the workers' tables.
  std::string Completion(int32_t Need) {
    const int32_t Index = FirstReaching(Need, Budget_);
    const Branch& B = Branches_[static_cast<size_t>(Index)];
    Search& S = *Searches_[static_cast<size_t>(WorkerOf(static_cast<size_t>(Index)))];
    std::string Letters = B.Letters;
    Node N = B.Start;
    Need -= B.Gain;
    while (N.State.SeqPos <= CellCount) {
      std::array<Move, ColourCount> Options;
      const int32_t Count = S.Moves(N, Budget_, Options);
      for (int32_t I = 0; I < Count; ++I) {
        const Move& M = Options[static_cast<size_t>(I)];
        if (M.Last ? M.Gain >= Need : S.Reaches(M.Next, Need - M.Gain, Budget_)) {
          Letters += ColourLetters[static_cast<size_t>(M.Letter - 1)];
          Need -= M.Gain;
          N = M.Next;
          break;
        }
      }
    }
    return Letters;
  }

  // How many completions add at least Need.
  uint64_t CountReaching(int32_t Need) {
    std::vector<uint64_t> Totals(static_cast<size_t>(Jobs_), 0);
    RunWorkers(Jobs_, [&](int32_t W) {
      for (size_t I = 0; I < Branches_.size(); ++I) {
        if (WorkerOf(I) != W) continue;
        const Branch& B = Branches_[I];
        Totals[static_cast<size_t>(W)] = SaturatingAdd(
            Totals[static_cast<size_t>(W)],
            Searches_[static_cast<size_t>(W)]->CountReaching(B.Start, Need - B.Gain, Budget_));
      }
    });
    uint64_t Total = 0;
    for (const uint64_t T : Totals) Total = SaturatingAdd(Total, T);
    return Total;
  }

  // Calls Visit with the letters of every completion that adds at least Need, in the search's
  // order, until Visit returns false.
  template <class Visitor>
  void EachReaching(int32_t Need, Visitor&& Visit) {
    bool Going = true;
    for (size_t I = 0; I < Branches_.size() && Going; ++I) {
      const Branch& B = Branches_[I];
      Search& S = *Searches_[static_cast<size_t>(WorkerOf(I))];
      std::string Letters = B.Letters;
      Going = Walk(S, B.Start, Need - B.Gain, Letters, Visit);
    }
  }

  bool Sound() const {
    return std::all_of(Searches_.begin(), Searches_.end(),
                       [](const auto& S) { return S->Sound(); });
  }
  uint64_t States() const {
    uint64_t Total = 0;
    for (const auto& S : Searches_) Total += S->States();
    return Total;
  }

 private:
  // Neighbouring branches share their first letters, and so more of their later states: each
  // worker takes a run of them.
  int32_t WorkerOf(size_t Index) const {
    return static_cast<int32_t>(Index * static_cast<size_t>(Jobs_) / Branches_.size());
  }

  template <class Visitor>
  bool Walk(Search& S, const Node& N, int32_t Need, std::string& Letters, Visitor& Visit) {
    if (S.CountReaching(N, Need, Budget_) == 0) return true;
    std::array<Move, ColourCount> Options;
    const int32_t Count = S.Moves(N, Budget_, Options);
    for (int32_t I = 0; I < Count; ++I) {
      const Move& M = Options[static_cast<size_t>(I)];
      Letters += ColourLetters[static_cast<size_t>(M.Letter - 1)];
      bool Going = true;
      if (M.Last) {
        if (M.Gain >= Need) Going = Visit(Letters);
      } else {
        Going = Walk(S, M.Next, Need - M.Gain, Letters, Visit);
      }
      Letters.pop_back();
      if (!Going) return false;
    }
    return true;
  }

  bool Budget_;
  int32_t Jobs_;
  std::vector<std::unique_ptr<Search>> Searches_;
  std::vector<Branch> Branches_;
};

// More optimal sequences than this are counted but not walked one by one, so their final
// boards are not counted.
constexpr uint64_t WalkLimit = 2'000'000;

}  // namespace

SolveAnswer SolveBest(const SolveQuestion& Question) {
  EngineGuard Guard;
  BoardTable = PristineBoard;
  const int32_t Jobs = std::max<int32_t>(1, Question.Jobs);

  const PrefixReading Prefix = ReadPrefix(Question.Prefix);
  LetterCounts Left{};
  int32_t Colourless = 0;
  for (int32_t I = 0; I < Prefix.Positions; ++I) {
    if (Prefix.Colours[static_cast<size_t>(I)] == NoColour) ++Colourless;
  }
  if (Question.HasBudget) {
    int32_t Sum = 0;
    for (size_t L = 0; L < Left.size(); ++L) {
      int32_t Count = Question.Letters[L];
      for (int32_t I = 0; I < Prefix.Positions; ++I) {
        if (Prefix.Colours[static_cast<size_t>(I)] == static_cast<int32_t>(L) + 1) --Count;
      }
      if (Count < 0 || Question.Letters[L] < 0) return NoSequence();
      Left[L] = static_cast<int8_t>(Count);
      Sum += Count;
    }
    if (Sum != CellCount - Prefix.Positions) return NoSequence();
  }

  // The state after the prefix, played by the play-all itself.
  const int32_t PrefixScore = Replay(Question.Prefix);
  RestState Start;
  for (int32_t Cell = 1; Cell <= CellCount; ++Cell) {
    Start.Colour[static_cast<size_t>(Cell - 1)] = static_cast<int8_t>(BoardTable[Cell].colour);
  }
  Start.SeqPos = Prefix.Positions + 1;

  SolveAnswer Answer;
  const bool Budget = Question.HasBudget;
  Search Probe(Colourless);
  const Node Root = Probe.MakeNode(Start, Left, Budget);
  std::string Completion;
  Answer.BestScore = PrefixScore;
  bool Sound = true;
  if (Start.SeqPos <= CellCount) {
    SharedSearch S(Root, Budget, Jobs, Colourless);
    // Lower the target from what the board still allows until some completion reaches it:
    // every target above has then been refuted over every state that could still reach it.
    // Under a budget, the best without it is where to start, and its search is what cuts.
    int32_t Gain = Root.Bound;
    while (S.FirstReaching(Gain, false) < 0) --Gain;
    if (Budget) {
      while (S.FirstReaching(Gain, true) < 0) --Gain;
    }
    Answer.BestScore = Root.Outlook.Counting + Gain;
    Completion = S.Completion(Gain);
    if (Question.All) {
      Answer.OptimalSequences = S.CountReaching(Gain);
      if (Answer.OptimalSequences <= WalkLimit) {
        std::unordered_set<std::string> Boards;
        S.EachReaching(Gain, [&](const std::string& Letters) {
          const std::string Text = Question.Prefix + Letters;
          if (Replay(Text) != Answer.BestScore) Sound = false;
          const auto [Where, New] = Boards.insert(CurrentBoardRows());
          if (Question.ListAll) {
            Answer.Sequences.push_back(Text);
            if (New) Answer.Boards.push_back(*Where);
          }
          return true;
        });
        Answer.OptimalBoards = Boards.size();
        Answer.BoardsCounted = true;
        if (Answer.Sequences.size() != (Question.ListAll ? Answer.OptimalSequences : 0)) {
          Sound = false;
        }
      }
    }
    Sound = Sound && S.Sound();
    Answer.StatesExamined = S.States();
  } else if (Question.All) {
    Answer.OptimalSequences = 1;
    Answer.OptimalBoards = 1;
    Answer.BoardsCounted = true;
    if (Question.ListAll) {
      Answer.Sequences = {Question.Prefix};
      Answer.Boards = {CurrentBoardRows()};
    }
  }
  Answer.Sequence = Question.Prefix + Completion;
  const bool Replayed = Replay(Answer.Sequence) == Answer.BestScore;
  Answer.Board = CurrentBoardRows();
  Answer.Outcome =
      Sound && Probe.Sound() && Replayed ? SolveOutcome::ProvenOptimal : SolveOutcome::Unproven;
  return Answer;
}

int32_t SequencePositions(const std::string& Text) {
  return ReadPrefix(Text).Positions;
}
