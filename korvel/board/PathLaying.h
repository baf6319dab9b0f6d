// Laying the jump path by hand, a cell at a time: the path that the text's lines 7..12 hold
// as far as their numbers 1, 2, ... go by knight's moves, the cells that may come next, what
// a click on a cell does to it, and the path written back as lines 7..12.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "classlib/rtl/Classes.h"

struct PathCell {
  int32_t Row = 0;
  int32_t Column = 0;
  bool operator==(const PathCell&) const = default;
};

struct LaidPath {
  std::vector<PathCell> Cells;  // the path in order: Cells[0] holds 1
  int32_t Typed = 0;            // cells the text numbers, on the path or not
  // Typed numbers that the path leaves out: a click, which writes the path back, drops them.
  int32_t Dropped() const { return Typed - static_cast<int32_t>(Cells.size()); }
};

// Whether To is a knight's move from From: two cells one way and one the other.
bool IsKnightsMove(PathCell From, PathCell To);

// The path of Lines' lines 7..12, read as Calc reads them (whatever lines 1..6 hold): the cell
// numbered 1 (the last in reading order if several are), then each next number on a cell a
// knight's move from the one before, the first such in reading order.
LaidPath ReadLaidPath(const TStrings& Lines);

// The free cells a knight's move from the path's last cell, in reading order; every cell
// while the path is empty.
std::vector<PathCell> NextCells(const LaidPath& Path);

// What a click on Cell does: on an empty path or a next cell, the cell is added; on the last
// cell, that cell is taken back; on an earlier cell of the path, the path is cut after it.
// Any other cell changes nothing (false).
bool ClickPathCell(LaidPath& Path, PathCell Cell);

// Lines with lines 7..12 holding Path in the example's form (seven numbers a line, separated
// by commas, 0 off the path); lines 1..6 and any after line 12 stay as they are, missing ones
// are empty.
std::vector<std::string> WithLaidPath(const TStrings& Lines, const LaidPath& Path);
