// The engine's state between letters and what it still allows.
#include "pelvane/solve/RestState.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <string>
#include <unordered_set>

#include "pelvane/board/DropEngine.h"
#include "pelvane/board/cells/ColourCodes.h"
#include "pelvane/solve/StateMemory.h"

namespace {

// The four cells of a group that can count: the cell and the three that share an edge with it.
struct Group {
  std::array<int32_t, 4> Cells;
  CellSet Members;
};

struct BoardShape {
  std::array<Group, CellCount> Groups{};
  int32_t GroupCount = 0;
  CellSet DownCells = 0;
  // Up cells under a down cell with both their sides on the board: the only cells a push
  // reaches, and only while both those sides are empty.
  CellSet PushableCells = 0;
  std::array<CellSet, CellCount + 1> Sides{};
  // The cells that a piece in the cell rests on: the cell below an up cell, the sides of a
  // down cell.
  std::array<CellSet, CellCount + 1> Supports{};
  // The groups (one bit each) that the cell is one of the four cells of.
  std::array<uint32_t, CellCount + 1> GroupsOf{};
};

// Read from PristineBoard, the links the engine and the count themselves follow.
BoardShape ReadShape() {
  BoardShape Shape;
  for (int32_t Cell = 1; Cell <= CellCount; ++Cell) {
    const TriCell& C = PristineBoard[Cell];
    const int32_t Third = C.kind == PointsUp ? C.below : C.above;
    if (C.kind != PointsUp) Shape.DownCells |= CellBit(Cell);
    if (IsCell(C.left)) Shape.Sides[Cell] |= CellBit(C.left);
    if (IsCell(C.right)) Shape.Sides[Cell] |= CellBit(C.right);
    if (C.kind == PointsUp) {
      if (IsCell(C.below)) Shape.Supports[Cell] = CellBit(C.below);
    } else {
      Shape.Supports[Cell] = Shape.Sides[Cell];
    }
    // A cell on the rim lacks a neighbour, so the count never gives it four colours.
    if (IsCell(C.left) && IsCell(C.right) && IsCell(Third)) {
      Group& G = Shape.Groups[static_cast<size_t>(Shape.GroupCount++)];
      G.Cells = {Cell, C.left, C.right, Third};
      G.Members = CellBit(Cell) | CellBit(C.left) | CellBit(C.right) | CellBit(Third);
      for (const int32_t Member : G.Cells) Shape.GroupsOf[Member] |= 1u << (Shape.GroupCount - 1);
    }
    if (C.kind != PointsUp && IsCell(C.below)) {
      const TriCell& Below = PristineBoard[C.below];
      if (IsCell(Below.left) && IsCell(Below.right)) Shape.PushableCells |= CellBit(C.below);
    }
  }
  return Shape;
}

const BoardShape& Shape() {
  static const BoardShape TheShape = ReadShape();
  return TheShape;
}

}  // namespace

void LoadRestState(EngineState& Engine, const RestState& State) {
  for (int32_t Cell = 1; Cell <= CellCount; ++Cell) {
    Engine.BoardTable[Cell].colour = State.Colour[static_cast<size_t>(Cell - 1)];
  }
  Engine.SeqPos = State.SeqPos;
  Engine.FallingCell = 0;
  Engine.FallingColour = NoColour;
}

RestState TakeRestState(const EngineState& Engine) {
  RestState State;
  for (int32_t Cell = 1; Cell <= CellCount; ++Cell) {
    State.Colour[static_cast<size_t>(Cell - 1)] =
        static_cast<int8_t>(Engine.BoardTable[Cell].colour);
  }
  State.SeqPos = Engine.SeqPos;
  return State;
}

TriTable TableOf(const RestState& State) {
  TriTable Table = PristineBoard;
  for (int32_t Cell = 1; Cell <= CellCount; ++Cell) {
    Table[Cell].colour = State.Colour[static_cast<size_t>(Cell - 1)];
  }
  return Table;
}

