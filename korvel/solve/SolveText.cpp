// Reading and writing puzzle texts through the program's own checks.
#include "korvel/solve/SolveText.h"

#include "korvel/board/BoardState.h"
#include "korvel/board/DominoLayout.h"
#include "korvel/board/PuzzleCheck.h"
#include "korvel/board/PuzzleText.h"

// Turns puzzle text into a layout the path search can use, and writes the search's answer back as
// text. ReadGivenLayout marks the cells of the given rows in Laid; SolveBestPath searches those
// cells alone, while SolveBestCompletion starts from them and also takes the rest of the layout
// from CompleteBest. Both pass a found answer to Checked, which scores the written lines again.
// Rows and columns count from 1, cells from 0.
bool DominoBegunInLastRow(const Fault& F, int32_t Rows) {
  return F.Kind == FaultKind::DownUnpaired && F.Row == Rows && Rows < BoardRows;
}

GivenLayout ReadGivenLayout(const TStrings& Lines) {
  GivenLayout Given;
  // The last row with domino characters sets Rows, so a blank row above it is still checked: text
  // in rows 1 and 3 alone gives 3.
  for (int32_t Row = 1; Row <= BoardRows && Row <= Lines.Count(); ++Row) {
    if (!WorkingText(Lines.Get(Row - 1), DominoCharacters).empty()) Given.Rows = Row;
  }
  TStringList Rows;
  for (int32_t Row = 1; Row <= Given.Rows; ++Row) Rows.Add(Lines.Get(Row - 1));
  CalcState State;
  StartCalc(State);
  CheckDominoLayout(State, Rows);
  // A U in the last given row whose partner row is still to come is a domino begun, not a
  // fault: the completion lays its lower half. The check still calls it one, as a complete
  // solution must have that row. Every other fault stands.
  CellSet Open = 0;
  bool OnlyOpen = true;
  for (const Fault& F : State.Faults) {
    if (DominoBegunInLastRow(F, Given.Rows)) {
      Open |= CellBit(CellIndex(F.Row, F.Column));
    } else {
      OnlyOpen = false;
    }
  }
  Given.Ok = State.LayoutOk || OnlyOpen;
  // Nothing has been added to Laid or Layout yet, so callers must test Ok before using either.
  if (!Given.Ok) return Given;
  for (int32_t Cell = 0; Cell < Given.Rows * BoardColumns; ++Cell) {
    const int32_t Row = CellRow(Cell);
    const int32_t Column = CellColumn(Cell);
    Given.Laid |= CellSet{1} << Cell;
    Given.Layout.Pips[Cell] = State.PipGrid[Row][Column];
    if (Open & CellBit(Cell)) {
      Given.Layout.Link[Cell] = LinkDown;
      continue;
    }
    const int32_t Number = State.DominoNo[Row][Column];
    // Both halves of a domino carry one number: in a row numbered 5 5 6, the first two cells link
    // across and the third down.
    const bool Across = (Column < BoardColumns && State.DominoNo[Row][Column + 1] == Number) ||
                        (Column > 1 && State.DominoNo[Row][Column - 1] == Number);
    Given.Layout.Link[Cell] = Across ? LinkAcross : LinkDown;
  }
  return Given;
}

std::vector<std::string> SolutionLines(const DominoPlacement& Layout,
                                       const std::vector<int32_t>& Path) {
  // Cells off the path keep 0 and are written so; a path of cells 9, 22 gives them 1 and 2.
  std::array<int32_t, CellCount> Number{};
  for (size_t Position = 0; Position < Path.size(); ++Position) {
    Number[Path[Position]] = static_cast<int32_t>(Position + 1);
  }
  std::vector<std::string> Lines;
  for (int32_t Row = 1; Row <= BoardRows; ++Row) {
    std::string Line;
    for (int32_t Column = 1; Column <= BoardColumns; ++Column) {
      const int32_t Cell = CellIndex(Row, Column);
      if (Column > 1) Line += ' ';
      Line += static_cast<char>('0' + Layout.Pips[Cell]);
      Line += Layout.Link[Cell] == LinkAcross ? 'h' : 'u';
    }
    Lines.push_back(Line);
  }
  for (int32_t Row = 1; Row <= BoardRows; ++Row) {
    std::string Line;
    for (int32_t Column = 1; Column <= BoardColumns; ++Column) {
      if (Column > 1) Line += ',';
      Line += std::to_string(Number[CellIndex(Row, Column)]);
    }
    Lines.push_back(Line);
  }
  return Lines;
}

// Text and Answer.Lines must each hold at least FirstOrderLine - 1 lines. Lines of Text after
// PuzzleLineCount are kept behind the new path.
std::vector<std::string> WithPathOf(const std::vector<std::string>& Text,
                                    const SolvedText& Answer) {
  std::vector<std::string> Lines(Text.begin(), Text.begin() + (FirstOrderLine - 1));
  Lines.insert(Lines.end(), Answer.Lines.begin() + (FirstOrderLine - 1), Answer.Lines.end());
  if (Text.size() > PuzzleLineCount)
    Lines.insert(Lines.end(), Text.begin() + PuzzleLineCount, Text.end());
  return Lines;
}

int32_t CheckedScore(const std::vector<std::string>& Lines) {
  CalcState State;
  return CheckPuzzle(State, TStringList(Lines));
}

namespace {

SolvedText Checked(const DominoPlacement& Layout, const BestPath& Path) {
  SolvedText Answer;
  Answer.Lines = SolutionLines(Layout, Path.Cells);
  Answer.Score = Path.Score;
  Answer.UpperBound = Path.UpperBound;
  Answer.Proven = Path.Proven;
  // Scoring the text rather than the path also catches a mistake made in writing the lines.
  Answer.Checked = CheckedScore(Answer.Lines) == Path.Score;
  return Answer;
}

}  // namespace

SolvedText SolveBestPath(const GivenLayout& Given, const PathSearchLimits& Limits) {
  PathSearchLimits Region = Limits;
  // Intersecting keeps the caller's own limit on the region in force.
  Region.Region &= Given.Laid;
  return Checked(Given.Layout, FindBestPath(Given.Layout.Pips, Region));
}

SolvedText SolveBestCompletion(const GivenLayout& Given, double TimeLimitSeconds,
                               const SearchWatch& Watch) {
  const CompleteSolution Solution =
      CompleteBest(Given.Layout, Given.Laid, TimeLimitSeconds, DefaultCompletionSeed, Watch);
  // There are no lines to write or check here, but the bound and the proof flag still reach the
  // caller.
  if (!Solution.Found) {
    SolvedText None;
    None.Found = false;
    None.UpperBound = Solution.Path.UpperBound;
    None.Proven = Solution.Path.Proven;
    return None;
  }
  // The dominoes added by the completion are in Solution.Layout, not in Given.Layout.
  return Checked(Solution.Layout, Solution.Path);
}
