// The domino window: its control table, the Calc command, the Show family and the painting
// of a board cell with its fault colour and domino outline.
#include "korvel/Unit1.h"

#include "classlib/rtl/SysUtils.h"
#include "korvel/FormLooks.h"
#include "korvel/board/DominoLayout.h"
#include "korvel/board/DominoSides.h"
#include "korvel/board/FaultExplanation.h"
#include "korvel/board/JumpPath.h"
#include "korvel/board/PuzzleCheck.h"
#include "korvel/board/PuzzleText.h"
#include "korvel/solve/SolveText.h"

TForm1* Form1 = nullptr;

namespace {

using namespace FormLooks;

constexpr TGridDescription BoardGridLayout{7, 6, 36, 36};
constexpr const char* FaultCellMark = TrNoop("at fault");

// clang-format off
// Created in the order of the form's fields.
constexpr TControlDescription Form1Controls[] = {
  // Class                    Name            Left  Top Width Height Text               Font                                      Colour          Tab order   Stop   Event
  {TControlClass::Memo,       "Memo1",        344,  48, 273,  497, "Memo1",             {"Courier New", -16},                     clDefault,      1,          true,  ""},
  {TControlClass::Button,     "Button1",      648, 320,  89,   89, CalcCaption,         {"MS Sans Serif", -16, TFontStyle::Bold}, clDefault,      0,          true,  "Button1Click"},
  {TControlClass::Edit,       "Edit1",        648, 424, 145,   32, "0",                 {"MS Sans Serif", -21},                   ScoreBoxColour, 2,          true,  ""},
  {TControlClass::StringGrid, "StringGrid1",   24,  48, 265,  225, "",                  {"MS Sans Serif", -19},                   BoardColour,    3,          false, "StringGrid1DrawCell", BoardGridLayout},
  {TControlClass::Label,      "Label1",        24, 296,  39,   20, JumpCaption,         {"MS Sans Serif", -16},                   clDefault,      NoTabOrder, false, ""},
  {TControlClass::Label,      "Label2",        24,  24,  72,   20, DominoesCaption,     {"MS Sans Serif", -16},                   clDefault,      NoTabOrder, false, ""},
  {TControlClass::StringGrid, "StringGrid2",   24, 320, 265,  225, "",                  {"MS Sans Serif", -19},                   BoardColour,    4,          false, "StringGrid2DrawCell", BoardGridLayout},
  {TControlClass::Label,      "Label3",       648,  48,  82,   20, ValueOrderCaption,   {"MS Sans Serif", -16},                   clDefault,      NoTabOrder, false, ""},
  {TControlClass::StringGrid, "StringGrid3",  648,  72, 265,  225, "",                  {"MS Sans Serif", -16},                   BoardColour,    5,          false, "",                    BoardGridLayout},
};

// What a screen reader hears beside what the window shows: the boxes' names, and each grid
// named by the label above it.
constexpr TAccessibleDescription Form1Accessibility[] = {
  // Control        Name        Description  Label
  {"Memo1",         TrNoop("Solution"), "",          ""},
  {"Edit1",         TrNoop("Score"),    "",          ""},
  {"StringGrid1",   "",         "",          "Label2"},
  {"StringGrid2",   "",         "",          "Label1"},
  {"StringGrid3",   "",         "",          "Label3"},
};

constexpr TFormDescription Form1Description{
  // Caption    Left Top  Width Height Font                   Colour      OnCreate
  FormCaption, 200, 126, 961,  600,   {"MS Sans Serif", -11}, FormColour, "FormCreate", Form1Controls,
  Form1Accessibility};
// clang-format on

// Writes GridCellText of every board cell of Values into Grid, then repaints it at once.
void ShowGrid(const BoardArray& Values, TStringGrid* Grid) {
  for (int32_t Row = 1; Row <= BoardRows; ++Row) {
    for (int32_t Col = 1; Col <= BoardColumns; ++Col) {
      Grid->SetCells(Col - 1, Row - 1, GridCellText(Values[Row][Col]));
    }
  }
  Grid->Refresh();
}

// Paints one cell of a pip or jump grid over the grid's own drawing: the background, or
// red where Fault marks the cell, the trimmed text, and the domino outline of State.
void DrawBoardCell(TStringGrid* Grid, const CalcState& State, const BoardArray& Fault, int32_t ACol,
                   int32_t ARow, const TRect& Rect) {
  const int32_t Row = ARow + 1;
  const int32_t Col = ACol + 1;
  TCanvas& Canvas = Grid->Canvas;
  Canvas.Font.Color = clBlack;
  Canvas.Brush.Color = BoardColour;
  const std::string Text = Trim(Grid->Cells(ACol, ARow)) + " ";
  if (Fault[Row][Col] == 1) Canvas.Brush.Color = FaultColour;
  Canvas.FillRect(Rect);
  Canvas.TextRect(Rect, Rect.Left + 2, Rect.Top + 2, Text);
  for (const TOutlineStroke& Stroke : DominoOutline(State, Row, Col)) {
    Canvas.Pen.Width = 2;
    Canvas.Pen.Color = clBlack;
    Canvas.MoveTo(Rect.Left + Stroke.Start.X, Rect.Top + Stroke.Start.Y);
    for (const TPoint& Point : Stroke.To) Canvas.LineTo(Rect.Left + Point.X, Rect.Top + Point.Y);
  }
}

// The explanation of the fault recorded for a cell that Fault marks, which is exactly a cell
// that DrawBoardCell paints red, in the user's language; empty for every other cell.
std::string BoardCellHint(const CalcState& State, const BoardArray& Fault, int32_t ACol,
                          int32_t ARow) {
  const int32_t Row = ARow + 1;
  const int32_t Col = ACol + 1;
  if (Fault[Row][Col] != 1) return {};
  return TranslatedExplanation(State, Row, Col);
}

}  // namespace

