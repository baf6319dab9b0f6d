// The command "korvel solve": the proven best path for the dominoes of a puzzle file, the best
// completion of a partial layout, or the best complete solution; shards of a long proof and
// their merge.
#pragma once

#include <ostream>
#include <span>
#include <string>
#include <vector>

struct SolveOptions {
  bool PathOnly = false;  // --path: the dominoes must be complete; only the path is sought
  bool Json = false;      // one JSON object instead of text
  double TimeLimitSeconds = 3600;
  int32_t ShardIndex = 0;  // --shard I/N, stored 0-based
  int32_t ShardCount = 1;
  std::vector<std::string> Merge;  // --merge: the shard outputs to merge
};

// Solves File ("" when none: the best complete solution; "-" is standard input) and writes
// the 12 lines and a status line to Out, or the JSON object. Returns the exit status: 1 when
// the dominoes have a fault (their explanations on Err), 2 for an unreadable file.
int SolveFile(const std::string& File, const SolveOptions& Options, std::ostream& Out,
              std::ostream& Err);

// "korvel solve" with the arguments after the command's name.
int RunSolve(std::span<char* const> Arguments);
