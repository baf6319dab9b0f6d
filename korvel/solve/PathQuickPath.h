// The path search's first incumbent: a quick path through as many cells as allowed.
// Included after PathSearchBuild.h.
#pragma once

#include <cstdint>
#include <vector>

#include "korvel/solve/PathSearchBuild.h"

#include "korvel/solve/PathBounds.h"

namespace PATH_SEARCH_BUILD {

// A quick path through Length cells of the bounds' region, for a first incumbent near the optimum:
// a beam of the BeamWidth partial paths of highest score plus bound, built from the end as
// the search builds them. Returns its score, or -1 when the beam ran dry; Cells receives
// the path, number 1 first.
int32_t QuickPath(const PathBounds& Bounds, int32_t Length, std::vector<int32_t>& Cells);

}  // namespace PATH_SEARCH_BUILD
