// The two builds of the path search. CMake compiles every source of the search twice: plain,
// and with PATH_SEARCH_POPCOUNT for processors with a popcount instruction, which the bounds
// use on every step; FindBestPath (KnightPath.cpp) picks one at run time. Each build's code
// lives in a namespace of its own, so the linker never takes one build's copy of an inline
// function for the other's.
//
// Include this after every library header of the source: from here on, the popcount build
// compiles for the wider instruction set, and library code it shared with the plain build
// must not be compiled so. PathSearchBuildEnd.h, included last, ends that.
#pragma once

#if defined(PATH_SEARCH_POPCOUNT)
#define PATH_SEARCH_BUILD PathSearchWithPopcount
#else
#define PATH_SEARCH_BUILD PathSearchPlain
#endif

#if defined(PATH_SEARCH_POPCOUNT) && (defined(__x86_64__) || defined(__i386__))
#define PATH_SEARCH_WITH_POPCNT
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("popcnt"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("popcnt")
#endif
#endif
