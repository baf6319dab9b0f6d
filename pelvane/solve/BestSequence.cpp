// The exhaustive search for the best sequence: a depth-first search over the engine's states
// after a rest, cut by what a state still allows and shortened by remembering states.
#include "pelvane/solve/BestSequence.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <memory>
#include <mutex>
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

uint64_t HashOf(const StateKey& Key) {
  return Mix(Key.Low ^ Mix(Key.High + static_cast<uint64_t>(Key.Need)));
}

// An open-addressing table from keys to Value, for the millions of states of one search.
template <class Value>
class StateTable {
 public:
  explicit StateTable(size_t Slots) : Slots_(Slots) {}

  // A copy of Key's value into Out, if it has one.
  bool Find(const StateKey& Key, uint64_t Hash, Value& Out) const {
    const Slot& S = Slots_[Place(Key, Hash)];
    if (S.Used) Out = S.Data;
    return S.Used;
  }
  // The value of Key, Initial on first use. Valid until the next call.
  Value& At(const StateKey& Key, uint64_t Hash, const Value& Initial) {
    if (2 * (Count_ + 1) > Slots_.size()) Grow();
    Slot& S = Slots_[Place(Key, Hash)];
    if (!S.Used) {
      S = {Key, Initial, true};
      ++Count_;
    }
    return S.Data;
  }
  size_t Size() const { return Count_; }

 private:
  struct Slot {
    StateKey Key;
    Value Data{};
    bool Used = false;
  };

  size_t Place(const StateKey& Key, uint64_t Hash) const {
    const size_t Mask = Slots_.size() - 1;
    size_t I = Hash & Mask;
    while (Slots_[I].Used && !(Slots_[I].Key == Key)) I = (I + 1) & Mask;
    return I;
  }

  void Grow() {
    std::vector<Slot> Old(Slots_.size() * 2);
    Old.swap(Slots_);
    for (const Slot& S : Old) {
      if (S.Used) Slots_[Place(S.Key, HashOf(S.Key))] = S;
    }
  }

  std::vector<Slot> Slots_;
  size_t Count_ = 0;
};

// A lock held for a handful of table probes: cheaper to wait on by spinning than by sleeping,
// and its release a plain store.
class SpinLock {
 public:
  void lock() {
    while (Held_.exchange(true, std::memory_order_acquire)) {
      while (Held_.load(std::memory_order_relaxed)) std::this_thread::yield();
    }
  }
  void unlock() { Held_.store(false, std::memory_order_release); }

 private:
  std::atomic<bool> Held_ = false;
};

// What the workers of one search remember, shared by all of them: a state searched by one is
// not searched again by another. Every value stored is a fact about its key alone (a bound
// reached or refuted, a number of completions), so it holds whichever worker stored it. With
// several workers the table is split into shards by hash, each behind a lock of its own, so
// that two workers rarely wait on each other; with one there is one shard and no lock.
template <class Value>
class SharedTable {
 public:
  explicit SharedTable(int32_t Jobs) : Locked_(Jobs > 1) {
    const size_t Count = Locked_ ? ShardCount : 1;
    for (size_t I = 0; I < Count; ++I)
      Shards_.push_back(std::make_unique<Shard>(Locked_ ? 1u << 8 : 1u << 10));
  }

  bool Find(const StateKey& Key, Value& Out) {
    const uint64_t Hash = HashOf(Key);
    Shard& S = ShardOf(Hash);
    if (!Locked_) return S.Table.Find(Key, Hash, Out);
    const std::lock_guard Hold(S.Lock);
    return S.Table.Find(Key, Hash, Out);
  }
  // Applies Change to Key's value (Initial if it has none), as one step for every worker.
  template <class ChangeFunction>
  void Update(const StateKey& Key, const Value& Initial, ChangeFunction&& Change) {
    const uint64_t Hash = HashOf(Key);
    Shard& S = ShardOf(Hash);
    if (!Locked_) {
      Change(S.Table.At(Key, Hash, Initial));
      return;
    }
    const std::lock_guard Hold(S.Lock);
    Change(S.Table.At(Key, Hash, Initial));
  }

 private:
  static constexpr size_t ShardCount = 256;
  // A shard to a cache line of its own at least, so that two locks never share one.
  struct alignas(64) Shard {
    explicit Shard(size_t Slots) : Table(Slots) {}
    SpinLock Lock;
    StateTable<Value> Table;
  };

  // The top bits of the hash pick the shard, the low ones the slot within it.
  Shard& ShardOf(uint64_t Hash) { return *Shards_[Locked_ ? Hash >> 56 : 0]; }

