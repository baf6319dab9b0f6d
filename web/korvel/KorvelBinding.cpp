// The domino checker's board, check and solvers for the web page: plain C functions that take
// the memo's text and answer in JSON, so the page, its worker and the tests read the same
// words the command line writes. Each answer is a fresh buffer the caller frees.
#include <emscripten/emscripten.h>

#include <array>
#include <string>
#include <vector>

#include "classlib/cli/Json.h"
#include "classlib/rtl/Classes.h"
#include "korvel/board/BoardJson.h"
#include "korvel/board/BoardState.h"
#include "korvel/board/DailyDominoes.h"
#include "korvel/board/DominoLaying.h"
#include "korvel/board/DominoSides.h"
#include "korvel/board/FaultExplanation.h"
#include "korvel/board/PathLaying.h"
#include "korvel/board/PuzzleCheck.h"
#include "korvel/board/PuzzleText.h"
#include "korvel/solve/SolveText.h"
#include "web/DailyDate.h"
#include "web/JsonAnswer.h"

namespace {

// Six rows of seven cells, each cell what Cell gives as JSON.
template <typename CellJson>
std::string JsonCells(CellJson Cell) {
  std::vector<std::string> Rows;
  for (int32_t Row = 1; Row <= BoardRows; ++Row) {
    std::vector<std::string> Cells;
    for (int32_t Column = 1; Column <= BoardColumns; ++Column) Cells.push_back(Cell(Row, Column));
    Rows.push_back(JsonArrayOf(Cells));
  }
  return JsonArrayOf(Rows);
}

// The sides a cell's domino outline draws, as letters: r(ight), l(eft), b(elow), a(bove).
std::string OutlineSides(const CalcState& State, int32_t Row, int32_t Column) {
  static constexpr char Letters[] = {'r', 'l', 'b', 'a'};
  const std::array<bool, 4> Drawn = DrawnSides(State, Row, Column);
  std::string Sides;
  for (size_t S = 0; S < Drawn.size(); ++S) {
    if (Drawn[S]) Sides += Letters[S];
  }
  return Sides;
}

std::string SolvedJson(const SolvedText& Solved, const std::vector<std::string>& Lines) {
  return JsonObject()
      .Add("score", Solved.Score)
      .Add("upper_bound", Solved.UpperBound)
      .Add("proven", Solved.Proven)
      .Add("checked", Solved.Checked)
      .AddJson("lines", JsonArray(Lines))
      .Text();
}

TStringList MemoLines(const char* Text) {
  TStringList Lines;
  Lines.SetText(Text);
  return Lines;
}

std::string JsonPathCells(const std::vector<PathCell>& Cells) {
  std::vector<std::string> Pairs;
  for (const PathCell& Cell : Cells) Pairs.push_back(JsonArray(std::array{Cell.Row, Cell.Column}));
  return JsonArrayOf(Pairs);
}

// The path Lines lay by hand: its cells in order, the cells that may come next, and how many
// typed numbers a click would drop.
std::string LaidPathJson(const LaidPath& Path) {
  return JsonObject()
      .AddJson("cells", JsonPathCells(Path.Cells))
      .AddJson("next", JsonPathCells(NextCells(Path)))
      .Add("dropped", Path.Dropped())
      .Text();
}

}  // namespace

