// Checking puzzle files: the options, one Calc per file, and the three report forms.
#include "korvel/cli/CheckCommand.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string_view>

#include "classlib/rtl/SysUtils.h"
#include "korvel/board/BoardState.h"
#include "korvel/board/PuzzleCheck.h"
#include "korvel/cli/CommandLine.h"
#include "korvel/cli/GridPicture.h"
#include "korvel/cli/JsonText.h"
#include "korvel/cli/PuzzleFile.h"

namespace {

// The file as the user named it, for messages and prefixes.
std::string ShownName(const std::string& File) {
  return File == "-" ? "(standard input)" : PrintableText(File);
}

void WriteJson(const std::string& File, const CalcState& State, int32_t Score, std::ostream& Out) {
  std::string Line = "{\"file\":" + JsonString(File) + ",\"score\":" + IntToStr(Score);
  Line += std::string(",\"layout_ok\":") + (State.LayoutOk ? "true" : "false");
  Line += std::string(",\"path_ok\":") + (State.PathOk ? "true" : "false");
  Line += ",\"dominoes\":" + JsonBoard(State.PipGrid);
  Line += ",\"jump\":" + JsonBoard(State.OrderGrid);
  Line += ",\"value_order\":" + JsonBoard(State.ValueOrder);
  Line += ",\"domino_numbers\":" + JsonBoard(State.DominoNo);
  Line += ",\"faults\":[";
  for (size_t I = 0; I < State.Faults.size(); ++I) {
    const Fault& F = State.Faults[I];
    if (I > 0) Line += ',';
    Line += "{\"row\":" + IntToStr(F.Row) + ",\"column\":" + IntToStr(F.Column) +
            ",\"kind\":" + JsonString(FaultKindName(F.Kind)) +
            ",\"explanation\":" + JsonString(F.Explanation) + "}";
  }
  Out << Line << "]}\n";
}

void WriteText(const std::string& Prefix, const CalcState& State, int32_t Score,
               std::ostream& Out) {
  Out << Prefix << "score " << Score << '\n';
  // Both cells of a repeated domino share one explanation; it is said once.
  std::string_view Previous;
  for (const Fault& F : State.Faults) {
    if (F.Explanation != Previous) Out << Prefix << F.Explanation << '\n';
    Previous = F.Explanation;
  }
}

// Colour only for a terminal that shows it, unless the user asked otherwise.
bool TerminalWantsColour() {
  const char* Term = std::getenv("TERM");
  return isatty(STDOUT_FILENO) == 1 && std::getenv("NO_COLOR") == nullptr &&
         !(Term != nullptr && std::strcmp(Term, "dumb") == 0);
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
    AnyFault = AnyFault || !State.Faults.empty();
    if (Options.Json) {
      WriteJson(File, State, Score, Out);
      continue;
    }
    const std::string Prefix = Several ? ShownName(File) + ": " : "";
    if (Options.Grid) {
      if (Several) Out << ShownName(File) << ":\n";
      Out << GridPicture(State, Options.Colour);
    }
    WriteText(Prefix, State, Score, Out);
  }
  Out.flush();
  return Unreadable ? ExitUnreadable : AnyFault ? ExitFault : ExitSuccess;
}

int RunCheck(std::span<char* const> Arguments) {
  CheckOptions Options;
  std::string_view ColourWhen = "auto";
  std::vector<std::string> Files;
  bool OptionsEnd = false;
  for (std::string_view Argument : Arguments) {
    if (OptionsEnd || Argument == "-" || !Argument.starts_with("-")) {
      Files.emplace_back(Argument);
    } else if (Argument == "--") {
      OptionsEnd = true;
    } else if (Argument == "--help" || Argument == "-h") {
      std::cout << UsageText;
      return ExitSuccess;
    } else if (Argument == "--json") {
      Options.Json = true;
    } else if (Argument == "--grid") {
      Options.Grid = true;
    } else if (Argument == "--color") {
      ColourWhen = "always";
    } else if (Argument.starts_with("--color=")) {
      ColourWhen = Argument.substr(std::strlen("--color="));
      if (ColourWhen != "auto" && ColourWhen != "always" && ColourWhen != "never") {
        return UsageError("check: --color takes auto, always or never, not '" +
                          PrintableText(ColourWhen) + "'");
      }
    } else {
      return UsageError("check: unknown option '" + PrintableText(Argument) + "'");
    }
  }
  if (Options.Json && Options.Grid)
    return UsageError("check: --json and --grid exclude each other");
  Options.Colour = ColourWhen == "always" || (ColourWhen == "auto" && TerminalWantsColour());
  if (Files.empty()) Files.emplace_back("-");
  return CheckFiles(Files, Options, std::cout, std::cerr);
}
