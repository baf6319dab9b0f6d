// The triangle puzzle's engine, count and solver for the web page: plain C functions that
// answer in JSON, in the command line's words where it has them. The page holds the engine
// state between clicks of ">" as a value (the board's colours and the three counters) and
// passes it back in. Each answer is a fresh buffer the caller frees.
#include <emscripten/emscripten.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "classlib/rtl/SysUtils.h"
#include "pelvane/board/DailyBudget.h"
#include "pelvane/board/DropEngine.h"
#include "pelvane/board/ScoreCount.h"
#include "pelvane/board/cells/BoardGeometry.h"
#include "pelvane/board/cells/BoardTable.h"
#include "pelvane/board/cells/ColourCodes.h"
#include "pelvane/solve/BestSequence.h"
#include "web/DailyDate.h"
#include "web/JsonAnswer.h"

namespace {

std::string Quoted(std::string_view Text) {
  std::string Result = "\"";
  for (char Ch : Text) {
    if (Ch == '"' || Ch == '\\') Result += '\\';
    if (static_cast<unsigned char>(Ch) >= 0x20) Result += Ch;
  }
  return Result + '"';
}

// The 36 colour letters in cell order, '.' for an empty cell.
std::string CellLetters(const TriTable& Board) {
  std::string Letters;
  for (int32_t Cell = 1; Cell <= CellCount; ++Cell) Letters += LetterOfColour(Board[Cell].colour);
  return Letters;
}

// The counted cells' numbers and the score.
std::string CountJson(const TriTable& Board) {
  const BoardCount Count = CountScore(Board);
  std::string Json = "\"counted\":[";
  bool First = true;
  for (int32_t Cell = 1; Cell <= CellCount; ++Cell) {
    if ((Count.Counted & CellBit(Cell)) == 0) continue;
    Json += (First ? "" : ",") + IntToStr(Cell);
    First = false;
  }
  return Json + "],\"score\":" + IntToStr(Count.Score);
}

// The engine state as the page keeps it.
std::string StateJson(const EngineState& State) {
  return "\"state\":{\"cells\":" + Quoted(CellLetters(State.BoardTable)) +
         ",\"seq_pos\":" + IntToStr(State.SeqPos) +
         ",\"falling_cell\":" + IntToStr(State.FallingCell) +
         ",\"falling_colour\":" + IntToStr(State.FallingColour) + "}";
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
  char Text[48];
  std::snprintf(Text, sizeof Text, "[%.2f,%.2f]", P.X, P.Y);
  return Text;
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
  return JsonAnswer(std::string("{\"outcome\":\"") + OutcomeName(Solved.Outcome) + "\",\"best\":" +
                    IntToStr(Solved.BestScore) + ",\"sequence\":" + Quoted(Solved.Sequence) +
                    ",\"board\":" + Quoted(Solved.Board) + "}");
}

}  // namespace

