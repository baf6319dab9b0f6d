// The arguments of a command that takes a day and nothing else: "--date YYYY-MM-DD" (today in
// local time when it is not given) and -h/--help, read the same way in both programs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "classlib/rtl/CalendarDate.h"

struct DateArguments {
  CalendarDate Date;  // the day given, or today
  bool Help = false;  // --help was given: nothing after it is read
  std::string Error;  // what is wrong with the arguments, for the usage error; empty if nothing
};

DateArguments ReadDateArguments(std::vector<std::string_view> Arguments);
