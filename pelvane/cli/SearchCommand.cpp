// Reading the search's options, showing its progress on a terminal, and printing the best.
#include "pelvane/cli/SearchCommand.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <future>
#include <iomanip>
#include <iostream>
#include <optional>
#include <thread>

#include "classlib/cli/OptionReader.h"

#include "classlib/rtl/SysUtils.h"
#include "classlib/rtl/Translation.h"
#include "pelvane/board/cells/BoardTable.h"
#include "pelvane/board/cells/ColourCodes.h"
#include "pelvane/board/cells/Constants.h"
#include "pelvane/cli/ParallelSearch.h"

// Fills a SearchPlan from the arguments, runs it, and prints the kept sequences as a table or as
// one JSON object. The plan is complete, seed included, before the search starts and is only read
// from then on. When standard error is a terminal, the search runs behind a future while the
// calling thread draws progress from two shared atomic counters; otherwise it is called directly.
// The results are printed after the search has ended, so they never mix with the progress line.
const std::string_view SearchUsage = TrNoop(R"(Usage: pelvane search [OPTION]...
Run the window's search for high-scoring sequences: from the start sequence,
100 passes over every exchange of two letters (630 a pass), each candidate
played into an empty board and counted; a better candidate is kept, an equal
one at random (44 times in 100); a run ends by shuffling its sequence. Print
the best sequences tried, with their scores.

  -n, --runs N     make N runs (1 to 1000000000, default 1); each run after the
                   first starts from a random rearrangement of the start
                   sequence
  -j, --jobs J     run on J threads (1 to 1024, default: the number of
                   processors)
  -s, --seed S     seed the runs' generators with S (0 to
                   18446744073709551615), so that the same seed and runs give
                   the same result whatever J; by default a seed is taken from
                   the clock, and the output names it
      --start SEQ  start from SEQ, 36 letters R, Y, G and B in either case
                   (default nine of each: RRRRRRRRRGGGGGGGGGBBBBBBBBBYYYYYYYYY)
  -k, --keep K     keep the K best distinct sequences (1 to 100000, default 10)
      --json       print the result as one JSON object
  -h, --help       show this help and exit

On a terminal, standard error shows the progress: runs done, best score so far
and rate.
)");