RestState Mirrored(const RestState& State) {
  RestState Image;
  for (int32_t Cell = 1; Cell <= CellCount; ++Cell) {
    Image.Colour[static_cast<size_t>(MirrorCell(Cell) - 1)] =
        static_cast<int8_t>(MirrorColour(State.Colour[static_cast<size_t>(Cell - 1)]));
  }
  Image.SeqPos = State.SeqPos;
  return Image;
}

RestState PlayLetter(EngineState& Engine, const RestState& State, int32_t Letter) {
  LoadRestState(Engine, State);
  PlayPosition(Engine, Letter);
  return TakeRestState(Engine);
}

CellSet FilledCells(const RestState& State) {
  CellSet Filled = 0;
  for (int32_t Cell = 1; Cell <= CellCount; ++Cell) {
    if (State.Colour[static_cast<size_t>(Cell - 1)] != NoColour) Filled |= CellBit(Cell);
  }
  return Filled;
}

CellSet FinalCells(const RestState& State, bool LettersLeft) {
  return FinalCells(FilledCells(State), LettersLeft);
}

CellSet FinalCells(CellSet Filled, bool LettersLeft) {
  if (!LettersLeft) return Filled;
  const BoardShape& S = Shape();
  CellSet Final = Filled;
  CellSet Pushable = S.PushableCells & Filled;
  while (Pushable != 0) {
    const int32_t Cell = std::countr_zero(Pushable) + 1;
    Pushable &= Pushable - 1;
    if ((S.Sides[Cell] & Filled) == 0) Final &= ~CellBit(Cell);
  }
  return Final;
}

GroupOutlook Outlook(const RestState& State, CellSet Final) {
  GroupOutlook Result;
  const BoardShape& S = Shape();
  for (int32_t I = 0; I < S.GroupCount; ++I) {
    const Group& G = S.Groups[static_cast<size_t>(I)];
    uint32_t Seen = 0;
    bool Repeated = false;
    for (const int32_t Cell : G.Cells) {
      if ((Final & CellBit(Cell)) == 0) continue;
      const uint32_t Bit = 1u << State.Colour[static_cast<size_t>(Cell - 1)];
      Repeated |= (Seen & Bit) != 0;
      Seen |= Bit;
    }
    if (Repeated) continue;
    Result.Alive |= 1u << I;
    if ((G.Members & Final) == G.Members) {
      ++Result.Counting;
    } else {
      ++Result.Open;
      Result.OpenCells |= G.Members;
    }
  }
  return Result;
}

// The walks count groups hundreds of millions of times: without the processor's popcount
// instruction std::popcount is a call into the runtime library, a tenth of the search's time.
// Where the instruction may be missing, the walk is built twice and the program picks one as it
// starts.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(__POPCNT__)
#define WALK_WITH_POPCOUNT __attribute__((target_clones("popcnt", "default")))
#else
#define WALK_WITH_POPCOUNT
#endif

namespace {

// The most open groups that one colour leaves able to count: Pieces pieces of it go into the
// free cells, each cell at most one, and every piece must find a cell; an open group keeps its
// chance when it ends with exactly one piece of the colour if none of its final cells holds it
// (Needing), with none if one does. Cells[0 .. Count - 1] are the free cells that lie in open
// groups, in order; Spare is the number of the other free cells, where pieces harm nothing. The
// walk goes over the cells in order, one layer a cell, and keeps for every way the groups still
// in progress stand (which hold a piece, which can no longer count) and every number of pieces
// placed the most groups already settled: groups lie in two neighbouring rows, so few are in
// progress at once and a layer holds a few dozen ways at most.
class ColourPlacement {
 public:
  ColourPlacement(const BoardShape& Shape, const std::array<int32_t, CellCount>& Cells,
                  int32_t Count, uint32_t Open, uint32_t Needing, int32_t Pieces, int32_t Spare,
                  PlacementMemo& Memo)
      : Count_(Count), Needing_(Needing), Pieces_(Pieces), Memo_(Memo) {
    MustPlace_ = std::max(0, Pieces - Spare);
    std::array<int32_t, 32> Last{};
    for (int32_t I = 0; I < Count; ++I) {
      const uint32_t Groups = Shape.GroupsOf[Cells[static_cast<size_t>(I)]] & Open;
      GroupsAt_[static_cast<size_t>(I)] = Groups;
      // A group is settled at the last of its free cells.
      for (uint32_t G = Groups; G != 0; G &= G - 1)
        Last[static_cast<size_t>(std::countr_zero(G))] = I;
    }
    for (int32_t I = Count - 1; I >= 0; --I) {
      uint32_t Settles = 0;
      for (uint32_t G = GroupsAt_[static_cast<size_t>(I)]; G != 0; G &= G - 1) {
        if (Last[static_cast<size_t>(std::countr_zero(G))] == I)
          Settles |= 1u << std::countr_zero(G);
      }
      SettledAt_[static_cast<size_t>(I)] = Settles;
    }
  }

