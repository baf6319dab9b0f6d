// Reading the search's options, showing its progress on a terminal, and printing the best.
#include "pelvane/cli/SearchCommand.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <future>
#include <iomanip>
#include <iostream>
#include <thread>

#include "classlib/rtl/SysUtils.h"
#include "pelvane/board/cells/BoardTable.h"
#include "pelvane/board/cells/ColourCodes.h"
#include "pelvane/board/cells/Constants.h"
#include "pelvane/cli/ParallelSearch.h"

const std::string_view SearchUsage = R"(Usage: pelvane search [OPTION]...
Run the window's search for high-scoring sequences: from the start sequence, 100 passes
over every exchange of two letters (630 a pass), each candidate played into an empty board
and counted; a better candidate is kept, an equal one at random (44 times in 100); a run ends
by shuffling its sequence. Print the best sequences tried, with their scores.

  -n, --runs N     make N runs (default 1); each run after the first starts from a random
                   rearrangement of the start sequence
  -j, --jobs J     run on J threads (default: the number of processors)
  -s, --seed S     seed the runs' generators with S (0 to 18446744073709551615), so that the
                   same seed and runs give the same result whatever J; by default a seed is
                   taken from the clock, and the output names it
      --start SEQ  start from SEQ, 36 letters R, Y, G and B in either case (default nine of
                   each: RRRRRRRRRGGGGGGGGGBBBBBBBBBYYYYYYYYY)
  -k, --keep K     keep the K best distinct sequences (default 10)
      --json       print the result as one JSON object
  -h, --help       show this help and exit

On a terminal, standard error shows the progress: runs done, best score so far and rate.
)";

namespace {

constexpr uint64_t MaxRuns = 1'000'000'000;
constexpr uint64_t MaxJobs = 1024;
constexpr uint64_t MaxKeep = 100'000;

// A start the search can exchange letters of: 36 letters of "RYGB", either case.
bool IsSearchStart(std::string_view Text) {
  if (Text.size() != static_cast<size_t>(CellCount)) return false;
  for (const char Letter : Text) {
    if (ColourOfLetter(UpCase(Letter)) == NoColour) return false;
  }
  return true;
}

// Redraws one line of standard error every fifth of a second until Done is ready, and clears
// it at the end.
void ShowProgress(const SearchPlan& Plan, const SearchProgress& Progress, std::future<void>& Done) {
  const auto Start = std::chrono::steady_clock::now();
  constexpr int BarWidth = 30;
  while (Done.wait_for(std::chrono::milliseconds(200)) != std::future_status::ready) {
    const uint64_t Runs = Progress.RunsDone.load();
    const double Seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
    const auto Filled = static_cast<int>(BarWidth * Runs / Plan.Runs);
    std::fprintf(stderr, "\r[%-*.*s] %llu/%llu runs, best %d, %.2f runs/s ", BarWidth, Filled,
                 "##############################", static_cast<unsigned long long>(Runs),
                 static_cast<unsigned long long>(Plan.Runs), Progress.BestScore.load(),
                 Seconds > 0 ? static_cast<double>(Runs) / Seconds : 0.0);
  }
  std::fprintf(stderr, "\r%*s\r", BarWidth + 60, "");
}

}  // namespace

int SearchCommand(const ArgumentList& Arguments) {
  ArgumentReader Reader(Arguments);
  SearchPlan Plan;
  Plan.Jobs = std::max(1u, std::thread::hardware_concurrency());
  Plan.Start = std::string(SearchStartSequence);
  bool Json = false;
  bool HaveSeed = false;
  while (!Reader.Done()) {
    std::string_view Value;
    uint64_t Number = 0;
    const auto Invalid = [&](std::string_view Option) {
      return UsageError("search",
                        "invalid value '" + std::string(Value) + "' for " + std::string(Option));
    };
    if (Reader.Flag("--help", "-h")) {
      std::cout << SearchUsage;
      return ExitSuccess;
    }
    if (Reader.Flag("--json")) {
      Json = true;
    } else if (Reader.Option("--runs", "-n", Value)) {
      if (Reader.Error.empty() && !ParseNumber(Value, 1, MaxRuns, Plan.Runs)) {
        return Invalid("--runs");
      }
    } else if (Reader.Option("--jobs", "-j", Value)) {
      if (Reader.Error.empty() && !ParseNumber(Value, 1, MaxJobs, Number)) {
        return Invalid("--jobs");
      }
      Plan.Jobs = static_cast<uint32_t>(Number);
    } else if (Reader.Option("--seed", "-s", Value)) {
      if (Reader.Error.empty() && !ParseNumber(Value, 0, UINT64_MAX, Plan.Seed)) {
        return Invalid("--seed");
      }
      HaveSeed = true;
    } else if (Reader.Option("--keep", "-k", Value)) {
      if (Reader.Error.empty() && !ParseNumber(Value, 1, MaxKeep, Number)) {
        return Invalid("--keep");
      }
      Plan.Keep = static_cast<uint32_t>(Number);
    } else if (Reader.Option("--start", "", Value)) {
      if (Reader.Error.empty() && !IsSearchStart(Value)) {
        return UsageError(
            "search", "--start needs 36 letters R, Y, G and B, not '" + std::string(Value) + "'");
      }
      Plan.Start = std::string(Value);
    } else if (Reader.EndOfOptions()) {
      continue;
    } else {
      return UsageError("search", "unexpected argument '" + std::string(Reader.Current()) + "'");
    }
    if (!Reader.Error.empty()) return UsageError("search", Reader.Error);
  }
  if (!HaveSeed) {
    Plan.Seed = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  }

  SearchProgress Progress;
  std::vector<ScoredSequence> Best;
  if (isatty(STDERR_FILENO)) {
    auto Done = std::async(std::launch::async, [&] { Best = RunSearches(Plan, &Progress); });
    ShowProgress(Plan, Progress, Done);
    Done.get();
  } else {
    Best = RunSearches(Plan);
  }

  const std::string Start = UpperCase(Plan.Start);
  if (Json) {
    std::cout << "{\"runs\":" << Plan.Runs << ",\"seed\":" << Plan.Seed << ",\"start\":\"" << Start
              << "\",\"best\":[";
    for (size_t I = 0; I < Best.size(); ++I) {
      std::cout << (I ? "," : "") << "{\"score\":" << Best[I].Score << ",\"sequence\":\""
                << Best[I].Sequence << "\"}";
    }
    std::cout << "]}\n";
  } else {
    std::cout << "runs " << Plan.Runs << ", seed " << Plan.Seed << ", start " << Start << '\n';
    std::cout << "score  sequence\n";
    for (const ScoredSequence& Entry : Best) {
      std::cout << std::setw(5) << Entry.Score << "  " << Entry.Sequence << '\n';
    }
  }
  return ExitSuccess;
}