namespace {

// The limits also stand as text in the usage and in the error messages, so all three change
// together. MaxJobs and MaxKeep fit in 32 bits, which the casts to the plan's fields rely on.
constexpr uint64_t MaxRuns = 1'000'000'000;
constexpr uint64_t MaxJobs = 1024;
constexpr uint64_t MaxKeep = 100'000;

// A start the search can exchange letters of: 36 letters of "RYGB", either case.
bool IsSearchStart(std::string_view Text) {
  // The search needs exactly one letter for each cell, so unlike play it refuses a text of another
  // length instead of passing characters over.
  if (Text.size() != static_cast<size_t>(CellCount)) return false;
  for (const char Letter : Text) {
    if (ColourOfLetter(UpCase(Letter)) == NoColour) return false;
  }
  return true;
}

// The options of search read into Plan; an error message, or nothing when they are sound.
// Help is set for --help, which ends the reading.
std::optional<std::string> ReadSearchOptions(const ArgumentList& Arguments, SearchPlan& Plan,
                                             bool& Json, bool& Help) {
  OptionReader Reader(Arguments, {{"runs", 'n', OptionValue::Required},
                                  {"jobs", 'j', OptionValue::Required},
                                  {"seed", 's', OptionValue::Required},
                                  {"keep", 'k', OptionValue::Required},
                                  {"start", 0, OptionValue::Required},
                                  {"json"},
                                  {"help", 'h'}});
  // hardware_concurrency may return 0 when the number is not known; the maximum turns that into
  // one thread. Both defaults are set before the loop so that an option overrides them.
  Plan.Jobs = std::max(1u, std::thread::hardware_concurrency());
  Plan.Start = std::string(SearchStartSequence);
  bool HaveSeed = false;
  for (OptionFound Found; Reader.Next(Found);) {
    const std::string_view Value = Found.Value;
    // Receives the values whose plan fields have only 32 bits; they are narrowed after the range
    // check. Runs and Seed are 64 bits wide and are parsed straight into the plan.
    uint64_t Number = 0;
    const auto Invalid = [&](std::string_view Range) {
      return Translated(Say("invalid value %1$s for --%2$s (%3$s)",
                            {QuotedText(Value), std::string(Found.Name), std::string(Range)}));
    };
    if (Found.Name == "help") {
      Help = true;
      return std::nullopt;
    }
    if (Found.Name == "json") Json = true;
    if (Found.Name == "runs" && !ParseWholeNumber(Value, 1, MaxRuns, Plan.Runs)) {
      return Invalid(Tr("1 to 1000000000"));
    }
    if (Found.Name == "jobs") {
      if (!ParseWholeNumber(Value, 1, MaxJobs, Number)) return Invalid(Tr("1 to 1024"));
      Plan.Jobs = static_cast<uint32_t>(Number);
    }
    if (Found.Name == "seed") {
      if (!ParseWholeNumber(Value, 0, UINT64_MAX, Plan.Seed)) {
        return Invalid(Tr("0 to 18446744073709551615"));
      }
      // Every 64-bit value is a valid seed, 0 included, so none is left over to mean "not given"
      // and a flag has to tell.
      HaveSeed = true;
    }
    if (Found.Name == "keep") {
      if (!ParseWholeNumber(Value, 1, MaxKeep, Number)) return Invalid(Tr("1 to 100000"));
      Plan.Keep = static_cast<uint32_t>(Number);
    }
    if (Found.Name == "start") {
      if (!IsSearchStart(Value)) {
        return Translated(
            Say("--start needs 36 letters R, Y, G and B, not %s", {QuotedText(Value)}));
      }
      Plan.Start = std::string(Value);
    }
  }
  if (!Reader.Error.empty()) return Reader.Error;
  if (!Reader.Operands.empty()) {
    return Translated(Say("unexpected argument %s", {QuotedText(Reader.Operands.front())}));
  }
  if (!HaveSeed) {
    Plan.Seed = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  }
  return std::nullopt;
}

// Redraws one line of standard error every fifth of a second until Done is ready, and clears
// it at the end.
void ShowProgress(const SearchPlan& Plan, const SearchProgress& Progress, std::future<void>& Done) {
  const auto Start = std::chrono::steady_clock::now();
  constexpr int BarWidth = 30;
  // The wait is both timer and end test: it returns as soon as the search is done, so the last
  // redraw adds no delay. A search that ends within the first 200 ms draws no bar at all.
  while (Done.wait_for(std::chrono::milliseconds(200)) != std::future_status::ready) {
    const uint64_t Runs = Progress.RunsDone.load();
    const double Seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
    // Multiplying first keeps the fraction: 1 run of 4 gives 30 * 1 / 4 = 7 marks, where 1 / 4
    // would give 0. At MaxRuns the product is 30,000,000,000, well within 64 bits, and Runs is at
    // least 1, so the division is defined.
    const auto Filled = static_cast<int>(BarWidth * Runs / Plan.Runs);
    // The precision cuts the string of marks to Filled and the width pads it with blanks to
    // BarWidth, so 7 gives 7 marks and 23 blanks. The string has to be as long as BarWidth. The
    // leading return without a newline makes each redraw overwrite the last.
    std::fprintf(stderr, "\r[%-*.*s] %llu/%llu runs, best %d, %.2f runs/s ", BarWidth, Filled,
                 "##############################", static_cast<unsigned long long>(Runs),
                 static_cast<unsigned long long>(Plan.Runs), Progress.BestScore.load(),
                 Seconds > 0 ? static_cast<double>(Runs) / Seconds : 0.0);
  }
  std::fprintf(stderr, "\r%*s\r", BarWidth + 60, "");
}

}  // namespace

int SearchCommand(const ArgumentList& Arguments) {
  SearchPlan Plan;
  bool Json = false;
  bool Help = false;
  if (const auto Error = ReadSearchOptions(Arguments, Plan, Json, Help)) {
    return UsageError("search", *Error);
  }
  if (Help) {
    std::cout << Tr(SearchUsage.data());
    return ExitSuccess;
  }

  SearchProgress Progress;
  std::vector<ScoredSequence> Best;
  // Standard error is tested, not standard output, so the progress still shows when the results
  // are redirected to a file.
  if (isatty(STDERR_FILENO)) {
    // The launch policy matters: a deferred task would never become ready under wait_for, and
    // ShowProgress would loop for ever. The task writes Best, which this thread leaves alone until
    // get() has returned; get() also passes on an exception thrown by the search.
    auto Done = std::async(std::launch::async, [&] { Best = RunSearches(Plan, &Progress); });
    ShowProgress(Plan, Progress, Done);
    Done.get();
  } else {
    Best = RunSearches(Plan);
  }

  // The start is kept in the case it was typed in, while the kept sequences are in capitals; this
  // makes the output uniform. It holds only the four colour letters, so the JSON needs no
  // escaping.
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
      // setw holds for the next item only, so it is repeated for each row. Five places match the
      // heading "score": 87 is printed as three blanks and "87".
      std::cout << std::setw(5) << Entry.Score << "  " << Entry.Sequence << '\n';
    }
  }
  return ExitSuccess;
}
