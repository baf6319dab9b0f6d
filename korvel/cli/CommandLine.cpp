// The commands of korvel and the options that stand before them.
#include "korvel/cli/CommandLine.h"

#include <iostream>
#include <span>

#include "classlib/rtl/SysUtils.h"
#include "korvel/cli/CheckCommand.h"
#include "korvel/cli/SolveCommand.h"

const std::string_view UsageText =
    "Usage: korvel\n"
    "       korvel check [--json | --grid [--color[=WHEN]]] [FILE...]\n"
    "       korvel solve [--path] [--json] [--time-limit S] [--shard I/N] [FILE]\n"
    "       korvel solve [--json] --merge FILE...\n"
    "       korvel --help | --version\n"
    "\n"
    "Checks and scores domino-puzzle solutions. Without arguments korvel opens its\n"
    "window. A solution is twelve lines of text: lines 1 to 6 place the dominoes (a pip\n"
    "1 to 6 and H or U for each cell), lines 7 to 12 number the knight's-move path.\n"
    "\n"
    "Commands:\n"
    "  check      run the window's Calc on each FILE (- or none: standard input) and\n"
    "             print the score the window would show, then what is wrong with every\n"
    "             red cell, one per line (each line after the file name when there are\n"
    "             several files)\n"
    "  solve      the best answer for the dominoes of FILE (- : standard input),\n"
    "             printed as twelve lines, then 'score N, upper bound B, proven\n"
    "             optimal' or '..., not proven': with all six domino rows the best\n"
    "             path, with rows 1 to k only a completion, with no FILE the best\n"
    "             complete solution\n"
    "\n"
    "Options of check:\n"
    "  --json         one JSON object per file (JSON Lines): file, score, layout_ok,\n"
    "                 path_ok, the grids dominoes, jump and value_order, domino_numbers,\n"
    "                 and faults, each with row, column, kind and explanation\n"
    "  --grid         draw the three grids as text before the score, the dominoes\n"
    "                 outlined, a faulty cell in red or, when not coloured, marked '*'\n"
    "  --color[=WHEN] colour the faulty cells of --grid: auto (on a terminal, the\n"
    "                 default), always or never\n"
    "\n"
    "Options of solve:\n"
    "  --path           all six domino rows must be given; only the path is sought\n"
    "  --json           one JSON object: score, upper_bound, proven, lines\n"
    "  --time-limit S   stop after S seconds with the best found (default 3600)\n"
    "  --shard I/N      search the I-th of N shares of the path search\n"
    "  --merge FILE...  merge the outputs of the N shards of one run\n"
    "\n"
    "Exit status: 0 when no file has a fault, 1 when a file has a faulty cell, 2 for a\n"
    "usage error or a file that cannot be read (such as one over 16 MB).\n"
    "\n"
    "See korvel(6) for the puzzle's rules and the window.\n";

namespace {

struct Command {
  std::string_view Name;
  int (*Run)(std::span<char* const> Arguments);
};

// One row for each command; a new command joins with its row.
constexpr Command Commands[] = {
    {"check", RunCheck},
    {"solve", RunSolve},
};

}  // namespace

int UsageError(const std::string& Message) {
  std::cerr << ProgramName << ": " << Message << "\nTry 'korvel --help' for more information.\n";
  return ExitUnreadable;
}

int RunCommandLine(int argc, char** argv) {
  const std::span<char* const> Arguments(argv + 1, static_cast<size_t>(argc - 1));
  const std::string_view First = Arguments.front();
  if (First == "--help" || First == "-h") {
    std::cout << UsageText;
    return ExitSuccess;
  }
  if (First == "--version") {
    std::cout << ProgramName << ' ' << PROGRAM_VERSION << '\n';
    return ExitSuccess;
  }
  for (const Command& C : Commands) {
    if (First == C.Name) return C.Run(Arguments.subspan(1));
  }
  if (First.starts_with("-")) return UsageError("unknown option '" + PrintableText(First) + "'");
  return UsageError("unknown command '" + PrintableText(First) + "'");
}
