// Reading a board off the engine's table, and the play-all from an empty board.
#include "pelvane/board/PlayedBoard.h"

#include "pelvane/board/DropEngine.h"
#include "pelvane/board/ScoreCount.h"
#include "pelvane/board/cells/ColourCodes.h"

std::string CellLetters(std::span<const int32_t, CellCount> Colours) {
  std::string Text;
  for (const int32_t Code : Colours) Text += LetterOfColour(Code);
  return Text;
}

std::string PlayedBoard::Letters() const {
  return CellLetters(Colours);
}

// Cells are numbered from 1 and the array from 0, so cell 1 lands at [0] and cell 36 at [35].
std::array<int32_t, CellCount> BoardColours(const TriTable& Board) {
  std::array<int32_t, CellCount> Colours{};
  for (int32_t Cell = 1; Cell <= CellCount; ++Cell) {
    Colours[static_cast<size_t>(Cell - 1)] = Board[Cell].colour;
  }
  return Colours;
}

// Tests the bits from cell 1 upwards, which gives the list its ascending order: the bits 0b101
// give cells 1 and 3. A set of 0 gives an empty list.
std::vector<int32_t> CellList(CellSet Cells) {
  std::vector<int32_t> List;
  for (int32_t Cell = 1; Cell <= CellCount; ++Cell) {
    if ((Cells & CellBit(Cell)) != 0) List.push_back(Cell);
  }
  return List;
}

PlayedBoard CountedBoard(const TriTable& Board) {
  const BoardCount Count = CountScore(Board);
  // The values follow the order in which PlayedBoard declares its fields. The cells and the score
  // come from one count, so they agree.
  return {BoardColours(Board), CellList(Count.Counted), Count.Score};
}

PlayedBoard PlayFromEmpty(std::string_view Text) {
  // A default state already has an empty board, position 1 and no falling piece.
  EngineState Engine;
  PlaySequence(Engine, Text);
  return CountedBoard(Engine.BoardTable);
}
