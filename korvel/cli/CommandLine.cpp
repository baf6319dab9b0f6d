// The commands of korvel, their help texts, and the options that stand before them.
#include "korvel/cli/CommandLine.h"

#include "classlib/cli/OptionReader.h"
#include "classlib/rtl/Translation.h"
#include "korvel/cli/CheckCommand.h"
#include "korvel/cli/DailyCommand.h"
#include "korvel/cli/SolveCommand.h"

namespace {

// The help texts in pieces that a translator sees one at a time; the options and the exit
// statuses are shared by the program's help and its commands' own.
constexpr const char* Synopsis = TrNoop(
    "Usage: korvel\n"
    "       korvel check [--json | --grid [--color[=WHEN]]] [FILE...]\n"
    "       korvel solve [--path] [--json] [--time-limit S] [--memory SIZE]\n"
    "                    [--shard I/N] [FILE]\n"
    "       korvel solve [--json] --merge FILE...\n"
    "       korvel daily [--date YYYY-MM-DD]\n"
    "       korvel COMMAND --help\n"
    "       korvel --help | --version\n");

constexpr const char* About = TrNoop(
    "Checks and scores domino-puzzle solutions. Without arguments korvel opens its\n"
    "window. A solution is twelve lines of text: lines 1 to 6 place the dominoes (a\n"
    "pip 1 to 6 and H or U for each cell), lines 7 to 12 number the knight's-move\n"
    "path.\n");

// The table Commands carries empty summaries, so a command added there shows up in --help only
// once it is described here and in Synopsis as well.
constexpr const char* CommandList = TrNoop(
    "Commands:\n"
    "  check      run the window's Calc on each FILE (- or none: standard input) and\n"
    "             print the score the window would show, then what is wrong with\n"
    "             every red cell, one per line (each line after the file name when\n"
    "             there are several files)\n"
    "  solve      the best answer for the dominoes of FILE (- : standard input),\n"
    "             printed as twelve lines, then 'score N, upper bound B, proven\n"
    "             optimal' or '..., not proven': with all six domino rows the best\n"
    "             path, with rows 1 to k only a completion, with no FILE the best\n"
    "             complete solution\n"
    "  daily      the dominoes of the day's puzzle (--date YYYY-MM-DD; today by\n"
    "             default), six lines for 'korvel daily | korvel solve --path'\n");

// The two headings serve only the program's help, where both option lists stand in one text; a
// command's own help needs none.
constexpr const char* CheckOptionsHeading = TrNoop("Options of check:\n");
constexpr const char* SolveOptionsHeading = TrNoop("Options of solve:\n");

// Shared by UsageText and CheckUsageText. The options must match those ReadCheckOptions accepts,
// and the JSON keys those JsonReport writes; nothing ties them together but this text.
constexpr const char* CheckOptionList = TrNoop(
    "  --json          one JSON object per file (JSON Lines): file, score,\n"
    "                  layout_ok, path_ok (null when the dominoes have a fault, so\n"
    "                  the path was never read), the grids dominoes, jump and\n"
    "                  value_order, domino_numbers, and faults, each with row,\n"
    "                  column, kind and explanation\n"
    "  --grid          draw the three grids as text before the score, the dominoes\n"
    "                  outlined, a faulty cell in red or, when not coloured, marked\n"
    "                  '*'\n"
    "  --color[=WHEN]  with --grid, colour the faulty cells: auto (on a terminal,\n"
    "                  the default), always (also without WHEN) or never\n");

// The limits repeat constants of SolveCommand.cpp and must change with them: 64M is MinMemory (64
// << 20 bytes), 1T is MaxMemory (1 << 40) and 10000 is MaxShards. The descriptions start two
// columns further right than in CheckOptionList, to make room for the longer option names.
constexpr const char* SolveOptionList = TrNoop(
    "  --path            all six domino rows must be given (no FILE: standard\n"
    "                    input); only the path is sought\n"
    "  --json            one JSON object: score, upper_bound, proven, lines (a\n"
    "                    shard's: score, upper_bound, shard, shards, complete,\n"
    "                    lines)\n"
    "  --time-limit S    stop after S seconds with the best found, not proven\n"
    "                    (default 60; S above 0, fractions allowed; inf or above\n"
    "                    1e9: no limit)\n"
    "  --memory SIZE     stop with the best found once the process holds SIZE of\n"
    "                    memory (default 2G; 64M to 1T, in bytes or with K, M, G\n"
    "                    or T)\n"
    "  --shard I/N       search the I-th of N shares of the path search\n"
    "                    (1 <= I <= N <= 10000); the status line begins\n"
    "                    'shard I/N:'\n"
    "  --merge FILE...   merge the outputs (text or JSON) of all N shards of one run\n");

constexpr const char* OptionValues = TrNoop(
    "An option's value follows it or is joined to it by '=' (--time-limit=5); --\n"
    "ends the options.\n");

// Shared by the program's help and the help of check and solve; daily has its own wording. The
// numbers are written out here while the code returns named constants such as ExitFailure, so a
// changed constant needs a changed text, in each translation too.
constexpr const char* ExitStatus = TrNoop(
    "Exit status: 0 when no file has a fault, 1 when a file has a faulty cell, 2 for\n"
    "a usage error, a file that cannot be read (such as one over 16 MB) or output\n"
    "that could not be written; 70 when an answer solve found fails korvel's own\n"
    "check (a fault of ours, to report); 130 or 143 when Ctrl+C or SIGTERM stopped\n"
    "a solve, which then prints the best answer found so far, not proven.\n");

constexpr const char* SeeAlso = TrNoop("See korvel(6) for the puzzle's rules and the window.\n");

// The usage line repeats the one for check in Synopsis, so a new option belongs in both. The last
// sentence rests on ReadPuzzleFile, which gives an empty file one empty line instead of none.
constexpr const char* CheckAbout = TrNoop(
    "Usage: korvel check [--json | --grid [--color[=WHEN]]] [FILE...]\n"
    "Run the window's Calc on each FILE (- or none: standard input; - at most once)\n"
    "and print the score the window would show, then what is wrong with every red\n"
    "cell, one per line (each line after the file name when there are several\n"
    "files). An empty file is at fault in row 1, as a file of one empty line is.\n");

// Kept apart from SolveHelpOption only for the padding: each lines up with the option list it
// follows, whose descriptions start after 18 characters for check and 20 for solve.
constexpr const char* CheckHelpOption = TrNoop("  -h, --help      show this help and exit\n");

// The remark on a U in row k matches WriteLayoutFaults in SolveCommand.cpp, which passes over a
// domino begun in the last given row instead of reporting it.
constexpr const char* SolveAbout = TrNoop(
    "Usage: korvel solve [--path] [--json] [--time-limit S] [--memory SIZE]\n"
    "                    [--shard I/N] [FILE]\n"
    "       korvel solve [--json] --merge FILE...\n"
    "The best answer for the dominoes of FILE (- : standard input), printed as\n"
    "twelve lines, then 'score N, upper bound B, proven optimal' or '..., not\n"
    "proven': with all six domino rows the best path, with rows 1 to k only a\n"
    "completion (a U in row k begins a domino the completion ends), with no FILE the\n"
    "best complete solution. On a terminal, standard error shows the best score so\n"
    "far and the bound being searched under.\n");

constexpr const char* SolveHelpOption = TrNoop("  -h, --help        show this help and exit\n");

}  // namespace

