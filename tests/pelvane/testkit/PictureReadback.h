// Reading the board picture back in tests: a copy of every pixel, and where two copies differ.
#pragma once

#include <vector>

#include "classlib/graphics/Graphics.h"

// Every pixel of BoardPicture, brought up to date first, row by row.
std::vector<TColor> Snapshot();

// The pixels of BoardPicture that differ from Before, a snapshot taken earlier.
std::vector<TPoint> ChangedSince(const std::vector<TColor>& Before);
