// What pelvane's commands share on top of the class library's command-line kit: the exit
// statuses, the messages, and the form in which a command gets its arguments.
#pragma once

#include <string>
#include <string_view>

#include "classlib/cli/CommandTable.h"
#include "classlib/cli/ExitStatus.h"

inline constexpr std::string_view ProgramName = "pelvane";

// The commands' exit statuses are the kit's: ExitUsage for a usage error, input that cannot be
// read, or output that cannot be written; ExitFailure when solve finds no sequence.

// Writes "pelvane: Message" and a line break to standard error.
void PrintError(std::string_view Message);

// "pelvane: Command: Message", then where the command's usage is described; returns ExitUsage.
int UsageError(std::string_view Command, std::string_view Message);
