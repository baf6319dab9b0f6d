// The board arrays and faults as JSON, for the commands' JSON output and the web page.
#pragma once

#include <string>

#include "korvel/board/BoardState.h"

// Board cells of Array as six arrays of seven numbers, row 1 first.
std::string JsonBoard(const BoardArray& Array);
// The faults of a checked State in the order the check found them, each as
// {"row":..,"column":..,"kind":..,"explanation":..}.
std::string JsonFaults(const CalcState& State);
