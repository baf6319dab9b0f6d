// The path search compiled for processors with a popcount instruction, which the bounds
// use on every step: a fifth faster than counting bits in plain instructions. FindBestPath
// chooses it at run time, so the program still runs on a processor without one.
#if defined(__x86_64__) || defined(__i386__)

// The headers PathSearch.h includes, read before the switch so that only the search itself
// is compiled for the wider instruction set.
#include <sys/mman.h>

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "korvel/solve/KnightPath.h"

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("popcnt"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("popcnt")
#endif

#include "korvel/solve/PathSearch.h"

BestPath FindBestPathWithPopcount(const CellPips& Pips, const PathSearchLimits& Limits) {
  Search Solver(Pips, Limits);
  return Solver.Run();
}

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

#endif
