// The command-line front end of korvel: what the program does when it is started with
// arguments. It never starts the window system.
#pragma once

#include <string>
#include <string_view>

inline constexpr std::string_view ProgramName = "korvel";

// Exit statuses of every command.
inline constexpr int ExitSuccess = 0;     // done, and no puzzle has a fault
inline constexpr int ExitFault = 1;       // a puzzle has a faulty cell
inline constexpr int ExitUnreadable = 2;  // a usage error, or a file that cannot be read

// The text of --help, which the manual page korvel(6) says at length.
extern const std::string_view UsageText;

// Writes "korvel: Message" and the hint to --help on standard error; returns ExitUnreadable.
int UsageError(const std::string& Message);

// Handles argv (argc > 1): --help, --version, or a command by its name with its arguments.
// Returns the exit status.
int RunCommandLine(int argc, char** argv);