  // The most groups that a placement keeps; Impossible when no placement puts every piece.
  WALK_WITH_POPCOUNT int32_t Most() {
    if (Count_ < MustPlace_) return Impossible;
    std::vector<PlacementMemo::Way>& Now = Memo_.Now_;
    std::vector<PlacementMemo::Way>& Next = Memo_.Next_;
    Now.assign(1, {0, 0});
    for (int32_t I = 0; I < Count_ && !Now.empty(); ++I) {
      const uint32_t Groups = GroupsAt_[static_cast<size_t>(I)];
      const uint32_t Settles = SettledAt_[static_cast<size_t>(I)];
      const int32_t CellsAfter = Count_ - I - 1;
      Memo_.StartLayer();
      Next.clear();
      // The groups settled at this cell keep their chance, and the others go on to the next.
      const auto Go = [&](uint32_t Seen, uint32_t Lost, int32_t Placed, int32_t Value) {
        if (Placed + CellsAfter < MustPlace_) return;
        Value += std::popcount(Settles & ~Lost & (Seen | ~Needing_));
        Seen &= ~Settles;
        Lost &= ~Settles;
        const uint64_t Key = static_cast<uint64_t>(Seen) | static_cast<uint64_t>(Lost) << 21 |
                             static_cast<uint64_t>(Placed) << 42;
        Memo_.Keep(Key, Value);
      };
      for (const PlacementMemo::Way& W : Now) {
        const auto Seen = static_cast<uint32_t>(W.Key & 0x1FFFFF);
        const auto Lost = static_cast<uint32_t>(W.Key >> 21 & 0x1FFFFF);
        const auto Placed = static_cast<int32_t>(W.Key >> 42);
        Go(Seen, Lost, Placed, W.Value);
        if (Placed < Pieces_) {
          // A piece here takes the chance of every group that holds the colour or has seen it.
          const uint32_t NowLost = Lost | (Groups & ~Needing_) | (Groups & Seen);
          Go((Seen | Groups) & Needing_ & ~NowLost, NowLost, Placed + 1, W.Value);
        }
      }
      std::swap(Now, Next);
    }
    int32_t Best = Impossible;
    for (const PlacementMemo::Way& W : Now) Best = std::max(Best, W.Value);
    return Best;
  }

  static constexpr int32_t Impossible = -100;

 private:
  int32_t Count_;
  uint32_t Needing_;
  int32_t Pieces_;
  int32_t MustPlace_ = 0;
  std::array<uint32_t, CellCount> GroupsAt_{};
  std::array<uint32_t, CellCount> SettledAt_{};
  PlacementMemo& Memo_;
};

}  // namespace

void PlacementMemo::StartLayer() {
  ++Stamp_;
  if (Stamp_ == 0) {
    std::fill(Stamps_.begin(), Stamps_.end(), 0);
    Stamp_ = 1;
  }
}

