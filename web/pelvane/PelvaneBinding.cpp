// The triangle puzzle's engine, count and solver for the web page: plain C functions that
// answer in JSON, in the command line's words where it has them. The page holds the engine
// state between clicks of ">" as a value (the board's colours and the three counters) and
// passes it back in. Each answer is a fresh buffer the caller frees.
#include <emscripten/emscripten.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "classlib/cli/Json.h"
#include "classlib/rtl/SysUtils.h"
#include "pelvane/board/BoardDescription.h"
#include "pelvane/board/DailyBudget.h"
#include "pelvane/board/DropEngine.h"
#include "pelvane/board/PlayedBoard.h"
#include "pelvane/board/cells/BoardGeometry.h"
#include "pelvane/board/cells/BoardTable.h"
#include "pelvane/board/cells/ColourCodes.h"
#include "pelvane/solve/BestSequence.h"
#include "web/DailyDate.h"
#include "web/JsonAnswer.h"

namespace {

// The engine state as the page keeps it.
std::string StateJson(const EngineState& State) {
  return JsonObject()
      .Add("cells", CellLetters(BoardColours(State.BoardTable)))
      .Add("seq_pos", State.SeqPos)
      .Add("falling_cell", State.FallingCell)
      .Add("falling_colour", State.FallingColour)
      .Text();
}

// The counted cells and the score of a count.
JsonObject& AddCount(JsonObject& Json, const PlayedBoard& Count) {
  return Json.AddJson("counted", JsonArray(Count.Counted)).Add("score", Count.Score);
}

// The state and the board's text alternative, the window's words for it, which tell the cells
// of Counted as counting.
JsonObject& AddState(JsonObject& Json, const EngineState& State,
                     const std::vector<int32_t>& Counted) {
  return Json.AddJson("state", StateJson(State))
      .Add("description",
           DescribeBoard(BoardColours(State.BoardTable), Counted, State.FallingCell));
}

// "#rrggbb" of a colour stored as $00BBGGRR.
std::string CssColour(uint32_t Colour) {
  static constexpr char Hex[] = "0123456789abcdef";
  std::string Css = "#";
  for (int32_t Shift : {0, 8, 16}) {
    const uint32_t Byte = (Colour >> Shift) & 0xFF;
    Css += Hex[Byte >> 4];
    Css += Hex[Byte & 0xF];
  }
  return Css;
}

// The state the page holds: Cells gives the colour letters of cells 1 to 36 ('.' or nothing
// for an empty cell); the links are the board's own.
EngineState StateOf(const char* Cells, int SeqPos, int FallingCell, int FallingColour) {
  EngineState State;
  const std::string_view Letters(Cells);
  for (int32_t Cell = 1; Cell <= CellCount && static_cast<size_t>(Cell) <= Letters.size(); ++Cell)
    State.BoardTable[Cell].colour = ColourOfLetter(Letters[static_cast<size_t>(Cell - 1)]);
  State.SeqPos = SeqPos;
  State.FallingCell = FallingCell;
  State.FallingColour = FallingColour;
  return State;
}

// A lattice point as [x,y], to a hundredth of a pixel (the lattice needs no finer).
std::string PointJson(BoardGeometry::Point P) {
  return JsonArrayOf({JsonNumber(P.X, 2), JsonNumber(P.Y, 2)});
}

const char* OutcomeName(SolveOutcome Outcome) {
  switch (Outcome) {
    case SolveOutcome::ProvenOptimal:
      return "proven";
    case SolveOutcome::NoSequence:
      return "no-sequence";
    case SolveOutcome::Unproven:
      return "unproven";
    case SolveOutcome::Stopped:
      return "stopped";
  }
  return "unproven";
}

// A solver's answer: its outcome, the best score, a sequence reaching it and its board.
char* SolvedJson(const SolveAnswer& Solved) {
  return JsonAnswer(JsonObject()
                        .Add("outcome", OutcomeName(Solved.Outcome))
                        .Add("best", Solved.BestScore)
                        .Add("sequence", Solved.Sequence)
                        .Add("board", Solved.Board)
                        .Text());
}

}  // namespace

