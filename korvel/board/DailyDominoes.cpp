// The day's domino layout: a uniform random tiling by counting, then the pairs dealt out.
#include "korvel/board/DailyDominoes.h"

#include <cstdint>
#include <utility>

#include "classlib/rtl/DayRandom.h"
#include "korvel/board/DominoLaying.h"

namespace {

// The stream that keeps korvel's draws apart from any other puzzle of the same day.
constexpr uint64_t KorvelStream = 0x6B6F7276656Cu;  // "korvel"

constexpr int32_t CellCount = BoardRows * BoardColumns;
// Cells are numbered 0..41 in reading order. Filling them in that order, the cells from the
// current one on that a domino already covers are always among the next BoardColumns.
constexpr uint32_t FrontierSize = 1u << BoardColumns;

// Ways[cell][covered]: how many ways there are to tile cells cell..41 when the bits of covered
// mark which of the BoardColumns cells from cell on are already taken. Counted once, from the
// end backwards; the board's count, Ways[0][0], is well within 64 bits.
using WayTable = std::array<std::array<uint64_t, FrontierSize>, CellCount + 1>;

WayTable CountTilings() {
  WayTable Ways{};
  Ways[CellCount][0] = 1;
  for (int32_t Cell = CellCount - 1; Cell >= 0; --Cell) {
    const int32_t Column = Cell % BoardColumns;
    const int32_t Row = Cell / BoardColumns;
    for (uint32_t Covered = 0; Covered < FrontierSize; ++Covered) {
      uint64_t Count = 0;
      if (Covered & 1u) {
        Count = Ways[Cell + 1][Covered >> 1];
      } else {
        if (Column + 1 < BoardColumns && (Covered & 2u) == 0)
          Count += Ways[Cell + 1][(Covered >> 1) | 1u];
        if (Row + 1 < BoardRows)
          Count += Ways[Cell + 1][(Covered >> 1) | (1u << (BoardColumns - 1))];
      }
      Ways[Cell][Covered] = Count;
    }
  }
  return Ways;
}

// The board's cells as the layout's arrays index them.
int32_t RowOf(int32_t Cell) {
  return Cell / BoardColumns + 1;
}
int32_t ColumnOf(int32_t Cell) {
  return Cell % BoardColumns + 1;
}

}  // namespace

DailyLayout DailyDominoes(const CalendarDate& Date) {
  DayRandom Random(Date, KorvelStream);
  const WayTable Ways = CountTilings();

  // The tiling: at each uncovered cell, across or down, each with the chance of its share of
  // the tilings that remain, which makes every tiling of the board equally likely.
  std::array<std::pair<int32_t, int32_t>, CellCount / 2> Dominoes{};
  size_t Laid = 0;
  uint32_t Covered = 0;
  DailyLayout Layout;
  for (int32_t Cell = 0; Cell < CellCount; ++Cell, Covered >>= 1) {
    if (Covered & 1u) continue;
    const bool CanGoAcross = ColumnOf(Cell) < BoardColumns && (Covered & 2u) == 0;
    const bool CanGoDown = RowOf(Cell) < BoardRows;
    const uint64_t AcrossWays = CanGoAcross ? Ways[Cell + 1][(Covered >> 1) | 1u] : 0;
    const uint64_t DownWays =
        CanGoDown ? Ways[Cell + 1][(Covered >> 1) | (1u << (BoardColumns - 1))] : 0;
    const bool Across = Random.Below(AcrossWays + DownWays) < AcrossWays;
    const int32_t Other = Across ? Cell + 1 : Cell + BoardColumns;
    Covered |= Across ? 2u : 1u << BoardColumns;
    Dominoes[Laid++] = {Cell, Other};
    const int32_t Link = Across ? LinkAcross : LinkDown;
    Layout.LinkGrid[RowOf(Cell)][ColumnOf(Cell)] = Link;
    Layout.LinkGrid[RowOf(Other)][ColumnOf(Other)] = Link;
  }

  // The 21 pairs in a shuffled order (Fisher and Yates, from the end), one to each domino in
  // reading order, each turned so that either half may be first.
  std::array<std::pair<int32_t, int32_t>, CellCount / 2> Pairs{};
  size_t Next = 0;
  for (int32_t Low = 1; Low <= MaxPip; ++Low)
    for (int32_t High = Low; High <= MaxPip; ++High) Pairs[Next++] = {Low, High};
  for (size_t At = Pairs.size() - 1; At > 0; --At)
    std::swap(Pairs[At], Pairs[Random.Below(At + 1)]);
  for (size_t D = 0; D < Dominoes.size(); ++D) {
    auto [First, Second] = Pairs[D];
    if (Random.Below(2) == 1) std::swap(First, Second);
    const auto [CellA, CellB] = Dominoes[D];
    Layout.PipGrid[RowOf(CellA)][ColumnOf(CellA)] = First;
    Layout.PipGrid[RowOf(CellB)][ColumnOf(CellB)] = Second;
  }
  return Layout;
}

std::array<std::string, BoardRows> DominoLines(const DailyLayout& Layout) {
  std::array<std::string, BoardRows> Lines;
  for (int32_t Row = 1; Row <= BoardRows; ++Row)
    Lines[static_cast<size_t>(Row - 1)] = DominoLine(Layout.PipGrid, Layout.LinkGrid, Row);
  return Lines;
}

std::vector<std::string> DailyPuzzleLines(const DailyLayout& Layout) {
  const std::array<std::string, BoardRows> Dominoes = DominoLines(Layout);
  std::vector<std::string> Lines(Dominoes.begin(), Dominoes.end());
  std::string NoNumbers = "0";
  for (int32_t Column = 2; Column <= BoardColumns; ++Column) NoNumbers += ",0";
  Lines.insert(Lines.end(), BoardRows, NoNumbers);
  return Lines;
}
