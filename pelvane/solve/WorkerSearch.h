// One worker's exhaustive search for the best sequence: the search's states (the engine's
// state after a rest and what it still allows), the letters played from them by the engine
// itself, and the depth-first questions asked of them, remembered in the shared memory.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <utility>
#include <vector>

#include "pelvane/board/DropEngine.h"
#include "pelvane/board/cells/ColourCodes.h"
#include "pelvane/solve/RestState.h"
#include "pelvane/solve/StateMemory.h"

namespace SolveSearch {

using LetterCounts = std::array<int8_t, ColourCount>;

// One state of the search: the engine's state after a rest, what it still allows, and the
// letters left under a budget.
struct Node {
  RestState State;
  CellSet Filled = 0;
  CellSet Final = 0;
  GroupOutlook Outlook;
  LetterCounts Left{};
  int32_t Bound = 0;        // the most that the counting groups can still grow by
  int32_t BudgetBound = 0;  // the same within the budget, from the colours with no piece left
  // Under a budget, the colours that the cells not yet final end with.
  std::array<int8_t, ColourCount> ToPlace{};
  // The cells of the groups that can still count: within the budget, those of the open groups
  // that no colour bars; without, those of every open group.
  CellSet BudgetOpenCells = 0;
  uint32_t BudgetOpen = 0;  // those groups, one bit each
  int32_t BoundIn(bool Budget) const { return Budget ? BudgetBound : Bound; }
  // The node's key in the memory, when its parent has worked it out already (KeyedFor: 1 for a
  // search within the budget, 0 for one without, -1 when not worked out).
  StateKey Key;
  int8_t KeyedFor = -1;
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
struct GainFacts {
  int8_t Lower = -1;
  int8_t Upper = -1;
};

// Counts past the largest number a count holds stay at that number.
constexpr uint64_t CountCeiling = UINT64_MAX;

inline uint64_t SaturatingAdd(uint64_t A, uint64_t B) {
  return A > CountCeiling - B ? CountCeiling : A + B;
}

// What every worker of a search reads and adds to.
struct Memory {
  explicit Memory(int32_t Jobs) : KnownFree(Jobs), KnownInBudget(Jobs), Counts(Jobs) {}
  SharedTable<GainFacts> KnownFree;
  SharedTable<GainFacts> KnownInBudget;
  // By key and need, which the key holds for these alone.
  SharedTable<uint64_t> Counts;
};

// One worker's search: its own engine state and its own checks, the memory of all of them.
// Each worker makes its own Search, so no two threads ever play on one engine state.
class WorkerSearch {
 public:
  // EmptyAtEnd: how many cells stay empty after the last position (the prefix's positions
  // without a colour play no piece).
  // Cancel, when given, ends the search early once it is set: every question then answers as
  // if nothing reached it, and Cancelled() tells so.
  WorkerSearch(int32_t EmptyAtEnd, Memory& Shared, const std::atomic<bool>* Cancel = nullptr);

  // The node of State with the letters Left; its BudgetBound is worked out only for a search
  // within the budget (Budget), the only one that reads it.
  Node MakeNode(const RestState& State, const LetterCounts& Left, bool Budget) const;
  // The letters that can be played from N (all four, or those its budget has left), with
  // their moves, most promising first.
  int32_t Moves(const Node& N, bool Budget, std::array<Move, ColourCount>& Out);
  // The bound of N within its budget from the best placement of each colour's pieces alone
  // (OpenGroupsWithinColours): never above its BudgetBound, and dearer to work out. Below
  // Enough, it may stop short of the least (see there).
  int32_t PlacedBound(const Node& N, int32_t Enough = 0);
  // Whether some completion of N (within its budget, if Budget) adds at least Need to its
  // counting groups.
  bool Reaches(const Node& N, int32_t Need, bool Budget);
  // How many completions of N (within its budget, if Budget) add at least Need.
  uint64_t CountReaching(const Node& N, int32_t Need, bool Budget);

  uint64_t States() const { return States_; }
  bool Sound() const { return Sound_; }
  bool Cancelled() const { return Cancelled_; }

 private:
  StateKey KeyOf(const Node& N, bool Budget) const;
  // The key with the colours of the final cells outside OpenCells left out, not mirrored.
  StateKey KeyWithin(const Node& N, CellSet OpenCells) const;
  // The colour (1 to 4) whose one or two pieces are still to come or can still move under N's
  // budget, with no other piece of it on the board (one piece before two); 0 if none.
  static int32_t SinglePiece(const Node& N);
  // How many completions of N within its budget add at least Need (any number, at or below 0)
  // and leave the pieces of colour Single (as many as Ends has cells) in the cells Ends.
  uint64_t CountEndingAt(const Node& N, int32_t Need, int32_t Single, CellSet Ends);
  StateKey KeyFor(const Node& N, bool Budget) const {
    return N.KeyedFor == static_cast<int8_t>(Budget) ? N.Key : KeyOf(N, Budget);
  }
  // Reaches for a node that the cheap bounds let through, with its key.
  bool ReachesFrom(const Node& N, const StateKey& Key, int32_t Need, bool Budget);
  // Works out the keys of the moves that the search goes on to (those within Need) and has
  // their slots in Table brought into the cache meanwhile, so that one wait on the memory serves
  // all of them.
  template <class Value>
  void KeyMoves(std::array<Move, ColourCount>& Options, int32_t Count, int32_t Need, bool Budget,
                const SharedTable<Value>& Table) const;

  // The sets of cells that can be the empty ones at the end, with the groups clear of each.
  std::vector<std::pair<CellSet, uint32_t>> EmptyAtEnd_;
  // The groups that each cell is one of, by cell.
  std::array<uint32_t, CellCount + 1> GroupsAround_{};
  bool Sound_ = true;
  bool Cancelled_ = false;
  uint64_t States_ = 0;
  Memory& Memory_;
  const std::atomic<bool>* Cancel_;
  // The scratch state every letter of this worker is played on.
  EngineState Engine_;
  // The scratch of this worker's placement bound (the memory keeps what it says of a state).
  PlacementMemo Placements_;
};

}  // namespace SolveSearch
