// The solver's side of the puzzle text: the dominoes a text lays, the text of a solution, and
// the score the program's own check gives a text.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "classlib/rtl/Classes.h"
#include "korvel/solve/CompleteSolution.h"
#include "korvel/solve/DominoTiling.h"
#include "korvel/solve/KnightPath.h"

struct GivenLayout {
  // Lines 1..Rows read and paired without a fault, but for U cells of the last given row
  // (when it is not row 6): dominoes begun, whose lower halves the completion lays.
  bool Ok = false;
  int32_t Rows = 0;  // domino rows given: the last of lines 1..6 holding any domino character
  CellSet Laid = 0;  // the cells of rows 1..Rows
  DominoPlacement Layout;

  // Nothing given: the completion lays the whole board.
  static GivenLayout Empty() { return GivenLayout{true, 0, 0, {}}; }
  // All six rows given without a fault: a layout whose best path can be searched.
  bool WholeBoard() const { return Ok && Rows == BoardRows; }
};

// Whether F is the fault of a U in row Rows, the last given, above row 6: a domino begun there
// that a completion ends, so no fault of a partial layout.
bool DominoBegunInLastRow(const Fault& F, int32_t Rows);

// Reads the dominoes of lines 1..6 with the program's own layout check. Lines after the last
// one holding a domino character count as missing, so a text of fewer rows is a partial
// layout; a blank line before it is a fault like any other. A U in the last given row whose
// row below is missing is kept (LinkDown, pip given) for the completion to end; a U whose
// partner row is given but disagrees stays a fault. The check runs on a board state of its
// own.
GivenLayout ReadGivenLayout(const TStrings& Lines);

// The 12 lines of a complete layout and a path: "1u 2h 2h ..." rows, then the path numbers
// of each row separated by commas, 0 off the path.
std::vector<std::string> SolutionLines(const DominoPlacement& Layout,
                                       const std::vector<int32_t>& Path);

// The score that Calc shows for Lines: the layout check, then the path check, and 0 after
// any fault. The check runs on a board state of its own.
int32_t CheckedScore(const std::vector<std::string>& Lines);

// How long the solvers that a user waits for may think, in the window's menu and on the web
// page: they run beside the window or page, which goes on answering, and give the best found
// within the limit.
inline constexpr double MenuSolveSeconds = 3.0;

// A solver's answer as a text, with what is known about it.
struct SolvedText {
  bool Found = true;               // false: no completion found, and none exists when Proven
  std::vector<std::string> Lines;  // the 12 lines
  int32_t Score = 0;               // the score claimed, and the score the check gives Lines
  int32_t UpperBound = 0;          // no answer to the same question scores more
  bool Proven = false;             // Score == UpperBound, by an exhaustive search or the bound
  bool Checked = false;            // the program's own check scored Lines at Score
};

// The text solved with its lines 7 to 12 replaced by the answer's; lines 1 to 6 stay as typed
// and lines after 12, which nothing reads, stay too. Text has at least six lines.
std::vector<std::string> WithPathOf(const std::vector<std::string>& Text, const SolvedText& Answer);

// The best path over the dominoes Given lays (on its laid cells only), in Lines with the
// dominoes as given.
SolvedText SolveBestPath(const GivenLayout& Given, const PathSearchLimits& Limits);

// The best completion of Given (possibly empty) and its path; Watch as for CompleteBest.
SolvedText SolveBestCompletion(const GivenLayout& Given, double TimeLimitSeconds,
                               const SearchWatch& Watch = {});
