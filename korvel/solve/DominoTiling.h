// Domino layouts as the solver handles them: pips and link letters by cell index, tilings of
// a set of cells by dominoes whose pip pairs all differ, and random complete layouts.
#pragma once

#include <array>
#include <cstdint>
#include <random>

#include "korvel/solve/KnightPath.h"

struct DominoPlacement {
  CellPips Pips{};                        // pip 1..6; 0 where no domino is laid
  std::array<int32_t, CellCount> Link{};  // LinkAcross or LinkDown in both cells; 0 = none
};

// The partner cells a domino from Cell may take inside Free, across, then down: those of the
// first free cell in reading order, whose left and upper neighbours are covered already.
// Returns how many there are.
int32_t DominoPartners(int32_t Cell, CellSet Free, int32_t (&Out)[2]);

// The pip pairs of the dominoes laid in Layout, flags [smaller][larger].
PairTable PairsOf(const DominoPlacement& Layout);

// The laid cells of Laid that say U and have no partner in Laid, pairing in reading order as
// the layout check does: dominoes begun in the last given row, whose lower halves (the cells
// below) a completion lays.
CellSet OpenCells(const DominoPlacement& Layout, CellSet Laid);

// Lays dominoes over every cell of Free (whose pips Layout already holds) so that no pip
// pair repeats, neither among them nor with the pairs in Used. A cell of Free below an open
// cell of the rest (OpenCells) is that domino's lower half. Writes the links of Free's cells
// and returns true on success; gives up (false) after NodeLimit steps.
bool TileWithDistinctPairs(DominoPlacement& Layout, CellSet Free, const PairTable& Used,
                           int64_t NodeLimit = 1'000'000);

// Lays dominoes over every cell of Free in a random tiling, carrying the pairs that Used
// lacks in random places and turns; Free must be tileable and hold two cells per such pair.
void LayRandomPairs(DominoPlacement& Layout, CellSet Free, const PairTable& Used,
                    std::mt19937& Random);

// A complete valid layout: a random tiling of the board carrying the 21 pairs in random
// places and turns.
DominoPlacement RandomLayout(std::mt19937& Random);
