// The one way both programs turn their arguments into a command: --help, --version, or a
// command named by the first argument and run with the rest, with standard output checked to
// its end.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

// A command's arguments, after its name.
using ArgumentList = std::vector<std::string_view>;

struct CommandEntry {
  std::string_view Name;
  // Runs the command with the arguments after its name; returns the exit status.
  int (*Run)(const ArgumentList& Arguments);
  std::string_view Summary;  // one line for the program's --help, where it lists them
};

struct CommandProgram {
  std::string_view Name;     // as messages and --version name it
  std::string_view Version;  // what --version prints after the name
  std::span<const CommandEntry> Commands;
  std::string (*Usage)();  // the program's --help text
};

// Handles the arguments after the program's name (at least one): -h or --help prints Usage,
// --version "Name Version"; a command's name runs it with the arguments after it; anything else
// is a usage error ("unknown option '-x'", "unknown command 'x'"). Standard output is checked to
// its end: output that did not arrive makes the status ExitUsage (ExitBrokenPipe for a closed
// pipe). Returns the exit status.
int RunCommand(const CommandProgram& Program, std::span<char* const> Arguments);
