// The state that one Calc builds from the puzzle text and that the window's grids show:
// seven board arrays of one shape, the table of pip pairs already placed, the two verdicts,
// the score and the explanation of every marked cell. All of it is program-wide and starts
// at zero.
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

extern BoardArray PipGrid;         // pip 1..6 read for the cell; 0 = nothing read
extern BoardArray LinkGrid;        // link letter read; back to 0 in both cells of a formed domino
extern BoardArray DominoNo;        // 1..21, in the order the dominoes were formed; 0 = none
extern BoardArray LayoutFault;     // 1 = the cell is at fault in the domino layout
extern BoardArray OrderGrid;       // path number 0..99 read for the cell; 1 is the start
extern BoardArray PathFault;       // 1 = the cell is at fault in the jump path
extern BoardArray ValueOrder;      // pips of the path in path order, laid out row by row
extern PairTable UsedPairs;        // pip pairs of the dominoes formed so far
extern std::vector<Fault> Faults;  // one record per marked cell, in the order of marking

extern bool LayoutOk;      // false once any layout fault is found
extern bool PathOk;        // false once any path fault is found
extern int32_t PathScore;  // sum over the path of number times pip

// Sets every element of the seven board arrays, border included, and every flag of
// UsedPairs to zero, and empties Faults. The verdicts and the score are left to their own steps.
void ClearBoard();
