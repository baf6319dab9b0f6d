// Checking puzzle files: the options, one Calc per file, and the three report forms.
#include "korvel/cli/CheckCommand.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <string_view>

#include "classlib/cli/InputFile.h"
#include "classlib/cli/Json.h"
#include "classlib/cli/OptionReader.h"
#include "classlib/rtl/SysUtils.h"
#include "korvel/board/BoardJson.h"
#include "korvel/board/BoardState.h"
#include "korvel/board/PuzzleCheck.h"
#include "korvel/cli/CommandLine.h"
#include "korvel/cli/GridPicture.h"
#include "korvel/cli/PuzzleFile.h"

namespace {

// Score comes in beside State because CheckPuzzle returns ShownScore, which is 0 unless both
// verdicts hold, while State.PathScore is not yet held against them. The text is written without a
// line break; CheckFiles adds one after each object, which makes the output JSON Lines.
std::string JsonReport(const std::string& File, const CalcState& State, int32_t Score) {
  JsonObject Report;
  Report.Add("file", File).Add("score", Score).Add("layout_ok", State.LayoutOk);
  // The path is read only after a layout without a fault; before, there is no verdict on it.
  if (State.LayoutOk) {
    Report.Add("path_ok", State.PathOk);
  } else {
    // The key stays, with null, so that a reader finds the same keys in each object and can tell a
    // path not read from a faulty one.
    Report.AddNull("path_ok");
  }
  return Report.AddJson("dominoes", JsonBoard(State.PipGrid))
      .AddJson("jump", JsonBoard(State.OrderGrid))
      .AddJson("value_order", JsonBoard(State.ValueOrder))
      .AddJson("domino_numbers", JsonBoard(State.DominoNo))
      .AddJson("faults", JsonFaults(State))
      .Text();
}

void WriteText(const std::string& Prefix, const CalcState& State, int32_t Score,
               std::ostream& Out) {
  Out << Prefix << Translated(Say("score %d", {Score})) << '\n';
  // Both cells of a repeated domino share one explanation; it is said once.
  std::string_view Previous;
  for (const Fault& F : State.Faults) {
    // Only the explanation just before is compared, so A, A, B, A prints as A, B, A. Previous is a
    // view, not a copy; it stays valid because State outlives the loop.
    if (F.Explanation != Previous) Out << Prefix << Translated(F.Message, F.Explanation) << '\n';
    Previous = F.Explanation;
  }
}

// Colour only for a terminal that shows it, unless the user asked otherwise.
bool TerminalWantsColour() {
  const char* Term = std::getenv("TERM");
  // NO_COLOR counts as soon as it is set, even to an empty text. An unset TERM does not rule
  // colour out; its null is tested first because strcmp needs a real string.
  return isatty(STDOUT_FILENO) == 1 && std::getenv("NO_COLOR") == nullptr &&
         !(Term != nullptr && std::strcmp(Term, "dumb") == 0);
}

// The options of check read into Options; an error message, or nothing when they are sound.
// Help is set for --help, which ends the reading.
std::optional<std::string> ReadCheckOptions(const ArgumentList& Arguments, CheckOptions& Options,
                                            std::vector<std::string>& Files, bool& Help) {
  OptionReader Reader(Arguments,
                      {{"json"}, {"grid"}, {"color", 0, OptionValue::Optional}, {"help", 'h'}});
  std::string_view ColourWhen = "auto";
  bool ColourGiven = false;
  // A later --color wins over an earlier one: --color=never --color=always ends as always.
  // Reader.Error is looked at only after the loop, before the options are weighed against each
  // other.
  for (OptionFound Found; Reader.Next(Found);) {
    if (Found.Name == "help") {
      Help = true;
      return std::nullopt;
    }
    if (Found.Name == "json") Options.Json = true;
    if (Found.Name == "grid") Options.Grid = true;
    if (Found.Name == "color") {
      ColourGiven = true;
      ColourWhen = Found.HasValue ? Found.Value : "always";
      if (ColourWhen != "auto" && ColourWhen != "always" && ColourWhen != "never") {
        return Translated(
            Say("--color takes auto, always or never, not %s", {QuotedText(ColourWhen)}));
      }
    }
  }
  if (!Reader.Error.empty()) return Reader.Error;
  if (Options.Json && Options.Grid) return Tr("--json and --grid exclude each other");
  // ColourGiven is kept apart from ColourWhen because --color=auto leaves the same value as no
  // --color at all, and it too is refused without --grid.
  if (ColourGiven && !Options.Grid) return Tr("--color colours the grids of --grid; give both");
  for (std::string_view File : Reader.Operands) Files.emplace_back(File);
  if (Files.empty()) Files.emplace_back("-");
  if (std::count(Files.begin(), Files.end(), "-") > 1) {
    return Tr("standard input (-) can be read only once");
  }
  // An explicit always passes over the terminal test, TERM and NO_COLOR; they are asked only for
  // auto.
  Options.Colour = ColourWhen == "always" || (ColourWhen == "auto" && TerminalWantsColour());
  return std::nullopt;
}

}  // namespace

int CheckFiles(const std::vector<std::string>& Files, const CheckOptions& Options,
               std::ostream& Out, std::ostream& Err) {
  bool Unreadable = false;
  bool AnyFault = false;
  const bool Several = Files.size() > 1;
  for (const std::string& File : Files) {
    const PuzzleFile Puzzle = ReadPuzzleFile(File);
    if (!Puzzle.Error.empty()) {
      Err << ProgramName << ": " << ShownName(File) << ": " << Puzzle.Error << '\n';
      Unreadable = true;
      continue;
    }
    CalcState State;
    const int32_t Score = CheckPuzzle(State, Puzzle.Lines);
    // The faults, not the score, decide the exit status, and one faulty file is enough whatever
    // the later ones hold.
    AnyFault = AnyFault || !State.Faults.empty();
    if (Options.Json) {
      Out << JsonReport(File, State, Score) << '\n';
      continue;
    }
    const std::string Prefix = Several ? ShownName(File) + ": " : "";
    if (Options.Grid) {
      if (Several) Out << ShownName(File) << ":\n";
      Out << GridPicture(State, Options.Colour);
    }
    WriteText(Prefix, State, Score, Out);
  }
  // An unreadable file outweighs a faulty one: with one of each the status is ExitUsage, though
  // the fault has been reported on Out.
  return Unreadable ? ExitUsage : AnyFault ? ExitFailure : ExitSuccess;
}

int RunCheck(const ArgumentList& Arguments) {
  CheckOptions Options;
  std::vector<std::string> Files;
  bool Help = false;
  if (const auto Error = ReadCheckOptions(Arguments, Options, Files, Help)) {
    return UsageError("check", *Error);
  }
  // Help must be answered before CheckFiles: --help ends the reading with Files still empty, and
  // CheckFiles would then print nothing and return ExitSuccess.
  if (Help) {
    std::cout << CheckUsageText();
    return ExitSuccess;
  }
  return CheckFiles(Files, Options, std::cout, std::cerr);
}
