// The state that one Calc builds from the puzzle text and that the window's grids show:
// seven board arrays of one shape, the table of pip pairs already placed, the two verdicts,
// the score and the explanation of every marked cell, in one value that starts at zero.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "korvel/board/FaultExplanation.h"

// Board cells are rows 1..6 and columns 1..7, indexed [row][column]. Row 0 and columns 0
// and 8 are a border that only ClearBoard writes, so a look one column past column 7 reads 0.
// There is no row 7: code that looks below row 6 must check the row itself.
constexpr int32_t BoardRows = 6;
constexpr int32_t BoardColumns = 7;
using BoardArray = std::array<std::array<int32_t, BoardColumns + 2>, BoardRows + 1>;

// Values of LinkGrid.
constexpr int32_t LinkAcross = 1;  // H: the cell pairs with its right-hand neighbour
constexpr int32_t LinkDown = 2;    // U: the cell pairs with the cell below

// The highest pip on a domino half; pips run 1..MaxPip.
constexpr int32_t MaxPip = 6;

// Flags indexed [smaller pip][larger pip], each 1..6; row and column 0 are unused so the
// pips index it directly. Only entries with row <= column are ever set.
using PairTable = std::array<std::array<uint8_t, MaxPip + 1>, MaxPip + 1>;

// Everything one Calc builds, as one value. The window owns the instance it shows; a solver,
// a command, a test or a worker thread checks on a copy of its own, so keeping a state aside
// is an assignment and two threads never share one.
struct CalcState {
  BoardArray PipGrid{};       // pip 1..6 read for the cell; 0 = nothing read
  BoardArray LinkGrid{};      // link letter read; back to 0 in both cells of a formed domino
  BoardArray DominoNo{};      // 1..21, in the order the dominoes were formed; 0 = none
  BoardArray LayoutFault{};   // 1 = the cell is at fault in the domino layout
  BoardArray OrderGrid{};     // path number 0..99 read for the cell; 1 is the start
  BoardArray PathFault{};     // 1 = the cell is at fault in the jump path
  BoardArray ValueOrder{};    // pips of the path in path order, laid out row by row
  PairTable UsedPairs{};      // pip pairs of the dominoes formed so far
  std::vector<Fault> Faults;  // one record per marked cell, in the order of marking

  bool LayoutOk = false;  // false once any layout fault is found
  bool PathOk = false;    // false once any path fault is found
  int32_t PathScore = 0;  // sum over the path of number times pip

  bool operator==(const CalcState&) const = default;
};

// Sets every element of the seven board arrays, border included, and every flag of
// UsedPairs to zero, and empties Faults. The verdicts and the score are left to their own steps.
void ClearBoard(CalcState& State);
