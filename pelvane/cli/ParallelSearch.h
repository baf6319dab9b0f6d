// The window's sequence search run many times over on threads of their own, keeping the best
// sequences that any run tried. Each run draws from a generator of its own, seeded from the
// plan's seed and the run's number, so the result depends on neither the number of threads
// nor the order in which the runs end.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

struct ScoredSequence {
  int32_t Score = 0;
  std::string Sequence;  // in capitals
  bool operator==(const ScoredSequence&) const = default;
};

struct SearchPlan {
  uint64_t Runs = 1;
  uint32_t Jobs = 1;  // threads; more than Runs are not started
  uint64_t Seed = 0;
  // The first run starts here; every later one from a random rearrangement of it, as the
  // window's next run starts from the shuffle at the end of the one before.
  std::string Start;
  uint32_t Keep = 10;  // how many of the best sequences to keep
};

// What the runs have done so far, for a progress display on another thread.
struct SearchProgress {
  std::atomic<uint64_t> RunsDone{0};
  std::atomic<int32_t> BestScore{0};
};

// Runs the plan and returns the best distinct sequences tried, at most Plan.Keep, highest
// score first and alphabetically among equal scores. Every thread plays on an engine state of
// its own, and nothing is painted; the calling thread waits. Progress,
// if given, is kept up to date as runs end.
std::vector<ScoredSequence> RunSearches(const SearchPlan& Plan, SearchProgress* Progress = nullptr);
