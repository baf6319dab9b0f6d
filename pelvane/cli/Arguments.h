// What pelvane's commands share on top of the class library's command-line kit: the exit
// statuses, the messages, and the form in which a command gets its arguments.
#pragma once

#include <string>
#include <string_view>
#include <vector>

inline constexpr std::string_view ProgramName = "pelvane";

using ArgumentList = std::vector<std::string_view>;

// Exit statuses: success; a usage error, input that cannot be read, or output that cannot be
// written.
inline constexpr int ExitSuccess = 0;
inline constexpr int ExitUsage = 2;

// Writes "pelvane: Message" and a line break to standard error.
void PrintError(std::string_view Message);

// "pelvane: Command: Message", then where the command's usage is described; returns ExitUsage.
int UsageError(std::string_view Command, std::string_view Message);
