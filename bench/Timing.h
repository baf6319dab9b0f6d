// The benchmark's clocks, shared by the driver and the programs it starts, and the median
// that its lines report.
#pragma once

#include <algorithm>
#include <ctime>
#include <vector>

// Seconds on the monotonic clock, comparable between processes of this machine, so that a
// moment printed by a program compares with the driver's own.
inline double MonotonicSeconds() {
  timespec Now{};
  clock_gettime(CLOCK_MONOTONIC, &Now);
  return static_cast<double>(Now.tv_sec) + static_cast<double>(Now.tv_nsec) * 1e-9;
}

// Processor seconds of the whole process, every thread: the work apart from waiting for a
// core, which on a shared machine the wall clock also counts.
inline double ProcessCpuSeconds() {
  timespec Now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &Now);
  return static_cast<double>(Now.tv_sec) + static_cast<double>(Now.tv_nsec) * 1e-9;
}

// The middle value (the upper one of an even count); 0 for none.
inline double Median(std::vector<double> Values) {
  if (Values.empty()) return 0;
  std::sort(Values.begin(), Values.end());
  return Values[Values.size() / 2];
}
