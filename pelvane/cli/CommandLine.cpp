// The table of commands and the answers to --help and --version.
#include "pelvane/cli/CommandLine.h"

#include <iomanip>
#include <sstream>
#include <string>

#include "classlib/rtl/Translation.h"
#include "pelvane/cli/Arguments.h"
#include "pelvane/cli/DailyCommand.h"
#include "pelvane/cli/PlayCommand.h"
#include "pelvane/cli/SearchCommand.h"
#include "pelvane/cli/SolveCommand.h"

namespace {

constexpr std::string_view Version =
    PROGRAM_VERSION;  // the project's, which the package carries too

// One line a command.
constexpr CommandEntry Commands[] = {
    {"play", PlayCommand,
     TrNoop("play a sequence as \">>\" does: the board, the counted cells, the score")},
    {"search", SearchCommand,
     TrNoop("run the window's search for high-scoring sequences; keep the best")},
    {"solve", SolveCommand, TrNoop("the best score any sequence reaches, proven, with a sequence")},
    {"daily", DailyCommand,
     TrNoop("the letter budget of the day's puzzle, as solve --letters takes it")},
};

// Builds the text anew at each call, so that every Tr lookup happens then and not when the
// constant table is set up. The commands are listed in table order, and a new table entry shows up
// here without further change.
std::string UsageText() {
  std::ostringstream Usage;
  Usage << Tr("Usage: pelvane                    open the window\n"
              "       pelvane COMMAND [OPTION]...\n"
              "       pelvane --help | --version\n"
              "Drop coloured pieces into a triangle of 36 cells and count the cells that see\n"
              "all four colours. With no arguments the window opens; the commands run\n"
              "without a display.\n")
        << '\n'
        << Tr("Commands:\n");
  for (const CommandEntry& C : Commands) {
    // The width of 8 holds only for the name that follows it: "play" gets four spaces after it,
    // "search" two. A name of 8 letters or more would run into its summary. Tr receives a bare
    // pointer without the view's length, so a summary must be null-terminated, as a string literal
    // is.
    Usage << "  " << std::left << std::setw(8) << C.Name << Tr(C.Summary.data()) << '\n';
  }
  Usage << '\n'
        << Tr("Run 'pelvane COMMAND --help' for a command's options. An option's value\n"
              "follows it or is joined to it by '=' (--jobs=4); -- ends the options.\n"
              "See also pelvane(6).\n");
  return Usage.str();
}

// Holds UsageText itself, not its result, which lets this be a compile-time constant.
constexpr CommandProgram Pelvane{ProgramName, Version, Commands, UsageText};

}  // namespace

// Passes on the arguments after the program name: for "pelvane play RGB" the count is 3 and the
// span holds "play" and "RGB". ArgumentCount must be at least 1; with exactly 1 the span is empty.
int RunCommandLine(int ArgumentCount, char** Arguments) {
  return RunCommand(Pelvane,
                    std::span<char* const>(Arguments + 1, static_cast<size_t>(ArgumentCount - 1)));
}
