// "pelvane play": one sequence played as ">>" plays it, shown as text, as JSON or as the
// board picture, and optionally every click of ">" on the way.
#pragma once

#include <string_view>

#include "pelvane/cli/Arguments.h"

extern const std::string_view PlayUsage;

// Runs the command with the arguments after "play"; returns the exit status.
int PlayCommand(const ArgumentList& Arguments);
