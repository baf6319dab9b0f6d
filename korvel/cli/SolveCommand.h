// The command "korvel solve": the proven best path for the dominoes of a puzzle file, the best
// completion of a partial layout, or the best complete solution; shards of a long proof and
// their merge; a bounded run that Ctrl+C ends with the best found so far.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "classlib/cli/CommandTable.h"

// The default time limit: long enough for every proof of a path over six given rows and for
// the complete solution, short enough that a completion of a few rows, which may never be
// proven, ends while its user still waits.
inline constexpr double DefaultSolveSeconds = 60;
// The default memory cap, well under a desktop's memory; the search itself needs far less.
inline constexpr uint64_t DefaultSolveMemory = uint64_t{2} << 30;

struct SolveOptions {
  bool PathOnly = false;  // --path: the dominoes must be complete; only the path is sought
  bool Json = false;      // one JSON object instead of text
  double TimeLimitSeconds = DefaultSolveSeconds;
  uint64_t MemoryLimit = DefaultSolveMemory;
  bool Sharded = false;    // --shard given: the output is a shard's
  int32_t ShardIndex = 0;  // --shard I/N, stored 0-based
  int32_t ShardCount = 1;
  bool Merge = false;              // --merge: Files are the shard outputs to merge
  std::vector<std::string> Files;  // the puzzle file (at most one), or the shards
};

// Solves File ("" when none: the best complete solution; "-" is standard input) and writes
// the 12 lines and a status line to Out, or the JSON object. Returns the exit status: 1 when
// the dominoes have a fault (their explanations on Err), 2 for an unreadable file, 130 or 143
// when SIGINT or SIGTERM stopped the search (the best found so far is still written).
int SolveFile(const std::string& File, const SolveOptions& Options, std::ostream& Out,
              std::ostream& Err);

// "korvel solve" with the arguments after the command's name.
int RunSolve(const ArgumentList& Arguments);
