// Box-drawing pictures of the board grids.
#include "korvel/cli/GridPicture.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

#include "classlib/rtl/SysUtils.h"
#include "korvel/board/BoardState.h"
#include "korvel/board/DominoSides.h"

namespace {

using SidesOf = std::function<std::array<bool, 4>(int32_t Row, int32_t Column)>;

bool Has(const std::array<bool, 4>& Sides, Side Which) {
  return Sides[static_cast<size_t>(Which)];
}

// The box-drawing character for the lines that leave a corner, by up, down, left, right.
std::string_view Corner(bool Up, bool Down, bool Left, bool Right) {
  static constexpr std::string_view Characters[16] = {
      " ", "╶", "╴", "─", "╷", "┌", "┐", "┬", "╵", "└", "┘", "┴", "│", "├", "┤", "┼",
  };
  return Characters[(Up ? 8 : 0) + (Down ? 4 : 0) + (Left ? 2 : 0) + (Right ? 1 : 0)];
}

// Removes the blanks that end a line, which a terminal does not show anyway.
void EndLine(std::string& Text) {
  while (!Text.empty() && Text.back() == ' ') Text.pop_back();
  Text += '\n';
}

void DrawGrid(std::string& Text, std::string_view Label, const BoardArray& Values,
              const BoardArray* Marks, const SidesOf& Sides, bool Colour) {
  // The line below cell row RowLine (0: above row 1) in cell column Column, and the line right
  // of cell column ColumnLine (0: left of column 1) in cell row Row; each shows when a cell
  // beside it draws it.
  const auto Across = [&](int32_t RowLine, int32_t Column) {
    return (RowLine >= 1 && Has(Sides(RowLine, Column), Side::Below)) ||
           (RowLine + 1 <= BoardRows && Has(Sides(RowLine + 1, Column), Side::Above));
  };
  const auto Down = [&](int32_t Row, int32_t ColumnLine) {
    return (ColumnLine >= 1 && Has(Sides(Row, ColumnLine), Side::Right)) ||
           (ColumnLine + 1 <= BoardColumns && Has(Sides(Row, ColumnLine + 1), Side::Left));
  };
  Text += Label;
  Text += '\n';
  for (int32_t RowLine = 0; RowLine <= BoardRows; ++RowLine) {
    for (int32_t ColumnLine = 0; ColumnLine <= BoardColumns; ++ColumnLine) {
      Text += Corner(RowLine >= 1 && Down(RowLine, ColumnLine),
                     RowLine < BoardRows && Down(RowLine + 1, ColumnLine),
                     ColumnLine >= 1 && Across(RowLine, ColumnLine),
                     ColumnLine < BoardColumns && Across(RowLine, ColumnLine + 1));
      if (ColumnLine < BoardColumns) Text += Across(RowLine, ColumnLine + 1) ? "────" : "    ";
    }
    EndLine(Text);
    if (RowLine == BoardRows) break;
    const int32_t Row = RowLine + 1;
    for (int32_t ColumnLine = 0; ColumnLine <= BoardColumns; ++ColumnLine) {
      Text += Down(Row, ColumnLine) ? "│" : " ";
      if (ColumnLine == BoardColumns) break;
      const int32_t Value = Values[Row][ColumnLine + 1];
      const std::string Number = Value > 0 ? IntToStr(Value) : "";
      const std::string Cell = std::string(3 - std::min<size_t>(3, Number.size()), ' ') + Number;
      const bool Faulty = Marks != nullptr && (*Marks)[Row][ColumnLine + 1] == 1;
      if (Faulty && Colour) {
        Text += "\x1b[30;41m" + Cell + " \x1b[0m";  // black on red, as the window paints it
      } else {
        Text += Cell + (Faulty ? "*" : " ");
      }
    }
    EndLine(Text);
  }
  Text += '\n';
}

}  // namespace

std::string GridPicture(const CalcState& State, bool Colour) {
  std::string Text;
  const auto Outline = [&State](int32_t Row, int32_t Column) {
    return DrawnSides(State, Row, Column);
  };
  DrawGrid(Text, "Dominoes", State.PipGrid, &State.LayoutFault, Outline, Colour);
  DrawGrid(Text, "Jump", State.OrderGrid, &State.PathFault, Outline, Colour);
  DrawGrid(
      Text, "Value order", State.ValueOrder, nullptr,
      [](int32_t, int32_t) {
        return std::array<bool, 4>{true, true, true, true};
      },
      Colour);
  return Text;
}
