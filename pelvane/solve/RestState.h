// The drop engine between two letters: the whole state after a rest (the 36 colour codes and
// the next position), one letter played from it by the engine itself, and what such a state
// still allows: which cells can still change and which scoring groups are still open.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "pelvane/board/DropEngine.h"
#include "pelvane/board/cells/BoardTable.h"

// The engine's state after a rest. No piece is falling then, so FallingCell and FallingColour
// are 0 and these two fields are all of it.
struct RestState {
  std::array<int8_t, CellCount> Colour{};  // colour code of cell n at [n - 1]
  int32_t SeqPos = 1;

  bool operator==(const RestState&) const = default;
};

// The mirror image of the board with R and Y, G and B exchanged plays as the mirror image: the
// cell in place of Cell (the same row, counted from its other end), and the colour in place of
// colour code Colour.
constexpr int32_t MirrorCell(int32_t Cell) {
  const int32_t Row = RowOfCell(Cell);
  return FirstCellOfRow(Row) + LastCellOfRow(Row) - Cell;
}
constexpr int32_t MirrorColour(int32_t Colour) {
  return Colour == 0 ? 0 : ((Colour - 1) ^ 1) + 1;
}
RestState Mirrored(const RestState& State);

// Plays one letter of colour code Letter (1 to 4) from State with the engine's MovePiece, on
// Engine, until its piece and every piece it pushes out have come to rest, and returns the
// state after that rest. Engine is scratch: its colours and position are overwritten, and its
// links are those every engine state has.
RestState PlayLetter(EngineState& Engine, const RestState& State, int32_t Letter);

// Copies State into Engine, as it would stand after its last rest.
void LoadRestState(EngineState& Engine, const RestState& State);

// The rest state that Engine stands in (its falling piece, if any, is not looked at).
RestState TakeRestState(const EngineState& Engine);

// State's colours in a table, for its colour string (ColourString).
TriTable TableOf(const RestState& State);

CellSet FilledCells(const RestState& State);

// The filled cells whose colour no later letter can change. A resting piece only ever changes
// colour by a push, and a push only reaches an up cell under a down cell while both sides of
// that up cell are empty; with no letter left (LettersLeft false) every cell is final.
CellSet FinalCells(const RestState& State, bool LettersLeft);
// The same from the filled cells alone, which are all that it depends on.
CellSet FinalCells(CellSet Filled, bool LettersLeft);

// Where the score can still go from a state whose final cells are Final. A group is the four
// cells that decide whether its first cell counts; the count needs them filled with four
// different colours, and final cells keep theirs.
struct GroupOutlook {
  int32_t Counting = 0;   // groups whose four cells are final with four different colours
  int32_t Open = 0;       // groups that may still count: no colour twice among their final cells
  CellSet OpenCells = 0;  // the cells of the open groups
  uint32_t Alive = 0;     // the counting and the open groups, one bit per group
};
GroupOutlook Outlook(const RestState& State, CellSet Final);

// What one worker's bound below remembers while it works out one colour: the best that the
// cells left can still keep, by where the walk over them stands. Scratch, reused from call to
// call so that the millions of calls of a search allocate nothing.
class PlacementMemo {
 public:
  // The values of whole walks, by what decides them (the free cells, the open groups, those that
  // lack the colour, its pieces): many states share one colour's walk. Each key has one slot,
  // and a later key that falls on the same slot replaces it, so the memory stays the same however
  // long the search.
  bool FindWalk(uint64_t Cells, uint64_t Groups, int32_t& Value) const;
  void AddWalk(uint64_t Cells, uint64_t Groups, int32_t Value);

  // One layer of a walk: how the groups in progress stand and the pieces placed (Key), and the
  // most groups settled so far that way (Value).
  struct Way {
    uint64_t Key = 0;
    int32_t Value = 0;
  };
  // The layer being walked and the next one, which Keep fills: a way met twice keeps the
  // higher value.
  std::vector<Way> Now_;
  std::vector<Way> Next_;
  void StartLayer();
  void Keep(uint64_t Key, int32_t Value);

 private:
  struct Walked {
    uint64_t Cells = 0;
    uint64_t Groups = 0;
    int32_t Value = NoValue;
  };
  static constexpr int32_t NoValue = -1000;
  static constexpr size_t WalkSlots = size_t{1} << 19;
  static size_t WalkPlace(uint64_t Cells, uint64_t Groups);
  // Made on the first walk kept: a search without a budget never needs it.
  std::vector<Walked> Walks_;

  // Where each way of the next layer is in Next_, by its key's slot; a slot is in use when its
  // stamp is the layer's.
  size_t Slot(uint64_t Key) const;
  std::vector<uint32_t> Stamps_ = std::vector<uint32_t>(256);
  std::vector<uint32_t> Places_ = std::vector<uint32_t>(256);
  uint32_t Stamp_ = 1;
};

// The most open groups among Alive that can still count when exactly ToPlace[c - 1] pieces of
// colour c end in the cells that are not final (the pieces still to come and those that can
// still move): for each colour, the best placement of its pieces alone, which every placement of
// all colours is one of, and the least of the four. An open group needs exactly one piece of
// each colour that none of its final cells holds, and none of those they hold; every piece must
// find a free cell, so an abundant colour spoils groups as surely as a scarce one leaves them
// wanting. Memo is the caller's scratch (the quick bound, from the colours with no piece left
// alone, is the count of GroupsWithinColours). Once a colour's value falls below Enough the
// others are not worked out: the value returned is then still a bound, below Enough.
int32_t OpenGroupsWithinColours(const RestState& State, CellSet Final, uint32_t Alive,
                                const std::array<int32_t, 4>& ToPlace, PlacementMemo& Memo,
                                int32_t Enough = 0);

// The open groups among Alive (one bit each) that no colour bars: a colour with no piece left
// (ToPlace, as above, 0) bars every group whose final cells lack it, since it can never count.
uint32_t GroupsWithinColours(const RestState& State, CellSet Final, uint32_t Alive,
                             const std::array<int32_t, 4>& ToPlace);
// Every cell of the groups in Groups.
CellSet CellsOfGroups(uint32_t Groups);

// The groups (one bit each, as in GroupOutlook::Alive) that have no cell in Cells.
uint32_t GroupsClearOf(CellSet Cells);

// A piece rests in an up cell only on the cell below it (or in the bottom row) and in a down
// cell only between two filled sides, so the cells still empty when fewer than 36 pieces have
// been played are closed upwards: a cell that rests on an empty cell is empty. Returns every
// such set of Count cells, or nothing when there are more than Cap of them.
std::vector<CellSet> EmptyCellSets(int32_t Count, size_t Cap);

// Whether every filled cell of State rests as the rule above says.
bool RestsOnSupports(CellSet Filled);
