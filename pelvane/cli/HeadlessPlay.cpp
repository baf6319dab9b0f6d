// ">>" and ">" driven as the window drives them, with painting only where a picture is wanted.
#include "pelvane/cli/HeadlessPlay.h"

#include <cassert>

#include "pelvane/board/DropEngine.h"
#include "pelvane/board/ScoreCount.h"
#include "pelvane/picture/BoardPainting.h"

namespace {

// A click's move, named by what the engine reports and where the piece went.
ClickKind KindOfMove(const TriTable& BoardTable, const PieceMove& Move) {
  if (Move.Rested) return ClickKind::Rest;
  if (Move.ToCell == 0) return ClickKind::None;
  if (Move.FromCell == 0) return ClickKind::Enter;
  if (Move.PushedCell != 0) return ClickKind::Push;
  return Move.ToCell == BoardTable[Move.FromCell].below ? ClickKind::Fall : ClickKind::Slide;
}

}  // namespace

void PaintPlayedBoard(const PlayedBoard& Board, TBitmap& Picture, double Scale) {
  // Painted as the window paints: its start-up, the play-all's board, the dots in cell order.
  TriTable Played = PristineBoard;
  for (int32_t Cell = 1; Cell <= CellCount; ++Cell) {
    Played[Cell].colour = Board.Colours[static_cast<size_t>(Cell - 1)];
  }
  BoardPainter Painter(Picture, PaintTiming::Deferred, Scale);
  Painter.PaintBoard(PristineBoard);
  Painter.PaintBoard(Played);
  for (const int32_t Cell : Board.Counted) Painter.DrawDot(Cell);
  Painter.BringBoardPictureUpToDate();
}

std::vector<Click> StepAll(std::string_view Text) {
  EngineState Engine;
  const TriTable& BoardTable = Engine.BoardTable;
  int32_t& SeqPos = Engine.SeqPos;
  std::vector<Click> Clicks;
  // A letter makes at most 11 moves and a rest, so 36 letters end well within this.
  constexpr int32_t ClickLimit = 36 * 12 + 1;
  for (int32_t Number = 1; Number <= ClickLimit; ++Number) {
    const int32_t RestingCell = Engine.FallingCell;
    const int32_t LetterBefore = SeqPos;
    const DropStep Step = StepDrop(Engine, Text);
    Click C;
    C.Number = Number;
    C.Kind = KindOfMove(BoardTable, Step.Move);
    C.Letter = C.Kind == ClickKind::Rest ? LetterBefore : SeqPos;
    if (C.Kind == ClickKind::Rest) {
      C.From = RestingCell;
      C.Colour = BoardTable[RestingCell].colour;
    } else if (C.Kind != ClickKind::None) {
      C.From = Step.Move.FromCell;
      C.To = Step.Move.ToCell;
      C.Colour = BoardTable[C.To].colour;
      if (C.Kind == ClickKind::Push) {
        C.Pushed = Step.Move.PushedCell;
        C.PushedOut = C.Colour;
        C.Colour = BoardTable[C.Pushed].colour;
      }
    }
    if (Step.Finished) {
      C.Finished = true;
      C.Score = CountScore(BoardTable).Score;
      // The score click of the last rest keeps the letter it played; a click that only
      // shows the score has none.
      if (C.Kind == ClickKind::None) C.Letter = 0;
    }
    Clicks.push_back(C);
    if (Step.Finished) break;
  }
  assert(!Clicks.empty() && Clicks.back().Finished);
  return Clicks;
}

std::string_view ClickWord(ClickKind Kind) {
  switch (Kind) {
    case ClickKind::Enter:
      return "enter";
    case ClickKind::Fall:
      return "fall";
    case ClickKind::Slide:
      return "slide";
    case ClickKind::Push:
      return "push";
    case ClickKind::Rest:
      return "rest";
    case ClickKind::None:
      break;
  }
  return "none";
}
