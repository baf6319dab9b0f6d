// Every completion of a partial layout, for when there are few enough to score one by one.
#pragma once

#include <cstddef>
#include <vector>

#include "korvel/solve/DominoTiling.h"
#include "korvel/solve/SolverTypes.h"

// Every completion of Given (laid on Laid): the tilings of the cells not laid by the pairs
// Given lacks, each once, in every turn. Stops at Cap completions, or after a million steps,
// and then returns false, the list unfinished.
bool ListCompletions(const DominoPlacement& Given, CellSet Laid, size_t Cap,
                     std::vector<DominoPlacement>& Out);