extern "C" {

// The example text the window loads at start, one line an element.
EMSCRIPTEN_KEEPALIVE char* korvel_example() {
  return JsonAnswer(
      JsonArray(std::vector<std::string>(ExamplePuzzle.begin(), ExamplePuzzle.end())));
}

// One Calc on Text: the score, the verdicts, the three grids and the domino numbers, the
// faults in the command line's words (English, as JSON always is), and for the two outlined grids
// each cell's outline sides and, for a red cell, its explanation in the page's language.
EMSCRIPTEN_KEEPALIVE char* korvel_check(const char* Text) {
  CalcState State;
  const int32_t Score = CheckPuzzle(State, MemoLines(Text));
  JsonObject Json;
  Json.Add("score", Score).Add("layout_ok", State.LayoutOk);
  // The path is read only after a layout without a fault; before, there is no verdict on it.
  if (State.LayoutOk)
    Json.Add("path_ok", State.PathOk);
  else
    Json.AddNull("path_ok");
  Json.AddJson("dominoes", JsonBoard(State.PipGrid))
      .AddJson("jump", JsonBoard(State.OrderGrid))
      .AddJson("value_order", JsonBoard(State.ValueOrder))
      .AddJson("domino_numbers", JsonBoard(State.DominoNo))
      .AddJson("layout_fault", JsonBoard(State.LayoutFault))
      .AddJson("path_fault", JsonBoard(State.PathFault))
      .AddJson("sides", JsonCells([&](int32_t Row, int32_t Column) {
                 return JsonString(OutlineSides(State, Row, Column));
               }))
      .AddJson("faults", JsonFaults(State))
      .AddJson("explanations", JsonCells([&](int32_t Row, int32_t Column) {
                 return JsonString(TranslatedExplanation(State, Row, Column));
               }));
  return JsonAnswer(Json.Text());
}

// Whether "Best path for these dominoes" applies: lines 1 to 6 lay a whole board without a
// fault.
EMSCRIPTEN_KEEPALIVE int korvel_best_path_ready(const char* Text) {
  const GivenLayout Given = ReadGivenLayout(MemoLines(Text));
  return Given.WholeBoard() ? 1 : 0;
}

// The best path over Text's dominoes within Seconds: lines 1 to 6 stay as typed, lines 7 to 12
// are the answer's and lines after 12, which nothing reads, stay too. {"error":...} when the
// dominoes do not lay a whole board.
EMSCRIPTEN_KEEPALIVE char* korvel_best_path(const char* Text, double Seconds) {
  const TStringList Memo = MemoLines(Text);
  const GivenLayout Given = ReadGivenLayout(Memo);
  if (!Given.WholeBoard())
    return JsonAnswer(
        JsonObject().Add("error", "lines 1 to 6 must lay all 21 dominoes without a fault").Text());
  PathSearchLimits Limits;
  Limits.TimeLimitSeconds = Seconds;
  const SolvedText Solved = SolveBestPath(Given, Limits);
  return JsonAnswer(SolvedJson(Solved, WithPathOf(SplitTextLines(Text), Solved)));
}

// The path that Text's lines 7 to 12 lay, as a click on the Jump grid finds it.
EMSCRIPTEN_KEEPALIVE char* korvel_path(const char* Text) {
  return JsonAnswer(LaidPathJson(ReadLaidPath(MemoLines(Text))));
}

// A click on the Jump grid's cell at Row, Column (1-based): {"changed":false} when it changes
// nothing, else the text with the path's lines written anew and the path it lays.
EMSCRIPTEN_KEEPALIVE char* korvel_click_path(const char* Text, int Row, int Column) {
  const TStringList Memo = MemoLines(Text);
  LaidPath Path = ReadLaidPath(Memo);
  if (!ClickPathCell(Path, {Row, Column}))
    return JsonAnswer(JsonObject().Add("changed", false).Text());
  return JsonAnswer(JsonObject()
                        .Add("changed", true)
                        .AddJson("lines", JsonArray(WithLaidPath(Memo, Path)))
                        .AddJson("path", LaidPathJson(Path))
                        .Text());
}

// The board's size, and how long the page's solvers may think, as the window's menu does.
EMSCRIPTEN_KEEPALIVE char* korvel_board_size() {
  return JsonAnswer(JsonObject()
                        .Add("rows", BoardRows)
                        .Add("columns", BoardColumns)
                        .AddJson("solve_seconds", JsonNumber(MenuSolveSeconds, 1))
                        .Text());
}

// The best complete solution found within Seconds; it replaces the whole text.
EMSCRIPTEN_KEEPALIVE char* korvel_best_solution(double Seconds) {
  const SolvedText Solved = SolveBestCompletion(GivenLayout::Empty(), Seconds);
  return JsonAnswer(SolvedJson(Solved, Solved.Lines));
}
}

// The puzzle of the day, apart from the checker's own answers above.
extern "C" {

// The day's puzzle for the link's Asked (null for today without a link) and today's date on
// the user's machine: the day chosen (web/DailyDate.h), its twelve lines (the day's dominoes with
// an empty path) and where the path's lines begin.
EMSCRIPTEN_KEEPALIVE char* korvel_daily(const char* Asked, int Year, int Month, int Day) {
  const DailyDay Chosen = ChooseDailyDay(Asked, Year, Month, Day);
  JsonObject Json = Chosen.Json;
  return JsonAnswer(Json.AddJson("lines", JsonArray(DailyPuzzleLines(DailyDominoes(Chosen.Date))))
                        .Add("first_order_line", FirstOrderLine)
                        .Text());
}
}

