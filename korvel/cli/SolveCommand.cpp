// Solving from the command line: the options, the watched run, the answer as text or JSON,
// and the shards and their merge.
#include "korvel/cli/SolveCommand.h"

#include <algorithm>
#include <iostream>
#include <optional>
#include <string_view>

#include "classlib/cli/InputFile.h"
#include "classlib/cli/Json.h"
#include "classlib/cli/OptionReader.h"
#include "classlib/cli/RunWatch.h"
#include "classlib/rtl/SysUtils.h"
#include "classlib/rtl/Translation.h"
#include "korvel/board/BoardState.h"
#include "korvel/board/PuzzleCheck.h"
#include "korvel/board/PuzzleText.h"
#include "korvel/cli/CommandLine.h"
#include "korvel/cli/PuzzleFile.h"
#include "korvel/cli/ShardAnswer.h"
#include "korvel/solve/SolveText.h"

namespace {

// Runs the solver from the command line. RunSolve reads the options and takes one of two ways:
// MergeFiles reads the outputs of shards back and joins them into one answer, while SolveFile
// reads the given rows, refuses faulty ones and has WatchedSolve search within the limits. Both
// end in WriteAnswer, which puts the answer on Out, while messages go to Err. An answer is written
// only once its score is confirmed, by CheckedScore in a merge and by Answer.Checked after a
// solve.
constexpr uint64_t MinMemory = uint64_t{64} << 20;
// Both memory limits are in bytes: 64 << 20 is 64 MiB and 1 << 40 is 1 TiB, the 64M and 1T of the
// --memory message.
constexpr uint64_t MaxMemory = uint64_t{1} << 40;
// Also bounds the Count that MergeFiles reads from a file, before it sizes the vector Seen.
constexpr int32_t MaxShards = 10000;

void WriteAnswer(const SolvedText& Answer, const SolveOptions& Options, std::ostream& Out) {
  if (Options.Sharded) {
    // The values are matched by position, so they must keep the order of the fields in
    // ShardAnswer. Proven becomes Complete, as a share can only vouch for itself. ShardIndex
    // counts from 0 and is written from 1: index 0 of 4 becomes shard 1/4.
    ShardAnswer Shard{Answer.Lines,  Answer.Score,           Answer.UpperBound,
                      Answer.Proven, Options.ShardIndex + 1, Options.ShardCount};
    if (Options.Json) {
      Out << ShardJson(Shard) << '\n';
      return;
    }
    for (const std::string& Line : Answer.Lines) Out << Line << '\n';
    Out << ShardStatusLine(Shard) << '\n';
    return;
  }
  if (Options.Json) {
    Out << JsonObject()
               .Add("score", Answer.Score)
               .Add("upper_bound", Answer.UpperBound)
               .Add("proven", Answer.Proven)
               .AddJson("lines", JsonArray(Answer.Lines))
               .Text()
        << '\n';
    return;
  }
  // The line after the twelve: the check reads no further, so the output stays a puzzle file.
  for (const std::string& Line : Answer.Lines) Out << Line << '\n';
  Out << "score " << Answer.Score << ", upper bound " << Answer.UpperBound << ", "
      << (Answer.Proven ? "proven optimal" : "not proven") << '\n';
}

// The explanations the check prints for domino rows 1..Rows, each once; false if it finds none.
// A U in row Rows (above row 6) begins a domino the completion ends, which is no fault here.
bool WriteLayoutFaults(const std::string& File, const TStrings& Lines, int32_t Rows,
                       std::ostream& Err) {
  TStringList Given;
  for (int32_t Row = 1; Row <= Rows; ++Row) Given.Add(Lines.Get(Row - 1));
  CalcState State;
  CheckPuzzle(State, Given);
  std::string_view Previous;
  bool Any = false;
  for (const Fault& F : State.Faults) {
    if (DominoBegunInLastRow(F, Rows)) continue;
    Any = true;
    if (F.Explanation != Previous)
      Err << ShownName(File) << ": " << Translated(F.Message, F.Explanation) << '\n';
    Previous = F.Explanation;
  }
  return Any;
}

// The last of lines 1..6 with anything but blanks on it: a line the solver would pass over as
// missing because it holds no domino character ("9999", "---") is still a line the user wrote.
int32_t LastWrittenRow(const TStrings& Lines) {
  int32_t Last = 0;
  for (int32_t Row = 1; Row <= BoardRows && Row <= Lines.Count(); ++Row) {
    // A blank row does not end the search: with rows 1 and 3 written and row 2 blank the result is
    // 3; with none written it is 0.
    if (!Trim(Lines.Get(Row - 1)).empty()) Last = Row;
  }
  return Last;
}

// Runs the solver for Given under the watch of signals, memory and (on a terminal) progress.
SolvedText WatchedSolve(const GivenLayout& Given, const SolveOptions& Options, int& SignalStatus,
                        std::string& Stopped) {
  SolvedText Answer;
  const WatchedEnd End = RunWatched(
      Options.MemoryLimit, 0,
      [](int32_t Best, int32_t Bound, int64_t Seconds) {
        return "korvel solve: " +
               Translated(Say("best %1$s, searching under %2$s, %3$d s",
                              {Best < 0 ? Tr("none yet") : IntToStr(Best),
                               Bound < 0 ? std::string("?") : IntToStr(Bound), Seconds}));
      },
      [&](const std::atomic<bool>& Stop, SearchProgress& Progress) {
        const SearchWatch Hooks{&Stop, &Progress.Best, &Progress.Bound};
        if (Given.WholeBoard()) {
          PathSearchLimits Limits;
          Limits.TimeLimitSeconds = Options.TimeLimitSeconds;
          Limits.ShardIndex = Options.ShardIndex;
          Limits.ShardCount = Options.ShardCount;
          Limits.Watch = Hooks;
          Answer = SolveBestPath(Given, Limits);
        } else {
          Answer = SolveBestCompletion(Given, Options.TimeLimitSeconds, Hooks);
        }
      });
  SignalStatus = End.SignalStatus;
  // The solver keeps its own time limit, so only a signal or the memory cap stops it here.
  if (End.Reason != StopReason::None) {
    Stopped = StopNote(End.Reason, Options.MemoryLimit) + "; " + Tr(BestSoFarNote.data());
    // A stopped search may have ended on a bound it had not finished: claim nothing for it.
    Answer.Proven = false;
  }
  return Answer;
}

// Reads each of Files as the output of one shard into Shards; false, with the reason on Err,
// when a file cannot be read or is not a shard's output.
bool ReadShardFiles(const std::vector<std::string>& Files, std::vector<ShardAnswer>& Shards,
                    std::ostream& Err) {
  for (const std::string& File : Files) {
    const PuzzleFile Puzzle = ReadPuzzleFile(File);
    if (!Puzzle.Error.empty()) {
      Err << ProgramName << ": " << ShownName(File) << ": " << Puzzle.Error << '\n';
      return false;
    }
    ShardAnswer Shard;
    const std::string First = Puzzle.Lines.Get(0);
    const bool Read =
        First.starts_with('{') ? ReadShardJson(First, Shard) : ReadShardText(Puzzle.Lines, Shard);
    if (!Read || Shard.Index < 1 || Shard.Index > Shard.Count || Shard.Count > MaxShards) {
      Err << ProgramName << ": " << ShownName(File) << ": "
          << Tr("not the output of korvel solve --shard") << '\n';
      return false;
    }
    Shards.push_back(Shard);
  }
  return true;
}

// Whether Shards are every shard of one run, each once, over the same dominoes; if not, says
// why on Err.
bool AreOneWholeRun(const std::vector<ShardAnswer>& Shards, std::ostream& Err) {
  const int32_t Count = Shards.front().Count;
  std::vector<bool> Seen(static_cast<size_t>(Count) + 1);
  for (const ShardAnswer& Shard : Shards) {
    if (Shard.Count != Count || Seen[static_cast<size_t>(Shard.Index)] ||
        !std::equal(Shard.Lines.begin(), Shard.Lines.begin() + (FirstOrderLine - 1),
                    Shards.front().Lines.begin())) {
      Err << ProgramName << ": solve: " << Tr("the shards are not the shards of one run") << '\n';
      return false;
    }
    Seen[static_cast<size_t>(Shard.Index)] = true;
  }
  // A missing share was never searched: no answer can be claimed without it.
  bool Missing = false;
  for (int32_t Index = 1; Index <= Count; ++Index) {
    if (Seen[static_cast<size_t>(Index)]) continue;
    Err << ProgramName
        << ": solve: " << Translated(Say("shard %1$d/%2$d is missing", {Index, Count})) << '\n';
    Missing = true;
  }
  return !Missing;
}

// The best shard's text and score, under the bound of all the shards together, proven when
// every shard finished its share and the bounds prove it.
SolvedText MergedAnswer(const std::vector<ShardAnswer>& Shards) {
  std::vector<BestPath> Paths;
  SolvedText Merged;
  Merged.Lines = Shards.front().Lines;
  Merged.Score = Shards.front().Score;
  for (const ShardAnswer& Shard : Shards) {
    BestPath Path;
    Path.Score = Shard.Score;
    Path.UpperBound = Shard.UpperBound;
    Path.Proven = Shard.Complete;
    Paths.push_back(Path);
    if (Shard.Score > Merged.Score) {
      Merged.Lines = Shard.Lines;
      Merged.Score = Shard.Score;
    }
  }
  const BestPath Total = MergeShards(Paths);
  Merged.UpperBound = Total.UpperBound;
  Merged.Proven =
      Total.Proven && std::all_of(Shards.begin(), Shards.end(),
                                  [](const ShardAnswer& Shard) { return Shard.Complete; });
  return Merged;
}

int MergeFiles(const SolveOptions& Options, std::ostream& Out, std::ostream& Err) {
  std::vector<ShardAnswer> Shards;
  if (!ReadShardFiles(Options.Files, Shards, Err) || !AreOneWholeRun(Shards, Err)) {
    return ExitUsage;
  }
  const SolvedText Merged = MergedAnswer(Shards);
  if (CheckedScore(Merged.Lines) != Merged.Score) {
    Err << ProgramName << ": solve: " << Tr("the best shard's text does not score what it claims")
        << '\n';
    return ExitUsage;
  }
  SolveOptions Whole = Options;
  Whole.Sharded = false;
  WriteAnswer(Merged, Whole, Out);
  return ExitSuccess;
}

// Reads "I/N" into the options; false if it is not 1 <= I <= N <= MaxShards.
bool ReadShard(std::string_view Value, SolveOptions& Options) {
  const size_t Slash = Value.find('/');
  uint64_t Index = 0, Count = 0;
  // N is read first because it is the upper limit for I: "5/4" fails against 4. Options stays as
  // it was on failure.
  if (Slash == std::string_view::npos ||
      !ParseWholeNumber(Value.substr(Slash + 1), 1, MaxShards, Count) ||
      !ParseWholeNumber(Value.substr(0, Slash), 1, Count, Index)) {
    return false;
  }
  Options.Sharded = true;
  // The search counts shards from 0: "3/4" gives ShardIndex 2 and ShardCount 4.
  Options.ShardIndex = static_cast<int32_t>(Index) - 1;
  Options.ShardCount = static_cast<int32_t>(Count);
  return true;
}

// The options of solve read into Options; an error message, or nothing when they are sound.
std::optional<std::string> ReadSolveOptions(const ArgumentList& Arguments, SolveOptions& Options,
                                            bool& Help) {
  OptionReader Reader(Arguments, {{"path"},
                                  {"json"},
                                  {"time-limit", 0, OptionValue::Required},
                                  {"memory", 0, OptionValue::Required},
                                  {"shard", 0, OptionValue::Required},
                                  {"merge"},
                                  {"help", 'h'}});
  for (OptionFound Found; Reader.Next(Found);) {
    const std::string_view Value = Found.Value;
    if (Found.Name == "help") {
      Help = true;
      return std::nullopt;
    }
    if (Found.Name == "path") Options.PathOnly = true;
    if (Found.Name == "json") Options.Json = true;
    if (Found.Name == "merge") Options.Merge = true;
    if (Found.Name == "time-limit" && !ParseSeconds(Value, Options.TimeLimitSeconds)) {
      return Translated(Say("--time-limit takes a number of seconds above 0 (or inf), not %s",
                            {QuotedText(Value)}));
    }
    if (Found.Name == "memory" && !ParseBytes(Value, MinMemory, MaxMemory, Options.MemoryLimit)) {
      return Translated(
          Say("--memory takes an amount from 64M to 1T, not %s", {QuotedText(Value)}));
    }
    if (Found.Name == "shard" && !ReadShard(Value, Options)) {
      return Translated(
          Say("--shard takes I/N with 1 <= I <= N <= 10000, not %s", {QuotedText(Value)}));
    }
  }
  if (!Reader.Error.empty()) return Reader.Error;
  for (std::string_view File : Reader.Operands) Options.Files.emplace_back(File);
  if (Options.Merge) {
    if (Options.Files.empty()) return Tr("--merge needs the shards' outputs");
    if (Options.Sharded || Options.PathOnly) return Tr("--merge takes only the shards' outputs");
    if (std::count(Options.Files.begin(), Options.Files.end(), "-") > 1) {
      return Tr("standard input (-) can be read only once");
    }
    return std::nullopt;
  }
  if (Options.Files.size() > 1) return Tr("one puzzle file at a time");
  if (Options.Sharded && Options.Files.empty()) {
    return Tr("--shard splits the path search of a puzzle file");
  }
  // Only the path is sought, so the dominoes must come from somewhere: standard input, as in
  // 'korvel daily | korvel solve --path'.
  if (Options.PathOnly && Options.Files.empty()) Options.Files.emplace_back("-");
  return std::nullopt;
}

}  // namespace

