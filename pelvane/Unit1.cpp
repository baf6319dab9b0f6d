// The triangle window: its control table, the commands, the reset, and the search.
#include "pelvane/Unit1.h"

#include <array>
#include <vector>

#include "classlib/rtl/SysUtils.h"
#include "classlib/rtl/Translation.h"
#include "pelvane/FormLooks.h"
#include "pelvane/board/BoardDescription.h"
#include "pelvane/board/DropEngine.h"
#include "pelvane/board/PlayedBoard.h"
#include "pelvane/board/ScoreCount.h"
#include "pelvane/board/SequenceSearch.h"
#include "pelvane/board/cells/ColourCodes.h"
#include "pelvane/board/cells/Constants.h"

TForm1* Form1 = nullptr;

namespace {

using namespace FormLooks;

// clang-format off
// Created in this order, so the score box lies above the picture.
constexpr TControlDescription Form1Controls[] = {
  // Class                Name         Left Top Width Height Text            Font                   Colour          Tab order   Stop   Event
  {TControlClass::Image,  "Image1",    40, 224, 473,  473, "",             {},                    clDefault,      NoTabOrder, false, ""},
  {TControlClass::Edit,   "Edit1",     40,  16, 473,   28, "Edit1",        {"MS Sans Serif", -16}, clDefault,      0,          true,  "Edit1Change"},
  {TControlClass::Button, "Button2",  208, 120,  75,   57, StepCaption,    {"MS Sans Serif", -24}, clDefault,      1,          true,  "Button2Click"},
  {TControlClass::Edit,   "Edit2",    392, 240,  97,   32, "0",            {"MS Sans Serif", -21}, ScoreBoxColour, 2,          true,  ""},
  {TControlClass::Button, "Button1",  400, 120,  75,   57, PlayAllCaption, {"MS Sans Serif", -24}, clDefault,      3,          true,  "Button1Click"},
  {TControlClass::Button, "Button3",   40, 120,  75,   57, ClearCaption,   {"MS Sans Serif", -24}, clDefault,      4,          true,  "Button3Click"},
};

// What a screen reader hears beside what the window shows; the board's description follows
// the play (DescribeBoardPicture).
constexpr TAccessibleDescription Form1Accessibility[] = {
  // Control   Name        Description                    Label
  {"Image1",   TrNoop("Board"),    "",                            ""},
  {"Edit1",    TrNoop("Sequence"), "",                            ""},
  {"Button2",  "",         TrNoop("one move"),                    ""},
  {"Edit2",    TrNoop("Score"),    "",                            ""},
  {"Button1",  "",         TrNoop("play the first 36 positions"), ""},
};

constexpr TFormDescription Form1Description{
  // Caption    Left Top  Width Height Font                   Colour      OnCreate
  FormCaption, 213, 117, 562,  747,   {"MS Sans Serif", -11}, FormColour, "FormCreate", Form1Controls,
  Form1Accessibility};
// clang-format on

// Tells a screen reader what Image1 now shows: the one place that reads the engine's state for
// it. Counted: the cells that carry their dots, those of the count just made (none when the
// score has not been counted).
void DescribeBoardPicture(TImage* Image, const EngineState& Engine, CellSet Counted) {
  Image->SetAccessibleDescription(
      DescribeBoard(BoardColours(Engine.BoardTable), CellList(Counted), Engine.FallingCell));
}

}  // namespace

// The picture comes with the form: the painter draws the empty board into Image1's own
// picture, at the resolution of the screen, so that it stays sharp on one of more pixels than
// the form's size. A change to it asks Image1 to paint, and the painting held back so far is
// carried out as Image1 paints.
TForm1::TForm1()
    : TForm(Form1Description),
      Image1(Find<TImage>("Image1")),
      Edit1(Find<TEdit>("Edit1")),
      Button2(Find<TButton>("Button2")),
      Edit2(Find<TEdit>("Edit2")),
      Button1(Find<TButton>("Button1")),
      Button3(Find<TButton>("Button3")),
      Painter(Image1->Picture(), PaintTiming::Deferred, Image1->DevicePixelRatio()) {
  Image1->OnPaint = [this](TObject* Sender) { Image1Paint(Sender); };
  Connect("FormCreate", [this](TObject* Sender) { FormCreate(Sender); });
  Connect("Edit1Change", [this](TObject* Sender) { Edit1Change(Sender); });
  Connect("Button2Click", [this](TObject* Sender) { Button2Click(Sender); });
  Connect("Button1Click", [this](TObject* Sender) { Button1Click(Sender); });
  Connect("Button3Click", [this](TObject* Sender) { Button3Click(Sender); });
  SolveRun.CancelWhenEdited(*Edit1);
  Edit1->AddMenuItem(Tr("Best sequence"), {}, [this] { BestSequenceClick(this); });
  // A text that already fills every position has nothing left to complete.
  Edit1->AddMenuItem(
      Tr("Best completion"), [this] { return SequencePositions(Edit1->Text()) < CellCount; },
      [this] { BestCompletionClick(this); });
}

