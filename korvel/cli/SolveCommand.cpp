// Solving from the command line: the options, the answer as text or JSON, and the shards.
#include "korvel/cli/SolveCommand.h"

#include <charconv>
#include <cstdio>
#include <iostream>
#include <string_view>

#include "classlib/rtl/SysUtils.h"
#include "korvel/board/BoardState.h"
#include "korvel/board/PuzzleCheck.h"
#include "korvel/board/PuzzleText.h"
#include "korvel/cli/CommandLine.h"
#include "korvel/cli/JsonText.h"
#include "korvel/cli/PuzzleFile.h"
#include "korvel/solve/SolveText.h"

namespace {

std::string ShownName(const std::string& File) {
  return File == "-" ? "(standard input)" : PrintableText(File);
}

// The line after the twelve: the check reads no further, so the output stays a puzzle file.
std::string StatusLine(const SolvedText& Answer, const SolveOptions& Options) {
  std::string Line =
      "score " + IntToStr(Answer.Score) + ", upper bound " + IntToStr(Answer.UpperBound) + ", ";
  if (Options.ShardCount > 1) {
    return "shard " + IntToStr(Options.ShardIndex + 1) + "/" + IntToStr(Options.ShardCount) + ": " +
           Line + (Answer.Proven ? "searched to the end" : "not searched to the end");
  }
  return Line + (Answer.Proven ? "proven optimal" : "not proven");
}

void WriteAnswer(const SolvedText& Answer, const SolveOptions& Options, std::ostream& Out) {
  if (Options.Json) {
    std::string Line = "{\"score\":" + IntToStr(Answer.Score) +
                       ",\"upper_bound\":" + IntToStr(Answer.UpperBound) +
                       ",\"proven\":" + (Answer.Proven ? "true" : "false");
    if (Options.ShardCount > 1) {
      Line += ",\"shard\":" + IntToStr(Options.ShardIndex + 1) +
              ",\"shards\":" + IntToStr(Options.ShardCount);
    }
    Line += ",\"lines\":[";
    for (size_t I = 0; I < Answer.Lines.size(); ++I) {
      Line += (I > 0 ? "," : "") + JsonString(Answer.Lines[I]);
    }
    Out << Line << "]}\n";
    return;
  }
  for (const std::string& Line : Answer.Lines) Out << Line << '\n';
  Out << StatusLine(Answer, Options) << '\n';
}

// The explanations the check prints for the dominoes, each once.
void WriteLayoutFaults(const std::string& File, const TStrings& Lines, int32_t Rows,
                       std::ostream& Err) {
  TStringList Given;
  for (int32_t Row = 1; Row <= Rows; ++Row) Given.Add(Lines.Get(Row - 1));
  CalcState State;
  CheckPuzzle(State, Given);
  std::string_view Previous;
  for (const Fault& F : State.Faults) {
    if (F.Explanation != Previous) Err << ShownName(File) << ": " << F.Explanation << '\n';
    Previous = F.Explanation;
  }
}

bool ParseInt(std::string_view Text, int32_t& Value) {
  const auto [End, Error] = std::from_chars(Text.data(), Text.data() + Text.size(), Value);
  return Error == std::errc() && End == Text.data() + Text.size();
}

// A shard's output read back: its twelve lines and its status line.
struct ShardAnswer {
  SolvedText Answer;
  int32_t Index = 0, Count = 0;
};

bool ReadShard(const TStrings& Lines, ShardAnswer& Shard) {
  if (Lines.Count() < PuzzleLineCount + 1) return false;
  for (int32_t Line = 0; Line < PuzzleLineCount; ++Line)
    Shard.Answer.Lines.push_back(Lines.Get(Line));
  const std::string Status = Lines.Get(PuzzleLineCount);
  char Rest[64] = {};
  if (std::sscanf(Status.c_str(), "shard %d/%d: score %d, upper bound %d, %63[a-z ]", &Shard.Index,
                  &Shard.Count, &Shard.Answer.Score, &Shard.Answer.UpperBound, Rest) != 5) {
    return false;
  }
  Shard.Answer.Proven = std::string_view(Rest) == "searched to the end";
  return Shard.Index >= 1 && Shard.Index <= Shard.Count;
}

int MergeFiles(const SolveOptions& Options, std::ostream& Out, std::ostream& Err) {
  std::vector<ShardAnswer> Shards;
  for (const std::string& File : Options.Merge) {
    const PuzzleFile Puzzle = ReadPuzzleFile(File);
    ShardAnswer Shard;
    if (!Puzzle.Error.empty() || !ReadShard(Puzzle.Lines, Shard)) {
      Err << ProgramName << ": " << ShownName(File) << ": "
          << (Puzzle.Error.empty() ? "not the output of korvel solve --shard" : Puzzle.Error)
          << '\n';
      return ExitUnreadable;
    }
    Shards.push_back(Shard);
  }
  const int32_t Count = Shards.front().Count;
  std::vector<bool> Seen(static_cast<size_t>(Count) + 1);
  for (const ShardAnswer& Shard : Shards) {
    if (Shard.Count != Count || Seen[Shard.Index] ||
        !std::equal(Shard.Answer.Lines.begin(), Shard.Answer.Lines.begin() + (FirstOrderLine - 1),
                    Shards.front().Answer.Lines.begin())) {
      Err << ProgramName << ": merge: the shards are not the shards of one run\n";
      return ExitUnreadable;
    }
    Seen[Shard.Index] = true;
  }
  // A missing shard leaves its share unsearched: no bound can be claimed for it.
  const bool Whole = static_cast<int32_t>(Shards.size()) == Count;
  std::vector<BestPath> Paths;
  SolvedText Merged = Shards.front().Answer;
  for (const ShardAnswer& Shard : Shards) {
    BestPath Path;
    Path.Score = Shard.Answer.Score;
    Path.UpperBound = Shard.Answer.UpperBound;
    Path.Proven = Shard.Answer.Proven;
    Paths.push_back(Path);
    if (Shard.Answer.Score > Merged.Score) Merged = Shard.Answer;
  }
  const BestPath Total = MergeShards(Paths);
  Merged.Score = Total.Score;
  Merged.UpperBound = Whole ? Total.UpperBound : CompletionBound(DominoPlacement{}, 0);
  Merged.Proven = Whole && Total.Proven;
  if (CheckedScore(Merged.Lines) != Merged.Score) {
    Err << ProgramName << ": merge: the best shard's text does not score what it claims\n";
    return ExitUnreadable;
  }
  SolveOptions Whole1 = Options;
  Whole1.ShardCount = 1;
  WriteAnswer(Merged, Whole1, Out);
  return ExitSuccess;
}

}  // namespace

