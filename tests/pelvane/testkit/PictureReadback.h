// Reading the board picture back in tests: a copy of every pixel, and where two copies differ.
#pragma once

#include <vector>

#include "classlib/graphics/Graphics.h"
#include "pelvane/picture/BoardPainting.h"

// Every pixel of Painter's picture, brought up to date first, row by row.
std::vector<TColor> Snapshot(BoardPainter& Painter);

// The pixels of Painter's picture that differ from Before, a snapshot taken earlier.
std::vector<TPoint> ChangedSince(BoardPainter& Painter, const std::vector<TColor>& Before);
