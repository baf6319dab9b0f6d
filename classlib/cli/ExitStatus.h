// The exit statuses of both programs' commands, named by what they tell a script. A stop by a
// signal exits 128 + its number (RunWatch::SignalStatus).
#pragma once

// Done as asked.
inline constexpr int ExitSuccess = 0;
// Done, and the answer is no: a puzzle with a faulty cell, no sequence that holds the letters.
inline constexpr int ExitFailure = 1;
// Not done: a usage error, input that cannot be read, output that could not be written. Usage
// errors exit 2 by the common convention, and the troubles that stop a command before its
// answer share it.
inline constexpr int ExitUsage = 2;
// A fault of the program's own, such as an answer that does not pass the program's own check:
// the status that sysexits.h calls an internal software error.
inline constexpr int ExitInternalError = 70;
// A reader that went away (a closed pipe): what a shell reports for a program ended by SIGPIPE,
// which is how such a writer usually ends.
inline constexpr int ExitBrokenPipe = 141;
