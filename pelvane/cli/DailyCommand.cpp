// The day's letter budget on standard output, in the form solve's --letters takes.
#include "pelvane/cli/DailyCommand.h"

#include <iostream>

#include "classlib/cli/DateOption.h"
#include "classlib/rtl/Translation.h"
#include "pelvane/board/DailyBudget.h"

// Turns the arguments into a date and writes that day's letter budget as a single line, unless the
// help was asked for or the arguments were at fault.
const std::string_view DailyUsage = TrNoop(R"(Usage: pelvane daily [--date YYYY-MM-DD]
Print the letter budget of the day's puzzle: how many R, Y, G and B the day's
sequence holds, as 'pelvane solve --letters' takes it (11,7,9,9), and nothing
else. Every machine gives the same budget for a date, and so does the web page.

      --date YYYY-MM-DD  the puzzle of that day (default: today, in local time)
  -h, --help             show this help and exit

Exit status: 0 when the budget is printed, 2 for a usage error (such as a date
that does not exist) or output that could not be written.
)");

int DailyCommand(const ArgumentList& Arguments) {
  const DateArguments Read = ReadDateArguments(Arguments);
  // Help is tested before the error, so a reading that carries both still prints the help and
  // returns success. The date is used only once both tests are past.
  if (Read.Help) {
    std::cout << Tr(DailyUsage.data());
    return ExitSuccess;
  }
  if (!Read.Error.empty()) return UsageError("daily", Read.Error);
  std::cout << BudgetText(DailyBudget(Read.Date)) << '\n';
  return ExitSuccess;
}
