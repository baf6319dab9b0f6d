// korvel daily: the dominoes of a day's puzzle, as the first six lines of a puzzle text.
#pragma once

#include <string_view>

#include "classlib/cli/CommandTable.h"

extern const std::string_view DailyUsageText;

// Runs "korvel daily" with the arguments after the command's name; returns the exit status.
int RunDaily(const ArgumentList& Arguments);
