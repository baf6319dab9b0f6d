// The Calc steps without the window, and the board pictures the tests compare.
#include "tests/korvel/testkit/CalcRun.h"

#include "korvel/board/PuzzleText.h"

// Supplies puzzle lines for tests to edit, runs them through CalcWithoutWindow and draws the
// resulting arrays as text. Both forms of RunCalc end in that one call, so lines from a vector and
// from a TStrings are checked alike.
CalcState RunCalc(const TStrings& Lines) {
  return CalcWithoutWindow(Lines);
}

CalcState RunCalc(const std::vector<std::string>& Lines) {
  return RunCalc(TStringList(Lines));
}

std::vector<std::string> ExampleLines() {
  return {ExamplePuzzle.begin(), ExamplePuzzle.end()};
}

std::vector<std::string> ExampleDominoLines() {
  // FirstOrderLine counts from 1, so one less is the number of domino lines before it.
  return {ExamplePuzzle.begin(), ExamplePuzzle.begin() + (FirstOrderLine - 1)};
}

std::string TextOf(const std::vector<std::string>& Lines) {
  std::string Text;
  for (const std::string& Line : Lines) Text += Line + "\n";
  return Text;
}

std::vector<std::string> WithLine(std::vector<std::string> Lines, int32_t LineNumber,
                                  std::string Text) {
  // A line number of 0 or past the end makes at() throw instead of writing outside the vector.
  Lines.at(static_cast<size_t>(LineNumber - 1)) = std::move(Text);
  return Lines;
}

namespace {

template <typename CellText>
std::string Picture(const BoardArray& Array, CellText Text) {
  std::string Result;
  for (int32_t Row = 1; Row <= BoardRows; ++Row) {
    for (int32_t Column = 1; Column <= BoardColumns; ++Column) {
      if (Column > 1) Result += ' ';
      Result += Text(Array[Row][Column]);
    }
    Result += '\n';
  }
  return Result;
}

}  // namespace

std::string MarkPicture(const BoardArray& Array) {
  return Picture(Array, [](int32_t Value) {
    return std::string(1, Value == 0 ? '.' : Value == 1 ? 'X' : '?');
  });
}

std::string NumberPicture(const BoardArray& Array) {
  return Picture(Array, [](int32_t Value) { return std::to_string(Value); });
}
