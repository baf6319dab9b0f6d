// pelvane daily: the letter budget of a day's puzzle.
#pragma once

#include <string_view>

#include "pelvane/cli/Arguments.h"

extern const std::string_view DailyUsage;

// Runs "pelvane daily" with the arguments after the command's name; returns the exit status.
int DailyCommand(const ArgumentList& Arguments);
