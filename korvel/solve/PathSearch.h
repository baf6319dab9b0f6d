// The two builds of the path search (its sources, compiled twice; see PathSearchBuild.h):
// FindBestPath calls the popcount one on a processor that has the instruction, the plain one
// elsewhere.
#pragma once

#include "korvel/solve/KnightPath.h"

BestPath FindBestPathPlain(const CellPips& Pips, const PathSearchLimits& Limits);
BestPath FindBestPathWithPopcount(const CellPips& Pips, const PathSearchLimits& Limits);
