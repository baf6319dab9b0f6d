// The board arrays as JSON, for the commands' JSON output.
#pragma once

#include <string>

#include "korvel/board/BoardState.h"

// Board cells of Array as six arrays of seven numbers, row 1 first.
std::string JsonBoard(const BoardArray& Array);
