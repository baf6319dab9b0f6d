// The command-line front end of korvel: what the program does when it is started with
// arguments. It never starts the window system.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::string_view ProgramName = "korvel";

// Exit statuses of every command.
inline constexpr int ExitSuccess = 0;     // done, and no puzzle has a fault
inline constexpr int ExitFault = 1;       // a puzzle has a faulty cell
inline constexpr int ExitUnreadable = 2;  // a usage error, a file that cannot be read, lost output

// The texts of --help: the program's, which names every command and option, and each
// command's own. The manual page korvel(6) says the same at length.
extern const std::string_view UsageText;
extern const std::string_view CheckUsageText;
extern const std::string_view SolveUsageText;

// "korvel: Command: Message" and the hint to the command's --help on standard error; returns
// ExitUnreadable.
int UsageError(std::string_view Command, const std::string& Message);

// The arguments after the command's name, as the option reader takes them.
std::vector<std::string_view> CommandArguments(std::span<char* const> Arguments);

// Handles argv (argc > 1): --help, --version, or a command by its name with its arguments.
// Standard output is checked to the end: output that did not arrive makes the status 2.
// Returns the exit status.
int RunCommandLine(int argc, char** argv);
