// The day's dominoes on standard output: six lines, nothing else, so they pipe into solve.
#include "korvel/cli/DailyCommand.h"

#include <iostream>
#include <string>

#include "classlib/cli/DateOption.h"
#include "classlib/rtl/Translation.h"
#include "korvel/board/DailyDominoes.h"
#include "korvel/cli/CommandLine.h"

// Answers "korvel daily" by turning a date into domino lines: RunDaily settles help and usage
// errors first and writes the lines only then, so a refused date puts nothing into a pipe. The
// help is one message with its own exit statuses, because this command ends in fewer ways than the
// shared text lists.
const std::string_view DailyUsageText = TrNoop(
    "Usage: korvel daily [--date YYYY-MM-DD]\n"
    "Print the dominoes of the day's puzzle as the six domino lines of a puzzle\n"
    "text, and nothing else, so that 'korvel daily | korvel solve --path' finds\n"
    "its best path. Every machine gives the same dominoes for a date, and so does\n"
    "the web page.\n"
    "\n"
    "  --date YYYY-MM-DD  the puzzle of that day (default: today, in local time)\n"
    "  -h, --help         show this help and exit\n"
    "\n"
    "Exit status: 0 when the lines are printed, 2 for a usage error (such as a\n"
    "date that does not exist) or output that could not be written.\n");

int RunDaily(const ArgumentList& Arguments) {
  const DateArguments Read = ReadDateArguments(Arguments);
  if (Read.Help) {
    // Passing data() alone is enough because the view covers a whole literal, so a NUL follows its
    // last character.
    std::cout << Tr(DailyUsageText.data());
    return ExitSuccess;
  }
  if (!Read.Error.empty()) return UsageError("daily", Read.Error);
  for (const std::string& Line : DominoLines(DailyDominoes(Read.Date))) std::cout << Line << '\n';
  return ExitSuccess;
}
