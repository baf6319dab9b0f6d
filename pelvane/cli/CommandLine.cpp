// The table of commands and the answers to --help and --version.
#include "pelvane/cli/CommandLine.h"

#include <iomanip>
#include <iostream>
#include <string>

#include "classlib/cli/CheckedOutput.h"
#include "classlib/cli/OptionReader.h"
#include "pelvane/cli/Arguments.h"
#include "pelvane/cli/DailyCommand.h"
#include "pelvane/cli/PlayCommand.h"
#include "pelvane/cli/SearchCommand.h"
#include "pelvane/cli/SolveCommand.h"

namespace {

constexpr std::string_view Version =
    PROGRAM_VERSION;  // the project's, which the package carries too

struct Command {
  std::string_view Name;
  int (*Run)(const ArgumentList& Arguments);
  std::string_view Summary;
};

// One line a command.
constexpr Command Commands[] = {
    {"play", PlayCommand,
     "play a sequence as \">>\" does: the board, the counted cells, the score"},
    {"search", SearchCommand, "run the window's search for high-scoring sequences; keep the best"},
    {"solve", SolveCommand, "the best score any sequence reaches, proven, with a sequence"},
    {"daily", DailyCommand, "the letter budget of the day's puzzle, as solve --letters takes it"},
};

void PrintUsage() {
  std::cout << "Usage: pelvane                    open the window\n"
               "       pelvane COMMAND [OPTION]...\n"
               "       pelvane --help | --version\n"
               "Drop coloured pieces into a triangle of 36 cells and count the cells that see\n"
               "all four colours. With no arguments the window opens; the commands run\n"
               "without a display.\n\nCommands:\n";
  for (const Command& C : Commands) {
    std::cout << "  " << std::left << std::setw(8) << C.Name << C.Summary << '\n';
  }
  std::cout << "\nRun 'pelvane COMMAND --help' for a command's options. An option's value\n"
               "follows it or is joined to it by '=' (--jobs=4); -- ends the options.\n"
               "See also pelvane(6).\n";
}

int RunArguments(const ArgumentList& Words) {
  const std::string_view First = Words.empty() ? std::string_view() : Words.front();
  if (First == "--help" || First == "-h") {
    PrintUsage();
    return ExitSuccess;
  }
  if (First == "--version") {
    std::cout << "pelvane " << Version << '\n';
    return ExitSuccess;
  }
  for (const Command& C : Commands) {
    if (First == C.Name) return C.Run(ArgumentList(Words.begin() + 1, Words.end()));
  }
  if (First.starts_with("-")) return UsageError("", "unknown option " + QuotedText(First));
  return UsageError("", "unknown command " + QuotedText(First));
}

}  // namespace

int RunCommandLine(int ArgumentCount, char** Arguments) {
  ProtectStandardStreams();
  const int Status = RunArguments(ArgumentList(Arguments + 1, Arguments + ArgumentCount));
  return FinishOutput(ProgramName, Status, ExitUsage);
}