extern "C" {

// What the page draws from, as the window's picture is drawn: the start sequence, the picture's
// size, background and line width, the colour of each colour code (0 empty, 1 to 4 the colour
// letters R, Y, G, B, "." for an empty cell), the dot's box and diameter, for each cell its
// row, the three corners of its triangle and its fill point (the top-left corner of its dot's
// box), and the empty board: its state and its text alternative.
EMSCRIPTEN_KEEPALIVE char* pelvane_layout() {
  std::vector<std::string> Palette;
  for (const uint32_t Colour : ColourPalette) Palette.push_back(CssColour(Colour));
  std::vector<std::string> Cells;
  for (int32_t Cell = 1; Cell <= CellCount; ++Cell) {
    const TriCell& Fill = PristineBoard[Cell];
    const auto [A, B, C] = BoardGeometry::CellCorners(Cell);
    Cells.push_back(JsonObject()
                        .Add("row", RowOfCell(Cell))
                        .AddJson("corners", JsonArrayOf({PointJson(A), PointJson(B), PointJson(C)}))
                        .Add("x", Fill.x)
                        .Add("y", Fill.y)
                        .Text());
  }
  JsonObject EmptyBoard;
  AddState(EmptyBoard, EngineState{}, {});
  return JsonAnswer(JsonObject()
                        .Add("start", StartSequence)
                        .Add("width", BoardPictureWidth)
                        .Add("height", BoardPictureHeight)
                        .Add("background", CssColour(BoardBackground))
                        .Add("line_width", static_cast<int32_t>(BoardGeometry::LineWidth))
                        .AddJson("palette", JsonArray(Palette))
                        .Add("letters", ColourLetters)
                        .Add("empty_letter", std::string(1, LetterOfColour(NoColour)))
                        .AddJson("dot", JsonObject()
                                            .Add("width", BoardGeometry::DotBoxWidth)
                                            .Add("height", BoardGeometry::DotBoxHeight)
                                            .Add("diameter", BoardGeometry::DotDiameter)
                                            .Text())
                        .AddJson("cells", JsonArrayOf(Cells))
                        .AddJson("empty", EmptyBoard.Text())
                        .Text());
}

// ">>": Text played into the board of the state the page holds, as it stands, then counted.
EMSCRIPTEN_KEEPALIVE char* pelvane_play(const char* Text, const char* Cells, int SeqPos,
                                        int FallingCell, int FallingColour) {
  EngineState State = StateOf(Cells, SeqPos, FallingCell, FallingColour);
  PlaySequence(State, Text);
  const PlayedBoard Played = CountedBoard(State.BoardTable);
  JsonObject Json;
  Json.Add("board", Played.Letters());
  AddCount(Json, Played);
  return JsonAnswer(AddState(Json, State, Played.Counted).Text());
}

// One click of ">" with Text on the state the page holds (a state never played is an empty
// board at the first letter): the move, the new state and, once the sequence is finished, the
// count.
EMSCRIPTEN_KEEPALIVE char* pelvane_step(const char* Text, const char* Cells, int SeqPos,
                                        int FallingCell, int FallingColour) {
  EngineState State = StateOf(Cells, SeqPos, FallingCell, FallingColour);
  const DropStep Step = StepDrop(State, Text);
  JsonObject Json;
  Json.AddJson("move", JsonObject()
                           .Add("from", Step.Move.FromCell)
                           .Add("to", Step.Move.ToCell)
                           .Add("rested", Step.Move.Rested)
                           .Text())
      .Add("finished", Step.Finished);
  // The count and its dots show once the sequence is finished, as in the window.
  PlayedBoard Count;
  if (Step.Finished) AddCount(Json, Count = CountedBoard(State.BoardTable));
  return JsonAnswer(AddState(Json, State, Count.Counted).Text());
}

// The proven best sequence beginning with Prefix ("" for "Best sequence").
EMSCRIPTEN_KEEPALIVE char* pelvane_solve(const char* Prefix) {
  SolveQuestion Question;
  Question.Prefix = Prefix;
  return SolvedJson(SolveBest(Question));
}
}

// The puzzle of the day, apart from the engine's own answers above.
namespace {

std::string BudgetJson(const LetterBudget& Budget) {
  return JsonArray(std::span<const int32_t>(Budget));
}

}  // namespace

extern "C" {

// The day's puzzle for the link's Asked (null for today without a link) and today's date on
// the user's machine: the day chosen (web/DailyDate.h), its budget as four counts in R, Y, G, B
// order and as solve's --letters takes it, and the letters in that order.
EMSCRIPTEN_KEEPALIVE char* pelvane_daily(const char* Asked, int Year, int Month, int Day) {
  const DailyDay Chosen = ChooseDailyDay(Asked, Year, Month, Day);
  const LetterBudget Budget = DailyBudget(Chosen.Date);
  JsonObject Json = Chosen.Json;
  return JsonAnswer(Json.AddJson("budget", BudgetJson(Budget))
                        .Add("letters", BudgetText(Budget))
                        .Add("colour_letters", ColourLetters)
                        .Text());
}

// What Text leaves of the budget R, Y, G, B: four counts, and whether Text keeps within it.
EMSCRIPTEN_KEEPALIVE char* pelvane_budget_left(const char* Text, int R, int Y, int G, int B) {
  const LetterBudget Left = BudgetLeft({R, Y, G, B}, Text);
  bool Within = true;
  for (const int32_t Count : Left) Within = Within && Count >= 0;
  return JsonAnswer(JsonObject().AddJson("left", BudgetJson(Left)).Add("within", Within).Text());
}

// The proven best sequence that holds exactly the budget R, Y, G, B, as pelvane_solve answers.
EMSCRIPTEN_KEEPALIVE char* pelvane_solve_budget(int R, int Y, int G, int B) {
  SolveQuestion Question;
  Question.HasBudget = true;
  Question.Letters = {R, Y, G, B};
  return SolvedJson(SolveBest(Question));
}
}