std::string GridCellText(int32_t Value) {
  return Value > 0 ? "  " + IntToStr(Value) : "  ";
}

std::vector<TOutlineStroke> DominoOutline(const CalcState& State, int32_t Row, int32_t Col) {
  // Indexed by Side. The closed sides lie 2 pixels in from the left and top edges but on the
  // last pixel column and row (35); the side toward the matching neighbour stays open.
  static constexpr TOutlineStroke BoxOpenToward[] = {
      {{35, 2}, {{{2, 2}, {2, 35}, {35, 35}}}},  // right
      {{0, 2}, {{{35, 2}, {35, 35}, {0, 35}}}},  // left
      {{2, 35}, {{{2, 2}, {35, 2}, {35, 35}}}},  // below
      {{2, 2}, {{{2, 35}, {35, 35}, {35, 2}}}},  // above
  };
  std::vector<TOutlineStroke> Strokes;
  for (Side Open : MatchingNeighbours(State, Row, Col)) {
    Strokes.push_back(BoxOpenToward[static_cast<size_t>(Open)]);
  }
  return Strokes;
}

TForm1::TForm1() : TForm(Form1Description) {
  Memo1 = Find<TMemo>("Memo1");
  Button1 = Find<TButton>("Button1");
  Edit1 = Find<TEdit>("Edit1");
  StringGrid1 = Find<TStringGrid>("StringGrid1");
  Label1 = Find<TLabel>("Label1");
  Label2 = Find<TLabel>("Label2");
  StringGrid2 = Find<TStringGrid>("StringGrid2");
  Label3 = Find<TLabel>("Label3");
  StringGrid3 = Find<TStringGrid>("StringGrid3");
  Connect("FormCreate", [this](TObject* Sender) { FormCreate(Sender); });
  Connect("Button1Click", [this](TObject* Sender) { Button1Click(Sender); });
  Connect("StringGrid1DrawCell",
          [this](TObject* Sender, int32_t ACol, int32_t ARow, const TRect& Rect,
                 TGridDrawState State) { StringGrid1DrawCell(Sender, ACol, ARow, Rect, State); });
  Connect("StringGrid2DrawCell",
          [this](TObject* Sender, int32_t ACol, int32_t ARow, const TRect& Rect,
                 TGridDrawState State) { StringGrid2DrawCell(Sender, ACol, ARow, Rect, State); });
  Memo1->AddMenuItem(
      Tr(BestPathCaption), [this] { return Memo1BestPathEnabled(); },
      [this] { Memo1BestPathClick(); });
  Memo1->AddMenuItem(Tr(BestSolutionCaption), {}, [this] { Memo1BestSolutionClick(); });
  // Tooltips are not part of the form's table: they add to the window without changing it.
  StringGrid1->OnCellHint = [this](TObject* Sender, int32_t ACol, int32_t ARow) {
    return StringGrid1CellHint(Sender, ACol, ARow);
  };
  StringGrid2->OnCellHint = [this](TObject* Sender, int32_t ACol, int32_t ARow) {
    return StringGrid2CellHint(Sender, ACol, ARow);
  };
  MenuSolve.CancelWhenEdited(*Memo1);
  // A screen reader says this after a red cell's text, and reads the tooltip as its description.
  StringGrid1->HintedCellMark = Tr(FaultCellMark);
  StringGrid2->HintedCellMark = Tr(FaultCellMark);
}

