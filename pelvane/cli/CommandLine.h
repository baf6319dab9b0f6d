// The command-line front end of pelvane: what runs when the program is given arguments. It
// plays and searches without a window and never starts the window system.
#pragma once

// Runs the command that Arguments[1] names, with the arguments after it, or answers --help
// and --version; writes to standard output and standard error and returns the exit status:
// 0 success, 2 a usage error, input that cannot be read or output that did not arrive (every
// write to standard output is checked, up to its close).
int RunCommandLine(int ArgumentCount, char** Arguments);
