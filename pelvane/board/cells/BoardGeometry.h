// Where the board is drawn: the picture's size and colours, the triangular lattice its cells
// are cut from, each cell's fill point and the dot's box. Plain values, so that the window's
// picture, the cell table and the web page draw one board: row line k lies at
// y = 12 + 74.5 k and holds the points x = 235 + (j - k/2) * 77.3 for j = 0 to k.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "pelvane/board/cells/CellNumbering.h"

inline constexpr int32_t BoardPictureWidth = 475;
inline constexpr int32_t BoardPictureHeight = 469;

// Colours are $00BBGGRR values, as the class library's TColor holds them.
// The background outside the large triangle: red 96, green 96, blue 128.
inline constexpr uint32_t BoardBackground = 0x00806060;
// The display colour of each colour code: 0 white (empty), 1 red, 2 yellow, 3 green at half
// intensity, 4 aqua.
inline constexpr std::array<uint32_t, 5> ColourPalette = {0x00FFFFFF, 0x000000FF, 0x0000FFFF,
                                                          0x00008000, 0x00FFFF00};

namespace BoardGeometry {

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

// The three corners of Cell's triangle on the lattice: an up cell's apex on row line r - 1 and
// its base on row line r, a down cell's top edge on row line r - 1 and its tip on row line r.
constexpr std::array<Point, 3> CellCorners(int32_t Cell) {
  const int32_t Row = RowOfCell(Cell);
  const int32_t Place = PlaceInRow(Cell);
  if (KindOfCell(Cell) == PointsUp) {
    const int32_t J = (Place - 1) / 2;
    return {LatticePoint(Row - 1, J), LatticePoint(Row, J), LatticePoint(Row, J + 1)};
  }
  const int32_t J = Place / 2;
  return {LatticePoint(Row - 1, J - 1), LatticePoint(Row - 1, J), LatticePoint(Row, J)};
}

// A cell's fill point: where its flood fill starts, and the top-left pixel of its dot's box.
struct FillPoint {
  int32_t X = 0;
  int32_t Y = 0;
};

// One fill-point height per row.
inline constexpr std::array<int32_t, RowCount> RowFillY = {60, 120, 200, 270, 345, 420};

// The fill points do not follow a regular grid: several sit a few pixels off it, where the
// picture's lines leave the dot more room.
inline constexpr std::array<int32_t, CellCount> CellFillX = {
    235,                                                     // row 1
    195, 235, 275,                                           // row 2
    155, 195, 235, 275, 310,                                 // row 3
    115, 155, 195, 235, 275, 305, 345,                       // row 4
    75,  115, 155, 195, 235, 270, 310, 350, 390,             // row 5
    35,  75,  115, 155, 195, 235, 275, 305, 345, 380, 415};  // row 6

constexpr FillPoint FillPointOf(int32_t Cell) {
  return {CellFillX[static_cast<size_t>(Cell - 1)],
          RowFillY[static_cast<size_t>(RowOfCell(Cell) - 1)]};
}

// The dot that marks a counted cell: a round black dot of DotDiameter pixels, centred on an
// opaque white box of DotBoxWidth by DotBoxHeight whose top-left pixel is the fill point.
inline constexpr int32_t DotBoxWidth = 9;
inline constexpr int32_t DotBoxHeight = 12;
inline constexpr int32_t DotDiameter = 7;

}  // namespace BoardGeometry