int SolveFile(const std::string& File, const SolveOptions& Options, std::ostream& Out,
              std::ostream& Err) {
  GivenLayout Given = GivenLayout::Empty();
  if (!File.empty()) {
    const PuzzleFile Puzzle = ReadPuzzleFile(File);
    if (!Puzzle.Error.empty()) {
      Err << ProgramName << ": " << ShownName(File) << ": " << Puzzle.Error << '\n';
      return ExitUsage;
    }
    Given = ReadGivenLayout(Puzzle.Lines);
    const int32_t Written = LastWrittenRow(Puzzle.Lines);
    if (!Given.Ok || Written > Given.Rows) {
      if (!WriteLayoutFaults(File, Puzzle.Lines, std::max(Written, Given.Rows), Err)) {
        Err << ShownName(File) << ": "
            << Translated(Say("row %d: no domino in a line that is not empty", {Written})) << '\n';
      }
      return ExitFailure;
    }
  }
  if ((Options.PathOnly || Options.Sharded) && !Given.WholeBoard()) {
    Err << ProgramName << ": " << (File.empty() ? "solve" : ShownName(File)) << ": "
        << Translated(Say("%1$s needs all six domino rows; %2$d given",
                          {Options.PathOnly ? "--path" : "--shard", Given.Rows}))
        << '\n';
    return ExitFailure;
  }
  int SignalStatus = 0;
  std::string Stopped;
  const SolvedText Answer = WatchedSolve(Given, Options, SignalStatus, Stopped);
  if (!Answer.Found) {
    Err << ProgramName << ": " << ShownName(File) << ": "
        << (Answer.Proven ? Tr("the rows given have no completion with the dominoes left")
                          : Tr("no completion of the rows given was found in the time"))
        << '\n';
    return ExitFailure;
  }
  if (!Answer.Checked) {
    // The answer is printed only when the check scores it as claimed; this is a fault of ours.
    Err << ProgramName << ": " << Tr("the answer found does not pass the check; please report it")
        << '\n';
    return ExitInternalError;
  }
  WriteAnswer(Answer, Options, Out);
  if (!Stopped.empty()) Err << ProgramName << ": solve: " << Stopped << '\n';
  return SignalStatus != 0 ? SignalStatus : ExitSuccess;
}

int RunSolve(const ArgumentList& Arguments) {
  SolveOptions Options;
  bool Help = false;
  if (const auto Error = ReadSolveOptions(Arguments, Options, Help)) {
    return UsageError("solve", *Error);
  }
  if (Help) {
    std::cout << SolveUsageText();
    return ExitSuccess;
  }
  if (Options.Merge) return MergeFiles(Options, std::cout, std::cerr);
  return SolveFile(Options.Files.empty() ? "" : Options.Files.front(), Options, std::cout,
                   std::cerr);
}
