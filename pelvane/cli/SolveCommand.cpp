// Reading the solver's options, watching its run, and printing its answer.
#include "pelvane/cli/SolveCommand.h"

#include <algorithm>
#include <array>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "classlib/cli/Json.h"
#include "classlib/cli/OptionReader.h"
#include "classlib/cli/RunWatch.h"
#include "classlib/rtl/Translation.h"
#include "pelvane/board/cells/BoardTable.h"
#include "pelvane/solve/BestSequence.h"

// Turns the command's arguments into a SolveQuestion with limits, has SolveBest answer it under
// RunWatched, and prints the answer as text or as one JSON object. ReadSolveOptions runs first,
// and either an error or a request for help ends the command before any search. The search fills
// one SolveAnswer, whose Outcome then decides both what is printed and the exit status. The
// printers run after the watched search has ended and are not reached when no sequence fits the
// question, so they need no case for that.
const std::string_view SolveUsage = TrNoop(R"(Usage: pelvane solve [OPTION]...
Find the best score that any sequence can reach from the empty board, prove it
by an exhaustive search over the drop engine's own moves and count, and print
it with a sequence that reaches it. Every sequence printed has been played and
counted as ">>" does.

      --free            any 36 letters (the default)
      --letters R,Y,G,B exactly R reds, Y yellows, G greens and B blues, each 0
                        to 36 and 36 in all (9,9,9,9 is the window's search's
                        own)
      --prefix TEXT     the sequence begins with TEXT, read as ">>" reads a
                        sequence: either case, blanks at its start ignored, any
                        other character than R, Y, G and B a position that
                        plays nothing, no position after the 36th played
  -a, --all             also count every optimal sequence and every optimal
                        final board; with --json, list them
  -j, --jobs J          search on J threads (1 to 1024, default 1)
      --time-limit S    stop after S seconds with the best sequence found so
                        far, not proven (default 60; S above 0, fractions
                        allowed; inf or above 1e9: no limit)
      --memory SIZE     stop with the best found so far once the process holds
                        SIZE of memory (default 4G; 64M to 1T, in bytes or with
                        K, M, G or T)
      --json            print the result as one JSON object
  -h, --help            show this help and exit

On a terminal, standard error shows the best score found so far and the bound
that the search is refuting. Ctrl+C (or SIGTERM) stops the search: the best
sequence found so far is printed, not proven, and the exit status is 130 (143).

Exit status: 0 when the answer is printed, proven or (stopped by the time limit
or the memory cap) marked not proven; 1 when no sequence holds the letters with
the prefix, or when a premise of the proof failed (then nothing is claimed); 2
for a usage error or output that could not be written; 130 or 143 when stopped
by SIGINT or SIGTERM.
)");

