/*
 * Converts between the path numbers in the puzzle text and a chain of knight's moves that clicks
 * lengthen or shorten. A cell's number is not stored in the chain: it is its index in Cells plus
 * 1, so the order of Cells is the path itself. ReadLaidPath builds the chain, NextCells and
 * ClickPathCell apply the same move rule to its last cell, and WithLaidPath numbers the cells
 * again from 1.
 */
#include "korvel/board/PathLaying.h"

#include <algorithm>
#include <cstdlib>

#include "korvel/board/BoardState.h"
#include "korvel/board/JumpPath.h"
#include "korvel/board/PuzzleText.h"

bool IsKnightsMove(PathCell From, PathCell To) {
  const int32_t RowStep = std::abs(To.Row - From.Row);
  const int32_t ColumnStep = std::abs(To.Column - From.Column);
  return (RowStep == 2 && ColumnStep == 1) || (RowStep == 1 && ColumnStep == 2);
}

LaidPath ReadLaidPath(const TStrings& Lines) {
  CalcState State;
  ClearBoard(State);
  State.LayoutOk = true;  // the numbers are read whatever the dominoes are
  // Faults marked here stay in the local State; a bad token only leaves the rest of its row at 0.
  ReadOrderRows(State, Lines);
  LaidPath Path;
  for (int32_t Row = 1; Row <= BoardRows; ++Row) {
    for (int32_t Column = 1; Column <= BoardColumns; ++Column) {
      if (State.OrderGrid[Row][Column] > 0) ++Path.Typed;
      // Assigning, not appending, makes the last 1 in reading order the start, as in WalkJumpPath.
      if (State.OrderGrid[Row][Column] == 1) Path.Cells = {{Row, Column}};
    }
  }
  // Of several cells with the same number, the first in reading order that is a knight's move away
  // is taken. Numbers beyond a gap stay out of Cells but remain counted in Typed.
  for (int32_t Number = 2; !Path.Cells.empty(); ++Number) {
    bool Found = false;
    for (int32_t Row = 1; Row <= BoardRows && !Found; ++Row) {
      for (int32_t Column = 1; Column <= BoardColumns && !Found; ++Column) {
        Found = State.OrderGrid[Row][Column] == Number &&
                IsKnightsMove(Path.Cells.back(), {Row, Column});
        if (Found) Path.Cells.push_back({Row, Column});
      }
    }
    if (!Found) break;
  }
  return Path;
}

std::vector<PathCell> NextCells(const LaidPath& Path) {
  std::vector<PathCell> Next;
  for (int32_t Row = 1; Row <= BoardRows; ++Row) {
    for (int32_t Column = 1; Column <= BoardColumns; ++Column) {
      const PathCell Cell{Row, Column};
      const bool Free = std::find(Path.Cells.begin(), Path.Cells.end(), Cell) == Path.Cells.end();
      if (Path.Cells.empty() || (Free && IsKnightsMove(Path.Cells.back(), Cell)))
        Next.push_back(Cell);
    }
  }
  return Next;
}

bool ClickPathCell(LaidPath& Path, PathCell Cell) {
  // With five cells laid, a click on the third leaves three, and a click on the fifth leaves four.
  const auto At = std::find(Path.Cells.begin(), Path.Cells.end(), Cell);
  if (At != Path.Cells.end()) {
    // The last cell is taken back; an earlier one keeps itself and what came before.
    Path.Cells.erase(At + 1 == Path.Cells.end() ? At : At + 1, Path.Cells.end());
  } else if (Path.Cells.empty() || IsKnightsMove(Path.Cells.back(), Cell)) {
    Path.Cells.push_back(Cell);
  } else {
    return false;
  }
  Path.Typed = static_cast<int32_t>(Path.Cells.size());
  return true;
}

std::vector<std::string> WithLaidPath(const TStrings& Lines, const LaidPath& Path) {
  BoardArray Number{};
  for (size_t I = 0; I < Path.Cells.size(); ++I)
    Number[Path.Cells[I].Row][Path.Cells[I].Column] = static_cast<int32_t>(I + 1);
  std::vector<std::string> Result;
  // Missing lines are filled with empty ones, so the numbers start at FirstOrderLine even in a
  // short text.
  for (int32_t Line = 1; Line < FirstOrderLine; ++Line)
    Result.push_back(Line <= Lines.Count() ? Lines.Get(Line - 1) : std::string());
  for (int32_t Row = 1; Row <= BoardRows; ++Row) {
    std::string Text;
    // Cells off the path are written as 0, which ReadLaidPath does not count as typed.
    for (int32_t Column = 1; Column <= BoardColumns; ++Column)
      Text += (Column > 1 ? "," : "") + std::to_string(Number[Row][Column]);
    Result.push_back(Text);
  }
  for (int32_t Line = PuzzleLineCount + 1; Line <= Lines.Count(); ++Line)
    Result.push_back(Lines.Get(Line - 1));
  return Result;
}