  bool Locked_;
  std::vector<std::unique_ptr<Shard>> Shards_;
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

// What every worker of a search reads and adds to.
struct Memory {
  explicit Memory(int32_t Jobs) : KnownFree(Jobs), KnownInBudget(Jobs), Counts(Jobs) {}
  SharedTable<Known> KnownFree;
  SharedTable<Known> KnownInBudget;
  // By key and need, which the key holds for these alone.
  SharedTable<uint64_t> Counts;
  // Once set, every search answers at once (untrue answers, which the caller then discards).
  const std::atomic<bool>* Stop = nullptr;
  bool Stopping() const { return Stop != nullptr && Stop->load(std::memory_order_relaxed); }
};

// One worker's search: its own engine state (the thread's) and its own checks, the memory of
// all of them.
class Search {
 public:
  // EmptyAtEnd: how many cells stay empty after the last position (the prefix's positions
  // without a colour play no piece).
  Search(int32_t EmptyAtEnd, Memory& Shared);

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
  Memory& Memory_;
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

Search::Search(int32_t EmptyAtEnd, Memory& Shared) : Memory_(Shared) {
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
  if (Memory_.Stopping()) return false;
  if (Need > N.BoundIn(Budget)) return false;
  // Every sequence within the budget is a sequence: what none reaches, none within it does.
  // The search without the budget is the smaller one, since it remembers more.
  if (Budget && !Reaches(N, Need, false)) return false;
  SharedTable<Known>& Table = Budget ? Memory_.KnownInBudget : Memory_.KnownFree;
  const StateKey Key = KeyOf(N, Budget);
  const Known Unknown{0, static_cast<int8_t>(N.BoundIn(Budget))};
  Known K = Unknown;
  Table.Find(Key, K);
  if (Need <= K.Lower) return true;
  if (Need > K.Upper) return false;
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
  // Another worker may have learnt more of the state meanwhile: what both know holds.
  Table.Update(Key, Unknown, [&](Known& Now) {
    if (Found) {
      Now.Lower = static_cast<int8_t>(std::max<int32_t>(Now.Lower, Need));
    } else {
      Now.Upper = static_cast<int8_t>(std::min<int32_t>({Now.Upper, Need - 1, Upper}));
    }
  });
  return Found;
}

uint64_t Search::CountReaching(const Node& N, int32_t Need, bool Budget) {
  if (Need <= 0) return AllCompletions(N, Budget);
  if (Memory_.Stopping()) return 0;
  if (!Reaches(N, Need, Budget)) return 0;
  StateKey Key = KeyOf(N, Budget);
  Key.Need = std::max(Need, 0);
  if (uint64_t Known = 0; Memory_.Counts.Find(Key, Known)) return Known;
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
  // A number of completions is the same whoever counts it.
  Memory_.Counts.Update(Key, Total, [](uint64_t&) {});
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
  const size_t Wanted = Jobs > 1 ? 32 * static_cast<size_t>(Jobs) : 1;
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

// The workers' searches over the branches, with one memory. A worker takes the next branch
// not yet taken, in the search's order, whenever it finishes one: the shares even themselves
// out however unequal the branches are.
class SharedSearch {
 public:
  SharedSearch(const Node& Root, bool Budget, int32_t Jobs, int32_t EmptyAtEnd,
               const std::atomic<bool>* Stop)
      : Budget_(Budget), Jobs_(Jobs), Memory_(Jobs) {
    Memory_.Stop = Stop;
    for (int32_t W = 0; W < Jobs; ++W)
      Searches_.push_back(std::make_unique<Search>(EmptyAtEnd, Memory_));
    Branches_ = Branches(*Searches_.front(), Root, Budget, Jobs);
  }

  // The first branch (in the search's own order) with a completion that adds at least Need
  // to the counting groups of the start, or -1.
  int32_t FirstReaching(int32_t Need, bool Budget) {
    std::atomic<int32_t> First = static_cast<int32_t>(Branches_.size());
    EachBranch([&](Search& S, size_t I) {
      // Branches are taken in order, so every one before the first found has been taken.
      if (static_cast<int32_t>(I) > First.load()) return false;
      const Branch& B = Branches_[I];
      if (S.Reaches(B.Start, Need - B.Gain, Budget)) {
        int32_t Seen = First.load();
        while (static_cast<int32_t>(I) < Seen &&
               !First.compare_exchange_weak(Seen, static_cast<int32_t>(I))) {
        }
      }
      return true;
    });
    return First.load() < static_cast<int32_t>(Branches_.size()) ? First.load() : -1;
  }

  // The letters of the first completion that adds at least Need, found in the shared memory;
  // empty when the search was stopped on the way.
  std::string Completion(int32_t Need) {
    const int32_t Index = FirstReaching(Need, Budget_);
    if (Index < 0) return {};
    const Branch& B = Branches_[static_cast<size_t>(Index)];
    Search& S = *Searches_.front();
    std::string Letters = B.Letters;
    Node N = B.Start;
    Need -= B.Gain;
    while (N.State.SeqPos <= CellCount) {
      std::array<Move, ColourCount> Options;
      const int32_t Count = S.Moves(N, Budget_, Options);
      int32_t I = 0;
      for (; I < Count; ++I) {
        const Move& M = Options[static_cast<size_t>(I)];
        if (M.Last ? M.Gain >= Need : S.Reaches(M.Next, Need - M.Gain, Budget_)) {
          Letters += ColourLetters[static_cast<size_t>(M.Letter - 1)];
          Need -= M.Gain;
          N = M.Next;
          break;
        }
      }
      if (I == Count) return {};
    }
    return Letters;
  }

  // How many completions add at least Need. Each branch is counted once, by one worker.
  uint64_t CountReaching(int32_t Need) {
    std::vector<uint64_t> Counts(Branches_.size(), 0);
    EachBranch([&](Search& S, size_t I) {
      const Branch& B = Branches_[I];
      Counts[I] = S.CountReaching(B.Start, Need - B.Gain, Budget_);
      return true;
    });
    uint64_t Total = 0;
    for (const uint64_t C : Counts) Total = SaturatingAdd(Total, C);
    return Total;
  }

  size_t BranchCount() const { return Branches_.size(); }

  // Calls Visit(I, letters) on the workers for every completion that adds at least Need, I
  // being its branch: the completions of one branch on one worker, in the search's order.
  template <class Visitor>
  void EachReaching(int32_t Need, Visitor&& Visit) {
    EachBranch([&](Search& S, size_t I) {
      const Branch& B = Branches_[I];
      std::string Letters = B.Letters;
      const auto VisitInBranch = [&](const std::string& Text) { Visit(I, Text); };
      Walk(S, B.Start, Need - B.Gain, Letters, VisitInBranch);
      return true;
    });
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
  // Runs Work(search, I) for the branches in order, each on the first worker free, until Work
  // returns false.
  template <class WorkFunction>
  void EachBranch(WorkFunction&& Work) {
    std::atomic<size_t> Next = 0;
    RunWorkers(Jobs_, [&](int32_t W) {
      Search& S = *Searches_[static_cast<size_t>(W)];
      for (size_t I = Next++; I < Branches_.size(); I = Next++) {
        if (!Work(S, I)) break;
      }
    });
  }

  template <class Visitor>
  void Walk(Search& S, const Node& N, int32_t Need, std::string& Letters, Visitor& Visit) {
    if (S.CountReaching(N, Need, Budget_) == 0) return;
    std::array<Move, ColourCount> Options;
    const int32_t Count = S.Moves(N, Budget_, Options);
    for (int32_t I = 0; I < Count; ++I) {
      const Move& M = Options[static_cast<size_t>(I)];
      Letters += ColourLetters[static_cast<size_t>(M.Letter - 1)];
      if (M.Last) {
        if (M.Gain >= Need) Visit(Letters);
      } else {
        Walk(S, M.Next, Need - M.Gain, Letters, Visit);
      }
      Letters.pop_back();
    }
  }

  bool Budget_;
  int32_t Jobs_;
  Memory Memory_;
  std::vector<std::unique_ptr<Search>> Searches_;
  std::vector<Branch> Branches_;
};

// What the walk found in one branch: its optimal sequences (when listed) and its distinct final
// boards, in the order met.
struct BranchFinds {
  std::vector<std::string> Sequences;
  std::vector<std::string> Boards;
  std::unordered_set<std::string> Seen;
  bool Replayed = true;
};

// More optimal sequences than this are counted but not walked one by one, so their final
// boards are not counted.
constexpr uint64_t WalkLimit = 2'000'000;

// The letters that the moves' own order leads to from N, the most promising move each time: a
// sequence had at once, the best so far until the search finds a better one.
std::string FirstGuess(Search& S, Node N, bool Budget) {
  std::string Letters;
  std::array<Move, ColourCount> Options;
  while (N.State.SeqPos <= CellCount && S.Moves(N, Budget, Options) > 0) {
    Letters += ColourLetters[static_cast<size_t>(Options[0].Letter - 1)];
    N = Options[0].Next;
  }
  return Letters;
}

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
  Memory ProbeMemory(1);
  Search Probe(Colourless, ProbeMemory);
  const Node Root = Probe.MakeNode(Start, Left, Budget);
  std::string Completion;
  Answer.BestScore = PrefixScore;
  bool Sound = true;
  const auto Stopping = [&] { return Question.Stop != nullptr && Question.Stop->load(); };
  std::string Guess;  // the first sequence had, for a search stopped before it proves anything
  int32_t GuessScore = PrefixScore;
  if (Start.SeqPos <= CellCount) {
    Guess = FirstGuess(Probe, Root, Budget);
    GuessScore = Replay(Question.Prefix + Guess);
    if (Question.BestSoFar != nullptr) Question.BestSoFar->store(GuessScore);
    SharedSearch S(Root, Budget, Jobs, Colourless, Question.Stop);
    // Lower the target from what the board still allows until some completion reaches it:
    // every target above has then been refuted over every state that could still reach it.
    // Under a budget, the best without it is where to start, and its search is what cuts.
    int32_t Gain = Root.Bound;
    const auto Refuted = [&](bool InBudget) {
      if (Question.BoundSoFar != nullptr) Question.BoundSoFar->store(Root.Outlook.Counting + Gain);
      return S.FirstReaching(Gain, InBudget) < 0 && !Stopping();
    };
    while (Refuted(false)) --Gain;
    if (Budget) {
      while (!Stopping() && Refuted(true)) --Gain;
    }
    Answer.UpperBound = Root.Outlook.Counting + Gain;
    Answer.BestScore = Root.Outlook.Counting + Gain;
    if (!Stopping()) Completion = S.Completion(Gain);
    if (Question.All && !Stopping()) {
      Answer.OptimalSequences = S.CountReaching(Gain);
      if (Answer.OptimalSequences <= WalkLimit && !Stopping()) {
        // Each worker replays the sequences of its branches on its own engine state; the
        // branches are then joined in order, as one worker would have met them.
        std::vector<BranchFinds> Finds(S.BranchCount());
        S.EachReaching(Gain, [&](size_t I, const std::string& Letters) {
          BranchFinds& F = Finds[I];
          const std::string Text = Question.Prefix + Letters;
          if (Replay(Text) != Answer.BestScore) F.Replayed = false;
          const auto [Where, New] = F.Seen.insert(CurrentBoardRows());
          if (New) F.Boards.push_back(*Where);
          if (Question.ListAll) F.Sequences.push_back(Text);
        });
        std::unordered_set<std::string> Boards;
        for (BranchFinds& F : Finds) {
          Sound = Sound && F.Replayed;
          for (std::string& Board : F.Boards) {
            const auto [Where, New] = Boards.insert(std::move(Board));
            if (Question.ListAll && New) Answer.Boards.push_back(*Where);
          }
          for (std::string& Text : F.Sequences) Answer.Sequences.push_back(std::move(Text));
          F = {};
        }
        Answer.OptimalBoards = Boards.size();
        Answer.BoardsCounted = true;
        if (!Stopping() &&
            Answer.Sequences.size() != (Question.ListAll ? Answer.OptimalSequences : 0)) {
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
  if (Stopping() && Completion.empty()) {
    // Stopped before a best sequence was had: the first one stands in for it.
    Completion = Guess;
    Answer.BestScore = GuessScore;
  }
  Answer.Sequence = Question.Prefix + Completion;
  const bool Replayed = Replay(Answer.Sequence) == Answer.BestScore;
  Answer.Board = CurrentBoardRows();
  Answer.Outcome =
      Sound && Probe.Sound() && Replayed ? SolveOutcome::ProvenOptimal : SolveOutcome::Unproven;
  if (Answer.Outcome == SolveOutcome::ProvenOptimal) Answer.UpperBound = Answer.BestScore;
  if (Stopping() && Answer.Outcome == SolveOutcome::ProvenOptimal) {
    // What the counts had reached is not a count of anything.
    Answer.Outcome = SolveOutcome::Stopped;
    Answer.UpperBound = std::max(Answer.UpperBound, Answer.BestScore);
    Answer.OptimalSequences = Answer.OptimalBoards = 0;
    Answer.BoardsCounted = false;
    Answer.Sequences.clear();
    Answer.Boards.clear();
  }
  return Answer;
}

int32_t SequencePositions(const std::string& Text) {
  return ReadPrefix(Text).Positions;
}