extern "C" {

// What the page draws from, as the window's picture is drawn: the start sequence, the picture's
// size, background and line width, the colour of each colour code (0 empty, 1 to 4 R, Y, G, B)
// and, for each cell, its row, the three corners of its triangle and its fill point (the
// top-left corner of its dot's box).
EMSCRIPTEN_KEEPALIVE char* pelvane_layout() {
  std::string Json =
      "{\"start\":" + Quoted(StartSequence) + ",\"width\":" + IntToStr(BoardPictureWidth) +
      ",\"height\":" + IntToStr(BoardPictureHeight) + ",\"background\":\"" +
      CssColour(BoardBackground) +
      "\",\"line_width\":" + IntToStr(static_cast<int32_t>(BoardGeometry::LineWidth)) +
      ",\"palette\":[";
  for (size_t Code = 0; Code < ColourPalette.size(); ++Code)
    Json += (Code > 0 ? ",\"" : "\"") + CssColour(ColourPalette[Code]) + "\"";
  Json += "],\"cells\":[";
  for (int32_t Cell = 1; Cell <= CellCount; ++Cell) {
    const TriCell& Fill = PristineBoard[Cell];
    const auto [A, B, C] = BoardGeometry::CellCorners(Cell);
    Json += std::string(Cell > 1 ? "," : "") + "{\"row\":" + IntToStr(RowOfCell(Cell)) +
            ",\"corners\":[" + PointJson(A) + "," + PointJson(B) + "," + PointJson(C) +
            "],\"x\":" + IntToStr(Fill.x) + ",\"y\":" + IntToStr(Fill.y) + "}";
  }
  return JsonAnswer(Json + "]}");
}

// ">>": Text played into the board of the state the page holds, as it stands, then counted.
EMSCRIPTEN_KEEPALIVE char* pelvane_play(const char* Text, const char* Cells, int SeqPos,
                                        int FallingCell, int FallingColour) {
  EngineState State = StateOf(Cells, SeqPos, FallingCell, FallingColour);
  PlaySequence(State, Text);
  return JsonAnswer("{\"board\":" + Quoted(CellLetters(State.BoardTable)) + "," +
                    CountJson(State.BoardTable) + "," + StateJson(State) + "}");
}

// One click of ">" with Text on the state the page holds (a state never played is an empty
// board at the first letter): the move, the new state and, once the sequence is finished, the
// count.
EMSCRIPTEN_KEEPALIVE char* pelvane_step(const char* Text, const char* Cells, int SeqPos,
                                        int FallingCell, int FallingColour) {
  EngineState State = StateOf(Cells, SeqPos, FallingCell, FallingColour);
  const DropStep Step = StepDrop(State, Text);
  std::string Json = "{\"move\":{\"from\":" + IntToStr(Step.Move.FromCell) +
                     ",\"to\":" + IntToStr(Step.Move.ToCell) +
                     ",\"rested\":" + (Step.Move.Rested ? "true" : "false") + "}," +
                     StateJson(State) + ",\"finished\":" + (Step.Finished ? "true" : "false");
  if (Step.Finished) Json += "," + CountJson(State.BoardTable);
  return JsonAnswer(Json + "}");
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
  std::string Json = "[";
  for (size_t Colour = 0; Colour < Budget.size(); ++Colour)
    Json += (Colour > 0 ? "," : "") + IntToStr(Budget[Colour]);
  return Json + "]";
}

}  // namespace

extern "C" {

// The day's puzzle for the link's Asked (null for today without a link) and today's date on
// the user's machine: the day chosen (web/DailyDate.h), its budget as four counts in R, Y, G, B
// order and as solve's --letters takes it, and the letters in that order.
EMSCRIPTEN_KEEPALIVE char* pelvane_daily(const char* Asked, int Year, int Month, int Day) {
  const DailyDay Chosen = ChooseDailyDay(Asked, Year, Month, Day);
  const LetterBudget Budget = DailyBudget(Chosen.Date);
  return JsonAnswer("{" + Chosen.Json + ",\"budget\":" + BudgetJson(Budget) +
                    ",\"letters\":" + Quoted(BudgetText(Budget)) +
                    ",\"colour_letters\":" + Quoted(ColourLetters) + "}");
}

// What Text leaves of the budget R, Y, G, B: four counts, and whether Text keeps within it.
EMSCRIPTEN_KEEPALIVE char* pelvane_budget_left(const char* Text, int R, int Y, int G, int B) {
  const LetterBudget Left = BudgetLeft({R, Y, G, B}, Text);
  bool Within = true;
  for (const int32_t Count : Left) Within = Within && Count >= 0;
  return JsonAnswer("{\"left\":" + BudgetJson(Left) + ",\"within\":" + (Within ? "true" : "false") +
                    "}");
}

// The proven best sequence that holds exactly the budget R, Y, G, B, as pelvane_solve answers.
EMSCRIPTEN_KEEPALIVE char* pelvane_solve_budget(int R, int Y, int G, int B) {
  SolveQuestion Question;
  Question.HasBudget = true;
  Question.Letters = {R, Y, G, B};
  return SolvedJson(SolveBest(Question));
}
}
