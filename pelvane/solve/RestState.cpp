// The engine's state between letters and what it still allows.
#include "pelvane/solve/RestState.h"

#include <bit>
#include <string>
#include <unordered_set>

#include "pelvane/board/DropEngine.h"
#include "pelvane/board/cells/ColourCodes.h"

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

int32_t OpenGroupsLacking(const RestState& State, CellSet Final, uint32_t Alive,
                          uint32_t Available) {
  constexpr uint32_t AllColours = 0b11110;
  int32_t Lacking = 0;
  const BoardShape& S = Shape();
  for (int32_t I = 0; I < S.GroupCount; ++I) {
    const Group& G = S.Groups[static_cast<size_t>(I)];
    if ((Alive & (1u << I)) == 0 || (G.Members & Final) == G.Members) continue;
    uint32_t Held = 0;
    for (const int32_t Cell : G.Cells) {
      if ((Final & CellBit(Cell)) != 0) Held |= 1u << State.Colour[static_cast<size_t>(Cell - 1)];
    }
    if ((AllColours & ~Held & ~Available) != 0) ++Lacking;
  }
  return Lacking;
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