// The dominoes laid by hand on the Dominoes grid, apart from the answers above.
namespace {

// The dominoes Lines lay: each with its cells and their pips, the board's open cells, the pairs
// of the set with how many dominoes on the board carry each, and the cells chosen.
std::string LaidBoardJson(const LaidBoard& Board, const DominoChoice& Choice) {
  std::vector<std::string> Dominoes;
  for (const LaidDomino& Domino : Board.Dominoes) {
    Dominoes.push_back(
        JsonObject()
            .AddJson("cells", JsonPathCells({Domino.First, Domino.Second}))
            .AddJson("pips", JsonArray(std::array{Domino.FirstPip, Domino.SecondPip}))
            .Text());
  }
  std::vector<PathCell> Open;
  for (int32_t Row = 1; Row <= BoardRows; ++Row) {
    for (int32_t Column = 1; Column <= BoardColumns; ++Column)
      if (Board.Pip[Row][Column] == 0) Open.push_back({Row, Column});
  }
  std::vector<std::string> Pairs;
  const PairTable OnBoard = PairsOnBoard(Board);
  for (int32_t Low = 1; Low <= MaxPip; ++Low) {
    for (int32_t High = Low; High <= MaxPip; ++High) {
      Pairs.push_back(JsonObject()
                          .AddJson("pips", JsonArray(std::array{Low, High}))
                          .Add("on_board", int32_t{OnBoard[Low][High]})
                          .Text());
    }
  }
  return JsonObject()
      .AddJson("dominoes", JsonArrayOf(Dominoes))
      .AddJson("open", JsonPathCells(Open))
      .AddJson("pairs", JsonArrayOf(Pairs))
      .AddJson("chosen", JsonPathCells(Choice.Cells))
      .Text();
}

// The cells chosen before, as the page keeps them: Count of them (0, 1 or 2) at R1, C1, R2, C2.
DominoChoice GivenChoice(int Count, int R1, int C1, int R2, int C2) {
  DominoChoice Choice;
  if (Count >= 1) Choice.Cells.push_back({R1, C1});
  if (Count >= 2) Choice.Cells.push_back({R2, C2});
  return Choice;
}

// A changed board's answer: the text with lines 1..6 written anew, and the board they lay
// with the domino's cells still chosen.
char* LaidAnswer(const TStringList& Memo, const LaidBoard& Board, const DominoChoice& Choice) {
  return JsonAnswer(JsonObject()
                        .Add("changed", true)
                        .AddJson("lines", JsonArray(WithLaidBoard(Memo, Board)))
                        .AddJson("board", LaidBoardJson(Board, Choice))
                        .Text());
}

}  // namespace

extern "C" {

// The dominoes Text lays, and the cells chosen once a click on the Dominoes grid's cell at Row,
// Column (1-based; 0 for none) meets the Count cells chosen before.
EMSCRIPTEN_KEEPALIVE char* korvel_dominoes(const char* Text, int Count, int R1, int C1, int R2,
                                           int C2, int Row, int Column) {
  const LaidBoard Board = ReadLaidBoard(MemoLines(Text));
  DominoChoice Choice = GivenChoice(Count, R1, C1, R2, C2);
  if (Row != 0) ChooseDominoCell(Choice, Board, {Row, Column});
  return JsonAnswer(LaidBoardJson(Board, Choice));
}

// What the picker does to the two chosen cells R1, C1 and R2, C2: Action 0 lays a domino with
// pips Pip1 and Pip2 on them, 1 turns the domino there, 2 takes it off the board.
// {"changed":false} when that changes nothing.
EMSCRIPTEN_KEEPALIVE char* korvel_lay_domino(const char* Text, int Action, int R1, int C1, int R2,
                                             int C2, int Pip1, int Pip2) {
  const TStringList Memo = MemoLines(Text);
  LaidBoard Board = ReadLaidBoard(Memo);
  const PathCell A{R1, C1}, B{R2, C2};
  const bool Changed = Action == 0   ? LayDomino(Board, A, B, Pip1, Pip2)
                       : Action == 1 ? TurnDomino(Board, A)
                                     : RemoveDomino(Board, A);
  if (!Changed) return JsonAnswer(JsonObject().Add("changed", false).Text());
  DominoChoice Choice = GivenChoice(2, R1, C1, R2, C2);
  if (Action == 2) Choice.Cells.clear();
  return LaidAnswer(Memo, Board, Choice);
}
}
