// Reading --date: a day that exists, or a message that says why not.
#include "classlib/cli/DateOption.h"

#include <optional>

#include "classlib/cli/OptionReader.h"
#include "classlib/rtl/Translation.h"

// Starts from today and lets each --date that OptionReader yields replace it, so the last of
// several wins. --help or a day that does not exist returns at once, before later arguments are
// looked at.
DateArguments ReadDateArguments(std::vector<std::string_view> Arguments) {
  DateArguments Read;
  Read.Date = LocalToday();
  OptionReader Reader(std::move(Arguments), {{"date", 0, OptionValue::Required}, {"help", 'h'}});
  for (OptionFound Found; Reader.Next(Found);) {
    if (Found.Name == "help") {
      Read.Help = true;
      return Read;
    }
    const std::optional<CalendarDate> Date = ReadIsoDate(Found.Value);
    if (!Date) {
      Read.Error = Translated(
          Say("--date needs a day YYYY-MM-DD that exists, not %s", {QuotedText(Found.Value)}));
      return Read;
    }
    Read.Date = *Date;
  }
  // Next also ends the loop on a fault, so Error is checked first.
  if (!Reader.Error.empty()) {
    Read.Error = Reader.Error;
  } else if (!Reader.Operands.empty()) {
    Read.Error = Translated(Say("unexpected argument %s", {QuotedText(Reader.Operands.front())}));
  }
  return Read;
}
