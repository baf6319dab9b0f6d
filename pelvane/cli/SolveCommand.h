// pelvane solve: the proven best score and a sequence that reaches it.
#pragma once

#include <string_view>

#include "pelvane/cli/Arguments.h"

extern const std::string_view SolveUsage;

// Runs "pelvane solve" with the arguments after the command's name; returns the exit status.
int SolveCommand(const ArgumentList& Arguments);
