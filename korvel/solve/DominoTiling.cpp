// Tilings by dominoes with distinct pip pairs, and random layouts.
#include "korvel/solve/DominoTiling.h"

#include <algorithm>
#include <bit>
#include <utility>
#include <vector>

int32_t DominoPartners(int32_t Cell, CellSet Free, int32_t (&Out)[2]) {
  int32_t Count = 0;
  if (CellColumn(Cell) < BoardColumns && (Free & CellBit(Cell + 1))) Out[Count++] = Cell + 1;
  if (CellRow(Cell) < BoardRows && (Free & CellBit(Cell + BoardColumns))) {
    Out[Count++] = Cell + BoardColumns;
  }
  return Count;
}

namespace {

void Lay(DominoPlacement& Layout, int32_t Cell, int32_t Partner) {
  const int32_t Link = Partner == Cell + 1 ? LinkAcross : LinkDown;
  Layout.Link[Cell] = Link;
  Layout.Link[Partner] = Link;
}

// The first free cell in reading order has its left and upper neighbours covered already,
// so it pairs to the right or downward.
bool Tile(DominoPlacement& Layout, CellSet Free, PairTable& Used, int64_t& Budget) {
  if (Free == 0) return true;
  if (--Budget < 0) return false;
  const int32_t Cell = std::countr_zero(Free);
  int32_t Options[2];
  const int32_t Count = DominoPartners(Cell, Free, Options);
  for (int32_t I = 0; I < Count; ++I) {
    const int32_t Partner = Options[I];
    const int32_t Low = std::min(Layout.Pips[Cell], Layout.Pips[Partner]);
    const int32_t High = std::max(Layout.Pips[Cell], Layout.Pips[Partner]);
    if (Used[Low][High]) continue;
    Used[Low][High] = 1;
    Lay(Layout, Cell, Partner);
    if (Tile(Layout, Free & ~CellBit(Cell) & ~CellBit(Partner), Used, Budget)) return true;
    Used[Low][High] = 0;
  }
  return false;
}

bool RandomTiling(DominoPlacement& Layout, CellSet Free, std::mt19937& Random) {
  if (Free == 0) return true;
  const int32_t Cell = std::countr_zero(Free);
  int32_t Options[2];
  const int32_t Count = DominoPartners(Cell, Free, Options);
  if (Count == 2 && (Random() & 1)) std::swap(Options[0], Options[1]);
  for (int32_t I = 0; I < Count; ++I) {
    Lay(Layout, Cell, Options[I]);
    if (RandomTiling(Layout, Free & ~CellBit(Cell) & ~CellBit(Options[I]), Random)) return true;
  }
  return false;
}

// Cells pair in reading order, as the layout check pairs them: a run of H cells pairs from
// its left end, so the second cell of a domino is skipped. Only cells of Laid take part.
struct PairScan {
  PairTable Pairs{};
  CellSet Unpaired = 0;  // cells of Laid with a link and no partner
};

PairScan ScanPairs(const DominoPlacement& Layout, CellSet Laid) {
  PairScan Scan;
  CellSet Paired = 0;
  for (int32_t Cell = 0; Cell < CellCount; ++Cell) {
    if ((Paired & CellBit(Cell)) || !(Laid & CellBit(Cell)) || Layout.Link[Cell] == 0) continue;
    int32_t Partner = -1;
    if (Layout.Link[Cell] == LinkAcross && CellColumn(Cell) < BoardColumns) Partner = Cell + 1;
    if (Layout.Link[Cell] == LinkDown && CellRow(Cell) < BoardRows) Partner = Cell + BoardColumns;
    if (Partner < 0 || !(Laid & CellBit(Partner)) || Layout.Link[Partner] != Layout.Link[Cell]) {
      Scan.Unpaired |= CellBit(Cell);
      continue;
    }
    Paired |= CellBit(Cell) | CellBit(Partner);
    const int32_t Low = std::min(Layout.Pips[Cell], Layout.Pips[Partner]);
    const int32_t High = std::max(Layout.Pips[Cell], Layout.Pips[Partner]);
    Scan.Pairs[Low][High] = 1;
  }
  return Scan;
}

}  // namespace

PairTable PairsOf(const DominoPlacement& Layout) {
  return ScanPairs(Layout, AllCells).Pairs;
}

CellSet OpenCells(const DominoPlacement& Layout, CellSet Laid) {
  CellSet Open = 0;
  for (CellSet Rest = ScanPairs(Layout, Laid).Unpaired; Rest; Rest &= Rest - 1) {
    const int32_t Cell = std::countr_zero(Rest);
    if (Layout.Link[Cell] == LinkDown && CellRow(Cell) < BoardRows &&
        !(Laid & CellBit(Cell + BoardColumns))) {
      Open |= CellBit(Cell);
    }
  }
  return Open;
}

bool TileWithDistinctPairs(DominoPlacement& Layout, CellSet Free, const PairTable& Used,
                           int64_t NodeLimit) {
  PairTable Taken = Used;
  // A domino begun above Free has only one cell to end in.
  for (CellSet Rest = OpenCells(Layout, AllCells & ~Free); Rest; Rest &= Rest - 1) {
    const int32_t Top = std::countr_zero(Rest);
    const int32_t Bottom = Top + BoardColumns;
    if (!(Free & CellBit(Bottom))) return false;
    const int32_t Low = std::min(Layout.Pips[Top], Layout.Pips[Bottom]);
    const int32_t High = std::max(Layout.Pips[Top], Layout.Pips[Bottom]);
    if (Taken[Low][High]) return false;
    Taken[Low][High] = 1;
    Lay(Layout, Top, Bottom);
    Free &= ~CellBit(Bottom);
  }
  return Tile(Layout, Free, Taken, NodeLimit);
}

void LayRandomPairs(DominoPlacement& Layout, CellSet Free, const PairTable& Used,
                    std::mt19937& Random) {
  RandomTiling(Layout, Free, Random);
  std::vector<std::pair<int32_t, int32_t>> Pairs;
  for (int32_t Low = 1; Low <= MaxPip; ++Low) {
    for (int32_t High = Low; High <= MaxPip; ++High) {
      if (!Used[Low][High]) Pairs.push_back({Low, High});
    }
  }
  std::shuffle(Pairs.begin(), Pairs.end(), Random);
  size_t Next = 0;
  for (CellSet Rest = Free; Rest; Rest &= Rest - 1) {
    const int32_t Cell = std::countr_zero(Rest);
    if (Layout.Pips[Cell] != 0) continue;  // the second half of a domino already laid
    const int32_t Partner = Layout.Link[Cell] == LinkAcross ? Cell + 1 : Cell + BoardColumns;
    auto [First, Second] = Pairs[Next++];
    if (Random() & 1) std::swap(First, Second);
    Layout.Pips[Cell] = First;
    Layout.Pips[Partner] = Second;
  }
}

DominoPlacement RandomLayout(std::mt19937& Random) {
  DominoPlacement Layout;
  LayRandomPairs(Layout, AllCells, PairTable{}, Random);
  return Layout;
}
