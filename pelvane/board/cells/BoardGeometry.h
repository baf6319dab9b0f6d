// Where the board is drawn: the picture's size and colours, and the triangular lattice its
// cells are cut from. Plain values, so that the window's picture and the web page draw one
// board: row line k lies at y = 12 + 74.5 k and holds the points x = 235 + (j - k/2) * 77.3
// for j = 0 to k.
#pragma once

#include <array>
#include <cassert>
#include <cstdint>

#include "pelvane/board/cells/BoardTable.h"

inline constexpr int32_t BoardPictureWidth = 475;
inline constexpr int32_t BoardPictureHeight = 469;

// Colours are $00BBGGRR values, as the class library's TColor holds them.
// The background outside the large triangle: red 96, green 96, blue 128.
inline constexpr uint32_t BoardBackground = 0x00806060;
// The display colour of each colour code: 0 white (empty), 1 red, 2 yellow, 3 green at half
// intensity, 4 aqua.
inline constexpr std::array<uint32_t, 5> ColourPalette = {0x00FFFFFF, 0x000000FF, 0x0000FFFF,
                                                          0x00008000, 0x00FFFF00};

namespace BoardLattice {

struct Point {
  double X = 0;
  double Y = 0;
};

inline constexpr int32_t LastRowLine = RowCount;
inline constexpr double ApexX = 235;
inline constexpr double ApexY = 12;
inline constexpr double RowStep = 74.5;
inline constexpr double PointStep = 77.3;
// The black lines between the cells, in pixels.
inline constexpr double LineWidth = 3;

// Point j of row line k. Exact, not rounded: rounding the points moves the picture's lines by
// up to a pixel, and the tightest cell then loses the room its dot needs.
constexpr Point LatticePoint(int32_t K, int32_t J) {
  return {ApexX + (J - K / 2.0) * PointStep, ApexY + RowStep * K};
}

}  // namespace BoardLattice

// The three corners of Cell's triangle on the lattice: an up cell's apex on row line r - 1 and
// its base on row line r, a down cell's top edge on row line r - 1 and its tip on row line r.
constexpr std::array<BoardLattice::Point, 3> CellCorners(int32_t Cell) {
  using BoardLattice::LatticePoint;
  const int32_t Row = RowOfCell(Cell);
  const int32_t Place = Cell - (Row - 1) * (Row - 1);  // 1 to 2 r - 1 within the row
  if (PristineBoard[Cell].kind == PointsUp) {
    const int32_t J = (Place - 1) / 2;
    return {LatticePoint(Row - 1, J), LatticePoint(Row, J), LatticePoint(Row, J + 1)};
  }
  const int32_t J = Place / 2;
  return {LatticePoint(Row - 1, J - 1), LatticePoint(Row - 1, J), LatticePoint(Row, J)};
}
