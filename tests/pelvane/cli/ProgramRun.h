// Runs the pelvane program as a separate process, as a user or a script would, with no display
// in its environment: the arguments, what it is given on standard input, and what it writes
// and returns.
#pragma once

#include <string>
#include <vector>

struct ProgramRun {
  int Status = -1;  // the exit status; -1 if the program did not exit normally
  std::string Out;
  std::string Err;
};

// Runs the built pelvane with Arguments, writing Input to its standard input. DISPLAY,
// WAYLAND_DISPLAY and QT_QPA_PLATFORM are removed from its environment.
ProgramRun RunPelvane(const std::vector<std::string>& Arguments, const std::string& Input = "");

// Runs Script with /bin/sh, $P being the built pelvane, so that redirections and signals are
// the shell's own (>/dev/full, >&-, ulimit, kill).
ProgramRun RunShell(const std::string& Script);
