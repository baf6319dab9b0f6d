// ">>" and ">" driven as the window drives them, with painting only where a picture is wanted.
#include "pelvane/cli/HeadlessPlay.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <cassert>

#include "pelvane/board/DropEngine.h"
#include "pelvane/board/ScoreCount.h"
#include "pelvane/picture/BoardPainting.h"
#include "pelvane/picture/BoardPicture.h"

namespace {

// The state of a window that has just opened: an empty board, the engine waiting for the
// first letter, and (with Picture) the picture as the window's start-up paints it.
void OpenEmptyBoard(bool Picture) {
  SetPaintingMode(Picture ? PaintingMode::Deferred : PaintingMode::Off);
  if (Picture) DrawBoardPicture();
  BuildBoard();
  RestartSequence();
  if (Picture) PaintBoard();
}

// A click's move, named by where it went: the engine's own result and the links of the cell
// it left decide, so no rule of play is repeated here.
ClickKind KindOfMove(const PieceMove& Move) {
  if (Move.Rested) return ClickKind::Rest;
  if (Move.ToCell == 0) return ClickKind::None;
  if (Move.FromCell == 0) return ClickKind::Enter;
  const TriCell& From = BoardTable[Move.FromCell];
  if (Move.ToCell == From.below) return ClickKind::Fall;
  if (Move.ToCell == From.left || Move.ToCell == From.right) return ClickKind::Slide;
  assert(IsCell(From.below) && (Move.ToCell == BoardTable[From.below].left ||
                                Move.ToCell == BoardTable[From.below].right));
  return ClickKind::Push;
}

}  // namespace

PlayedBoard PlayAll(std::string_view Text, bool Picture) {
  OpenEmptyBoard(Picture);
  PlaySequence(Text);
  PlayedBoard Result;
  Result.Score = CountScore(BoardTable);
  for (int32_t Cell = 1; Cell <= CellCount; ++Cell) {
    Result.Colours[static_cast<size_t>(Cell - 1)] = BoardTable[Cell].colour;
    if (CellCounts(BoardTable, Cell)) Result.Counted.push_back(Cell);
  }
  return Result;
}

std::vector<Click> StepAll(std::string_view Text) {
  OpenEmptyBoard(false);
  std::vector<Click> Clicks;
  // A letter makes at most 11 moves and a rest, so 36 letters end well within this.
  constexpr int32_t ClickLimit = 36 * 12 + 1;
  for (int32_t Number = 1; Number <= ClickLimit; ++Number) {
    const int32_t RestingCell = FallingCell;
    const int32_t LetterBefore = SeqPos;
    const DropStep Step = StepDrop(Text);
    Click C;
    C.Number = Number;
    C.Kind = KindOfMove(Step.Move);
    C.Letter = C.Kind == ClickKind::Rest ? LetterBefore : SeqPos;
    if (C.Kind == ClickKind::Rest) {
      C.From = RestingCell;
      C.Colour = BoardTable[RestingCell].colour;
    } else if (C.Kind != ClickKind::None) {
      C.From = Step.Move.FromCell;
      C.To = Step.Move.ToCell;
      C.Colour = BoardTable[C.To].colour;
      if (C.Kind == ClickKind::Push) {
        C.Pushed = BoardTable[C.From].below;
        C.PushedOut = C.Colour;
        C.Colour = BoardTable[C.Pushed].colour;
      }
    }
    if (Step.Finished) {
      C.Finished = true;
      C.Score = CountScore(BoardTable);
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

std::string BoardPictureAsPng() {
  QByteArray Bytes;
  QBuffer Buffer(&Bytes);
  Buffer.open(QIODevice::WriteOnly);
  BringBoardPictureUpToDate();
  BoardPicture.Image().save(&Buffer, "PNG");
  return std::string(Bytes.constData(), static_cast<size_t>(Bytes.size()));
}
