// The window of the domino board checker: the puzzle text in a memo, the Calc command,
// three board grids and the score box, and the owner drawing of the first two grids.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "classlib/controls/Forms.h"
#include "classlib/controls/WorkerRun.h"
#include "classlib/rtl/Translation.h"
#include "korvel/board/BoardState.h"
#include "korvel/solve/SolveText.h"

// What the memo's solver entries show; how long they may think is MenuSolveSeconds
// (korvel/solve/SolveText.h), which the web page shares.
inline constexpr const char* BestPathCaption = TrNoop("Best path for these dominoes");
inline constexpr const char* BestSolutionCaption = TrNoop("Best complete solution");

class TForm1 : public TForm {
 public:
  TForm1();

  TMemo* Memo1;
  TButton* Button1;
  TEdit* Edit1;
  TStringGrid* StringGrid1;
  TLabel* Label1;
  TLabel* Label2;
  TStringGrid* StringGrid2;
  TLabel* Label3;
  TStringGrid* StringGrid3;

  // The board state that the grids show: what the last Calc left. The window's own; the
  // solvers work on copies of the text.
  CalcState State;

  // Loads the example puzzle into the memo.
  void FormCreate(TObject* Sender);
  // Calc: checks the memo's text and shows the grids and the score.
  void Button1Click(TObject* Sender);
  void StringGrid1DrawCell(TObject* Sender, int32_t ACol, int32_t ARow, const TRect& Rect,
                           TGridDrawState State);
  void StringGrid2DrawCell(TObject* Sender, int32_t ACol, int32_t ARow, const TRect& Rect,
                           TGridDrawState State);
  // The memo's context menu: the best path found for the dominoes of lines 1 to 6 replaces
  // lines 7 to 12; the best complete solution replaces the whole text. The user then
  // presses Calc as usual. Each solves on a worker thread over a copy of the text, with the
  // busy cursor showing; choosing the same entry again, Escape, or an edit of the memo
  // cancels it, and an answer replaces the text only if the text is still the one solved.
  bool Memo1BestPathEnabled();
  void Memo1BestPathClick();
  void Memo1BestSolutionClick();
  // True while a solver chosen from the memo's menu is running.
  bool MenuSolveRunning() const { return MenuSolve.Running(); }
  // The tooltip of a cell: what is wrong with it when it is red, else nothing.
  std::string StringGrid1CellHint(TObject* Sender, int32_t ACol, int32_t ARow);
  std::string StringGrid2CellHint(TObject* Sender, int32_t ACol, int32_t ARow);

 private:
  // Each writes all 42 cells of its grid from its array, then repaints the grid at once.
  void ShowPipGrid();
  void ShowOrderGrid();
  void ShowValueOrderGrid();
  std::vector<std::string> MemoText() const;
  void ReplaceMemoText(const std::vector<std::string>& Lines);
  // Starts Solve on a worker over a copy of the memo's text, as the entry Caption; choosing
  // the entry that runs cancels it instead. Answer turns the text solved and the solver's
  // answer into the new text.
  using TMenuSolver = std::function<SolvedText(const std::atomic<bool>& Stop)>;
  using TMenuAnswer = std::function<std::vector<std::string>(const std::vector<std::string>& Text,
                                                             const SolvedText& Answer)>;
  void StartMenuSolve(const char* Caption, TMenuSolver Solve, TMenuAnswer Answer);

  TWorkerRun MenuSolve;
  const char* MenuSolveCaption = nullptr;  // the entry MenuSolve runs for
};

extern TForm1* Form1;

// The text a grid cell shows for a board value: two blanks, then the value's digits when
// it is above 0.
std::string GridCellText(int32_t Value);

// One black stroke of a domino outline: from Start through the three points of To, each
// an offset from the cell rectangle's top-left corner.
struct TOutlineStroke {
  TPoint Start;
  std::array<TPoint, 3> To;
};

// The strokes of board cell (Row, Col): three sides of a box for every neighbour on the
// board (tested right, left, below, above) whose DominoNo in State equals the cell's, leaving
// the side toward that neighbour open.
std::vector<TOutlineStroke> DominoOutline(const CalcState& State, int32_t Row, int32_t Col);
