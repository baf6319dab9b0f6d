// The command-line front end of korvel: what the program does when it is started with
// arguments. It never starts the window system.
#pragma once

#include <string>
#include <string_view>

#include "classlib/cli/CommandTable.h"
#include "classlib/cli/ExitStatus.h"

inline constexpr std::string_view ProgramName = "korvel";

// The commands' exit statuses are the kit's: ExitFailure when a puzzle has a faulty cell,
// ExitUsage for a usage error, a file that cannot be read or lost output, ExitInternalError when
// an answer found does not pass the program's own check.

// The texts of --help, in the user's language: the program's, which names every command and
// option, and each command's own. The manual page korvel(6) says the same at length.
std::string UsageText();
std::string CheckUsageText();
std::string SolveUsageText();

// "korvel: Command: Message" and the hint to the command's --help on standard error; returns
// ExitUsage.
int UsageError(std::string_view Command, const std::string& Message);

// Handles argv (argc > 1) as RunCommand does, with korvel's commands. Returns the exit status.
int RunCommandLine(int argc, char** argv);