void PlacementMemo::Keep(uint64_t Key, int32_t Value) {
  // Twice as many slots as ways at least, so that a probe ends soon.
  if (2 * (Next_.size() + 1) > Stamps_.size()) {
    Stamps_.assign(Stamps_.size() * 2, 0);
    Places_.resize(Stamps_.size());
    Stamp_ = 1;
    for (size_t W = 0; W < Next_.size(); ++W) {
      size_t I = Slot(Next_[W].Key);
      while (Stamps_[I] == Stamp_) I = (I + 1) & (Stamps_.size() - 1);
      Stamps_[I] = Stamp_;
      Places_[I] = static_cast<uint32_t>(W);
    }
  }
  const size_t Mask = Stamps_.size() - 1;
  for (size_t I = Slot(Key);; I = (I + 1) & Mask) {
    if (Stamps_[I] != Stamp_) {
      Stamps_[I] = Stamp_;
      Places_[I] = static_cast<uint32_t>(Next_.size());
      Next_.push_back({Key, Value});
      return;
    }
    Way& W = Next_[Places_[I]];
    if (W.Key == Key) {
      W.Value = std::max(W.Value, Value);
      return;
    }
  }
}

size_t PlacementMemo::Slot(uint64_t Key) const {
  return (Key * 0x9E3779B97F4A7C15ull) >> 32 & (Stamps_.size() - 1);
}

size_t PlacementMemo::WalkPlace(uint64_t Cells, uint64_t Groups) {
  return SolveSearch::Mix(Cells * 0x9E3779B97F4A7C15ull ^ Groups) & (WalkSlots - 1);
}

bool PlacementMemo::FindWalk(uint64_t Cells, uint64_t Groups, int32_t& Value) const {
  if (Walks_.empty()) return false;
  const Walked& W = Walks_[WalkPlace(Cells, Groups)];
  if (W.Value == NoValue || W.Cells != Cells || W.Groups != Groups) return false;
  Value = W.Value;
  return true;
}

void PlacementMemo::AddWalk(uint64_t Cells, uint64_t Groups, int32_t Value) {
  if (Walks_.empty()) Walks_.resize(WalkSlots);
  Walks_[WalkPlace(Cells, Groups)] = {Cells, Groups, Value};
}

namespace {

// The open groups that no colour bars (one bit each), and those of them that lack each colour.
struct ColourGroups {
  uint32_t Open = 0;
  std::array<uint32_t, ColourCount> Lacking{};
};

ColourGroups GroupsByColour(const RestState& State, CellSet Final, uint32_t Alive,
                            const std::array<int32_t, 4>& ToPlace) {
  const BoardShape& S = Shape();
  ColourGroups Result;
  for (int32_t I = 0; I < S.GroupCount; ++I) {
    const Group& G = S.Groups[static_cast<size_t>(I)];
    if ((Alive & (1u << I)) == 0 || (G.Members & Final) == G.Members) continue;
    uint32_t Held = 0;
    for (const int32_t Cell : G.Cells) {
      if ((Final & CellBit(Cell)) != 0) Held |= 1u << State.Colour[static_cast<size_t>(Cell - 1)];
    }
    Result.Open |= 1u << I;
    for (size_t C = 0; C < Result.Lacking.size(); ++C) {
      if ((Held & (2u << C)) == 0) Result.Lacking[C] |= 1u << I;
    }
  }
  // A colour with no piece left bars every group that lacks it.
  for (size_t C = 0; C < Result.Lacking.size(); ++C) {
    if (ToPlace[C] <= 0) Result.Open &= ~Result.Lacking[C];
  }
  return Result;
}

}  // namespace

uint32_t GroupsWithinColours(const RestState& State, CellSet Final, uint32_t Alive,
                             const std::array<int32_t, 4>& ToPlace) {
  return GroupsByColour(State, Final, Alive, ToPlace).Open;
}