int SolveFile(const std::string& File, const SolveOptions& Options, std::ostream& Out,
              std::ostream& Err) {
  GivenLayout Given{true, 0, 0, {}};
  if (!File.empty()) {
    const PuzzleFile Puzzle = ReadPuzzleFile(File);
    if (!Puzzle.Error.empty()) {
      Err << ProgramName << ": " << ShownName(File) << ": " << Puzzle.Error << '\n';
      return ExitUnreadable;
    }
    Given = ReadGivenLayout(Puzzle.Lines);
    if (!Given.Ok) {
      WriteLayoutFaults(File, Puzzle.Lines, Given.Rows, Err);
      return ExitFault;
    }
  }
  if (Options.PathOnly && Given.Rows != BoardRows) {
    Err << ProgramName << ": " << (File.empty() ? "solve" : ShownName(File))
        << ": --path needs all six domino rows; " << Given.Rows << " given\n";
    return ExitFault;
  }
  SolvedText Answer;
  if (Given.Rows == BoardRows) {
    PathSearchLimits Limits;
    Limits.TimeLimitSeconds = Options.TimeLimitSeconds;
    Limits.ShardIndex = Options.ShardIndex;
    Limits.ShardCount = Options.ShardCount;
    Answer = SolveBestPath(Given, Limits);
  } else {
    Answer = SolveBestCompletion(Given, Options.TimeLimitSeconds);
  }
  if (!Answer.Checked) {
    // The answer is printed only when the check scores it as claimed; this is a fault of ours.
    Err << ProgramName << ": the answer found does not pass the check; please report it\n";
    return ExitUnreadable;
  }
  WriteAnswer(Answer, Options, Out);
  return ExitSuccess;
}

int RunSolve(std::span<char* const> Arguments) {
  SolveOptions Options;
  std::vector<std::string> Files;
  bool Merging = false;
  for (size_t I = 0; I < Arguments.size(); ++I) {
    const std::string_view Argument = Arguments[I];
    const bool HasValue = I + 1 < Arguments.size();
    if (Merging || Argument == "-" || !Argument.starts_with("-")) {
      (Merging ? Options.Merge : Files).emplace_back(Argument);
    } else if (Argument == "--help" || Argument == "-h") {
      std::cout << UsageText;
      return ExitSuccess;
    } else if (Argument == "--path") {
      Options.PathOnly = true;
    } else if (Argument == "--json") {
      Options.Json = true;
    } else if (Argument == "--time-limit" && HasValue) {
      const std::string Value(Arguments[++I]);
      char* End = nullptr;
      Options.TimeLimitSeconds = std::strtod(Value.c_str(), &End);
      if (Value.empty() || *End != '\0' || !(Options.TimeLimitSeconds > 0)) {
        return UsageError("solve: --time-limit takes a number of seconds above 0, not '" +
                          PrintableText(Value) + "'");
      }
    } else if (Argument == "--shard" && HasValue) {
      const std::string_view Value = Arguments[++I];
      const size_t Slash = Value.find('/');
      int32_t Index = 0, Count = 0;
      if (Slash == std::string_view::npos || !ParseInt(Value.substr(0, Slash), Index) ||
          !ParseInt(Value.substr(Slash + 1), Count) || Count < 1 || Index < 1 || Index > Count) {
        return UsageError("solve: --shard takes I/N with 1 <= I <= N, not '" +
                          PrintableText(Value) + "'");
      }
      Options.ShardIndex = Index - 1;
      Options.ShardCount = Count;
    } else if (Argument == "--merge") {
      Merging = true;
    } else if (Argument == "--time-limit" || Argument == "--shard") {
      return UsageError("solve: " + std::string(Argument) + " needs a value");
    } else {
      return UsageError("solve: unknown option '" + PrintableText(Argument) + "'");
    }
  }
  if (Merging) {
    if (Options.Merge.empty()) return UsageError("solve: --merge needs the shards' outputs");
    if (!Files.empty() || Options.ShardCount > 1) {
      return UsageError("solve: --merge takes only the shards' outputs");
    }
    return MergeFiles(Options, std::cout, std::cerr);
  }
  if (Files.size() > 1) return UsageError("solve: one puzzle file at a time");
  if (Options.ShardCount > 1 && Files.empty()) {
    return UsageError("solve: --shard splits the path search of a puzzle file");
  }
  if (Options.PathOnly && Files.empty()) return UsageError("solve: --path needs a puzzle file");
  return SolveFile(Files.empty() ? "" : Files.front(), Options, std::cout, std::cerr);
}
