// "pelvane search": the window's sequence search, run without a window, as often and on as
// many threads as asked, keeping the best sequences it tries.
#pragma once

#include <string_view>

#include "pelvane/cli/Arguments.h"

extern const std::string_view SearchUsage;

// Runs the command with the arguments after "search"; returns the exit status.
int SearchCommand(const ArgumentList& Arguments);
