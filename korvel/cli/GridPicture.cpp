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

bool Has(const std::array<bool, 4>& Sides, Side S) {
  return Sides[static_cast<size_t>(S)];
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
  // The line below cell row I (0: above row 1) in cell column C, and the line right of cell
  // column J (0: left of column 1) in cell row R; each shows when a cell beside it draws it.
  const auto Across = [&](int32_t I, int32_t C) {
    return (I >= 1 && Has(Sides(I, C), Side::Below)) ||
           (I + 1 <= BoardRows && Has(Sides(I + 1, C), Side::Above));
  };
  const auto Down = [&](int32_t R, int32_t J) {
    return (J >= 1 && Has(Sides(R, J), Side::Right)) ||
           (J + 1 <= BoardColumns && Has(Sides(R, J + 1), Side::Left));
  };
  Text += Label;
  Text += '\n';
  for (int32_t I = 0; I <= BoardRows; ++I) {
    for (int32_t J = 0; J <= BoardColumns; ++J) {
      Text += Corner(I >= 1 && Down(I, J), I < BoardRows && Down(I + 1, J), J >= 1 && Across(I, J),
                     J < BoardColumns && Across(I, J + 1));
      if (J < BoardColumns) Text += Across(I, J + 1) ? "────" : "    ";
    }
    EndLine(Text);
    if (I == BoardRows) break;
    const int32_t Row = I + 1;
    for (int32_t J = 0; J <= BoardColumns; ++J) {
      Text += Down(Row, J) ? "│" : " ";
      if (J == BoardColumns) break;
      const int32_t Value = Values[Row][J + 1];
      const std::string Number = Value > 0 ? IntToStr(Value) : "";
      const std::string Cell = std::string(3 - std::min<size_t>(3, Number.size()), ' ') + Number;
      const bool Faulty = Marks != nullptr && (*Marks)[Row][J + 1] == 1;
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