CellSet CellsOfGroups(uint32_t Groups) {
  const BoardShape& S = Shape();
  CellSet Cells = 0;
  for (uint32_t G = Groups; G != 0; G &= G - 1)
    Cells |= S.Groups[static_cast<size_t>(std::countr_zero(G))].Members;
  return Cells;
}

int32_t OpenGroupsWithinColours(const RestState& State, CellSet Final, uint32_t Alive,
                                const std::array<int32_t, 4>& ToPlace, PlacementMemo& Memo,
                                int32_t Enough) {
  const BoardShape& S = Shape();
  const auto [Open, Lacking] = GroupsByColour(State, Final, Alive, ToPlace);
  int32_t Most = std::popcount(Open);
  // The free cells in open groups are where a piece can matter; in the others it harms nothing.
  std::array<int32_t, CellCount> Cells{};
  int32_t Count = 0;
  int32_t Spare = 0;
  const CellSet Free = ((CellSet{1} << CellCount) - 1) & ~Final;
  for (CellSet Rest = Free; Rest != 0; Rest &= Rest - 1) {
    const int32_t Cell = std::countr_zero(Rest) + 1;
    if ((S.GroupsOf[Cell] & Open) != 0) {
      Cells[static_cast<size_t>(Count++)] = Cell;
    } else {
      ++Spare;
    }
  }
  // The colours furthest from an even share first: they are the ones that bind.
  std::array<size_t, ColourCount> Order = {0, 1, 2, 3};
  const int32_t Total = ToPlace[0] + ToPlace[1] + ToPlace[2] + ToPlace[3];
  std::stable_sort(Order.begin(), Order.end(), [&](size_t A, size_t B) {
    return std::abs(4 * ToPlace[A] - Total) > std::abs(4 * ToPlace[B] - Total);
  });
  for (const size_t C : Order) {
    if (Most < Enough || Most <= 0) break;
    const uint64_t WalkCells = Free | static_cast<uint64_t>(ToPlace[C]) << CellCount;
    const uint64_t WalkGroups = Open | static_cast<uint64_t>(Lacking[C] & Open) << 32;
    int32_t Value = 0;
    if (!Memo.FindWalk(WalkCells, WalkGroups, Value)) {
      ColourPlacement Placement(S, Cells, Count, Open, Lacking[C], ToPlace[C], Spare, Memo);
      Value = Placement.Most();
      Memo.AddWalk(WalkCells, WalkGroups, Value);
    }
    Most = std::min(Most, Value);
  }
  return std::max(Most, 0);
}

uint32_t GroupsClearOf(CellSet Cells) {
  uint32_t Clear = 0;
  const BoardShape& S = Shape();
  for (int32_t I = 0; I < S.GroupCount; ++I) {
    if ((S.Groups[static_cast<size_t>(I)].Members & Cells) == 0) Clear |= 1u << I;
  }
  return Clear;
}

bool RestsOnSupports(CellSet Filled) {
  const BoardShape& S = Shape();
  for (int32_t Cell = 1; Cell <= CellCount; ++Cell) {
    const CellSet Needs = S.Supports[Cell];
    if ((Filled & CellBit(Cell)) != 0 && (Filled & Needs) != Needs) return false;
  }
  return true;
}

std::vector<CellSet> EmptyCellSets(int32_t Count, size_t Cap) {
  const CellSet All = (CellSet{1} << CellCount) - 1;
  // Grown one cell at a time: a cell may join once every cell resting on it has joined.
  std::vector<CellSet> Sets = {0};
  for (int32_t Size = 0; Size < Count; ++Size) {
    std::unordered_set<CellSet> Next;
    for (const CellSet Empty : Sets) {
      for (int32_t Cell = 1; Cell <= CellCount; ++Cell) {
        if ((Empty & CellBit(Cell)) != 0) continue;
        if (!RestsOnSupports(All & ~(Empty | CellBit(Cell)))) continue;
        Next.insert(Empty | CellBit(Cell));
        if (Next.size() > Cap) return {};
      }
    }
    Sets.assign(Next.begin(), Next.end());
  }
  return Sets;
}