namespace {

// The usage text states this limit and both defaults in words, and the --jobs error message
// repeats 1 to 1024, so a change here has to be made there too.
constexpr uint64_t MaxJobs = 1024;
constexpr double DefaultSeconds = 60;
// Well under a desktop's memory: the hard questions grow by gigabytes a minute.
constexpr uint64_t DefaultMemory = uint64_t{4} << 30;

// Holds the defaults until an option replaces them: TimeLimit is in seconds, MemoryLimit in bytes.
// ReadSolveOptions writes into it as it goes, so after an error it may be half filled.
struct SolveOptions {
  SolveQuestion Question;
  bool Json = false;
  double TimeLimit = DefaultSeconds;
  uint64_t MemoryLimit = DefaultMemory;
};

// Reads "R,Y,G,B": four whole numbers from 0 to 36 that sum to 36.
bool ParseLetters(std::string_view Text, std::array<int32_t, 4>& Letters) {
  // Each count is at most 36, so the sum reaches at most 144 and cannot overflow.
  int32_t Sum = 0;
  for (size_t I = 0; I < Letters.size(); ++I) {
    // The first three counts must end at a comma, and the fourth takes all the text that is left.
    // With "9,9,9" the third turn finds no comma and the text is refused.
    const size_t Comma = I + 1 < Letters.size() ? Text.find(',') : Text.size();
    if (Comma == std::string_view::npos) return false;
    uint64_t Count = 0;
    if (!ParseWholeNumber(Text.substr(0, Comma), 0, CellCount, Count)) return false;
    Letters[I] = static_cast<int32_t>(Count);
    Sum += Letters[I];
    // After the fourth count Comma equals the text's size, so Comma + 1 would lie one past the
    // end, and removing more than a view holds is undefined. For a last "9" the minimum of 2 and 1
    // removes just the one character.
    Text.remove_prefix(std::min(Comma + 1, Text.size()));
  }
  // Counts that are each in range can still miss the total: "10,10,10,10" sums to 40 and is
  // refused here.
  return Sum == CellCount;
}

// The options of solve read into Options; an error message, or nothing when they are sound.
// Help is set for --help, which ends the reading.
std::optional<std::string> ReadSolveOptions(const ArgumentList& Arguments, SolveOptions& Options,
                                            bool& Help) {
  // The long names declared here are the strings that the loop compares Found.Name with, so a
  // renamed option must change in both places.
  OptionReader Reader(Arguments, {{"free"},
                                  {"letters", 0, OptionValue::Required},
                                  {"prefix", 0, OptionValue::Required},
                                  {"all", 'a'},
                                  {"jobs", 'j', OptionValue::Required},
                                  {"time-limit", 0, OptionValue::Required},
                                  {"memory", 0, OptionValue::Required},
                                  {"json"},
                                  {"help", 'h'}});
  SolveQuestion& Question = Options.Question;
  bool Free = false;
  // A repeated option overwrites the earlier value, so the last one counts. The first bad value
  // returns at once, ahead of the checks after the loop.
  for (OptionFound Found; Reader.Next(Found);) {
    const std::string_view Value = Found.Value;
    uint64_t Number = 0;
    if (Found.Name == "help") {
      Help = true;
      return std::nullopt;
    }
    if (Found.Name == "json") Options.Json = true;
    if (Found.Name == "all") Question.All = true;
    if (Found.Name == "free") Free = true;
    if (Found.Name == "prefix") Question.Prefix = std::string(Value);
    if (Found.Name == "letters") {
      if (!ParseLetters(Value, Question.Letters)) {
        return Translated(
            Say("--letters needs four counts R,Y,G,B that sum to 36, not %s", {QuotedText(Value)}));
      }
      // Tells a question with fixed letters from a free one, so it is set only once all four
      // counts have been accepted.
      Question.HasBudget = true;
    }
    if (Found.Name == "jobs") {
      if (!ParseWholeNumber(Value, 1, MaxJobs, Number)) {
        return Translated(Say("invalid value %1$s for --%2$s (%3$s)",
                              {QuotedText(Value), "jobs", Tr("1 to 1024")}));
      }
      Question.Jobs = static_cast<int32_t>(Number);
    }
    if (Found.Name == "time-limit" && !ParseSeconds(Value, Options.TimeLimit)) {
      return Translated(Say("--time-limit takes a number of seconds above 0 (or inf), not %s",
                            {QuotedText(Value)}));
    }
    // The bounds are 64 MiB and 1 TiB in bytes. They are shifted as uint64_t because 1 << 40 does
    // not fit a 32-bit int.
    if (Found.Name == "memory" &&
        !ParseBytes(Value, uint64_t{64} << 20, uint64_t{1} << 40, Options.MemoryLimit)) {
      return Translated(
          Say("--memory takes an amount from 64M to 1T, not %s", {QuotedText(Value)}));
    }
  }
  if (!Reader.Error.empty()) return Reader.Error;
  if (!Reader.Operands.empty()) {
    return Translated(Say("unexpected argument %s", {QuotedText(Reader.Operands.front())}));
  }
  // Checked after the loop so that the two options conflict in either order.
  if (Free && Question.HasBudget) return Tr("--free and --letters exclude each other");
  // Also derived after the loop, since --json may follow --all. The text output prints no lists,
  // so --all alone asks just for the counts.
  Question.ListAll = Question.All && Options.Json;
  return std::nullopt;
}

// Fields that do not apply are treated in two ways: letters is null for a free question, while the
// fields of --all are left out altogether when it was not given or the search was stopped.
void PrintJson(const SolveOptions& Options, const SolveAnswer& Answer) {
  const SolveQuestion& Question = Options.Question;
  JsonObject Json;
  Json.Add("best", Answer.BestScore)
      .Add("proven", Answer.Outcome == SolveOutcome::ProvenOptimal)
      .Add("upper_bound", Answer.UpperBound)
      .Add("sequence", Answer.Sequence)
      .Add("board", Answer.Board);
  if (Question.HasBudget) {
    Json.AddJson("letters", JsonArray(Question.Letters));
  } else {
    Json.AddNull("letters");
  }
  Json.Add("prefix", Question.Prefix);
  if (Question.All && Answer.Outcome != SolveOutcome::Stopped) {
    Json.Add("optimal_sequences", Answer.OptimalSequences);
    // Too many optimal sequences to walk one by one: the boards are not counted and nothing
    // is listed, which null says in every one of the three fields.
    if (Answer.BoardsCounted) {
      Json.Add("optimal_boards", Answer.OptimalBoards)
          .AddJson("sequences", JsonArray(Answer.Sequences))
          .AddJson("boards", JsonArray(Answer.Boards));
    } else {
      Json.AddNull("optimal_boards").AddNull("sequences").AddNull("boards");
    }
  }
  std::cout << Json.Add("states", Answer.StatesExamined).Text() << '\n';
}

// Reason is used only for a stopped search. The padding after "board" and "optimal boards" lines
// the values up with those of the sequence lines.
void PrintText(const SolveOptions& Options, const SolveAnswer& Answer, StopReason Reason) {
  std::cout << "best " << Answer.BestScore;
  if (Answer.Outcome == SolveOutcome::ProvenOptimal) {
    std::cout << " (proven optimal)\n";
  } else if (Answer.Outcome == SolveOutcome::Stopped) {
    std::cout << " (not proven: " << StopNote(Reason, Options.MemoryLimit)
              << "; no sequence scores more than " << Answer.UpperBound << ")\n";
  } else {
    // What remains here is a search that ran to its end without a proof; SolveCommand then adds
    // the error message and the failing status.
    std::cout << " (not proven)\n";
  }
  std::cout << "sequence " << Answer.Sequence << '\n' << "board    " << Answer.Board << '\n';
  if (Options.Question.All && Answer.Outcome != SolveOutcome::Stopped) {
    std::cout << "optimal sequences " << Answer.OptimalSequences << '\n' << "optimal boards    ";
    if (Answer.BoardsCounted) {
      std::cout << Answer.OptimalBoards << '\n';
    } else {
      std::cout << "not counted (too many sequences to play one by one)\n";
    }
  }
}

}  // namespace