void TForm1::FormCreate(TObject* /*Sender*/) {
  Memo1->Clear();
  for (std::string_view Line : ExamplePuzzle) Memo1->Lines().Add(std::string(Line));
}

void TForm1::Button1Click(TObject* /*Sender*/) {
  StartCalc(State);
  CheckDominoLayout(State, Memo1->Lines());
  ShowPipGrid();
  ReadOrderRows(State, Memo1->Lines());
  ShowOrderGrid();
  WalkJumpPath(State);
  ShowOrderGrid();  // the same numbers, now with the walk's fault marks
  ShowValueOrderGrid();
  State.PathScore = ShownScore(State);
  Edit1->SetText(IntToStr(State.PathScore));
  Edit1->Refresh();
}

bool TForm1::Memo1BestPathEnabled() {
  const GivenLayout Given = ReadGivenLayout(Memo1->Lines());
  return Given.WholeBoard();
}

void TForm1::Memo1BestPathClick() {
  const GivenLayout Given = ReadGivenLayout(Memo1->Lines());
  // An edit of the text cancels a run, so while one runs its text still passes this.
  if (!Given.WholeBoard()) return;
  StartMenuSolve(
      BestPathCaption,
      [Given](const std::atomic<bool>& Stop) {
        PathSearchLimits Limits;
        Limits.TimeLimitSeconds = MenuSolveSeconds;
        Limits.Watch.Stop = &Stop;
        return SolveBestPath(Given, Limits);
      },
      WithPathOf);
}

void TForm1::Memo1BestSolutionClick() {
  StartMenuSolve(
      BestSolutionCaption,
      [](const std::atomic<bool>& Stop) {
        return SolveBestCompletion(GivenLayout::Empty(), MenuSolveSeconds, SearchWatch{&Stop});
      },
      [](const std::vector<std::string>&, const SolvedText& Answer) { return Answer.Lines; });
}

void TForm1::StartMenuSolve(const char* Caption, TMenuSolver Solve, TMenuAnswer Answer) {
  if (MenuSolveRunning() && std::string_view(MenuSolveCaption) == Caption) {
    MenuSolve.Cancel();
    return;
  }
  MenuSolveCaption = Caption;
  MenuSolve.Start<SolvedText>(
      std::move(Solve), [this, Text = MemoText(), Answer = std::move(Answer)](SolvedText Solved) {
        if (MemoText() != Text) return;
        ReplaceMemoText(Answer(Text, Solved));
      });
}

std::vector<std::string> TForm1::MemoText() const {
  std::vector<std::string> Lines;
  for (int32_t Line = 1; Line <= Memo1->Lines().Count(); ++Line) {
    Lines.push_back(Memo1->Lines().Get(Line - 1));
  }
  return Lines;
}

void TForm1::ReplaceMemoText(const std::vector<std::string>& Lines) {
  Memo1->Clear();
  for (const std::string& Line : Lines) Memo1->Lines().Add(Line);
}

void TForm1::ShowPipGrid() {
  ShowGrid(State.PipGrid, StringGrid1);
}
void TForm1::ShowOrderGrid() {
  ShowGrid(State.OrderGrid, StringGrid2);
}
void TForm1::ShowValueOrderGrid() {
  ShowGrid(State.ValueOrder, StringGrid3);
}

void TForm1::StringGrid1DrawCell(TObject* /*Sender*/, int32_t ACol, int32_t ARow, const TRect& Rect,
                                 TGridDrawState /*State*/) {
  DrawBoardCell(StringGrid1, State, State.LayoutFault, ACol, ARow, Rect);
}

void TForm1::StringGrid2DrawCell(TObject* /*Sender*/, int32_t ACol, int32_t ARow, const TRect& Rect,
                                 TGridDrawState /*State*/) {
  DrawBoardCell(StringGrid2, State, State.PathFault, ACol, ARow, Rect);
}

std::string TForm1::StringGrid1CellHint(TObject* /*Sender*/, int32_t ACol, int32_t ARow) {
  return BoardCellHint(State, State.LayoutFault, ACol, ARow);
}

std::string TForm1::StringGrid2CellHint(TObject* /*Sender*/, int32_t ACol, int32_t ARow) {
  return BoardCellHint(State, State.PathFault, ACol, ARow);
}