// Each piece ends with its own line break, so a '\n' between two pieces makes an empty line; a
// heading and its list are joined without one. The pieces are constants that hold the untranslated
// text, and Tr looks up the user's language only here, when the help is asked for.
std::string UsageText() {
  return Tr(Synopsis) + '\n' + Tr(About) + '\n' + Tr(CommandList) + '\n' + Tr(CheckOptionsHeading) +
         Tr(CheckOptionList) + '\n' + Tr(SolveOptionsHeading) + Tr(SolveOptionList) + '\n' +
         Tr(OptionValues) + '\n' + Tr(ExitStatus) + '\n' + Tr(SeeAlso);
}

// No '\n' stands between the option list and the -h line, so that the latter reads as the list's
// last entry.
std::string CheckUsageText() {
  return Tr(CheckAbout) + '\n' + Tr(CheckOptionList) + Tr(CheckHelpOption) + '\n' + Tr(ExitStatus);
}

std::string SolveUsageText() {
  return Tr(SolveAbout) + '\n' + Tr(SolveOptionList) + Tr(SolveHelpOption) + '\n' + Tr(ExitStatus);
}

// Fills in the program's name for the kit's version with three arguments, which does the writing;
// the argument count picks that overload, so this does not call itself. The status is returned so
// that a command can end with "return UsageError(...)".
int UsageError(std::string_view Command, const std::string& Message) {
  return UsageError(ProgramName, Command, Message);
}

namespace {

// One row for each command; a new command joins with its row. korvel's --help lists them in
// its own words, so the summaries stay empty.
constexpr CommandEntry Commands[] = {
    {"check", RunCheck, ""},
    {"solve", RunSolve, ""},
    {"daily", RunDaily, ""},
};

// UsageText is handed over as a function, not as its result: the table can then be a compile-time
// constant, and the help is put together and translated only when it is wanted.
constexpr CommandProgram Korvel{ProgramName, PROGRAM_VERSION, Commands, UsageText};

}  // namespace

// The program's own name is left out: "korvel check a.txt" has argc 3 and passes on "check" and
// "a.txt". The caller must keep argc above 0, since the size is unsigned and argc - 1 would
// otherwise wrap to a huge count.
int RunCommandLine(int argc, char** argv) {
  return RunCommand(Korvel, std::span<char* const>(argv + 1, static_cast<size_t>(argc - 1)));
}