int SolveCommand(const ArgumentList& Arguments) {
  SolveOptions Options;
  bool Help = false;
  if (const auto Error = ReadSolveOptions(Arguments, Options, Help)) {
    return UsageError("solve", *Error);
  }
  if (Help) {
    std::cout << Tr(SolveUsage.data());
    return ExitSuccess;
  }

  // Declared outside the search's lambda, which fills it by reference, because everything after
  // RunWatched reads it.
  SolveAnswer Answer;
  const WatchedEnd End = RunWatched(
      Options.MemoryLimit, Options.TimeLimit,
      [](int32_t Best, int32_t Bound, int64_t Seconds) {
        // A negative Best or Bound means that there is no value yet. The search refutes scores
        // above the bound, so a Bound of 41 shows as "refuting 42 and up". Shifting the bytes
        // right by 20 gives MiB.
        return "pelvane solve: " +
               Translated(Say("best %1$s, refuting %2$s and up, %3$d s, %4$d MiB",
                              {Best < 0 ? Tr("none yet") : std::to_string(Best),
                               Bound < 0 ? std::string("?") : std::to_string(Bound + 1), Seconds,
                               static_cast<int64_t>(ResidentBytes() >> 20)}));
      },
      [&](const std::atomic<bool>& Stop, SearchProgress& Progress) {
        // Connects the question to the watch: the search receives the stop flag and the two places
        // for its progress by address. They belong to RunWatched's call, so nothing after it
        // should follow these pointers.
        Options.Question.Stop = &Stop;
        Options.Question.BestSoFar = &Progress.Best;
        Options.Question.BoundSoFar = &Progress.Bound;
        Answer = SolveBest(Options.Question);
      });
  const StopReason Reason = End.Reason;
  const int SignalStatus = End.SignalStatus;
  // Handled before any printing, so standard output stays empty even with --json.
  if (Answer.Outcome == SolveOutcome::NoSequence) {
    PrintError(Options.Question.Prefix.empty()
                   ? Tr("no sequence holds those letters")
                   : Tr("no sequence holds those letters with that prefix"));
    return ExitFailure;
  }
  if (Options.Json) {
    PrintJson(Options, Answer);
  } else {
    PrintText(Options, Answer, Reason);
  }
  // Must come before the check for a missing proof: a stopped search is not proven either, and
  // would otherwise be reported as a failed premise.
  if (Answer.Outcome == SolveOutcome::Stopped) {
    // The JSON object does not say why the search stopped, so with --json this message is where
    // the reason appears.
    PrintError("solve: " + StopNote(Reason, Options.MemoryLimit) + "; " + Tr(BestSoFarNote.data()));
    // A time limit or memory cap leaves SignalStatus at 0 and counts as success; a signal passes
    // on its own status.
    return SignalStatus != 0 ? SignalStatus : ExitSuccess;
  }
  if (Answer.Outcome != SolveOutcome::ProvenOptimal) {
    PrintError(
        Tr("a premise of the proof failed on a move of the engine; the score is not proven"));
    return ExitFailure;
  }
  return ExitSuccess;
}
