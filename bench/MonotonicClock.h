// The one clock of the benchmark, shared by the driver and the programs it starts, so that a
// moment printed by a program compares with the driver's own.
#pragma once

#include <ctime>

// Seconds on the monotonic clock, comparable between processes of this machine.
inline double MonotonicSeconds() {
  timespec Now{};
  clock_gettime(CLOCK_MONOTONIC, &Now);
  return static_cast<double>(Now.tv_sec) + static_cast<double>(Now.tv_nsec) * 1e-9;
}
