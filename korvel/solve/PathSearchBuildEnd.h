// The end of a path search source's code for its build's instruction set (PathSearchBuild.h).
// No include guard: each source of the search includes it once, last.
#if defined(PATH_SEARCH_WITH_POPCNT)
#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif
#endif