void TForm1::Image1Paint(TObject* /*Sender*/) {
  Painter.BringBoardPictureUpToDate();
}

void TForm1::PaintBoard() {
  Painter.PaintBoard(Engine.BoardTable);
}

void TForm1::PlayAndPaint(std::string_view Text) {
  PlaySequence(Engine, Text);
  PaintBoard();
}

BoardCount TForm1::CountAndMark() {
  const BoardCount Count = CountScore(Engine.BoardTable);
  for (int32_t Cell = 1; Cell <= CellCount; ++Cell) {
    if ((Count.Counted & CellBit(Cell)) != 0) Painter.DrawDot(Cell);
  }
  return Count;
}

void TForm1::FormCreate(TObject* /*Sender*/) {
  Generator.Randomize();
  SearchSeq = std::string(SearchStartSequence);
  RestartSequence(Engine);
  BestScore = 0;
  Engine.BoardTable = BuildBoard();
  PaintBoard();
  Edit1->SetText(StartSequence);
}

void TForm1::ResetBoard() {
  for (int32_t Cell = 1; Cell <= CellCount; ++Cell) {
    Painter.EraseDot(Cell);
    Painter.PaintCell(Cell, NoColour);
  }
  StartEmptyPlay(Engine);
  ShowScore(0);
  DescribeBoardPicture(Image1, Engine, 0);
}

void TForm1::ShowScore(int32_t Score) {
  Edit2->SetText(IntToStr(Score));
  Edit2->Refresh();
}

void TForm1::Button2Click(TObject* /*Sender*/) {
  const DropStep Step = StepDrop(Engine, Edit1->Text());
  if (const PieceMove Move = Step.Move; Move.ToCell > 0) {
    if (Move.FromCell > 0) Painter.PaintCell(Move.FromCell, NoColour);
    // While a pushed-out piece falls, the whole board shows where the push left colours.
    if (Move.PushedOutFalling) PaintBoard();
    Painter.PaintCell(Move.ToCell, Engine.BoardTable[Move.ToCell].colour);
  }
  CellSet Counted = 0;
  if (Step.Finished) {
    const BoardCount Count = CountAndMark();
    ShowScore(Count.Score);
    Counted = Count.Counted;
  }
  DescribeBoardPicture(Image1, Engine, Counted);
}

void TForm1::Button1Click(TObject* /*Sender*/) {
  PlayAndPaint(Edit1->Text());
  const BoardCount Count = CountAndMark();
  ShowScore(Count.Score);
  DescribeBoardPicture(Image1, Engine, Count.Counted);
}

void TForm1::Button3Click(TObject* /*Sender*/) {
  ResetBoard();
}

void TForm1::Edit1Change(TObject* /*Sender*/) {
  ResetBoard();
}

void TForm1::BestSequenceClick(TObject* /*Sender*/) {
  ShowBestSequence("Best sequence", "");
}

void TForm1::BestCompletionClick(TObject* /*Sender*/) {
  ShowBestSequence("Best completion", Edit1->Text());
}

void TForm1::ShowBestSequence(const std::string& Entry, const std::string& Prefix) {
  if (SolveRun.Running() && SolvingEntry == Entry) {
    SolveRun.Cancel();
    return;
  }
  SolvingEntry = Entry;
  // The job owns copies of all it reads: the question and the solver.
  SolveRun.Start<SolveAnswer>(
      [Prefix, Solve = Solver](const TStopFlag& Stop) {
        SolveQuestion Question;
        Question.Prefix = Prefix;
        Question.Stop = &Stop;
        return Solve(Question);
      },
      [this, Asked = Edit1->Text()](SolveAnswer Answer) {
        // A new text resets the board through Edit1Change, as typing does.
        if (Answer.Outcome == SolveOutcome::ProvenOptimal && Edit1->Text() == Asked) {
          Edit1->SetText(Answer.Sequence);
        }
      });
}

void TForm1::Button4Click(TObject* /*Sender*/) {
  RunSequenceSearch(
      SearchSeq, BestScore, Engine.BoardTable,
      [this] {
        SearchProcessMessages();
        // The window may have been closed meanwhile; nothing more is drawn for it.
        return !Application->Terminated();
      },
      [this](std::string_view Candidate) {
        SearchPlay(Candidate);
        return SearchCount();
      },
      Random);
}

void TForm1::ShuffleSequence(std::string& Text) {
  ::ShuffleSequence(Text, Random);
}
